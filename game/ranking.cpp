// Game over, the return to the title, the ranking tables and "rank.txt".
#include "game/ranking.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/assets.h"
#include "game/hud.h"
#include "game/main_loop.h"
#include "game/resets.h"
#include "platform/platform.h"

int rankTimeEasy[3], rankTimeNormal[3], rankDeathsEasy[3], rankDeathsNormal[3];

static const char RANK_FILE[] = "rank.txt";
constexpr int RANK_VALUES = 12;
constexpr int RANK_EMPTY = 999;
constexpr int RETURN_BUTTONS = PADBIT_BUTTON5 | PADBIT_BUTTON6 | PADBIT_BUTTON7 | PADBIT_BUTTON8 |
                               PADBIT_BUTTON9 | PADBIT_BUTTON10;

// The twelve places in file order.
static int* RankPlace(int field) {
  static int* const tables[4] = {rankTimeEasy, rankTimeNormal, rankDeathsEasy, rankDeathsNormal};
  return &tables[field / 3][field % 3];
}

// --- Reading -------------------------------------------------------------------------------
// The file is read as repeated reads of "%d,%d,...,%d": each number may have leading white space
// and a sign, the commas must follow the numbers directly. A number that does not fit an int
// ends the whole read, as text that is not a number does.

enum NumberResult { NUMBER_READ, NUMBER_MISSING, NUMBER_TOO_LARGE };

static bool IsFormatSpace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

static bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// A sign followed by no digit is consumed; the character that stops a number is left unread.
static NumberResult ReadNumber(FILE* file, int* value) {
  int c = fgetc(file);
  while (IsFormatSpace(c)) c = fgetc(file);
  bool negative = c == '-';
  if (c == '-' || c == '+') c = fgetc(file);
  if (!IsDigit(c)) {
    if (c != EOF) ungetc(c, file);
    return NUMBER_MISSING;
  }
  long long magnitude = 0;
  bool tooLarge = false;
  for (; IsDigit(c); c = fgetc(file)) {
    if (!tooLarge) magnitude = magnitude * 10 + (c - '0');
    if (magnitude > static_cast<long long>(INT_MAX) + 1) tooLarge = true;
  }
  if (c != EOF) ungetc(c, file);
  long long signedValue = negative ? -magnitude : magnitude;
  if (tooLarge || signedValue > INT_MAX) return NUMBER_TOO_LARGE;
  *value = static_cast<int>(signedValue);
  return NUMBER_READ;
}

// One read of the twelve-value format: fills the places from the first on and gives the count
// converted. A comma missing after a number ends the read with the values so far.
static int ReadRankGroup(FILE* file, bool* tooLarge) {
  for (int field = 0; field < RANK_VALUES; field++) {
    if (field > 0) {
      int c = fgetc(file);
      if (c != ',') {
        if (c != EOF) ungetc(c, file);
        return field;
      }
    }
    NumberResult result = ReadNumber(file, RankPlace(field));
    if (result == NUMBER_TOO_LARGE) *tooLarge = true;
    if (result != NUMBER_READ) return field;
  }
  return RANK_VALUES;
}

void ReadRankFile() {
  for (int field = 0; field < RANK_VALUES; field++) *RankPlace(field) = RANK_EMPTY;
  FILE* file = fopen(RANK_FILE, "r");
  if (file == nullptr) return;
  bool tooLarge = false;
  while (ReadRankGroup(file, &tooLarge) > 0 && !tooLarge) {
  }
  fclose(file);
}

// --- Writing -------------------------------------------------------------------------------
// The new values go to a fresh temporary file beside the real one, which is renamed over it, so a
// failed or cut-off write leaves the old rankings whole. What players do with the file stays
// honoured: a symbolic link is written through, a read-only file is left alone, the permission
// bits are kept, and a file whose folder takes no new file is written in place.

constexpr int RANK_PATH_SIZE = 4096;
constexpr int RANK_LINK_HOPS = 40;

static bool WriteRankValues(FILE* file) {
  int written = fprintf(file, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", *RankPlace(0), *RankPlace(1),
                        *RankPlace(2), *RankPlace(3), *RankPlace(4), *RankPlace(5), *RankPlace(6),
                        *RankPlace(7), *RankPlace(8), *RankPlace(9), *RankPlace(10), *RankPlace(11));
  return written > 0 && fflush(file) == 0 && fsync(fileno(file)) == 0;
}

// The length of the folder part of a path, its last slash included; 0 for a bare name.
static int FolderPartLength(const char* path) {
  const char* slash = strrchr(path, '/');
  return slash == nullptr ? 0 : static_cast<int>(slash - path + 1);
}

// The file "rank.txt" stands for: itself, or where its chain of symbolic links ends. False when
// the chain loops or a name does not fit.
static bool ResolveRankPath(char* path) {
  snprintf(path, RANK_PATH_SIZE, "%s", RANK_FILE);
  for (int hop = 0; hop < RANK_LINK_HOPS; hop++) {
    struct stat link;
    if (lstat(path, &link) != 0 || !S_ISLNK(link.st_mode)) return true;
    char target[RANK_PATH_SIZE];
    ssize_t length = readlink(path, target, sizeof target - 1);
    if (length < 0) return false;
    target[length] = '\0';
    int folderLength = target[0] == '/' ? 0 : FolderPartLength(path);
    char next[RANK_PATH_SIZE];
    if (snprintf(next, sizeof next, "%.*s%s", folderLength, path, target) >= RANK_PATH_SIZE) return false;
    memcpy(path, next, sizeof next);
  }
  return false;
}

// A file nobody may write is a frozen table, left as it is whoever runs the game.
static bool RankFileWritable(const char* path, const struct stat& old) {
  if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  return faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) == 0;
}

// Writes over the file itself, as a plain rewrite does, but truncates only after the new values
// are down. Also serves devices such as /dev/null, and gives up on a FIFO nobody reads.
static void WriteRankInPlace(const char* path) {
  int fd = open(path, O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return;
  FILE* file = fdopen(fd, "w");
  if (file == nullptr) {
    close(fd);
    return;
  }
  if (WriteRankValues(file)) {
    int cut = ftruncate(fd, ftell(file));  // an old, longer text must not trail the values
    (void)cut;
  }
  fclose(file);
}

static mode_t NewFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Writes a temporary file beside `path` and renames it over `path`. *noTemporary is set when no
// temporary could be made or given the old file's owner; nothing has been touched then.
static bool ReplaceRankFile(const char* path, const struct stat* old, bool* noTemporary) {
  char temp[RANK_PATH_SIZE + 8];
  snprintf(temp, sizeof temp, "%s.XXXXXX", path);
  int fd = mkstemp(temp);
  *noTemporary = fd < 0;
  if (fd < 0) return false;
  bool owned = old == nullptr || (old->st_uid == geteuid() && old->st_gid == getegid()) ||
               fchown(fd, old->st_uid, old->st_gid) == 0;
  bool moded = fchmod(fd, old != nullptr ? old->st_mode & 07777 : NewFileMode()) == 0;
  FILE* file = owned && moded ? fdopen(fd, "w") : nullptr;
  if (file == nullptr) {
    close(fd);
    unlink(temp);
    *noTemporary = !owned;
    return false;
  }
  bool written = WriteRankValues(file);
  bool closed = fclose(file) == 0;
  if (written && closed && rename(temp, path) == 0) return true;
  unlink(temp);
  return false;
}

// Makes the rename itself survive a crash.
static void SyncFolderOf(const char* path) {
  char folder[RANK_PATH_SIZE] = ".";
  if (FolderPartLength(path) > 0) snprintf(folder, sizeof folder, "%.*s", FolderPartLength(path), path);
  int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

static void WriteRankFile() {
  char path[RANK_PATH_SIZE];
  if (!ResolveRankPath(path)) return;
  struct stat old;
  bool exists = stat(path, &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return;
  if (exists && S_ISREG(old.st_mode) && !RankFileWritable(path, old)) return;
  // Anything but a plain file of one name (a device, a hard-linked file) takes the values itself.
  bool replace = !exists || (S_ISREG(old.st_mode) && old.st_nlink == 1);
  bool noTemporary = !replace;
  if (replace && ReplaceRankFile(path, exists ? &old : nullptr, &noTemporary)) {
    SyncFolderOf(path);
    return;
  }
  if (noTemporary) WriteRankInPlace(path);
}

// --- Rankings ------------------------------------------------------------------------------

// Smaller is better; a value equal to a place goes below it, one equal to place 3 stays out.
static void EnterRank(int* places, int value) {
  if (value < places[0]) {
    places[2] = places[1];
    places[1] = places[0];
    places[0] = value;
  } else if (value < places[1]) {
    places[2] = places[1];
    places[1] = value;
  } else if (value < places[2]) {
    places[2] = value;
  }
}

static void UpdateRankings() {
  if (stage != lastStage) return;
  if (difficulty == 0) {
    EnterRank(rankTimeEasy, totalTime);
    EnterRank(rankDeathsEasy, deathCount);
  } else {
    EnterRank(rankTimeNormal, totalTime);
    EnterRank(rankDeathsNormal, deathCount);
  }
}

void CheckGameOver() {
  if (timeRemaining < 0 && stage >= 3) {
    scene = SCENE_GAME_OVER;
    DrawGraphAt(0, 0, imgGameover, 1);
    DrawNumber(deathCount, 200, imgNumberW, 360);
    DrawGraphAt(290, 360, imgDeathLabel, 1);
  }
}

static bool ReturnRequested() {
  if ((padState & RETURN_BUTTONS) == RETURN_BUTTONS) return true;
  bool runOver = stage == lastStage || scene == SCENE_GAME_OVER;
  if (runOver && CheckKeyDown(KEYIDX_RETURN) == 1) return true;
  return runOver && (padState & PADBIT_BUTTON1) != 0;
}

void CheckReturnToTitle() {
  if (!ReturnRequested()) return;
  UpdateRankings();
  ResetGame();
  StopSoundHandle(bgmArea1);
  StopSoundHandle(bgmTitleArea2);
  StopSoundHandle(bgmArea3);
  StopSoundHandle(bgmArea4);
  PlaySoundHandle(bgmTitleArea2, PLAYTYPE_LOOP, 1);
  scene = SCENE_TITLE;
  WriteRankFile();
}
