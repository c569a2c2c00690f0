// Fuzz target for the ranking file: any content is read without a fault, the read agrees with the
// repeated formatted read wherever that is defined, and a rewrite (by renaming a new file over it,
// or over the file itself when it has a second name) reads back unchanged and leaves no other file.
#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/assets.h"
#include "game/hud.h"
#include "game/main_loop.h"
#include "game/ranking.h"
#include "game/resets.h"
#include "platform/platform.h"

// What the ranking code reaches outside its own file, reduced to the state it reads.
int scene, padState, stage, lastStage = 22, difficulty;
int totalTime, timeRemaining;
int32_t deathCount;
GraphHandle imgGameover, imgNumberW[10], imgDeathLabel;
SoundHandle bgmArea1, bgmTitleArea2, bgmArea3, bgmArea4;
void DrawNumber(int, int, const GraphHandle*, int) {}
void ResetGame() {}
int DrawGraphAt(int, int, int, int) { return 0; }
int CheckKeyDown(int) { return 0; }
int StopSoundHandle(int) { return 0; }
int PlaySoundHandle(int, int, int) { return 0; }
void CoreLog(const char*, ...) {}

namespace {

void Places(int* out) {
  const int* tables[4] = {rankTimeEasy, rankTimeNormal, rankDeathsEasy, rankDeathsNormal};
  for (int i = 0; i < 12; i++) out[i] = tables[i / 3][i % 3];
}

void WriteFile(const char* path, const uint8_t* data, size_t size) {
  FILE* file = fopen(path, "wb");
  if (file == nullptr) abort();
  if (size > 0 && fwrite(data, 1, size, file) != size) abort();
  fclose(file);
}

// The formatted read is undefined for a number that does not fit an int; nine digits always fit.
bool EveryNumberFits(const uint8_t* data, size_t size) {
  size_t run = 0;
  for (size_t i = 0; i < size; i++) {
    run = (data[i] >= '0' && data[i] <= '9') ? run + 1 : 0;
    if (run > 9) return false;
  }
  return true;
}

void ReadWithScanf(int* v) {
  for (int i = 0; i < 12; i++) v[i] = 999;
  FILE* file = fopen("rank.txt", "r");
  if (file == nullptr) abort();
  for (;;) {
    int n = fscanf(file, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", &v[0], &v[1], &v[2], &v[3], &v[4],
                   &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11]);
    if (n == EOF || n == 0) break;
  }
  fclose(file);
}

// The names in the working folder.
int EntryCount() {
  DIR* folder = opendir(".");
  if (folder == nullptr) abort();
  int count = 0;
  while (const dirent* entry = readdir(folder))
    count += strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0;
  closedir(folder);
  return count;
}

}  // namespace

// Works in a fresh folder under $TMPDIR (or /tmp). Every rewrite is flushed to the disk, which a
// folder in memory makes cheap: scripts/fuzz-rank.sh points TMPDIR at one where the machine has it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* base = getenv("TMPDIR");
  static char folder[4096];
  snprintf(folder, sizeof folder, "%s/hz-rank-fuzz-XXXXXX", base != nullptr && *base != 0 ? base : "/tmp");
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) abort();
  atexit([] {
    remove("rank.txt");
    remove("copy.txt");
    rmdir(folder);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  remove("copy.txt");
  WriteFile("rank.txt", data, size);
  if (size % 2 == 1 && link("rank.txt", "copy.txt") != 0) abort();
  ReadRankFile();
  int read[12];
  Places(read);
  if (EveryNumberFits(data, size)) {
    int expected[12];
    ReadWithScanf(expected);
    if (memcmp(read, expected, sizeof read) != 0) abort();
  }
  // A return to the title rewrites the file; it must read back as the same twelve values.
  padState = 0x3F00;
  stage = 5;
  CheckReturnToTitle();
  if (EntryCount() != (size % 2 == 1 ? 2 : 1)) abort();
  ReadRankFile();
  int again[12];
  Places(again);
  if (memcmp(read, again, sizeof read) != 0) abort();
  return 0;
}
