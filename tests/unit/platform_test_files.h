// Small picture, sound and movie files written by the platform tests themselves.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <jpeglib.h>  // needs FILE and size_t declared first
#include <png.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include "tests/unit/test_folder.h"

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return bytes;
  int c;
  while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
  std::fclose(f);
  return bytes;
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Writes 8-bit PNG rows of the given colour type; `data` holds the samples row by row.
inline void WritePng(const std::string& path, int width, int height, int colorType,
                     const std::vector<uint8_t>& data, const std::vector<png_color>& palette = {},
                     const std::vector<uint8_t>& paletteAlpha = {}, int interlace = PNG_INTERLACE_NONE) {
  FILE* f = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, colorType,
               interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!paletteAlpha.empty())
    png_set_tRNS(png, info, paletteAlpha.data(), static_cast<int>(paletteAlpha.size()), nullptr);
  png_write_info(png, info);
  size_t stride = data.size() / static_cast<size_t>(height);
  int passes = png_set_interlace_handling(png);
  for (int pass = 0; pass < passes; pass++)
    for (int y = 0; y < height; y++)
      png_write_row(png, const_cast<png_bytep>(&data[static_cast<size_t>(y) * stride]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

// The CRC-32 that PNG chunks carry.
inline uint32_t Crc32(const uint8_t* data, size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; i++) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; bit++) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

inline void PutBigEndian32(std::vector<uint8_t>* bytes, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes->push_back(static_cast<uint8_t>(v >> shift));
}

// Where the chunk of the given type starts (its length field); 0 when the file has none.
inline size_t PngChunkAt(const std::vector<uint8_t>& png, const char* type) {
  for (size_t at = 8; at + 12 <= png.size();) {
    uint32_t length = (uint32_t(png[at]) << 24) | (uint32_t(png[at + 1]) << 16) | (uint32_t(png[at + 2]) << 8) |
                      png[at + 3];
    if (std::equal(type, type + 4, png.begin() + static_cast<long>(at) + 4)) return at;
    at += 12 + length;
  }
  return 0;
}

// Writes the CRC of the chunk at `at` anew, after its data was changed.
inline void ResealPngChunk(std::vector<uint8_t>* png, size_t at) {
  uint32_t length = (uint32_t((*png)[at]) << 24) | (uint32_t((*png)[at + 1]) << 16) |
                    (uint32_t((*png)[at + 2]) << 8) | (*png)[at + 3];
  uint32_t crc = Crc32(&(*png)[at + 4], 4 + length);
  for (int i = 0; i < 4; i++) (*png)[at + 8 + length + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (24 - 8 * i));
}

// A PNG chunk: its length, type, data and CRC.
inline std::vector<uint8_t> PngChunkBytes(const char* type, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> chunk;
  PutBigEndian32(&chunk, static_cast<uint32_t>(data.size()));
  chunk.insert(chunk.end(), type, type + 4);
  chunk.insert(chunk.end(), data.begin(), data.end());
  chunk.resize(chunk.size() + 4);
  ResealPngChunk(&chunk, 0);
  return chunk;
}

// A zlib stream of one stored block (at most 65535 bytes) holding `raw`, and its Adler-32.
inline std::vector<uint8_t> ZlibStored(const std::vector<uint8_t>& raw) {
  uint16_t n = static_cast<uint16_t>(raw.size()), notN = static_cast<uint16_t>(~n);
  std::vector<uint8_t> z = {0x78, 0x01, 0x01, static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8),
                            static_cast<uint8_t>(notN), static_cast<uint8_t>(notN >> 8)};
  z.insert(z.end(), raw.begin(), raw.end());
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBigEndian32(&z, (b << 16) | a);
  return z;
}

// The bytes of an 8-bit RGBA PNG whose header says width x height, with the given IDAT chunks.
inline std::vector<uint8_t> PngWithIdats(uint32_t width, uint32_t height, const std::vector<std::vector<uint8_t>>& idats) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  auto add = [&](const char* type, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> chunk = PngChunkBytes(type, data);
    png.insert(png.end(), chunk.begin(), chunk.end());
  };
  std::vector<uint8_t> ihdr;
  PutBigEndian32(&ihdr, width);
  PutBigEndian32(&ihdr, height);
  ihdr.insert(ihdr.end(), {8, PNG_COLOR_TYPE_RGBA, 0, 0, 0});
  add("IHDR", ihdr);
  for (const std::vector<uint8_t>& data : idats) add("IDAT", data);
  add("IEND", {});
  return png;
}

// The bytes of an 8-bit RGBA PNG whose header says width x height and whose pixel data holds `raw`
// (rows, each led by its filter byte; it may be shorter than the header claims), stored without
// compression: each byte of `raw` lies as it is at IDAT's data + 7 + its index.
inline std::vector<uint8_t> PngBytes(uint32_t width, uint32_t height, const std::vector<uint8_t>& raw) {
  return PngWithIdats(width, height, {ZlibStored(raw)});
}

// Writes an RGBA PNG from 0xAARRGGBB pixels.
inline void WritePngArgb(const std::string& path, int width, int height, const std::vector<uint32_t>& argb) {
  std::vector<uint8_t> data;
  for (uint32_t p : argb) {
    data.push_back(static_cast<uint8_t>(p >> 16));
    data.push_back(static_cast<uint8_t>(p >> 8));
    data.push_back(static_cast<uint8_t>(p));
    data.push_back(static_cast<uint8_t>(p >> 24));
  }
  WritePng(path, width, height, PNG_COLOR_TYPE_RGBA, data);
}

// Writes a JPEG of one flat colour, given in `inSpace` with a sample for each component and kept
// in `fileSpace`; with a scan script, progressive.
inline void WriteFlatJpeg(const std::string& path, int width, int height, const std::vector<uint8_t>& colour,
                          J_COLOR_SPACE inSpace, J_COLOR_SPACE fileSpace, const std::vector<jpeg_scan_info>& scans = {}) {
  FILE* f = std::fopen(path.c_str(), "wb");
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, f);
  c.image_width = static_cast<JDIMENSION>(width);
  c.image_height = static_cast<JDIMENSION>(height);
  c.input_components = static_cast<int>(colour.size());
  c.in_color_space = inSpace;
  jpeg_set_defaults(&c);
  jpeg_set_colorspace(&c, fileSpace);
  jpeg_set_quality(&c, 95, TRUE);
  if (!scans.empty()) {
    c.scan_info = scans.data();
    c.num_scans = static_cast<int>(scans.size());
  }
  jpeg_start_compress(&c, TRUE);
  std::vector<uint8_t> row;
  for (int x = 0; x < width; x++) row.insert(row.end(), colour.begin(), colour.end());
  while (c.next_scanline < c.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&c, rows, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::fclose(f);
}

// Writes a JPEG of one flat colour.
inline void WriteJpeg(const std::string& path, int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  WriteFlatJpeg(path, width, height, {r, g, b}, JCS_RGB, JCS_YCbCr);
}

// A progressive scan script of `count` scans (1 to 694) for a picture of one component: the DC
// coefficients, then AC coefficients one at a time, each in up to eleven scans of one more bit.
inline std::vector<jpeg_scan_info> ManyScans(int count) {
  std::vector<jpeg_scan_info> scans = {{1, {0, 0, 0, 0}, 0, 0, 0, 0}};
  for (int k = 1; k < 64 && static_cast<int>(scans.size()) < count; k++) {
    int bits = std::min(11, count - static_cast<int>(scans.size()));
    scans.push_back({1, {0, 0, 0, 0}, k, k, 0, bits - 1});
    for (int ah = bits - 1; ah > 0; ah--) scans.push_back({1, {0, 0, 0, 0}, k, k, ah, ah - 1});
  }
  return scans;
}

// Encodes int16 samples (interleaved when stereo) as Ogg Vorbis, with extra comment tags.
inline void WriteOgg(const std::string& path, const std::vector<int16_t>& samples, int channels, int rate,
                     const std::vector<std::string>& tags = {}) {
  FILE* f = std::fopen(path.c_str(), "wb");
  vorbis_info vi;
  vorbis_info_init(&vi);
  vorbis_encode_init_vbr(&vi, channels, rate, 0.3f);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  for (const std::string& t : tags) vorbis_comment_add(&vc, t.c_str());
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1234);
  ogg_packet h0, h1, h2;
  vorbis_analysis_headerout(&vd, &vc, &h0, &h1, &h2);
  ogg_stream_packetin(&os, &h0);
  ogg_stream_packetin(&os, &h1);
  ogg_stream_packetin(&os, &h2);
  ogg_page og;
  while (ogg_stream_flush(&os, &og)) {
    std::fwrite(og.header, 1, static_cast<size_t>(og.header_len), f);
    std::fwrite(og.body, 1, static_cast<size_t>(og.body_len), f);
  }
  size_t frames = samples.size() / static_cast<size_t>(channels);
  size_t done = 0;
  bool eos = false;
  while (!eos) {
    size_t n = std::min<size_t>(4096, frames - done);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t i = 0; i < n; i++)
        for (int c = 0; c < channels; c++)
          buffer[c][i] = samples[(done + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] / 32768.0f;
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      done += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) {
          std::fwrite(og.header, 1, static_cast<size_t>(og.header_len), f);
          std::fwrite(og.body, 1, static_cast<size_t>(og.body_len), f);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  std::fclose(f);
}

// The CRC that Ogg pages carry.
inline uint32_t OggCrc(const uint8_t* data, size_t size) {
  uint32_t crc = 0;
  for (size_t i = 0; i < size; i++) {
    crc ^= uint32_t(data[i]) << 24;
    for (int bit = 0; bit < 8; bit++) crc = (crc << 1) ^ (0x04C11DB7u & (0u - (crc >> 31)));
  }
  return crc;
}

inline size_t OggPageSize(const std::vector<uint8_t>& ogg, size_t at) {
  size_t segments = ogg[at + 26], size = 27 + segments;
  for (size_t i = 0; i < segments; i++) size += ogg[at + 27 + i];
  return size;
}

// Where each Ogg page of a file starts.
inline std::vector<size_t> OggPageStarts(const std::vector<uint8_t>& ogg) {
  std::vector<size_t> pages;
  for (size_t at = 0; at + 27 <= ogg.size(); at += OggPageSize(ogg, at)) pages.push_back(at);
  return pages;
}

// Writes the checksum of the page at `at` anew, after its bytes were changed.
inline void ResealOggPage(std::vector<uint8_t>* ogg, size_t at) {
  for (size_t i = 0; i < 4; i++) (*ogg)[at + 22 + i] = 0;
  uint32_t crc = OggCrc(&(*ogg)[at], OggPageSize(*ogg, at));
  for (size_t i = 0; i < 4; i++) (*ogg)[at + 22 + i] = static_cast<uint8_t>(crc >> (8 * i));
}

// Puts `value` into `bytes` little-endian at `at`, `count` bytes of it.
inline void PutLittleEndian(std::vector<uint8_t>* bytes, size_t at, uint64_t value, int count) {
  for (int i = 0; i < count; i++) (*bytes)[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// Gives an Ogg Vorbis file another sample rate in its identification header (the first page).
inline void SetOggRate(std::vector<uint8_t>* ogg, uint32_t rate) {
  size_t body = 27 + (*ogg)[26];  // the page's one packet: 1 "vorbis" version channels rate ...
  PutLittleEndian(ogg, body + 12, rate, 4);
  ResealOggPage(ogg, 0);
}

// Gives the last page of an Ogg file another granule position: the length the file claims.
inline void SetOggLastGranule(std::vector<uint8_t>* ogg, uint64_t granule) {
  size_t last = OggPageStarts(*ogg).back();
  PutLittleEndian(ogg, last + 6, granule, 8);
  ResealOggPage(ogg, last);
}

// A test tone: a sine sweep, so that neighbouring samples differ and a wrong offset shows.
inline std::vector<int16_t> Tone(int frames, int channels) {
  std::vector<int16_t> s;
  for (int i = 0; i < frames; i++)
    for (int c = 0; c < channels; c++)
      s.push_back(static_cast<int16_t>(8000.0 * std::sin(i * (0.01 + i * 1e-7) + c)));
  return s;
}

// Encodes Theora frames of flat Y'CbCr colours, frame i of luma lumas[i] (width and height multiples
// of 16); with `pagePerFrame` each frame ends its page, so that data can be put between frames.
inline void WriteTheoraFrames(const std::string& path, int width, int height, int fps,
                              const std::vector<uint8_t>& lumas, uint8_t cb, uint8_t cr, bool pagePerFrame) {
  FILE* f = std::fopen(path.c_str(), "wb");
  th_info ti;
  th_info_init(&ti);
  ti.frame_width = static_cast<ogg_uint32_t>(width);
  ti.frame_height = static_cast<ogg_uint32_t>(height);
  ti.pic_width = ti.frame_width;
  ti.pic_height = ti.frame_height;
  ti.fps_numerator = static_cast<ogg_uint32_t>(fps);
  ti.fps_denominator = 1;
  ti.pixel_fmt = TH_PF_420;
  ti.quality = 48;
  th_enc_ctx* enc = th_encode_alloc(&ti);
  th_comment tc;
  th_comment_init(&tc);
  ogg_stream_state os;
  ogg_stream_init(&os, 77);
  ogg_packet op;
  ogg_page og;
  auto writePages = [&](bool flush) {
    while (flush ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
      std::fwrite(og.header, 1, static_cast<size_t>(og.header_len), f);
      std::fwrite(og.body, 1, static_cast<size_t>(og.body_len), f);
    }
  };
  while (th_encode_flushheader(enc, &tc, &op) > 0) {
    ogg_stream_packetin(&os, &op);
    writePages(true);
  }
  int frames = static_cast<int>(lumas.size());
  std::vector<uint8_t> yp(static_cast<size_t>(width * height));
  std::vector<uint8_t> cbp(static_cast<size_t>(width * height / 4), cb), crp(cbp.size(), cr);
  th_ycbcr_buffer buf;
  buf[0] = {width, height, width, yp.data()};
  buf[1] = {width / 2, height / 2, width / 2, cbp.data()};
  buf[2] = {width / 2, height / 2, width / 2, crp.data()};
  for (int i = 0; i < frames; i++) {
    std::fill(yp.begin(), yp.end(), lumas[static_cast<size_t>(i)]);
    th_encode_ycbcr_in(enc, buf);
    while (th_encode_packetout(enc, i == frames - 1, &op) > 0) ogg_stream_packetin(&os, &op);
    writePages(pagePerFrame);
  }
  writePages(true);
  ogg_stream_clear(&os);
  th_comment_clear(&tc);
  th_encode_free(enc);
  th_info_clear(&ti);
  std::fclose(f);
}

// Gives every page of an Ogg file another serial number, as the next link of a chained file needs.
inline void SetOggSerial(std::vector<uint8_t>* ogg, uint32_t serial) {
  for (size_t at : OggPageStarts(*ogg)) {
    PutLittleEndian(ogg, at + 14, serial, 4);
    ResealOggPage(ogg, at);
  }
}

// The same Ogg file with `tail` added to the end of packets `first` to `last` (0 is the first
// packet), paged anew: a page ends wherever a packet with a granule position ends, as in a file
// from the encoder.
inline std::vector<uint8_t> WithPacketTails(const std::vector<uint8_t>& ogg, long first, long last,
                                            const std::vector<uint8_t>& tail) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  std::copy(ogg.begin(), ogg.end(), ogg_sync_buffer(&sync, static_cast<long>(ogg.size())));
  ogg_sync_wrote(&sync, static_cast<long>(ogg.size()));
  ogg_stream_state in, out;
  ogg_stream_init(&in, 0);
  ogg_stream_init(&out, 0);
  std::vector<uint8_t> result, bytes;
  result.reserve(ogg.size() + tail.size() * static_cast<size_t>(last - first + 1));
  ogg_page page;
  ogg_packet packet;
  while (ogg_sync_pageout(&sync, &page) == 1) {
    if (ogg_page_bos(&page)) {
      ogg_stream_reset_serialno(&in, ogg_page_serialno(&page));
      ogg_stream_reset_serialno(&out, ogg_page_serialno(&page));
    }
    ogg_stream_pagein(&in, &page);
    while (ogg_stream_packetout(&in, &packet) == 1) {
      bytes.assign(packet.packet, packet.packet + packet.bytes);
      if (packet.packetno >= first && packet.packetno <= last) bytes.insert(bytes.end(), tail.begin(), tail.end());
      packet.packet = bytes.data();
      packet.bytes = static_cast<long>(bytes.size());
      ogg_stream_packetin(&out, &packet);
      while (packet.granulepos != -1 && ogg_stream_flush(&out, &page)) {
        result.insert(result.end(), page.header, page.header + page.header_len);
        result.insert(result.end(), page.body, page.body + page.body_len);
      }
    }
  }
  ogg_stream_clear(&in);
  ogg_stream_clear(&out);
  ogg_sync_clear(&sync);
  return result;
}

// Encodes `frames` Theora frames of one flat Y'CbCr colour (width and height multiples of 16).
inline void WriteTheora(const std::string& path, int width, int height, int frames, int fps, uint8_t y,
                        uint8_t cb, uint8_t cr) {
  WriteTheoraFrames(path, width, height, fps, std::vector<uint8_t>(static_cast<size_t>(frames), y), cb, cr, false);
}

// Theora's identification header, the first page's packet: where its fields lie (big-endian).
enum TheoraField { FRAME_MB_WIDE = 10, FRAME_MB_HIGH = 12, PICTURE_WIDTH = 14, PICTURE_HEIGHT = 17, PICTURE_X = 20,
                   PICTURE_Y = 21, RATE_NUMERATOR = 22, RATE_DENOMINATOR = 26 };
inline int TheoraFieldBytes(TheoraField f) {
  return f == FRAME_MB_WIDE || f == FRAME_MB_HIGH ? 2 : f == PICTURE_X || f == PICTURE_Y ? 1 : f < PICTURE_X ? 3 : 4;
}

// Puts `value` into a field of the identification header of a Theora file and seals its page anew.
inline void SetTheoraField(std::vector<uint8_t>* ogg, TheoraField field, uint32_t value) {
  size_t at = 27 + (*ogg)[26] + static_cast<size_t>(field);
  for (int i = TheoraFieldBytes(field) - 1; i >= 0; i--, value >>= 8) (*ogg)[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value);
  ResealOggPage(ogg, 0);
}

// `count` full Ogg pages of the stream `serial`, numbered on from `pageNo`, that hold one packet
// which never ends; `flags` is each page's header type (1 continued, 2 first of its stream).
inline std::vector<uint8_t> EndlessPacketPages(uint32_t serial, uint32_t pageNo, int count, uint8_t flags) {
  std::vector<uint8_t> pages;
  for (int p = 0; p < count; p++) {
    std::vector<uint8_t> header = {'O', 'g', 'g', 'S', 0, flags};
    header.resize(27 + 255, 255);  // the lacing: 255 segments of 255 bytes
    std::fill(header.begin() + 6, header.begin() + 14, 0xFF);  // no packet ends here: granule -1
    PutLittleEndian(&header, 14, serial, 4);
    PutLittleEndian(&header, 18, pageNo + static_cast<uint32_t>(p), 4);
    PutLittleEndian(&header, 22, 0, 4);
    header[26] = 255;
    std::vector<uint8_t> body(255 * 255, 0x5A);
    ogg_page page = {header.data(), static_cast<long>(header.size()), body.data(), static_cast<long>(body.size())};
    ogg_page_checksum_set(&page);
    pages.insert(pages.end(), header.begin(), header.end());
    pages.insert(pages.end(), body.begin(), body.end());
  }
  return pages;
}

// Marks data packets `first` to `first + count - 1` (counted from 0 after the three headers) of a
// Theora file whose only stream it is as header packets, which the decoder cannot take as frames.
inline void DamageTheoraFrames(std::vector<uint8_t>* ogg, int first, int count) {
  int packet = -3;  // the headers come first
  for (size_t at : OggPageStarts(*ogg)) {
    size_t segments = (*ogg)[at + 26], body = at + 27 + segments;
    bool starts = ((*ogg)[at + 5] & 1) == 0;  // a continued page starts with the end of a packet
    for (size_t i = 0; i < segments; i++) {
      size_t lace = (*ogg)[at + 27 + i];
      if (starts && lace > 0 && packet >= first && packet < first + count) (*ogg)[body] |= 0x80;
      if (starts) packet++;
      body += lace;
      starts = lace < 255;
    }
    ResealOggPage(ogg, at);
  }
}
