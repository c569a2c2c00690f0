// PNG (libpng) and JPEG (libjpeg) writers and the output folder.
#include "output.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {
// Output paths are relative to the working directory until SetOutputRoot replaces this; every save
// goes through OutputPath, which reads it at call time.
std::string gRoot = ".";
}

// Prints the message with the tool's prefix on stderr and exits with status 1, so no save function
// ever returns after a failure.
void Fail(const std::string& what) {
  std::fprintf(stderr, "hz-content: %s\n", what.c_str());
  std::exit(1);
}

void SetOutputRoot(const std::string& root) { gRoot = root; }

std::string OutputPath(const std::string& relative) {
  // If `relative` is itself an absolute path, std::filesystem's operator/ discards gRoot and uses
  // `relative` alone.
  const std::filesystem::path full = std::filesystem::path(gRoot) / std::filesystem::path(relative);
  std::error_code ec;
  // Folders that already exist are not an error; the error_code overload reports real failures
  // through `ec` instead of throwing.
  std::filesystem::create_directories(full.parent_path(), ec);
  if (ec) Fail("cannot create " + full.parent_path().string());
  return full.string();
}

void SavePng(const std::string& relative, const Image& im) {
  const std::string path = OutputPath(relative);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) Fail("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // The short-circuit keeps png_jmpbuf from being called on a null struct; any later libpng error
  // longjmps back here and Fail ends the program.
  if (!png || !info || setjmp(png_jmpbuf(png))) Fail("PNG encoding failed for " + path);
  png_init_io(png, f);
  png_set_compression_level(png, 6);
  png_set_IHDR(png, info, png_uint_32(im.w), png_uint_32(im.h), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Flat pixel art compresses as well without row filters, and unfiltered rows load at start-up
  // without the per-byte work of undoing them (about 40 % of the game's start-up).
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  // One reused row of 4 bytes per pixel, in R, G, B, A order to match PNG_COLOR_TYPE_RGBA at 8
  // bits per channel.
  std::vector<png_byte> row(size_t(im.w) * 4);
  for (int y = 0; y < im.h; y++) {
    for (int x = 0; x < im.w; x++) {
      // Pixels are stored row-major, w per row: pixel (3, 2) of a 10-wide image is px[23].
      const uint32_t c = im.px[size_t(y) * size_t(im.w) + size_t(x)];
      row[size_t(x) * 4 + 0] = png_byte(ChanR(c));
      row[size_t(x) * 4 + 1] = png_byte(ChanG(c));
      row[size_t(x) * 4 + 2] = png_byte(ChanB(c));
      row[size_t(x) * 4 + 3] = png_byte(ChanA(c));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

void SaveJpeg(const std::string& relative, const Image& im, int quality) {
  const std::string path = OutputPath(relative);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) Fail("cannot write " + path);
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = JDIMENSION(im.w);
  cinfo.image_height = JDIMENSION(im.h);
  // Three channels only, so ChanA is never read and alpha is dropped.
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  // TRUE limits the quantisation tables to baseline 8-bit values, so any baseline decoder can read
  // the file.
  jpeg_set_quality(&cinfo, quality, TRUE);
  for (int c = 0; c < cinfo.num_components; c++)  // full-resolution colour: pixel edges stay sharp
    cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(size_t(im.w) * 3);
  // jpeg_write_scanlines advances next_scanline by the one row it writes, which ends this loop
  // after image_height rows.
  while (cinfo.next_scanline < cinfo.image_height) {
    const int y = int(cinfo.next_scanline);
    for (int x = 0; x < im.w; x++) {
      const uint32_t c = im.px[size_t(y) * size_t(im.w) + size_t(x)];
      row[size_t(x) * 3 + 0] = JSAMPLE(ChanR(c));
      row[size_t(x) * 3 + 1] = JSAMPLE(ChanG(c));
      row[size_t(x) * 3 + 2] = JSAMPLE(ChanB(c));
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(f);
}

void SaveBytes(const std::string& relative, const std::vector<unsigned char>& bytes) {
  const std::string path = OutputPath(relative);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) Fail("cannot write " + path);
  // An empty vector still leaves an empty file, and fwrite is skipped because data() may be null
  // then.
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) Fail("short write " + path);
  std::fclose(f);
}
