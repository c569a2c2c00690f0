// Picture files: PNG of several colour types, JPEG, cutting into cells, UTF-8 names, missing or
// damaged files, and files that would cost more than their picture (sizes, texts, scans).
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/core.h"
#include "platform/platform.h"
#include "platform_test_files.h"

namespace {

class PlatformImage : public ::testing::Test {
 protected:
  // Each test keeps its own Log.txt: tests running side by side must not write over it.
  void SetUp() override {
    CoreReleaseImages();
    dir = MakeTestDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    home = std::filesystem::current_path();
    CoreCloseLog();
    std::filesystem::current_path(dir);
  }
  void TearDown() override {
    CoreCloseLog();
    std::filesystem::current_path(home);
    std::filesystem::remove_all(dir);
  }
  std::string Path(const std::string& name) const { return dir + "/" + name; }
  std::string dir;
  std::filesystem::path home;
};

// Rows for PngBytes: pixel (x, y) is (x, y, 7, 255), each row led by filter byte 0 (none).
std::vector<uint8_t> RawRows(int width, int height) {
  std::vector<uint8_t> raw;
  for (int y = 0; y < height; y++) {
    raw.push_back(0);
    for (int x = 0; x < width; x++)
      raw.insert(raw.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7, 255});
  }
  return raw;
}

std::string LogText() {
  std::ifstream log("Log.txt");
  std::stringstream text;
  text << log.rdbuf();
  return text.str();
}

TEST_F(PlatformImage, PngColourTypesDecodeExactly) {
  const std::vector<uint32_t> argb = {0xFF102030, 0x80FFFFFF, 0x00000000, 0xFF000000};
  WritePngArgb(Path("rgba.png"), 2, 2, argb);
  WritePng(Path("rgb.png"), 2, 1, PNG_COLOR_TYPE_RGB, {1, 2, 3, 0, 0, 0});
  WritePng(Path("gray.png"), 2, 1, PNG_COLOR_TYPE_GRAY, {0x40, 0xFF});
  WritePng(Path("palette.png"), 3, 1, PNG_COLOR_TYPE_PALETTE, {0, 1, 2},
           {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, {0, 128});
  struct Case {
    const char* name;
    bool hasAlpha;
    std::vector<uint32_t> pixels;
  };
  const Case cases[] = {
      {"rgba.png", true, argb},
      {"rgb.png", false, {0xFF010203, 0xFF000000}},
      {"gray.png", false, {0xFF404040, 0xFFFFFFFF}},
      {"palette.png", true, {0x00FF0000, 0x8000FF00, 0xFF0000FF}},  // tRNS becomes alpha
  };
  for (const Case& c : cases) {
    int g = LoadGraphFile(Path(c.name).c_str(), 0);
    ASSERT_GT(g, 0) << c.name;
    std::optional<CoreImage> img = CoreImageOf(g);
    EXPECT_EQ(img->hasAlpha, c.hasAlpha) << c.name;
    EXPECT_EQ(img->pixels, c.pixels) << c.name;
  }
  std::optional<CoreImage> img = CoreImageOf(LoadGraphFile(Path("rgba.png").c_str(), 0));
  EXPECT_EQ(img->width, 2);
  EXPECT_EQ(img->height, 2);
}

TEST_F(PlatformImage, InterlacedPngDecodesExactly) {
  const int w = 11, h = 9;  // more than one 8 x 8 block of the interlace, so every pass has rows
  std::vector<uint8_t> rgb;
  std::vector<uint32_t> want;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      rgb.insert(rgb.end(), {static_cast<uint8_t>(x * 20), static_cast<uint8_t>(y * 25), 99});
      want.push_back(0xFF000063u | static_cast<uint32_t>(x * 20) << 16 | static_cast<uint32_t>(y * 25) << 8);
    }
  WritePng(Path("adam7.png"), w, h, PNG_COLOR_TYPE_RGB, rgb, {}, {}, PNG_INTERLACE_ADAM7);
  std::optional<CoreImage> img = CoreImageOf(LoadGraphFile(Path("adam7.png").c_str(), 0));
  ASSERT_NE(img, std::nullopt);
  EXPECT_EQ(img->width, w);
  EXPECT_EQ(img->height, h);
  EXPECT_EQ(img->pixels, want);
}

TEST_F(PlatformImage, JpegDecodesWithoutAlpha) {
  WriteJpeg(Path("haikei.jpg"), 24, 16, 200, 100, 50);
  int g = LoadGraphFile(Path("haikei.jpg").c_str(), 0);
  ASSERT_GT(g, 0);
  std::optional<CoreImage> img = CoreImageOf(g);
  EXPECT_EQ(img->width, 24);
  EXPECT_EQ(img->height, 16);
  EXPECT_FALSE(img->hasAlpha);
  for (uint32_t p : img->pixels) {
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 200, 3);
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 100, 3);
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 50, 3);
  }
}

TEST_F(PlatformImage, CellsAreCutRowByRowEachItsOwnHandle) {
  // A 3 x 2 sheet of 2 x 2 cells; every pixel of cell i has blue i + 1, except one marker pixel.
  const int across = 3, down = 2, cw = 2, ch = 2;
  std::vector<uint32_t> sheet(static_cast<size_t>(across * cw * down * ch));
  for (int y = 0; y < down * ch; y++)
    for (int x = 0; x < across * cw; x++) {
      uint32_t cell = static_cast<uint32_t>((y / ch) * across + x / cw);
      bool marker = x % cw == 1 && y % ch == 0;  // top right of each cell
      sheet[static_cast<size_t>(y * across * cw + x)] = 0xFF000000u | (marker ? 0x1000u : 0u) | (cell + 1);
    }
  WritePngArgb(Path("sheet.png"), across * cw, down * ch, sheet);
  int handles[7] = {0, 0, 0, 0, 0, 0, 777};
  EXPECT_EQ(LoadGraphCells(Path("sheet.png").c_str(), 5, across, down, cw, ch, handles, 0), 0);
  for (int i = 0; i < 5; i++) {
    std::optional<CoreImage> img = CoreImageOf(handles[i]);
    ASSERT_NE(img, std::nullopt) << i;
    EXPECT_EQ(img->width, cw);
    EXPECT_EQ(img->height, ch);
    uint32_t blue = static_cast<uint32_t>(i + 1);
    EXPECT_EQ(img->pixels, (std::vector<uint32_t>{0xFF000000u | blue, 0xFF001000u | blue, 0xFF000000u | blue,
                                                  0xFF000000u | blue}))
        << "cell " << i;
    for (int j = 0; j < i; j++) EXPECT_NE(handles[i], handles[j]);
  }
  EXPECT_EQ(handles[5], 0);  // only `count` cells are written
  EXPECT_EQ(handles[6], 777);
}

TEST_F(PlatformImage, MissingOrDamagedFilesGiveMinusOneAndALogLine) {
  WritePngArgb(Path("good.png"), 8, 8, std::vector<uint32_t>(64, 0xFF336699));
  WriteJpeg(Path("good.jpg"), 32, 32, 10, 20, 30);
  std::vector<uint8_t> png = ReadBytes(Path("good.png"));
  std::vector<uint8_t> jpg = ReadBytes(Path("good.jpg"));
  WriteBytes(Path("cut.png"), std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2)));
  WriteBytes(Path("cut.jpg"), std::vector<uint8_t>(jpg.begin(), jpg.begin() + static_cast<long>(jpg.size() / 2)));
  std::vector<uint8_t> corrupt = png;
  for (size_t i = 40; i < corrupt.size(); i += 3) corrupt[i] ^= 0x5A;
  WriteBytes(Path("corrupt.png"), corrupt);
  WriteBytes(Path("garbage.png"), std::vector<uint8_t>(500, 0xAB));
  WriteBytes(Path("header-only.jpg"), {0xFF, 0xD8, 0xFF});
  WriteBytes(Path("empty.png"), {});
  ASSERT_EQ(mkfifo(Path("fifo.png").c_str(), 0666), 0);  // nobody writes it: opening it to read would wait
  std::filesystem::create_directories(Path("folder.jpg"));
  for (const char* name : {"missing.png", "missing.jpg", "cut.png", "cut.jpg", "corrupt.png", "garbage.png",
                           "header-only.jpg", "empty.png", "fifo.png", "folder.jpg"}) {
    EXPECT_EQ(LoadGraphFile(Path(name).c_str(), 0), -1) << name;
    int handles[3] = {5, 5, 5};
    EXPECT_EQ(LoadGraphCells(Path(name).c_str(), 3, 3, 1, 2, 2, handles, 0), -1) << name;
    EXPECT_EQ(handles[0], -1);
    EXPECT_EQ(handles[2], -1);
  }
  EXPECT_EQ(LoadGraphFile(nullptr, 0), -1);
  // Loading goes on after failures, and every failure is in the platform's log.
  EXPECT_GT(LoadGraphFile(Path("good.png").c_str(), 0), 0);
  std::ifstream log("Log.txt");
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_NE(text.str().find(Path("missing.jpg")), std::string::npos);
  EXPECT_NE(text.str().find(Path("cut.png")), std::string::npos);
}

TEST_F(PlatformImage, PixelDataThatFailsItsChecksumOrOverrunsIsRefused) {
  // Stored without compression, a flipped byte changes one pixel and nothing else; the chunks' CRCs
  // are right, so only the checksum over the inflated data can tell. zlib checks it once it has
  // its bytes: within the last row when they share its chunk, only after it when they come later.
  std::vector<uint8_t> raw = RawRows(4, 4), z = ZlibStored(raw);
  WriteBytes(Path("good.png"), PngBytes(4, 4, raw));
  std::optional<CoreImage> img = CoreImageOf(LoadGraphFile(Path("good.png").c_str(), 0));
  ASSERT_NE(img, std::nullopt);
  EXPECT_EQ(img->pixels[5], 0xFF010107u);  // (1, 1)
  std::vector<uint8_t> pixelFlipped = z, sumFlipped = z, runsOn = z, rowTooMany = RawRows(4, 5);
  pixelFlipped[7 + 17 + 1 + 4] ^= 0x40;  // the red of pixel (1, 1): row 1 starts 17 bytes in
  sumFlipped.back() ^= 0x01;
  runsOn.insert(runsOn.end(), {0x03, 0x00});  // bytes after the end of the zlib stream
  auto apart = [](const std::vector<uint8_t>& stream) {  // the checksum in an IDAT chunk of its own
    return std::vector<std::vector<uint8_t>>{{stream.begin(), stream.end() - 4}, {stream.end() - 4, stream.end()}};
  };
  struct Case {
    const char* name;
    std::vector<std::vector<uint8_t>> idats;
  } cases[] = {
      {"a pixel flipped", {pixelFlipped}},
      {"the checksum flipped", {sumFlipped}},
      {"a pixel flipped, the checksum checked after the last row", apart(pixelFlipped)},
      {"the checksum flipped and checked after the last row", apart(sumFlipped)},
      {"data after the end of the pixel data", {runsOn}},
      {"a row more than the header says", {ZlibStored(rowTooMany)}},
  };
  for (const Case& c : cases) {
    WriteBytes(Path("bad.png"), PngWithIdats(4, 4, c.idats));
    const char* why = nullptr;
    CoreImage image;
    EXPECT_FALSE(CoreDecodePng(Path("bad.png").c_str(), &image, &why)) << c.name;
    EXPECT_STREQ(why, "damaged PNG data") << c.name;
    EXPECT_EQ(LoadGraphFile(Path("bad.png").c_str(), 0), -1) << c.name;
  }
}

// The bytes of `png` with a chunk put before its first IDAT chunk.
std::vector<uint8_t> WithChunk(std::vector<uint8_t> png, const char* type, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> chunk = PngChunkBytes(type, data);
  png.insert(png.begin() + static_cast<long>(PngChunkAt(png, "IDAT")), chunk.begin(), chunk.end());
  return png;
}

// The bytes of `png` with the CRC of its chunk of the given type wrong.
std::vector<uint8_t> WithCrcBroken(std::vector<uint8_t> png, const char* type) {
  size_t at = PngChunkAt(png, type);
  uint32_t length = (uint32_t(png[at]) << 24) | (uint32_t(png[at + 1]) << 16) | (uint32_t(png[at + 2]) << 8) | png[at + 3];
  png[at + 8 + length + 3] ^= 0x01;
  return png;
}

TEST_F(PlatformImage, AnyChunkThatFailsItsChecksumRefusesThePicture) {
  // Transparency lives in an ancillary chunk, which libpng by default drops on a bad CRC: the
  // picture would come out opaque. Other ancillary chunks are skipped unread, but checked all the same.
  WritePng(Path("palette.png"), 2, 1, PNG_COLOR_TYPE_PALETTE, {0, 1}, {{255, 0, 0}, {0, 0, 255}}, {0});
  std::vector<uint8_t> palette = ReadBytes(Path("palette.png"));
  std::vector<uint8_t> text(std::begin("Comment"), std::end("Comment"));  // keyword, 0, text
  text.insert(text.end(), {'h', 'i'});
  std::vector<uint8_t> withText = WithChunk(palette, "tEXt", text);
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    bool loads;
  } cases[] = {
      {"transparency", palette, true},
      {"transparency failing its CRC", WithCrcBroken(palette, "tRNS"), false},
      {"a text", withText, true},
      {"a text failing its CRC", WithCrcBroken(withText, "tEXt"), false},
  };
  for (const Case& c : cases) {
    WriteBytes(Path("chunk.png"), c.file);
    int g = LoadGraphFile(Path("chunk.png").c_str(), 0);
    EXPECT_EQ(g > 0, c.loads) << c.name;
    if (c.loads) {
      EXPECT_EQ(CoreImageOf(g)->pixels, (std::vector<uint32_t>{0x00FF0000, 0xFF0000FF})) << c.name;
    }
  }
}

// The most memory this process has held at once so far, in kB; -1 when the system does not say.
long PeakResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

TEST_F(PlatformImage, CompressedTextsAreSkippedUnread) {
  // Eight zTXt chunks of 7 MB of text each, in a file of about 60 KB: libpng would inflate and
  // keep them all (it allows a thousand texts of 8 MB each).
  std::vector<uint8_t> text(7000000, 'a');
  std::vector<uint8_t> packed(compressBound(text.size()));
  uLongf packedSize = packed.size();
  ASSERT_EQ(compress2(packed.data(), &packedSize, text.data(), text.size(), 9), Z_OK);
  packed.resize(packedSize);
  std::vector<uint8_t> ztxt = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};  // keyword, 0, zlib
  ztxt.insert(ztxt.end(), packed.begin(), packed.end());
  std::vector<uint8_t> png = PngBytes(2, 2, RawRows(2, 2));
  for (int i = 0; i < 8; i++) png = WithChunk(png, "zTXt", ztxt);
  WriteBytes(Path("texts.png"), png);
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // A child of its own, so that the peak measured is this load's alone.
    long before = PeakResidentKb();
    CoreImage image;
    const char* why = nullptr;
    if (before < 0) _exit(10);
    if (!CoreDecodePng(Path("texts.png").c_str(), &image, &why) || image.pixels[3] != 0xFF010107u) _exit(11);
    _exit(PeakResidentKb() - before < 16 * 1024 ? 0 : 12);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 10) GTEST_SKIP() << "the system does not tell a process's peak memory";
  EXPECT_NE(WEXITSTATUS(status), 11) << "the picture did not load as written";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "loading the picture took 16 MB or more";
}

TEST_F(PlatformImage, JpegOfMoreThan100ScansIsRefused) {
  ASSERT_EQ(MAX_JPEG_SCANS, 100);
  struct Case {
    int scans;
    bool loads;
  } cases[] = {{1, true}, {10, true}, {100, true}, {101, false}, {600, false}};
  for (const Case& c : cases) {
    std::string name = "scans" + std::to_string(c.scans) + ".jpg";
    WriteFlatJpeg(Path(name), 16, 16, {90}, JCS_GRAYSCALE, JCS_GRAYSCALE, ManyScans(c.scans));
    CoreImage image;
    const char* why = nullptr;
    EXPECT_EQ(CoreDecodeJpeg(Path(name).c_str(), &image, &why), c.loads) << c.scans << " scans: " << why;
    if (c.loads) {
      ASSERT_EQ(image.pixels.size(), 256u);
      EXPECT_NEAR(static_cast<int>(image.pixels[100] & 0xFF), 90, 2) << c.scans << " scans";
    } else {
      EXPECT_STREQ(why, "more than 100 scans");
      EXPECT_EQ(LoadGraphFile(Path(name).c_str(), 0), -1);
      EXPECT_NE(LogText().find(name + "\": more than 100 scans"), std::string::npos) << c.scans;
    }
  }
}

TEST_F(PlatformImage, JpegColoursOtherThanGreyYCbCrOrRgbAreNamedWhenRefused) {
  const char* const cmyk = "CMYK colours, a format the game does not read";
  struct Case {
    const char* name;
    std::vector<uint8_t> colour;
    J_COLOR_SPACE in, file;
    const char* why;  // null: it loads
  } cases[] = {
      {"grey.jpg", {90}, JCS_GRAYSCALE, JCS_GRAYSCALE, nullptr},
      {"rgb.jpg", {90, 90, 90}, JCS_RGB, JCS_RGB, nullptr},
      {"ycbcr.jpg", {90, 90, 90}, JCS_RGB, JCS_YCbCr, nullptr},
      {"cmyk.jpg", {10, 20, 30, 40}, JCS_CMYK, JCS_CMYK, cmyk},
      {"ycck.jpg", {10, 20, 30, 40}, JCS_CMYK, JCS_YCCK, cmyk},
  };
  for (const Case& c : cases) {
    WriteFlatJpeg(Path(c.name), 8, 8, c.colour, c.in, c.file);
    int g = LoadGraphFile(Path(c.name).c_str(), 0);
    if (!c.why) {
      ASSERT_GT(g, 0) << c.name;
      EXPECT_NEAR(static_cast<int>(CoreImageOf(g)->pixels[9] & 0xFF), 90, 2) << c.name;
      continue;
    }
    EXPECT_EQ(g, -1) << c.name;
    EXPECT_NE(LogText().find(std::string(c.name) + "\": " + c.why), std::string::npos) << c.name << "\n" << LogText();
  }
}

TEST_F(PlatformImage, CellsLargerThanTheSheetFail) {
  WritePngArgb(Path("small.png"), 4, 4, std::vector<uint32_t>(16, 0xFFFFFFFF));
  int handles[4];
  EXPECT_EQ(LoadGraphCells(Path("small.png").c_str(), 2, 2, 1, 3, 4, handles, 0), -1);
  EXPECT_EQ(handles[0], -1);
  EXPECT_EQ(LoadGraphCells(Path("small.png").c_str(), 3, 2, 1, 2, 4, handles, 0), -1);  // 3 cells of 2
  EXPECT_EQ(LoadGraphCells(Path("small.png").c_str(), 2, 2, 1, 0, 4, handles, 0), -1);
}

TEST_F(PlatformImage, NamesAreUtf8) {
  std::filesystem::create_directories(Path("\xE7\x94\xBB\xE5\x83\x8F"));
  std::string name = Path("\xE7\x94\xBB\xE5\x83\x8F/\xE3\x82\xB3\xE3\x82\xA4\xE3\x83\xB3.png");
  WritePngArgb(name, 1, 1, {0xFFABCDEF});
  int g = LoadGraphFile(name.c_str(), 0);
  ASSERT_GT(g, 0);
  EXPECT_EQ(CoreImageOf(g)->pixels[0], 0xFFABCDEFu);
}

TEST_F(PlatformImage, PicturesBeyond4096PixelsEachWayAreRefusedByTheirHeader) {
  ASSERT_EQ(MAX_PICTURE_SIDE, 4096);
  WriteJpeg(Path("edge.jpg"), 4096, 1, 10, 20, 30);
  WriteJpeg(Path("wide.jpg"), 4097, 1, 10, 20, 30);
  // A small JPEG whose frame header claims 16384 x 16384.
  WriteJpeg(Path("small.jpg"), 8, 8, 10, 20, 30);
  std::vector<uint8_t> huge = ReadBytes(Path("small.jpg"));
  for (size_t i = 0; i + 9 < huge.size(); i++)
    if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
      huge[i + 5] = huge[i + 7] = 0x40;
      huge[i + 6] = huge[i + 8] = 0x00;
      break;
    }
  WriteBytes(Path("huge.jpg"), huge);
  WriteBytes(Path("edge-wide.png"), PngBytes(4096, 1, RawRows(4096, 1)));
  WriteBytes(Path("edge-high.png"), PngBytes(1, 4096, RawRows(1, 4096)));
  WriteBytes(Path("wide.png"), PngBytes(4097, 1, RawRows(4097, 1)));
  WriteBytes(Path("high.png"), PngBytes(1, 4097, RawRows(1, 4097)));
  WriteBytes(Path("huge.png"), PngBytes(16384, 16384, {0, 0, 0, 0, 0}));  // 1 GiB of pixels in 73 bytes
  struct Case {
    const char* name;
    int width, height;  // 0: refused
  };
  const Case cases[] = {{"edge-wide.png", 4096, 1}, {"edge-high.png", 1, 4096}, {"edge.jpg", 4096, 1},
                        {"wide.png", 0, 0},         {"high.png", 0, 0},         {"huge.png", 0, 0},
                        {"wide.jpg", 0, 0},         {"huge.jpg", 0, 0}};
  for (const Case& c : cases) {
    CoreImage image;
    const char* why = nullptr;
    bool jpeg = std::strstr(c.name, ".jpg") != nullptr;
    bool decoded = jpeg ? CoreDecodeJpeg(Path(c.name).c_str(), &image, &why)
                        : CoreDecodePng(Path(c.name).c_str(), &image, &why);
    int handle = LoadGraphFile(Path(c.name).c_str(), 0);
    if (c.width > 0) {
      EXPECT_TRUE(decoded) << c.name << ": " << why;
      EXPECT_GT(handle, 0) << c.name;
      EXPECT_EQ(image.width, c.width) << c.name;
      EXPECT_EQ(image.height, c.height) << c.name;
    } else {
      EXPECT_FALSE(decoded) << c.name;
      EXPECT_STREQ(why, "larger than 4096 x 4096 pixels") << c.name;
      EXPECT_EQ(handle, -1) << c.name;
      EXPECT_NE(LogText().find(Path(c.name) + "\": larger than 4096 x 4096 pixels"), std::string::npos) << c.name;
    }
  }
  int handles[2] = {5, 5};
  EXPECT_EQ(LoadGraphCells(Path("huge.png").c_str(), 2, 2, 1, 32, 64, handles, 0), -1);
  EXPECT_EQ(handles[0], -1);
  EXPECT_EQ(handles[1], -1);
}

// The number of files the process holds open (unused where AddressSanitizer leaves its test out).
[[maybe_unused]] int OpenFiles() {
  int count = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d)) count++;
    closedir(d);
  }
  return count;
}

TEST_F(PlatformImage, WhenMemoryRunsShortThePictureIsRefusedAndLoadingGoesOn) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit this test sets";
#else
  // The header is within bounds, so its 64 MB of pixels are asked for; the process may have 32 MB more.
  WriteBytes(Path("big.png"), PngBytes(4096, 4096, {0, 0, 0, 0, 0}));
  WritePngArgb(Path("small.png"), 2, 2, std::vector<uint32_t>(4, 0xFF112233));
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // noexcept: an exception that escapes the loader ends the child at once, by a signal.
    [&]() noexcept {
      LoadGraphFile(Path("missing.png").c_str(), 0);  // opens the log
      long pages = 0;
      if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
        std::fclose(f);
      }
      rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (32u << 20);
      rlimit r = {limit, limit};
      if (pages == 0 || setrlimit(RLIMIT_AS, &r) != 0) _exit(10);
      int files = OpenFiles();
      if (LoadGraphFile(Path("big.png").c_str(), 0) != -1) _exit(11);
      if (OpenFiles() != files) _exit(12);
      if (LoadGraphFile(Path("small.png").c_str(), 0) <= 0) _exit(13);
      _exit(0);
    }();
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the loader let the failure escape: signal " << WTERMSIG(status);
  const char* what[] = {"all went well", "", "", "", "", "", "", "", "", "", "no memory limit could be set",
                        "the picture loaded", "a file was left open", "a small picture no longer loaded"};
  int code = WEXITSTATUS(status);
  EXPECT_EQ(code, 0) << (code < 14 ? what[code] : "");
  EXPECT_NE(LogText().find(Path("big.png") + "\": not enough memory"), std::string::npos);
#endif
}

}  // namespace
