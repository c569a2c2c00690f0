// Vorbis encoding (libvorbisenc) into memory, the trial decode (libvorbisfile) that checks the
// decoded peak, and the write of the file.
#include "vorbis_out.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "output.h"
#include "synth.h"

namespace {

// An Ogg page is stored as its header bytes followed by its body bytes, so appending both in that
// order rebuilds the stream exactly.
void AppendPage(std::vector<unsigned char>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// Encodes one channel as VBR at `quality`. A non-negative loopStart adds loop tags, where the
// length runs from loopStart to the last sample: with 100000 samples and loopStart 20000,
// LOOPLENGTH is 80000.
std::vector<unsigned char> Encode(const std::vector<float>& buf, float quality, long loopStart) {
  std::vector<unsigned char> out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, kSampleRate, quality) != 0) Fail("Vorbis encoder set-up failed");
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "hz-content");
  if (loopStart >= 0) {
    vorbis_comment_add_tag(&vc, "LOOPSTART", std::to_string(loopStart).c_str());
    vorbis_comment_add_tag(&vc, "LOOPLENGTH", std::to_string(long(buf.size()) - loopStart).c_str());
  }
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x485a);  // a fixed serial number keeps the output the same every build
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page og;
  while (ogg_stream_flush(&os, &og) != 0) AppendPage(out, og);
  size_t pos = 0;
  bool eos = false;
  while (!eos) {
    const size_t chunk = std::min<size_t>(4096, buf.size() - pos);
    // Once every sample has been handed over, writing zero samples marks the end of input. The
    // encoder then drains and eventually emits the page flagged end-of-stream, which ends the
    // loop. An empty buffer takes this branch on the first pass.
    if (chunk == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** in = vorbis_analysis_buffer(&vd, int(chunk));
      std::copy(buf.begin() + long(pos), buf.begin() + long(pos + chunk), in[0]);
      vorbis_analysis_wrote(&vd, int(chunk));
      pos += chunk;
    }
    // Each finished block is analysed and passed through bitrate management, and the packets it
    // releases are paged out as soon as pages fill.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op) != 0) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og) != 0) {
          AppendPage(out, og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  // The encoder state is released in the reverse order of its set-up.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

// Reading an encoded file back from memory.
struct MemoryFile {
  const std::vector<unsigned char>* bytes;
  size_t pos = 0;
};

// Works like fread over the byte vector: it copies at most what remains, advances the position and
// returns whole items, or 0 when size is 0.
size_t ReadMemory(void* ptr, size_t size, size_t count, void* source) {
  MemoryFile& m = *static_cast<MemoryFile*>(source);
  const size_t n = std::min(size * count, m.bytes->size() - m.pos);
  std::memcpy(ptr, m.bytes->data() + m.pos, n);
  m.pos += n;
  return size ? n / size : 0;
}

double DecodedPeak(const std::vector<unsigned char>& bytes) {
  MemoryFile source{&bytes};
  OggVorbis_File vf;
  // Only a read callback is given, so the decoder reads the stream once from the start without
  // seeking.
  const ov_callbacks callbacks = {ReadMemory, nullptr, nullptr, nullptr};
  if (ov_open_callbacks(&source, &vf, nullptr, 0, callbacks) != 0) Fail("cannot decode the encoded sound");
  double peak = 0;
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    const long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n <= 0) break;
    // The encoder was set up for one channel, so channel 0 holds every sample. A return of 0 (end)
    // or a negative value (error) stops the loop.
    for (long i = 0; i < n; i++) peak = std::max(peak, double(std::fabs(pcm[0][i])));
  }
  ov_clear(&vf);
  return peak;
}

}  // namespace

// `buf` is taken by value, so the gain applied here changes only this copy. A decoded peak 5% over
// the ceiling gets 20·log10(0.98/1.05), about -0.6 dB, and is re-encoded. There are at most five
// re-encodes before the call to Fail.
void SaveVorbis(const std::string& relative, std::vector<float> buf, float quality, long loopStart) {
  std::vector<unsigned char> bytes = Encode(buf, quality, loopStart);
  for (int attempt = 0;; attempt++) {
    const double peak = DecodedPeak(bytes);
    if (peak <= kDecodedCeiling) break;
    if (attempt == 5) Fail("the codec keeps " + relative + " too loud");
    Gain(buf, 20 * std::log10(0.98 * kDecodedCeiling / peak));
    bytes = Encode(buf, quality, loopStart);
  }
  SaveBytes(relative, bytes);
}
