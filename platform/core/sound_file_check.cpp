// The pass over a sound file's Ogg pages that comes before the Vorbis decoder sees it: what the
// file holds is held to what the game can use, so that opening, decoding and seeking in it cost
// bounded memory and time whatever its pages and headers claim.
#include <vorbis/codec.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/core/core.h"
#include "platform/platform.h"

namespace {

// Each bound lies far above what an encoder writes for a sound the game can play.
// The file: the game's music is under 1 MB; a player's own music of several minutes at Vorbis's
// highest quality (about 500 kbit/s) still fits.
constexpr long MAX_FILE_BYTES = 32L << 20;
// Ogg streams, chained one after the other or side by side: every reader of the file reads and
// keeps the headers of each. The game's sounds are one stream each; a few joined pieces still play.
constexpr int MAX_STREAMS = 8;
// The header packets of all its Vorbis streams: an encoder writes about 4 KB a stream; tags with a
// small cover picture still fit. Every reader keeps them.
constexpr long MAX_HEADER_BYTES = 1L << 20;
// Pages between two that give a position in the sound (a granule position of the link's Vorbis
// stream): a reader that seeks finds its place by them, reading through all that lies between at
// each step, and gathers a packet whole before it decodes it. An encoder's pages each give one,
// every few kilobytes; a packet longer than a page leaves one or two without.
constexpr long MAX_GRANULE_GAP = 256L << 10;
// Codebooks, which a few header bytes can make huge: the decoder sorts a book's entries on the
// stack (12 bytes each) and keeps the books of every stream. Encoders write books of at most 6561
// entries and up to about 63000 values (entries times dimensions) a stream: eight such streams fit.
constexpr long MAX_BOOK_ENTRIES = 1L << 16;
constexpr long MAX_BOOK_VALUES = 1L << 19;
// Bytes that are no whole page (damage), and "OggS" where no page begins: a reader that seeks
// lands anywhere and steps through such bytes one candidate page at a time, checksumming each
// "OggS" over up to 64 KB. A damaged page or two still play; real data holds "OggS" by chance
// about once in 4 GB.
constexpr long MAX_STRAY_BYTES = 64L << 10;
constexpr int MAX_FALSE_PAGE_STARTS = 16;

struct Scan {
  ogg_sync_state sync;
  ogg_stream_state headers;         // the header packets of the current link's Vorbis stream
  int headerPackets = 3;            // how many of its three have come; 3 when none is awaited
  bool linkHasVorbis = false;
  bool previousWasBos = false;
  bool inSound = false;             // the current link's headers are in: its sound pages follow
  long sinceGranule = 0;            // bytes of pages since one gave a position in its sound
  long pages = 0, streams = 0, headerBytes = 0, bookValues = 0, strayBytes = 0, falseStarts = 0;
};

constexpr std::string_view PAGE_START = "OggS";

long PageStartsIn(std::string_view bytes) {
  long count = 0;
  for (size_t at = bytes.find(PAGE_START); at != std::string_view::npos; at = bytes.find(PAGE_START, at + 1))
    count++;
  return count;
}

std::string_view Bytes(const unsigned char* data, long size) {
  return {reinterpret_cast<const char*>(data), static_cast<size_t>(size)};
}

int BitsFor(long value) {
  int bits = 0;
  for (; value > 0; value >>= 1) bits++;
  return bits;
}

bool PowerAtMost(long base, long exponent, long limit) {
  long power = 1;
  for (long i = 0; i < exponent; i++)
    if ((power *= base) > limit) return false;
  return true;
}

// How many values a lattice codebook lists: the largest v with v^dim <= entries.
long LatticeValues(long entries, long dim) {
  if (entries < 1 || dim < 1) return 0;
  long v = 1;
  while (PowerAtMost(v + 1, dim, entries)) v++;
  return v;
}

// Reads past a codebook's codeword lengths bit for bit as the decoder does; false where the
// decoder gives up on the book.
bool SkipCodewordLengths(oggpack_buffer* b, long entries) {
  long ordered = oggpack_read(b, 1);
  if (ordered == 0) {  // a length for each entry, or for each entry flagged as used
    bool sparse = oggpack_read(b, 1) == 1;
    for (long i = 0; i < entries; i++)
      if (!sparse || oggpack_read(b, 1) == 1) oggpack_read(b, 5);
    return true;
  }
  long length = oggpack_read(b, 5) + 1;  // then how many entries have each length, growing
  for (long i = 0; i < entries; length++) {
    long run = oggpack_read(b, BitsFor(entries - i));
    if (ordered != 1 || run < 0 || length > 32 || run > entries - i) return false;
    i += run;
  }
  return true;
}

bool SkipCodebookValues(oggpack_buffer* b, long entries, long dim) {
  long type = oggpack_read(b, 4);
  if (type != 1 && type != 2) return type == 0;
  oggpack_adv(b, 64);  // the least value and the step
  long bits = oggpack_read(b, 4) + 1;
  oggpack_read(b, 1);
  long count = type == 1 ? LatticeValues(entries, dim) : entries * dim;
  oggpack_adv(b, static_cast<int>(count * bits));
  return true;
}

// Adds up the codebooks of a setup header before the decoder makes them.
const char* CountCodebooks(Scan* s, ogg_packet* setup) {
  oggpack_buffer b;
  oggpack_readinit(&b, setup->packet, static_cast<int>(setup->bytes));
  oggpack_adv(&b, 7 * 8);  // the packet type and "vorbis"
  long books = oggpack_read(&b, 8) + 1;
  for (long i = 0; i < books; i++) {
    if (oggpack_read(&b, 24) != 0x564342) return nullptr;  // no book here: the decoder stops too
    long dim = oggpack_read(&b, 16), entries = oggpack_read(&b, 24);
    if (entries > MAX_BOOK_ENTRIES) return "a codebook of more than 65536 entries";
    s->bookValues += std::max(entries, 0L) * std::max(dim, 1L);
    if (s->bookValues > MAX_BOOK_VALUES) return "codebooks of more than 524288 values in all";
    if (dim < 0 || entries < 0 || !SkipCodewordLengths(&b, entries) || !SkipCodebookValues(&b, entries, dim))
      return nullptr;  // the packet ends, or the decoder gives up here
  }
  return nullptr;
}

const char* TakeHeaderPage(Scan* s, ogg_page* page) {
  s->headerBytes += page->body_len;
  if (s->headerBytes > MAX_HEADER_BYTES) return "header packets of more than 1 MB";
  ogg_stream_pagein(&s->headers, page);
  ogg_packet packet;
  while (s->headerPackets < 3 && ogg_stream_packetout(&s->headers, &packet) == 1) {
    if (s->headerPackets++ < 2) continue;
    s->inSound = true;
    s->sinceGranule = 0;
    return CountCodebooks(s, &packet);
  }
  return nullptr;
}

bool StartsVorbis(const ogg_page& page) {
  return page.body_len >= 7 && std::memcmp(page.body, "\x01vorbis", 7) == 0;
}

const char* TakeSoundPage(Scan* s, const ogg_page& page) {
  if (ogg_page_serialno(&page) == s->headers.serialno && ogg_page_granulepos(&page) != -1) {
    s->sinceGranule = 0;
    return nullptr;
  }
  s->sinceGranule += page.header_len + page.body_len;
  return s->sinceGranule > MAX_GRANULE_GAP ? "more than 256 KB of pages without a position in the sound" : nullptr;
}

const char* TakePage(Scan* s, ogg_page* page) {
  s->pages++;
  // The body follows the header in the sync buffer: one run of bytes, seam included.
  s->falseStarts += PageStartsIn(Bytes(page->header + 1, page->header_len - 1 + page->body_len));
  bool bos = ogg_page_bos(page) != 0;
  if (bos && ++s->streams > MAX_STREAMS) return "more than 8 Ogg streams";
  if (bos && !s->previousWasBos) s->linkHasVorbis = s->inSound = false;  // a link of the chain begins
  // The decoder reads the headers of the first Vorbis stream of each link.
  if (bos && !s->linkHasVorbis && StartsVorbis(*page)) {
    s->linkHasVorbis = true;
    ogg_stream_reset_serialno(&s->headers, ogg_page_serialno(page));
    s->headerPackets = 0;
  }
  s->previousWasBos = bos;
  if (s->inSound) return TakeSoundPage(s, *page);
  if (s->headerPackets == 3 || ogg_page_serialno(page) != s->headers.serialno) return nullptr;
  return TakeHeaderPage(s, page);
}

const char* Stray(Scan* s, const unsigned char* skipped, long count) {
  s->strayBytes += count;
  s->falseStarts += PageStartsIn(Bytes(skipped, std::min<long>(count, 4)));  // one begins a skip
  if (s->pages == 0 && s->strayBytes > MAX_STRAY_BYTES) return "not an Ogg Vorbis file";
  if (s->strayBytes > MAX_STRAY_BYTES) return "more than 64 KB of damaged or stray bytes between its pages";
  return nullptr;
}

const char* ReadPages(FILE* file, Scan* s) {
  long total = 0;
  for (;;) {
    int from = s->sync.returned;  // where a skip begins
    ogg_page page;
    long got = ogg_sync_pageseek(&s->sync, &page);
    const char* why = got > 0 ? TakePage(s, &page) : got < 0 ? Stray(s, s->sync.data + from, -got) : nullptr;
    if (!why && s->falseStarts > MAX_FALSE_PAGE_STARTS) why = "more than 16 Ogg page marks where no page begins";
    if (why) return why;
    if (got != 0) continue;
    char* buffer = ogg_sync_buffer(&s->sync, 4096);
    size_t n = std::fread(buffer, 1, 4096, file);
    if (n == 0) return s->streams == 0 ? "not an Ogg Vorbis file" : nullptr;  // a cut last page is left as it is
    if ((total += static_cast<long>(n)) > MAX_FILE_BYTES) return "larger than 32 MB";
    ogg_sync_wrote(&s->sync, static_cast<long>(n));
  }
}

}  // namespace

const char* CoreCheckSoundFile(const char* path) {
  FILE* file = CoreOpenPlainFile(path);
  if (!file) return "cannot open it as a plain file";
  Scan s;
  ogg_sync_init(&s.sync);
  ogg_stream_init(&s.headers, 0);
  const char* why = ReadPages(file, &s);
  ogg_stream_clear(&s.headers);
  ogg_sync_clear(&s.sync);
  std::fclose(file);
  return why;
}
