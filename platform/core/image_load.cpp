// Picture files: PNG through libpng, JPEG through libjpeg, whole or cut into cells.
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <jpeglib.h>
#include <png.h>

#include "platform/core/core.h"
#include "platform/platform.h"

namespace {

// The largest picture we decode, each way: the game's own are at most 640 x 480, and players' own
// pictures get room to spare (more than six windows each way) while one picture stays within
// 64 MB. A header that claims more is refused before anything is allocated for it.
const char* const TOO_LARGE = "larger than 4096 x 4096 pixels";  // keep in step with MAX_PICTURE_SIDE
const char* const NO_MEMORY = "not enough memory";

// Everything a decoder allocates lives here, reached through a pointer, so that a longjmp out of
// the codec leaves nothing behind that we cannot free. The decoding function's own frame owns it,
// so it is freed however that function is left, an exception included.
struct DecodeBuffers {
  unsigned char* pixels = nullptr;
  FILE* file = nullptr;
  const char* why = nullptr;
  png_structp png = nullptr;  // between reading a PNG's header and its rows
  png_infop info = nullptr;
  DecodeBuffers() = default;
  DecodeBuffers(const DecodeBuffers&) = delete;
  DecodeBuffers& operator=(const DecodeBuffers&) = delete;
  ~DecodeBuffers() {
    if (png) png_destroy_read_struct(&png, &info, nullptr);
    std::free(pixels);
    if (file) std::fclose(file);
  }
};

bool SizeUsable(unsigned long width, unsigned long height) {
  return width <= MAX_PICTURE_SIDE && height <= MAX_PICTURE_SIDE;
}

void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

// Reads a PNG's header and sets it up to give 8-bit RGBA rows; false on any error. No C++ object
// lives in this frame (libpng leaves it by longjmp).
bool ReadPngHeader(DecodeBuffers* b, png_uint_32* width, png_uint_32* height, bool* hasAlpha, int* passes) {
  unsigned char sig[8];
  if (std::fread(sig, 1, 8, b->file) != 8 || png_sig_cmp(sig, 0, 8) != 0) {
    b->why = "not a PNG file";
    return false;
  }
  b->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  b->info = b->png ? png_create_info_struct(b->png) : nullptr;
  if (!b->info) {
    b->why = NO_MEMORY;
    return false;
  }
  if (setjmp(png_jmpbuf(b->png))) {
    b->why = "damaged PNG data";
    return false;
  }
  png_structp png = b->png;
  png_init_io(png, b->file);
  png_set_sig_bytes(png, 8);
  // Only the pixels and their transparency are used: every other chunk (texts, colour profiles)
  // is skipped unread, so that none can cost its decompression, and a chunk that fails its
  // checksum refuses the picture, whatever its kind.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_set_crc_action(png, PNG_CRC_DEFAULT, PNG_CRC_ERROR_QUIT);
  png_read_info(png, b->info);
  if (!SizeUsable(png_get_image_width(png, b->info), png_get_image_height(png, b->info))) {
    b->why = TOO_LARGE;
    return false;
  }
  int colorType = png_get_color_type(png, b->info);
  *hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, b->info, PNG_INFO_tRNS);
  png_set_expand(png);  // palette and low bit depths to 8 bits, tRNS to alpha
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  *passes = png_set_interlace_handling(png);
  png_read_update_info(png, b->info);
  *width = png_get_image_width(png, b->info);
  *height = png_get_image_height(png, b->info);
  return true;
}

// Reads the rows into `pixels`, whose room is reserved; false on any error. They grow a row at a
// time as the rows arrive, so a file that holds fewer rows than its header claims costs no more
// memory than it holds. No C++ object lives in this frame (libpng leaves it by longjmp).
bool ReadPngRows(DecodeBuffers* b, std::vector<uint32_t>* pixels, png_uint_32 width, png_uint_32 height,
                 int passes) {
  if (setjmp(png_jmpbuf(b->png))) {
    b->why = "damaged PNG data";
    return false;
  }
  if (passes > 1) pixels->resize(static_cast<size_t>(width) * height);  // each pass visits every row
  // The pixel data's own checksum is checked as the last row comes, where libpng calls a failure
  // benign: any fault in that data refuses the picture.
  png_set_benign_errors(b->png, 0);
  for (int pass = 0; pass < passes; pass++)
    for (png_uint_32 y = 0; y < height; y++) {
      size_t start = static_cast<size_t>(width) * y;
      if (pixels->size() < start + width) pixels->resize(start + width);
      png_read_row(b->png, reinterpret_cast<png_bytep>(pixels->data() + start), nullptr);
    }
  png_set_benign_errors(b->png, 1);
  png_read_end(b->png, nullptr);
  return true;
}

// The hooks libjpeg calls while it decodes, and where they leave it for when a file is refused.
struct JpegWatch {
  jpeg_error_mgr mgr;
  jpeg_progress_mgr progress;
  jmp_buf jump;
  const char* why;
};

[[noreturn]] void JpegRefuse(jpeg_error_mgr* err, const char* why) {
  JpegWatch* watch = reinterpret_cast<JpegWatch*>(err);
  watch->why = why;
  longjmp(watch->jump, 1);
}
void JpegExit(j_common_ptr cinfo) { JpegRefuse(cinfo->err, "damaged JPEG data"); }
// A warning of level -1 means damaged data (a cut-off file among them): we refuse such a file.
void JpegMessage(j_common_ptr cinfo, int level) {
  if (level < 0) JpegRefuse(cinfo->err, "damaged JPEG data");
}
// Called as each scan begins, among other times. Every scan may cover the whole picture, so their
// number bounds the work.
void JpegProgress(j_common_ptr cinfo) {
  if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > MAX_JPEG_SCANS)
    JpegRefuse(cinfo->err, "more than 100 scans");  // keep in step with MAX_JPEG_SCANS
}

// The colours we convert to RGB: grey, Y'CbCr and RGB. Files hold one other, CMYK (or YCCK, its
// Y'CbCr form), which would otherwise be reported as damaged.
void RefuseUnreadColours(j_decompress_ptr cinfo) {
  J_COLOR_SPACE c = cinfo->jpeg_color_space;
  if (c == JCS_CMYK || c == JCS_YCCK) JpegRefuse(cinfo->err, "CMYK colours, a format the game does not read");
  if (c != JCS_GRAYSCALE && c != JCS_YCbCr && c != JCS_RGB)
    JpegRefuse(cinfo->err, "a colour format the game does not read");
}

// Decodes to 8-bit RGB rows in b->pixels; false on any error. No C++ object lives in this frame.
bool DecodeJpegRaw(DecodeBuffers* b, jpeg_decompress_struct* cinfo, JpegWatch* watch,
                   unsigned* width, unsigned* height) {
  cinfo->err = jpeg_std_error(&watch->mgr);
  watch->mgr.error_exit = JpegExit;
  watch->mgr.emit_message = JpegMessage;
  watch->progress.progress_monitor = JpegProgress;
  if (setjmp(watch->jump)) {
    jpeg_destroy_decompress(cinfo);
    b->why = watch->why;
    return false;
  }
  jpeg_create_decompress(cinfo);
  cinfo->progress = &watch->progress;
  jpeg_stdio_src(cinfo, b->file);
  jpeg_read_header(cinfo, TRUE);
  if (!SizeUsable(cinfo->image_width, cinfo->image_height)) JpegRefuse(cinfo->err, TOO_LARGE);
  RefuseUnreadColours(cinfo);
  cinfo->out_color_space = JCS_RGB;
  jpeg_start_decompress(cinfo);
  *width = cinfo->output_width;
  *height = cinfo->output_height;
  size_t stride = static_cast<size_t>(*width) * 3;
  b->pixels = static_cast<unsigned char*>(std::malloc(stride * *height));
  if (!b->pixels) JpegRefuse(cinfo->err, NO_MEMORY);
  while (cinfo->output_scanline < cinfo->output_height) {
    unsigned char* row = b->pixels + stride * cinfo->output_scanline;
    jpeg_read_scanlines(cinfo, &row, 1);
  }
  jpeg_finish_decompress(cinfo);
  jpeg_destroy_decompress(cinfo);
  return true;
}

bool OpenFile(const char* path, DecodeBuffers* b) {
  b->file = CoreOpenPlainFile(path);  // names are UTF-8, the native encoding
  if (!b->file) b->why = "cannot open it as a plain file";
  return b->file != nullptr;
}

bool EndsWith(const char* s, const char* tail) {
  size_t n = std::strlen(s), m = std::strlen(tail);
  return n >= m && strcasecmp(s + n - m, tail) == 0;
}

// Reads the file's first bytes to tell JPEG from PNG; the name's ending decides only when the
// file cannot be read.
bool IsJpeg(const char* path) {
  FILE* f = CoreOpenPlainFile(path);
  if (!f) return EndsWith(path, ".jpg") || EndsWith(path, ".jpeg");
  unsigned char sig[2] = {};
  size_t n = std::fread(sig, 1, 2, f);
  std::fclose(f);
  return n == 2 && sig[0] == 0xFF && sig[1] == 0xD8;
}

// Turns the RGBA bytes the picture's pixels hold into 0xAARRGGBB values, in place.
void PixelsFromRgbaBytes(CoreImage* image) {
  for (uint32_t& p : image->pixels) {
    if constexpr (std::endian::native == std::endian::little)  // read as A B G R from the top
      p = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    else  // read as R G B A from the top
      p = (p >> 8) | (p << 24);
  }
}

// Runs `step`, which allocates; false, with the reason, when memory runs short. A picture that
// does not fit is refused like a damaged one, and the game runs on.
template <typename Step>
bool WithinMemory(const char** why, Step step) {
  try {
    step();
    return true;
  } catch (const std::bad_alloc&) {
    *why = NO_MEMORY;
    return false;
  }
}

// Copies the decoded RGB bytes into the picture as opaque 0xFFRRGGBB, with no alpha channel.
bool TakeRgbPixels(DecodeBuffers* b, int w, int h, CoreImage* out) {
  out->width = w;
  out->height = h;
  out->hasAlpha = false;
  size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
  if (!WithinMemory(&b->why, [&] { out->pixels.resize(count); })) return false;
  for (size_t i = 0; i < out->pixels.size(); i++) {
    const unsigned char* p = b->pixels + i * 3;
    out->pixels[i] = 0xFF000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
  }
  return true;
}

bool Finish(DecodeBuffers* b, bool ok, const char** why) {
  if (why) *why = b->why ? b->why : "cannot decode";
  return ok;
}

// Cuts cell i, counted row by row, out of the sheet and registers it.
int AddCell(const CoreImage& sheet, int i, int across, int cellWidth, int cellHeight) {
  CoreImage cell;
  cell.width = cellWidth;
  cell.height = cellHeight;
  cell.hasAlpha = sheet.hasAlpha;
  cell.pixels.resize(static_cast<size_t>(cellWidth) * static_cast<size_t>(cellHeight));
  int left = (i % across) * cellWidth, top = (i / across) * cellHeight;
  for (int y = 0; y < cellHeight; y++)
    std::memcpy(&cell.pixels[static_cast<size_t>(y) * static_cast<size_t>(cellWidth)],
                &sheet.pixels[static_cast<size_t>(top + y) * static_cast<size_t>(sheet.width) +
                              static_cast<size_t>(left)],
                static_cast<size_t>(cellWidth) * sizeof(uint32_t));
  return CoreAddImage(std::move(cell));
}

bool Decode(const char* path, CoreImage* out, const char** why) {
  return IsJpeg(path) ? CoreDecodeJpeg(path, out, why) : CoreDecodePng(path, out, why);
}

}  // namespace

// The rows are decoded straight into the picture's own pixels, which are then put in order.
bool CoreDecodePng(const char* path, CoreImage* out, const char** why) {
  DecodeBuffers b;
  png_uint_32 w = 0, h = 0;
  bool hasAlpha = false;
  int passes = 1;
  CoreImage image;
  bool ok = OpenFile(path, &b) && ReadPngHeader(&b, &w, &h, &hasAlpha, &passes);
  ok = ok && WithinMemory(&b.why, [&] { image.pixels.reserve(static_cast<size_t>(w) * h); });
  ok = ok && ReadPngRows(&b, &image.pixels, w, h, passes);
  if (ok) {
    image.width = static_cast<int>(w);
    image.height = static_cast<int>(h);
    image.hasAlpha = hasAlpha;
    PixelsFromRgbaBytes(&image);
    *out = std::move(image);
  }
  return Finish(&b, ok, why);
}

bool CoreDecodeJpeg(const char* path, CoreImage* out, const char** why) {
  DecodeBuffers b;
  jpeg_decompress_struct cinfo;
  JpegWatch watch;
  unsigned w = 0, h = 0;
  bool ok = OpenFile(path, &b) && DecodeJpegRaw(&b, &cinfo, &watch, &w, &h);
  if (ok) {
    CoreImage image;
    ok = TakeRgbPixels(&b, static_cast<int>(w), static_cast<int>(h), &image);
    if (ok) *out = std::move(image);
  }
  return Finish(&b, ok, why);
}

int LoadGraphFile(const char* path, int) {
  CoreImage image;
  const char* why = nullptr;
  int handle = -1;
  if (path && Decode(path, &image, &why))
    WithinMemory(&why, [&] { handle = CoreAddImage(std::move(image)); });
  if (handle == -1) CoreLog("Cannot load image \"%s\": %s", path ? path : "(null)", why ? why : "no name");
  return handle;
}

int LoadGraphCells(const char* path, int count, int across, int down, int cellWidth, int cellHeight,
                   int* handles, int) {
  CoreImage sheet;
  const char* why = nullptr;
  bool ok = path && handles && count > 0 && across > 0 && down > 0 && cellWidth > 0 && cellHeight > 0;
  if (!ok) why = "bad cell layout";
  if (ok && !Decode(path, &sheet, &why)) ok = false;
  if (ok && (across * cellWidth > sheet.width || down * cellHeight > sheet.height || count > across * down)) {
    ok = false;
    why = "the picture is smaller than its cells";
  }
  if (ok)
    ok = WithinMemory(&why, [&] {
      for (int i = 0; i < count; i++) handles[i] = AddCell(sheet, i, across, cellWidth, cellHeight);
    });
  if (!ok) {
    CoreLog("Cannot load image cells \"%s\": %s", path ? path : "(null)", why);
    if (handles)
      for (int i = 0; i < count; i++) handles[i] = -1;
    return -1;
  }
  return 0;
}
