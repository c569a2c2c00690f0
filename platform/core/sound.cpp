// Sounds: Ogg Vorbis decoded with libvorbisfile, short ones held in memory, long music streamed
// from its file; our own mixer with a few overlapping plays per sound, loop points and volume, and
// a short fade-out where a play is cut off.
// One lock guards every sound: the audio device's thread mixes under it, the game's calls take it.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "platform/core/core.h"
#include "platform/platform.h"

void (*coreSoundEventHook)(int sound, int started) = nullptr;
void (*coreMixerClockHook)() = nullptr;

namespace {

constexpr int MAX_PLAYS = 8;
// What the mixer serves: rates it can step through (one output frame moves a play by 1/5 to
// about 4 source frames) and lengths whose play positions stay far inside their fixed point.
constexpr long MIN_RATE = 8000, MAX_RATE = 192000;
constexpr int64_t MAX_FRAMES = int64_t{1} << 31;
constexpr int CHUNK_FRAMES = 4096;
constexpr int FRAC_BITS = 16;  // play positions are source frames in 48.16 fixed point
constexpr int FADE_FRAMES = MIXER_RATE * 5 / 1000;
constexpr int MAX_FADES = 16;

// One reader of a streamed file; each play slot has its own so that overlapping plays can sit at
// different places in the file.
struct Decoder {
  OggVorbis_File file;
  int64_t next = 0;  // the frame the next read gives
  int64_t bufferStart = 0;
  int bufferFrames = 0;
  int16_t buffer[CHUNK_FRAMES * 2];
};

struct Play {
  bool active = false;
  bool loop = false;
  bool heard = false;  // mixed into the output at least once
  uint64_t position = 0;  // fixed point
  uint64_t serial = 0;    // start order, to find the oldest
};

struct Sound {
  int channels = 1, rate = MIXER_RATE;
  int64_t frames = 0;
  std::vector<int16_t> pcm;  // interleaved, when held in memory
  std::vector<std::unique_ptr<Decoder>> decoders;  // when streamed: one per play slot
  int64_t tagLoopStart = -1, tagLoopEnd = -1;      // from LOOPSTART / LOOPLENGTH, in frames
  int64_t loopPoint = -1;                          // from SetSoundLoopPointTime, in frames
  float gain = 1.0f;
  uint64_t step = 1u << FRAC_BITS;  // source frames per output frame
  int playCount = 3;
  Play plays[MAX_PLAYS];
};

// What a play that was cut off while it was heard still sounds: its next 5 ms, rendered when it
// was cut and faded to silence, so that it does not end in a step (a click). The play itself
// ends at once: the game sees it stopped, and its slot is free for the next play.
struct Fade {
  int left = 0;  // frames still to be mixed
  int32_t frames[FADE_FRAMES * 2];
};

std::mutex mixerMutex;
std::vector<std::unique_ptr<Sound>> sounds(1);  // handle 0 names nothing
Fade fades[MAX_FADES];
uint64_t playSerial = 0;
int64_t millisecondRemainder = 0;

Sound* SoundOf(int handle) {
  if (handle <= 0 || handle >= static_cast<int>(sounds.size())) return nullptr;
  return sounds[static_cast<size_t>(handle)].get();
}

void LoopRange(const Sound& s, int64_t* start, int64_t* end) {
  *end = s.tagLoopEnd > 0 ? std::min(s.tagLoopEnd, s.frames) : s.frames;
  *start = s.loopPoint >= 0 ? s.loopPoint : (s.tagLoopStart >= 0 ? s.tagLoopStart : 0);
  if (*start >= *end) *start = 0;  // a loop point past the end would never be reached: loop all
}

// Applies the end of the sound or of its loop to a play that has moved on; false when it ended.
bool SettlePlay(const Sound& s, Play& p) {
  if (!p.loop) {
    if (p.position >= static_cast<uint64_t>(s.frames) << FRAC_BITS) p.active = false;
    return p.active;
  }
  int64_t start, end;
  LoopRange(s, &start, &end);
  if (end <= 0) {
    p.active = false;
    return false;
  }
  uint64_t endFx = static_cast<uint64_t>(end) << FRAC_BITS;
  if (p.position >= endFx) {
    uint64_t span = static_cast<uint64_t>(end - start) << FRAC_BITS;
    p.position = (static_cast<uint64_t>(start) << FRAC_BITS) + (p.position - endFx) % span;
  }
  return true;
}

// Reads from the streamed file so that frame `index` is in the decoder's buffer; false past the end.
bool Fill(Decoder& d, int64_t index, int channels) {
  if (index >= d.bufferStart && index < d.bufferStart + d.bufferFrames) return true;
  if (index != d.next) {
    if (ov_pcm_seek(&d.file, index) != 0) return false;
    d.next = index;
  }
  d.bufferStart = d.next;
  d.bufferFrames = 0;
  char* bytes = reinterpret_cast<char*>(d.buffer);
  int wanted = CHUNK_FRAMES * channels * 2;
  int got = 0;
  while (got < wanted) {
    int section = 0;
    long n = ov_read(&d.file, bytes + got, wanted - got, 0, 2, 1, &section);
    if (n == OV_HOLE) continue;
    if (n <= 0) break;
    got += static_cast<int>(n);
  }
  d.bufferFrames = got / (channels * 2);
  d.next += d.bufferFrames;
  return d.bufferFrames > 0;
}

// The frame at `index` of a play's sound; false when a streamed file's data ends before it.
bool Sample(Sound& s, int slot, int64_t index, int* left, int* right) {
  const int16_t* frame = nullptr;
  if (s.decoders.empty()) {
    frame = &s.pcm[static_cast<size_t>(index * s.channels)];
  } else {
    Decoder& d = *s.decoders[static_cast<size_t>(slot)];
    if (!Fill(d, index, s.channels)) return false;
    frame = &d.buffer[(index - d.bufferStart) * s.channels];
  }
  *left = frame[0];
  *right = s.channels == 2 ? frame[1] : frame[0];
  return true;
}

// Mixes `frames` frames of play `p`, which reads through slot `slot`'s decoder, and moves it on.
void RenderPlay(Sound& s, Play& p, int slot, int32_t* mix, int frames) {
  p.heard = true;
  for (int i = 0; i < frames && p.active; i++) {
    int l, r;
    int64_t index = static_cast<int64_t>(p.position >> FRAC_BITS);
    if (!Sample(s, slot, index, &l, &r)) {
      // The file holds less than its last page claimed. Its end is here, so that no play goes
      // on seeking for data that is not there; a loop goes on from its start in this frame.
      s.frames = index;
      if (SettlePlay(s, p)) i--;
      continue;
    }
    mix[i * 2] += static_cast<int32_t>(static_cast<float>(l) * s.gain);
    mix[i * 2 + 1] += static_cast<int32_t>(static_cast<float>(r) * s.gain);
    p.position += s.step;
    SettlePlay(s, p);
  }
}

// Keeps the sound of a play that is about to be cut off, fading out.
void StartFade(Sound& s, int slot) {
  Play tail = s.plays[slot];
  if (!tail.active || !tail.heard) return;
  Fade* f = &fades[0];  // a free one, or else the one nearest its end
  for (Fade& g : fades)
    if (g.left < f->left) f = &g;
  std::fill(std::begin(f->frames), std::end(f->frames), 0);
  RenderPlay(s, tail, slot, f->frames, FADE_FRAMES);
  for (int i = 0; i < FADE_FRAMES * 2; i++)  // from the full level down to silence, in a straight line
    f->frames[i] = f->frames[i] * (FADE_FRAMES - i / 2) / FADE_FRAMES;
  f->left = FADE_FRAMES;
}

void ReadLoopTags(OggVorbis_File* file, Sound* s) {
  vorbis_comment* comments = ov_comment(file, -1);
  if (!comments) return;
  int64_t start = -1, length = -1;
  for (int i = 0; i < comments->comments; i++) {
    const char* c = comments->user_comments[i];
    if (strncasecmp(c, "LOOPSTART=", 10) == 0) start = std::strtoll(c + 10, nullptr, 10);
    if (strncasecmp(c, "LOOPLENGTH=", 11) == 0) length = std::strtoll(c + 11, nullptr, 10);
  }
  // A start outside the sound is no loop point; a loop running past the end stops at the end.
  if (start < 0 || start >= s->frames) return;
  s->tagLoopStart = start;
  if (length > 0) s->tagLoopEnd = start + std::min(length, s->frames - start);
}

// Decodes the whole file into memory; false when nothing could be decoded.
bool DecodeWhole(OggVorbis_File* file, Sound* s) {
  char bytes[16384];
  // No more than the length the file gives, which decides whether it is held in memory.
  size_t most = static_cast<size_t>(s->frames) * static_cast<size_t>(s->channels);
  s->pcm.reserve(most);
  while (s->pcm.size() < most) {
    int section = 0;
    long n = ov_read(file, bytes, sizeof bytes, 0, 2, 1, &section);
    if (n == OV_HOLE) continue;
    if (n <= 0) break;
    size_t old = s->pcm.size();
    s->pcm.resize(std::min(old + static_cast<size_t>(n) / 2, most));
    std::memcpy(&s->pcm[old], bytes, (s->pcm.size() - old) * 2);
  }
  s->frames = static_cast<int64_t>(s->pcm.size()) / s->channels;
  return s->frames > 0;
}

int AddSound(std::unique_ptr<Sound> s, int buffers) {
  s->playCount = std::clamp(buffers, 1, MAX_PLAYS);
  s->step = (static_cast<uint64_t>(s->rate) << FRAC_BITS) / MIXER_RATE;
  std::lock_guard<std::mutex> lock(mixerMutex);
  sounds.push_back(std::move(s));
  return static_cast<int>(sounds.size()) - 1;
}

void Notify(int sound, int started) {
  if (coreSoundEventHook) coreSoundEventHook(sound, started);
}

// Why the mixer cannot serve a sound of this header and length, or null.
const char* UnservedHeader(const vorbis_info* info, int64_t frames) {
  if (!info || info->channels < 1 || info->channels > 2) return "only mono and stereo are played";
  if (info->rate < MIN_RATE || info->rate > MAX_RATE) return "sample rate outside 8000 to 192000 Hz";
  if (frames <= 0) return "no length";
  if (frames > MAX_FRAMES) return "longer than 2^31 samples";
  return nullptr;
}

// Why the mixer cannot serve the file, or null: every link of a chained file must be one it can
// play, and all alike, as the mixer takes one rate and channel count for the whole sound.
const char* UnservedFile(OggVorbis_File* file, int64_t frames) {
  const vorbis_info* first = ov_info(file, 0);
  for (int i = 0; i < ov_streams(file); i++) {
    const vorbis_info* info = ov_info(file, i);
    const char* why = UnservedHeader(info, frames);
    if (why) return why;
    if (info->channels != first->channels || info->rate != first->rate)
      return "chained streams of different rates or channels";
  }
  return nullptr;
}

const char* LoadInto(const char* path, int buffers, Sound* s) {
  const char* unfit = CoreCheckSoundFile(path);
  if (unfit) return unfit;
  auto first = std::make_unique<Decoder>();
  if (ov_fopen(path, &first->file) != 0) return "not an Ogg Vorbis file";
  vorbis_info* info = ov_info(&first->file, 0);
  s->frames = ov_pcm_total(&first->file, -1);
  const char* why = UnservedFile(&first->file, s->frames);
  if (why) {
    ov_clear(&first->file);
    return why;
  }
  s->channels = info->channels;
  s->rate = static_cast<int>(info->rate);
  ReadLoopTags(&first->file, s);
  if (s->frames <= static_cast<int64_t>(s->rate) * STREAM_ABOVE_SECONDS) {
    bool ok = DecodeWhole(&first->file, s);
    ov_clear(&first->file);
    return ok ? nullptr : "damaged Vorbis data";
  }
  s->decoders.push_back(std::move(first));
  for (int i = 1; i < std::clamp(buffers, 1, MAX_PLAYS); i++) {
    auto d = std::make_unique<Decoder>();
    if (ov_fopen(path, &d->file) != 0) return "cannot open it again for streaming";
    s->decoders.push_back(std::move(d));
  }
  return nullptr;
}

void CloseDecoders(Sound* s) {
  for (auto& d : s->decoders) ov_clear(&d->file);
  s->decoders.clear();
}

}  // namespace

int CoreAddPcmSound(const int16_t* samples, int frames, int channels, int rate, int buffers) {
  auto s = std::make_unique<Sound>();
  s->channels = channels;
  s->rate = rate;
  s->frames = frames;
  s->pcm.assign(samples, samples + static_cast<ptrdiff_t>(frames) * channels);
  return AddSound(std::move(s), buffers);
}

int LoadSoundFile(const char* path, int buffers, int) {
  auto s = std::make_unique<Sound>();
  const char* why = path ? LoadInto(path, buffers, s.get()) : "no name";
  if (why) {
    CloseDecoders(s.get());
    CoreLog("Cannot load sound \"%s\": %s", path ? path : "(null)", why);
    return -1;
  }
  return AddSound(std::move(s), buffers);
}

int PlaySoundHandle(int sound, int playType, int) {
  {
    std::lock_guard<std::mutex> lock(mixerMutex);
    Sound* s = SoundOf(sound);
    if (!s) return -1;
    int slot = 0;
    for (int i = 0; i < s->playCount; i++) {
      if (!s->plays[i].active) {
        slot = i;
        break;
      }
      if (s->plays[i].serial < s->plays[slot].serial) slot = i;
    }
    StartFade(*s, slot);
    Play& p = s->plays[slot];
    p.active = true;
    p.loop = playType == PLAYTYPE_LOOP;
    p.heard = false;
    p.position = 0;
    p.serial = ++playSerial;
  }
  Notify(sound, 1);
  return 0;
}

int CheckSoundPlaying(int sound) {
  if (coreMixerClockHook) coreMixerClockHook();
  std::lock_guard<std::mutex> lock(mixerMutex);
  Sound* s = SoundOf(sound);
  if (!s) return -1;
  for (int i = 0; i < s->playCount; i++)
    if (s->plays[i].active) return 1;
  return 0;
}

int StopSoundHandle(int sound) {
  {
    std::lock_guard<std::mutex> lock(mixerMutex);
    Sound* s = SoundOf(sound);
    if (!s) return -1;
    for (int i = 0; i < MAX_PLAYS; i++) {
      StartFade(*s, i);
      s->plays[i].active = false;
    }
  }
  Notify(sound, 0);
  return 0;
}

int SetSoundVolume(int volume, int sound) {
  std::lock_guard<std::mutex> lock(mixerMutex);
  Sound* s = SoundOf(sound);
  if (!s) return -1;
  double v = std::clamp(volume, 0, 255) / 255.0;
  s->gain = static_cast<float>(std::pow(v, 2.5));
  return 0;
}

int SetSoundLoopPointTime(int milliseconds, int sound) {
  std::lock_guard<std::mutex> lock(mixerMutex);
  Sound* s = SoundOf(sound);
  if (!s) return -1;
  s->loopPoint = milliseconds < 0 ? -1 : static_cast<int64_t>(milliseconds) * s->rate / 1000;
  return 0;
}

namespace {

void AdvanceLocked(int64_t frames) {
  if (frames <= 0) return;
  for (auto& s : sounds) {
    if (!s) continue;
    for (int i = 0; i < s->playCount; i++) {
      Play& p = s->plays[i];
      if (!p.active) continue;
      p.position += s->step * static_cast<uint64_t>(frames);
      SettlePlay(*s, p);
    }
  }
  for (Fade& f : fades) f.left -= static_cast<int>(std::min<int64_t>(f.left, frames));
}

}  // namespace

void MixerAdvanceFrames(int64_t frames) {
  std::lock_guard<std::mutex> lock(mixerMutex);
  AdvanceLocked(frames);
}

void MixerAdvanceMilliseconds(int ms) {
  if (ms <= 0) return;
  std::lock_guard<std::mutex> lock(mixerMutex);
  int64_t scaled = static_cast<int64_t>(ms) * MIXER_RATE + millisecondRemainder;
  millisecondRemainder = scaled % 1000;
  AdvanceLocked(scaled / 1000);
}

void MixerRender(int16_t* out, int frames) {
  thread_local std::vector<int32_t> mix;
  mix.assign(static_cast<size_t>(frames) * 2, 0);
  {
    std::lock_guard<std::mutex> lock(mixerMutex);
    for (auto& s : sounds) {
      if (!s) continue;
      for (int i = 0; i < s->playCount; i++)
        if (s->plays[i].active) RenderPlay(*s, s->plays[i], i, mix.data(), frames);
    }
    for (Fade& f : fades) {
      int n = std::min(f.left, frames);
      const int32_t* from = &f.frames[(FADE_FRAMES - f.left) * 2];
      for (int i = 0; i < n * 2; i++) mix[static_cast<size_t>(i)] += from[i];
      f.left -= n;
    }
  }
  for (size_t i = 0; i < mix.size(); i++) out[i] = static_cast<int16_t>(std::clamp(mix[i], -32768, 32767));
}

void MixerReleaseAll() {
  std::lock_guard<std::mutex> lock(mixerMutex);
  for (auto& s : sounds)
    if (s) CloseDecoders(s.get());
  sounds.resize(1);
  for (Fade& f : fades) f.left = 0;
  millisecondRemainder = 0;
}

int64_t MixerPlayPosition(int sound, int slot) {
  std::lock_guard<std::mutex> lock(mixerMutex);
  Sound* s = SoundOf(sound);
  if (!s || slot < 0 || slot >= s->playCount || !s->plays[slot].active) return -1;
  return static_cast<int64_t>(s->plays[slot].position >> FRAC_BITS);
}

int MixerIsStreamed(int sound) {
  std::lock_guard<std::mutex> lock(mixerMutex);
  Sound* s = SoundOf(sound);
  return s && !s->decoders.empty();
}
