// Game over, the return to the title, the ranking tables and "rank.txt".
#include "game/ranking.h"

#include <climits>
#include <cstdio>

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
// Only a plain file is read; anything else holds no rankings. It is read as repeated reads of
// "%d,%d,...,%d": each number may have leading white space and a sign, the commas must follow the
// numbers directly. A number that does not fit an int ends the whole read, as text that is not a
// number does.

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
  FILE* file = OpenPlainFile(RANK_FILE);
  if (file == nullptr) return;
  bool tooLarge = false;
  while (ReadRankGroup(file, &tooLarge) > 0 && !tooLarge) {
  }
  fclose(file);
}

// --- Writing -------------------------------------------------------------------------------
// The platform replaces the whole text safely, or leaves the file alone; the rankings in memory
// stand either way.

constexpr int RANK_TEXT_SIZE = 12 * 12;  // twelve ints of 11 characters at most, commas, the end

static void WriteRankFile() {
  char text[RANK_TEXT_SIZE];
  snprintf(text, sizeof text, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", *RankPlace(0), *RankPlace(1),
           *RankPlace(2), *RankPlace(3), *RankPlace(4), *RankPlace(5), *RankPlace(6), *RankPlace(7),
           *RankPlace(8), *RankPlace(9), *RankPlace(10), *RankPlace(11));
  ReplaceFileText(RANK_FILE, text);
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
