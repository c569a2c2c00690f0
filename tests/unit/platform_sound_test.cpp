// The mixer: overlapping plays, loop points and loop tags, the volume curve, playing states, sounds
// that play out, streaming of long music, and missing, damaged or oversized sound files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vorbis/vorbisfile.h>

#include <climits>
#include <fstream>
#include <sstream>

#include "platform/core/core.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform_test_files.h"

namespace {

std::vector<std::pair<int, int>> soundEvents;
void RecordSoundEvent(int sound, int started) { soundEvents.emplace_back(sound, started); }

// Each test keeps its own Log.txt in its own folder: tests running side by side must not share it.
class PlatformSound : public ::testing::Test {
 protected:
  void SetUp() override {
    MixerReleaseAll();
    HeadlessConfigure(0, -1, nullptr, nullptr, RecordSoundEvent);
    soundEvents.clear();
    dir = MakeTestDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    home = std::filesystem::current_path();
    CoreCloseLog();
    std::filesystem::current_path(dir);
  }
  void TearDown() override {
    MixerReleaseAll();
    CoreCloseLog();
    std::filesystem::current_path(home);
    std::filesystem::remove_all(dir);
  }
  std::string Path(const std::string& name) const { return dir + "/" + name; }
  static std::string LogText() {
    std::ifstream log("Log.txt");
    std::stringstream text;
    text << log.rdbuf();
    return text.str();
  }
  std::string dir;
  std::filesystem::path home;
};

// Frames of a play at 44100 Hz after `ms` milliseconds.
int64_t FramesAfter(int ms) { return static_cast<int64_t>(ms) * 44100 / 1000; }

TEST_F(PlatformSound, ThreePlaysOverlapAndAFourthRestartsTheOldest) {
  int s = HeadlessCreateTestSound(1000);
  ASSERT_GT(s, 0);
  PlaySoundHandle(s, PLAYTYPE_BACKGROUND, 1);
  HeadlessAdvanceClock(100);
  PlaySoundHandle(s, PLAYTYPE_BACKGROUND, 1);
  HeadlessAdvanceClock(100);
  PlaySoundHandle(s, PLAYTYPE_BACKGROUND, 1);
  HeadlessAdvanceClock(100);
  EXPECT_EQ(MixerPlayPosition(s, 0), FramesAfter(300));
  EXPECT_EQ(MixerPlayPosition(s, 1), FramesAfter(200));
  EXPECT_EQ(MixerPlayPosition(s, 2), FramesAfter(100));
  PlaySoundHandle(s, PLAYTYPE_BACKGROUND, 1);  // the fourth: the oldest starts again
  EXPECT_EQ(MixerPlayPosition(s, 0), 0);
  EXPECT_EQ(MixerPlayPosition(s, 1), FramesAfter(200));
  PlaySoundHandle(s, PLAYTYPE_BACKGROUND, 1);  // now the second slot is the oldest
  EXPECT_EQ(MixerPlayPosition(s, 1), 0);
  EXPECT_EQ(MixerPlayPosition(s, 2), FramesAfter(100));
  // The slot that was still at 100 ms runs out first; the sound plays until the last one ends.
  HeadlessAdvanceClock(900);
  EXPECT_EQ(MixerPlayPosition(s, 2), -1);
  EXPECT_EQ(CheckSoundPlaying(s), 1);
  HeadlessAdvanceClock(100);
  EXPECT_EQ(CheckSoundPlaying(s), 0);
}

TEST_F(PlatformSound, PlayingStatesAndStop) {
  int s = HeadlessCreateTestSound(500);
  EXPECT_EQ(CheckSoundPlaying(s), 0);
  EXPECT_EQ(PlaySoundHandle(s, PLAYTYPE_BACKGROUND, 1), 0);
  EXPECT_EQ(CheckSoundPlaying(s), 1);
  HeadlessAdvanceClock(499);
  EXPECT_EQ(CheckSoundPlaying(s), 1);
  HeadlessAdvanceClock(1);
  EXPECT_EQ(CheckSoundPlaying(s), 0);  // played out
  PlaySoundHandle(s, PLAYTYPE_LOOP, 1);
  PlaySoundHandle(s, PLAYTYPE_BACKGROUND, 1);
  HeadlessAdvanceClock(5000);
  EXPECT_EQ(CheckSoundPlaying(s), 1);  // the looping play goes on
  EXPECT_EQ(StopSoundHandle(s), 0);
  EXPECT_EQ(CheckSoundPlaying(s), 0);
  for (int slot = 0; slot < 3; slot++) EXPECT_EQ(MixerPlayPosition(s, slot), -1);
  // Bad handles: -1, and no sound event.
  for (int bad : {-1, 0, s + 1}) {
    EXPECT_EQ(CheckSoundPlaying(bad), -1);
    EXPECT_EQ(PlaySoundHandle(bad, PLAYTYPE_LOOP, 1), -1);
    EXPECT_EQ(StopSoundHandle(bad), -1);
    EXPECT_EQ(SetSoundVolume(100, bad), -1);
    EXPECT_EQ(SetSoundLoopPointTime(100, bad), -1);
  }
  const std::vector<std::pair<int, int>> want = {{s, 1}, {s, 1}, {s, 1}, {s, 0}};
  EXPECT_EQ(soundEvents, want);
}

TEST_F(PlatformSound, LoopingPlayGoesBackToTheLoopPoint) {
  int s = HeadlessCreateTestSound(1000);
  SetSoundLoopPointTime(400, s);
  PlaySoundHandle(s, PLAYTYPE_LOOP, 1);
  HeadlessAdvanceClock(1100);
  EXPECT_EQ(MixerPlayPosition(s, 0), FramesAfter(500));
  HeadlessAdvanceClock(600);  // 1700 ms: 500 + 600 runs past the end once more, to 400 + 100
  EXPECT_EQ(MixerPlayPosition(s, 0), FramesAfter(500));
  // A loop point at or past the end cannot be reached: the whole sound loops.
  SetSoundLoopPointTime(5000, s);
  PlaySoundHandle(s, PLAYTYPE_LOOP, 1);
  HeadlessAdvanceClock(1250);
  EXPECT_EQ(MixerPlayPosition(s, 1), FramesAfter(250));
}

TEST_F(PlatformSound, VolumeGivesAmplitudeToThePowerTwoAndAHalf) {
  struct Case {
    int volume;
    int want;  // 10000 * (v / 255)^2.5
  };
  const Case cases[] = {{255, 10000}, {153, 2788}, {128, 1785}, {64, 315}, {1, 0}, {0, 0}, {-20, 0}, {400, 10000}};
  std::vector<int16_t> level(64, 10000);
  for (const Case& c : cases) {
    MixerReleaseAll();
    int s = CoreAddPcmSound(level.data(), 64, 1, 44100, 3);
    SetSoundVolume(c.volume, s);
    PlaySoundHandle(s, PLAYTYPE_BACKGROUND, 1);
    int16_t out[8 * 2];
    MixerRender(out, 8);
    EXPECT_NEAR(out[0], c.want, 1) << "volume " << c.volume;
    EXPECT_EQ(out[1], out[0]) << "mono goes to both sides";
  }
}

TEST_F(PlatformSound, PlaysAreMixedAndClamped) {
  std::vector<int16_t> stereo = {1000, -2000, 1000, -2000, 1000, -2000, 1000, -2000};
  std::vector<int16_t> loud(4, 30000);
  int a = CoreAddPcmSound(stereo.data(), 4, 2, 44100, 3);
  int b = CoreAddPcmSound(loud.data(), 4, 1, 44100, 3);
  PlaySoundHandle(a, PLAYTYPE_BACKGROUND, 1);
  PlaySoundHandle(a, PLAYTYPE_BACKGROUND, 1);
  int16_t out[6 * 2];
  MixerRender(out, 2);
  EXPECT_EQ(out[0], 2000);
  EXPECT_EQ(out[1], -4000);
  PlaySoundHandle(b, PLAYTYPE_BACKGROUND, 1);
  PlaySoundHandle(b, PLAYTYPE_BACKGROUND, 1);
  MixerRender(out, 6);
  EXPECT_EQ(out[0], 32767);  // 2000 + 60000, clamped
  EXPECT_EQ(out[1], 32767);
  EXPECT_EQ(out[2 * 2], 32767);  // a has ended after its four frames; b is still at 60000
  EXPECT_EQ(out[4 * 2], 0);      // everything has played out
  EXPECT_EQ(CheckSoundPlaying(a), 0);
}

TEST_F(PlatformSound, OggFilesPlayOutAtTheirOwnRate) {
  WriteOgg(Path("jump.ogg"), Tone(22050, 1), 1, 22050);  // one second
  int s = LoadSoundFile(Path("jump.ogg").c_str(), 3, -1);
  ASSERT_GT(s, 0);
  EXPECT_EQ(MixerIsStreamed(s), 0);
  PlaySoundHandle(s, PLAYTYPE_BACKGROUND, 1);
  HeadlessAdvanceClock(999);
  EXPECT_EQ(CheckSoundPlaying(s), 1);
  HeadlessAdvanceClock(2);
  EXPECT_EQ(CheckSoundPlaying(s), 0);
}

TEST_F(PlatformSound, LoopTagsGiveTheLoopRange) {
  // Two seconds at 22050 Hz; the loop runs from 1.0 s for 0.5 s.
  WriteOgg(Path("bgm.ogg"), Tone(44100, 2), 2, 22050, {"LOOPSTART=22050", "LOOPLENGTH=11025"});
  int s = LoadSoundFile(Path("bgm.ogg").c_str(), 3, -1);
  ASSERT_GT(s, 0);
  PlaySoundHandle(s, PLAYTYPE_LOOP, 1);
  HeadlessAdvanceClock(1600);  // 35280 frames in: 2205 past the loop's end at 33075
  EXPECT_EQ(MixerPlayPosition(s, 0), 22050 + 2205);
  // A loop point set by the game replaces the tag's start; the tag's end stays.
  SetSoundLoopPointTime(100, s);
  PlaySoundHandle(s, PLAYTYPE_LOOP, 1);
  HeadlessAdvanceClock(1600);
  EXPECT_EQ(MixerPlayPosition(s, 1), 2205 + 2205);
  // Played once, the whole file sounds: the tags do not cut it short.
  StopSoundHandle(s);
  PlaySoundHandle(s, PLAYTYPE_BACKGROUND, 1);
  HeadlessAdvanceClock(1990);
  EXPECT_EQ(CheckSoundPlaying(s), 1);
  HeadlessAdvanceClock(20);
  EXPECT_EQ(CheckSoundPlaying(s), 0);
}

// The decoded samples of a file, read straight through.
std::vector<int16_t> DecodeAll(const std::string& path) {
  std::vector<int16_t> pcm;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return pcm;
  char buf[8192];
  int section;
  long n;
  while ((n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section)) > 0)
    pcm.insert(pcm.end(), reinterpret_cast<int16_t*>(buf), reinterpret_cast<int16_t*>(buf + n));
  ov_clear(&vf);
  return pcm;
}

TEST_F(PlatformSound, LongMusicIsStreamedSampleExactAcrossTheLoop) {
  const int frames = 44100 * 12;
  WriteOgg(Path("long.ogg"), Tone(frames, 1), 1, 44100);
  std::vector<int16_t> pcm = DecodeAll(Path("long.ogg"));
  ASSERT_EQ(static_cast<int>(pcm.size()), frames);
  int s = LoadSoundFile(Path("long.ogg").c_str(), 3, -1);
  ASSERT_GT(s, 0);
  EXPECT_EQ(MixerIsStreamed(s), 1);
  const int loopMs = 3000, loopFrame = 44100 * 3;
  SetSoundLoopPointTime(loopMs, s);
  PlaySoundHandle(s, PLAYTYPE_LOOP, 1);
  std::vector<int16_t> out(10000 * 2);
  MixerRender(out.data(), 10000);  // from the start, read in order
  for (int i = 0; i < 10000; i++) ASSERT_EQ(out[static_cast<size_t>(i) * 2], pcm[static_cast<size_t>(i)]) << i;
  MixerAdvanceFrames(frames - 10000 - 300);  // 300 frames before the end: the seek is exact
  MixerRender(out.data(), 1000);
  for (int i = 0; i < 1000; i++) {
    int source = i < 300 ? frames - 300 + i : loopFrame + i - 300;
    ASSERT_EQ(out[static_cast<size_t>(i) * 2], pcm[static_cast<size_t>(source)]) << i;
    ASSERT_EQ(out[static_cast<size_t>(i) * 2 + 1], pcm[static_cast<size_t>(source)]);
  }
  // A second play overlaps the first from its own place in the file.
  PlaySoundHandle(s, PLAYTYPE_BACKGROUND, 1);
  EXPECT_EQ(MixerPlayPosition(s, 1), 0);
  EXPECT_EQ(MixerPlayPosition(s, 0), loopFrame + 700);
}

TEST_F(PlatformSound, MissingOrDamagedFilesGiveMinusOne) {
  WriteOgg(Path("good.ogg"), Tone(22050, 1), 1, 22050);
  std::vector<uint8_t> good = ReadBytes(Path("good.ogg"));
  WriteBytes(Path("headers-cut.ogg"), std::vector<uint8_t>(good.begin(), good.begin() + 60));
  WriteBytes(Path("garbage.ogg"), std::vector<uint8_t>(4000, 0x5C));
  WriteBytes(Path("empty.ogg"), {});
  ASSERT_EQ(mkfifo(Path("fifo.ogg").c_str(), 0666), 0);  // nobody writes it: opening it to read would wait
  std::filesystem::create_directories(Path("folder.ogg"));
  for (const char* name : {"missing.ogg", "headers-cut.ogg", "garbage.ogg", "empty.ogg", "fifo.ogg", "folder.ogg"})
    EXPECT_EQ(LoadSoundFile(Path(name).c_str(), 3, -1), -1) << name;
  EXPECT_EQ(LoadSoundFile(nullptr, 3, -1), -1);
  // And a good file still loads after all that.
  EXPECT_GT(LoadSoundFile(Path("good.ogg").c_str(), 3, -1), 0);
}

// The length the last whole page of a file gives, in frames; 0 when it has no whole page of sound.
int64_t LastWholeGranule(const std::vector<uint8_t>& ogg) {
  uint64_t granule = 0;
  for (size_t at : OggPageStarts(ogg)) {
    if (at + 27 + ogg[at + 26] > ogg.size() || at + OggPageSize(ogg, at) > ogg.size()) break;
    granule = 0;
    for (int i = 7; i >= 0; i--) granule = granule * 256 + ogg[at + 6 + static_cast<size_t>(i)];
  }
  return static_cast<int64_t>(granule);
}

TEST_F(PlatformSound, AFileCutInTheMiddlePlaysWhatItsWholePagesHold) {
  struct Case {
    const char* name;
    int frames;  // at 22050 Hz, mono
    bool streamed;
  };
  const Case cases[] = {
      {"one-page.ogg", 22050, false},  // its one page of sound is cut: nothing is left to play
      {"five-seconds.ogg", 22050 * 5, false},
      {"thirty-seconds.ogg", 22050 * 30, true},  // half of it is still streamed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteOgg(Path("whole.ogg"), Tone(c.frames, 1), 1, 22050);
    std::vector<uint8_t> whole = ReadBytes(Path("whole.ogg"));
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2));
    WriteBytes(Path(c.name), cut);
    const int64_t held = LastWholeGranule(cut);
    MixerReleaseAll();
    int s = LoadSoundFile(Path(c.name).c_str(), 3, -1);
    if (held == 0) {
      EXPECT_EQ(s, -1);
      continue;
    }
    ASSERT_GT(s, 0);
    ASSERT_LT(held, c.frames);
    EXPECT_EQ(MixerIsStreamed(s), c.streamed ? 1 : 0);
    const int ms = static_cast<int>(held * 1000 / 22050);
    PlaySoundHandle(s, PLAYTYPE_BACKGROUND, 1);
    HeadlessAdvanceClock(ms - 2);
    EXPECT_EQ(CheckSoundPlaying(s), 1);
    HeadlessAdvanceClock(4);
    EXPECT_EQ(CheckSoundPlaying(s), 0);
  }
}

// A codebook with ordered codeword lengths: runs[i] entries of length firstLength + i.
struct TestCodebook {
  int dimensions;
  int firstLength;
  std::vector<long> runs;
};

void WriteText(oggpack_buffer* b, const char* text) {
  for (; *text; text++) oggpack_write(b, static_cast<unsigned char>(*text), 8);
}

// A mono 44100 Hz Ogg Vorbis file whose setup header holds `books` and the least else a decoder
// takes (one floor, residue, mapping and mode, the residue classifying by book 0), then `packets`
// packets of 128 frames of silence, each on pages of its own and `packetBytes` long (the decoder
// reads its first byte). A few header bytes can ask for a codebook of millions of entries.
std::vector<uint8_t> OggWithCodebooks(const std::vector<TestCodebook>& books, int packets = 200,
                                      size_t packetBytes = 1) {
  std::vector<uint8_t> file;
  ogg_stream_state stream;
  ogg_stream_init(&stream, 99);
  auto add = [&](unsigned char* data, long bytes, int64_t granule, bool last) {
    ogg_packet packet{};
    packet.packet = data;
    packet.bytes = bytes;
    packet.granulepos = granule;
    packet.e_o_s = last;
    ogg_stream_packetin(&stream, &packet);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) {
      file.insert(file.end(), page.header, page.header + page.header_len);
      file.insert(file.end(), page.body, page.body + page.body_len);
    }
  };
  auto addHeader = [&](oggpack_buffer* b) {
    add(oggpack_get_buffer(b), oggpack_bytes(b), 0, false);
    oggpack_writeclear(b);
  };
  auto writeFields = [](oggpack_buffer* b, std::initializer_list<std::pair<unsigned long, int>> fields) {
    for (const auto& [value, bits] : fields) oggpack_write(b, value, bits);
  };
  oggpack_buffer b;
  oggpack_writeinit(&b);  // identification: version, one channel, rate, three bitrates, block sizes
  oggpack_write(&b, 1, 8);
  WriteText(&b, "vorbis");
  writeFields(&b, {{0, 32}, {1, 8}, {44100, 32}, {0, 32}, {0, 32}, {0, 32}, {8, 4}, {11, 4}, {1, 1}});
  addHeader(&b);
  oggpack_writeinit(&b);  // comments: no vendor, none
  oggpack_write(&b, 3, 8);
  WriteText(&b, "vorbis");
  writeFields(&b, {{0, 32}, {0, 32}, {1, 1}});
  addHeader(&b);
  oggpack_writeinit(&b);
  oggpack_write(&b, 5, 8);
  WriteText(&b, "vorbis");
  oggpack_write(&b, books.size() - 1, 8);
  for (const TestCodebook& book : books) {
    long entries = 0;
    for (long run : book.runs) entries += run;
    oggpack_write(&b, 0x564342, 24);
    oggpack_write(&b, static_cast<unsigned long>(book.dimensions), 16);
    oggpack_write(&b, static_cast<unsigned long>(entries), 24);
    oggpack_write(&b, 1, 1);  // ordered
    oggpack_write(&b, static_cast<unsigned long>(book.firstLength - 1), 5);
    long left = entries;
    for (long run : book.runs) {
      int bits = 0;
      for (long v = left; v > 0; v >>= 1) bits++;
      oggpack_write(&b, static_cast<unsigned long>(run), bits);
      left -= run;
    }
    oggpack_write(&b, 0, 4);  // no values
  }
  // A time entry, a floor of type 1 with no partitions, a residue of type 0 over nothing, a mapping
  // with one submap, a mode, the framing bit.
  writeFields(&b, {{0, 6}, {0, 16}, {0, 6}, {1, 16}, {0, 5}, {0, 2}, {4, 4}, {0, 6}, {0, 16}, {0, 24},
                   {0, 24}, {0, 24}, {0, 6}, {0, 8}, {0, 3}, {0, 1}, {0, 6}, {0, 16}, {0, 1}, {0, 1},
                   {0, 2}, {0, 8}, {0, 8}, {0, 8}, {0, 6}, {0, 1}, {0, 16}, {0, 16}, {0, 8}, {1, 1}});
  addHeader(&b);
  std::vector<unsigned char> silence(packetBytes);  // an audio packet whose floor is unused
  for (int i = 0; i < packets; i++) add(silence.data(), static_cast<long>(packetBytes), (i + 1) * 128, i == packets - 1);
  ogg_stream_clear(&stream);
  return file;
}

// The same file as a link of a chained file, with a serial number of its own.
std::vector<uint8_t> Link(std::vector<uint8_t> ogg, uint32_t serial) {
  SetOggSerial(&ogg, serial);
  return ogg;
}

std::vector<uint8_t> Joined(const std::vector<std::vector<uint8_t>>& parts) {
  std::vector<uint8_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// What the game can use of a file is checked before a decoder opens it: each bound refuses a file
// just over it with one line in the log, and a file at the bound still loads and plays out.
TEST_F(PlatformSound, FilesBeyondWhatTheGameCanUseAreRefusedBeforeTheDecoderOpensThem) {
  WriteOgg(Path("second.ogg"), Tone(22050, 1), 1, 22050);
  const std::vector<uint8_t> second = ReadBytes(Path("second.ogg"));
  WriteOgg(Path("five.ogg"), Tone(22050 * 5, 1), 1, 22050);  // several pages of sound
  const std::vector<uint8_t> five = ReadBytes(Path("five.ogg"));
  WriteOgg(Path("stereo.ogg"), Tone(22050, 2), 2, 22050);
  WriteOgg(Path("fast.ogg"), Tone(44100, 1), 1, 44100);
  std::vector<std::vector<uint8_t>> links;
  for (uint32_t i = 0; i < 9; i++) links.push_back(Link(five, 100 + i));
  auto marks = [](int count) {
    std::vector<uint8_t> tail;
    for (int i = 0; i < count; i++) tail.insert(tail.end(), {'O', 'g', 'g', 'S'});
    return tail;
  };
  auto strayInTheMiddle = [&](size_t count) {
    std::vector<uint8_t> bytes = five;
    bytes.insert(bytes.begin() + static_cast<long>(OggPageStarts(five).back()), count, 0);
    return bytes;
  };
  // Room left in the comment header, as tag editors leave it to rewrite tags in place.
  auto padded = [&](const std::vector<uint8_t>& ogg, size_t bytes) {
    return WithPacketTails(ogg, 1, 1, std::vector<uint8_t>(bytes));
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int rate;
    const char* why;  // null: it loads, and plays what the decoder makes of it
  };
  const Case cases[] = {
      {"streams-8.ogg", Joined(std::vector(links.begin(), links.begin() + 8)), 22050, nullptr},
      {"streams-9.ogg", Joined(links), 0, "more than 8 Ogg streams"},
      {"stereo-link.ogg", Joined({links[0], Link(ReadBytes(Path("stereo.ogg")), 7)}), 0,
       "chained streams of different rates or channels"},
      {"rate-link.ogg", Joined({links[0], Link(ReadBytes(Path("fast.ogg")), 7)}), 0,
       "chained streams of different rates or channels"},
      {"comment-1000000.ogg", padded(second, 1000000), 22050, nullptr},
      {"comments-twice-600000.ogg", Joined({Link(padded(second, 600000), 1), Link(padded(second, 600000), 2)}), 0,
       "header packets of more than 1 MB"},
      {"book-65536.ogg", OggWithCodebooks({{1, 16, {65536}}}), 44100, nullptr},
      {"book-65537.ogg", OggWithCodebooks({{1, 16, {65535, 2}}}), 0, "a codebook of more than 65536 entries"},
      {"book-4194304.ogg", OggWithCodebooks({{1, 22, {4194304}}}), 0, "a codebook of more than 65536 entries"},
      {"values-524288.ogg", OggWithCodebooks({{64, 13, {8192}}}), 44100, nullptr},
      {"values-524352.ogg", OggWithCodebooks({{64, 13, {8191, 2}}}), 0, "codebooks of more than 524288 values in all"},
      {"values-in-two.ogg", OggWithCodebooks({{64, 13, {8192}}, {1, 1, {2}}}), 0,
       "codebooks of more than 524288 values in all"},
      {"marks-16.ogg", WithPacketTails(second, 5, 5, marks(16)), 22050, nullptr},
      {"marks-17.ogg", WithPacketTails(second, 5, 5, marks(17)), 0, "more than 16 Ogg page marks where no page begins"},
      {"stray-65536.ogg", strayInTheMiddle(65536), 22050, nullptr},  // a hole in the sound
      {"stray-65537.ogg", strayInTheMiddle(65537), 0, "more than 64 KB of damaged or stray bytes between its pages"},
      {"packets-200000.ogg", OggWithCodebooks({{1, 1, {2}}}, 4, 200000), 44100, nullptr},
      {"packets-400000.ogg", OggWithCodebooks({{1, 1, {2}}}, 4, 400000), 0,
       "more than 256 KB of pages without a position in the sound"},
      {"32-mb.ogg", OggWithCodebooks({{1, 1, {2}}}, 200, 170000), 0, "larger than 32 MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(Path(c.name), c.bytes);
    MixerReleaseAll();
    int s = LoadSoundFile(Path(c.name).c_str(), 3, -1);
    if (c.why) {
      EXPECT_EQ(s, -1);
      EXPECT_NE(LogText().find("Cannot load sound \"" + Path(c.name) + "\": " + c.why), std::string::npos);
      continue;
    }
    ASSERT_GT(s, 0);
    const int ms = static_cast<int>(static_cast<int64_t>(DecodeAll(Path(c.name)).size()) * 1000 / c.rate);
    PlaySoundHandle(s, PLAYTYPE_BACKGROUND, 1);
    HeadlessAdvanceClock(ms - 2);
    EXPECT_EQ(CheckSoundPlaying(s), 1);
    HeadlessAdvanceClock(4);
    EXPECT_EQ(CheckSoundPlaying(s), 0);
  }
}

TEST_F(PlatformSound, Utf8NamesLoad) {
  std::filesystem::create_directories(Path("musics"));
  std::string name = Path("musics/\xE3\x82\xB3\xE3\x82\xA4\xE3\x83\xB3.ogg");
  WriteOgg(name, Tone(4410, 1), 1, 44100);
  EXPECT_GT(LoadSoundFile(name.c_str(), 3, -1), 0);
}

TEST_F(PlatformSound, RatesChannelsAndLengthsTheMixerCannotServeAreRefused) {
  // One second at 22050 Hz given other rates, and five seconds (more than one page of sound)
  // claiming other lengths; the checksums are written anew.
  WriteOgg(Path("base.ogg"), Tone(22050, 1), 1, 22050);
  const std::vector<uint8_t> base = ReadBytes(Path("base.ogg"));
  WriteOgg(Path("five.ogg"), Tone(22050 * 5, 1), 1, 22050);
  const std::vector<uint8_t> five = ReadBytes(Path("five.ogg"));
  WriteOgg(Path("three.ogg"), Tone(22050, 3), 3, 22050);
  struct Case {
    const char* name;
    uint32_t rate;     // 0: as encoded
    uint64_t granule;  // the length the last page claims; 0: as encoded
    const char* why;   // null: it loads, and plays its 22050 frames at its rate
  };
  const char* const RATE = "sample rate outside 8000 to 192000 Hz";
  const Case cases[] = {
      {"rate-7999.ogg", 7999, 0, RATE},
      {"rate-8000.ogg", 8000, 0, nullptr},
      {"rate-192000.ogg", 192000, 0, nullptr},
      {"rate-192001.ogg", 192001, 0, RATE},
      {"rate-2p31.ogg", 0x80000000u, 0, RATE},  // read as a negative int
      {"rate-max.ogg", 0xFFFFFFFFu, 0, RATE},
      {"three.ogg", 0, 0, "only mono and stereo are played"},
      {"long-2p31.ogg", 0, (uint64_t{1} << 31) + 1, "longer than 2^31 samples"},
      {"long-2p60.ogg", 0, uint64_t{1} << 60, "longer than 2^31 samples"},
      {"short-claim.ogg", 0, 22050, nullptr},  // decoded no further than it claims
  };
  for (const Case& c : cases) {
    if (c.rate != 0 || c.granule != 0) {
      std::vector<uint8_t> bytes = c.granule != 0 ? five : base;
      if (c.rate != 0) SetOggRate(&bytes, c.rate);
      if (c.granule != 0) SetOggLastGranule(&bytes, c.granule);
      WriteBytes(Path(c.name), bytes);
    }
    MixerReleaseAll();
    int s = LoadSoundFile(Path(c.name).c_str(), 3, -1);
    if (c.why) {
      EXPECT_EQ(s, -1) << c.name;
      EXPECT_NE(LogText().find(Path(c.name) + "\": " + c.why), std::string::npos) << c.name;
      continue;
    }
    ASSERT_GT(s, 0) << c.name;
    int ms = static_cast<int>(22050 * 1000LL / (c.rate != 0 ? c.rate : 22050));
    PlaySoundHandle(s, PLAYTYPE_BACKGROUND, 1);
    HeadlessAdvanceClock(ms - 2);
    EXPECT_EQ(CheckSoundPlaying(s), 1) << c.name;
    HeadlessAdvanceClock(4);
    EXPECT_EQ(CheckSoundPlaying(s), 0) << c.name;
  }
}

TEST_F(PlatformSound, LoopTagsAndLoopPointsOutsideTheSoundLoopWhatTheSoundHolds) {
  // Two seconds at 22050 Hz: 44100 frames. A looping play 2500 ms in has moved 55125 frames on:
  // 11025 into its second round when the whole sound loops, 33075 when the loop starts at 22050.
  WriteOgg(Path("plain.ogg"), Tone(44100, 2), 2, 22050);
  struct Case {
    std::vector<std::string> tags;
    int loopMs;  // -1: none set
    int64_t want;
  };
  const Case cases[] = {
      {{"LOOPSTART=-5", "LOOPLENGTH=100"}, -1, 11025},
      {{"LOOPSTART=44100", "LOOPLENGTH=5"}, -1, 11025},
      {{"LOOPSTART=99999999999999999999", "LOOPLENGTH=5"}, -1, 11025},
      {{"LOOPSTART=9223372036854775000", "LOOPLENGTH=9223372036854775000"}, -1, 11025},
      {{"LOOPSTART=22050", "LOOPLENGTH=9223372036854775807"}, -1, 33075},
      {{"LOOPSTART=22050", "LOOPLENGTH=-3"}, -1, 33075},
      {{}, INT_MAX, 11025},
      {{}, 1000, 33075},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string name = Path("tags" + std::to_string(n++) + ".ogg");
    WriteOgg(name, Tone(44100, 2), 2, 22050, c.tags);
    MixerReleaseAll();
    int s = LoadSoundFile(name.c_str(), 3, -1);
    ASSERT_GT(s, 0) << name;
    if (c.loopMs >= 0) SetSoundLoopPointTime(c.loopMs, s);
    PlaySoundHandle(s, PLAYTYPE_LOOP, 1);
    HeadlessAdvanceClock(2500);
    EXPECT_EQ(MixerPlayPosition(s, 0), c.want) << name;
  }
}

TEST_F(PlatformSound, AStreamedFileThatHoldsLessThanItClaimsEndsWhereItsDataEnds) {
  // Twelve seconds, streamed; the last page claims four times that.
  WriteOgg(Path("long.ogg"), Tone(44100 * 12, 1), 1, 44100);
  std::vector<uint8_t> bytes = ReadBytes(Path("long.ogg"));
  SetOggLastGranule(&bytes, uint64_t{44100} * 48);
  WriteBytes(Path("claims.ogg"), bytes);
  std::vector<int16_t> pcm = DecodeAll(Path("claims.ogg"));
  const int64_t end = static_cast<int64_t>(pcm.size());
  ASSERT_GT(end, 44100 * 12 - 100);
  int s = LoadSoundFile(Path("claims.ogg").c_str(), 3, -1);
  ASSERT_GT(s, 0);
  ASSERT_EQ(MixerIsStreamed(s), 1);
  // Played once, it ends with its data.
  PlaySoundHandle(s, PLAYTYPE_BACKGROUND, 1);
  MixerAdvanceFrames(end - 500);
  std::vector<int16_t> out(2000 * 2);
  MixerRender(out.data(), 2000);
  EXPECT_EQ(CheckSoundPlaying(s), 0);
  // Looping, it goes on from its start right after its last frame.
  PlaySoundHandle(s, PLAYTYPE_LOOP, 1);
  MixerAdvanceFrames(end - 500);
  MixerRender(out.data(), 2000);
  for (int i = 0; i < 2000; i++) {
    size_t source = static_cast<size_t>(i < 500 ? end - 500 + i : i - 500);
    ASSERT_EQ(out[static_cast<size_t>(i) * 2], pcm[source]) << i;
  }
  EXPECT_EQ(MixerPlayPosition(s, 0), 1500);  // the slot the ended play left
}

// The largest change between neighbouring left samples of `out`, `previous` being the one before.
int LargestStep(int previous, const std::vector<int16_t>& out, int frames) {
  int largest = 0;
  for (int i = 0; i < frames; i++) {
    int sample = out[static_cast<size_t>(i) * 2];
    largest = std::max(largest, std::abs(sample - previous));
    previous = sample;
  }
  return largest;
}

TEST_F(PlatformSound, AStoppedSoundFadesOutWithoutAStepWhileTheGameSeesItStoppedAtOnce) {
  // A steady level: cut off at once, it would fall by 16000 between two frames.
  std::vector<int16_t> level(44100, 16000);
  int s = CoreAddPcmSound(level.data(), 44100, 1, 44100, 3);
  std::vector<int16_t> out(1000 * 2);
  PlaySoundHandle(s, PLAYTYPE_LOOP, 1);
  PlaySoundHandle(s, PLAYTYPE_BACKGROUND, 1);
  SetSoundVolume(230, s);  // about 0.77: the fade keeps the volume the plays had
  MixerRender(out.data(), 100);
  int before = out[99 * 2];
  EXPECT_NEAR(before, 2 * 16000 * 0.773, 40);
  StopSoundHandle(s);
  EXPECT_EQ(CheckSoundPlaying(s), 0);
  for (int slot = 0; slot < 3; slot++) EXPECT_EQ(MixerPlayPosition(s, slot), -1);
  MixerRender(out.data(), 1000);
  EXPECT_GT(out[0], before - 200);  // it goes on sounding, fading
  EXPECT_LE(LargestStep(before, out, 1000), before / 200);  // down over about 5 ms
  for (int i = 300; i < 1000; i++) ASSERT_EQ(out[static_cast<size_t>(i) * 2], 0) << i;
  const std::vector<std::pair<int, int>> events = {{s, 1}, {s, 1}, {s, 0}};
  EXPECT_EQ(soundEvents, events);
  // Plays started right after a stop begin afresh, each in a slot of its own: the fading sound
  // takes none of the three.
  StopSoundHandle(s);
  PlaySoundHandle(s, PLAYTYPE_BACKGROUND, 1);
  MixerRender(out.data(), 10);
  PlaySoundHandle(s, PLAYTYPE_BACKGROUND, 1);
  StopSoundHandle(s);
  for (int i = 0; i < 3; i++) PlaySoundHandle(s, PLAYTYPE_BACKGROUND, 1);
  for (int slot = 0; slot < 3; slot++) EXPECT_EQ(MixerPlayPosition(s, slot), 0) << slot;
  PlaySoundHandle(s, PLAYTYPE_BACKGROUND, 1);  // a fourth restarts the oldest, as ever
  EXPECT_EQ(CheckSoundPlaying(s), 1);
  // A play the output never carried leaves nothing to fade.
  StopSoundHandle(s);
  MixerRender(out.data(), 1000);  // the fade of the play above that was heard
  PlaySoundHandle(s, PLAYTYPE_BACKGROUND, 1);
  MixerAdvanceFrames(500);
  StopSoundHandle(s);
  MixerRender(out.data(), 100);
  EXPECT_EQ(LargestStep(0, out, 100), 0);
}

TEST_F(PlatformSound, APlayRestartedAsTheOldestFadesOutToo) {
  // 50 silent frames, then a steady level: three plays sound 24000 together.
  std::vector<int16_t> sound(44100, 8000);
  std::fill(sound.begin(), sound.begin() + 50, 0);
  int s = CoreAddPcmSound(sound.data(), 44100, 1, 44100, 3);
  for (int i = 0; i < 3; i++) PlaySoundHandle(s, PLAYTYPE_BACKGROUND, 1);
  std::vector<int16_t> out(300 * 2);
  MixerRender(out.data(), 100);
  int before = out[99 * 2];
  ASSERT_EQ(before, 24000);
  PlaySoundHandle(s, PLAYTYPE_BACKGROUND, 1);  // the oldest starts again, from its silent start
  EXPECT_EQ(MixerPlayPosition(s, 0), 0);
  MixerRender(out.data(), 50);
  EXPECT_LE(LargestStep(before, out, 50), 8000 / 200);
  EXPECT_LT(out[49 * 2], 16000 + 8000 * 200 / 220);
}

}  // namespace
