// The game's globals by name, for the replay driver's watches and sets.
#include "tools/hz-replay/globals.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

#include "game/assets.h"
#include "game/editor.h"
#include "game/hud.h"
#include "game/main_loop.h"
#include "game/messages.h"
#include "game/objects.h"
#include "game/objects_screen.h"
#include "game/player.h"
#include "game/player_tiles.h"
#include "game/ranking.h"
#include "game/resets.h"
#include "game/stage_grid.h"
#include "game/tiles.h"
#include "game/title.h"
#include "game/traps.h"

namespace {

// Record kinds say whether an entry's elements are plain values or structs that are reached
// through a ".field" suffix. A RECORD_NONE entry must have nothing after its indices.
constexpr int RECORD_NONE = 0;
constexpr int RECORD_TRAP = 1;
constexpr int RECORD_ENEMY = 2;

// Each global is seen as a flat array. base is its first byte, dims holds up to three extents, and
// elementSize is the size of one innermost element. So element [i][j] of a [5][7] array lies at
// base + (i*7 + j)*elementSize.
struct Entry {
  const char* name;
  char* base;
  int dims[3];
  int rank;
  size_t elementSize;
  int kind;    // for plain values
  int record;  // RECORD_*
  // Taken from the const qualification of the element type. Const tables still resolve and can be
  // watched, but AssignGlobal refuses them.
  bool readOnly;
};

// Maps an element type to its kind or record at compile time. int and int32_t fall through to
// GLOBAL_INT, and any other type stops the build at the static_assert. Record types keep kind at
// GLOBAL_INT, because their real kind comes later from FieldOf.
template <typename E>
void KindOf(int* kind, int* record) {
  *record = RECORD_NONE;
  *kind = GLOBAL_INT;
  if constexpr (std::is_same_v<E, double>) *kind = GLOBAL_DOUBLE;
  else if constexpr (std::is_same_v<E, uint8_t>) *kind = GLOBAL_BYTE;
  else if constexpr (std::is_same_v<E, TrapRecord>) *record = RECORD_TRAP;
  else if constexpr (std::is_same_v<E, EnemyRecord>) *record = RECORD_ENEMY;
  else static_assert(std::is_same_v<E, int> || std::is_same_v<E, int32_t>, "unsupported global type");
}

// Builds an Entry from the variable's declared type. std::rank_v and std::extent_v give the
// dimensions, and std::remove_all_extents_t gives the element whose size is stored. For a `double
// a[3][2]` this gives rank 2, dims {3, 2, 0} and elementSize 8. The const_cast lets const tables
// share the same char* base.
template <typename T>
Entry Make(const char* name, T& variable) {
  using E = std::remove_cv_t<std::remove_all_extents_t<T>>;
  Entry entry{name, reinterpret_cast<char*>(const_cast<std::remove_cv_t<T>*>(&variable)), {0, 0, 0},
              static_cast<int>(std::rank_v<T>), sizeof(E), 0, 0,
              std::is_const_v<std::remove_all_extents_t<T>>};
  // Trailing dims stay 0. ResolveGlobal stops at rank, so it never reads them as bounds.
  if constexpr (std::rank_v<T> >= 1) entry.dims[0] = static_cast<int>(std::extent_v<T, 0>);
  if constexpr (std::rank_v<T> >= 2) entry.dims[1] = static_cast<int>(std::extent_v<T, 1>);
  if constexpr (std::rank_v<T> >= 3) entry.dims[2] = static_cast<int>(std::extent_v<T, 2>);
  KindOf<E>(&entry.kind, &entry.record);
  return entry;
}

// Stringizes the argument, so the table key is exactly the identifier as written, which is the
// name that scripts and --watch use.
#define G(variable) Make(#variable, variable)

// Built once, on the first call, as a function-local static. FindEntry returns the first entry
// whose name matches.
const std::vector<Entry>& Table() {
  static const std::vector<Entry> table = {
      // main loop and run values
      G(scene), G(keyHold), G(padState), G(jumpKeyLatch), G(stage), G(lastStage), G(area1LastStage),
      G(area3FirstStage), G(area4FirstStage), G(difficulty),
      // stage grid
      G(stageGrid), G(stageSetEasy), G(stageSetNormal), G(bridgeFallCounter), G(stage5PitShifted),
      // player
      G(playerX), G(playerY), G(playerVy), G(playerFacing), G(playerWalking), G(grounded),
      G(headBlocked), G(airborne), G(doubleJumpReady), G(wallBlock), G(walkAnimCounter),
      G(playerAnimFrame),
      // tile interactions
      G(stageBeforeHidden), G(fakeLadderTriggered), G(hiddenBlocksTouched), G(vanishBlocksTouched),
      G(oneWayTopTouched), G(oneWayLeftTouched), G(oneWayBottomTouched), G(oneWayRightTouched),
      G(bridgeFalling), G(itemBoxHit), G(clockTaken), G(playerDeadFlag), G(bombFuseActive),
      G(bombFuse), G(deathCount),
      // objects
      G(leftSpikes), G(leftBounceSpikes), G(rightSpikes), G(rightBounceSpikes), G(upSpikes),
      G(upBounceSpikes), G(downSpikes), G(downBounceSpikes), G(fallingCeilings), G(upLeftSpikes),
      G(upRightSpikes), G(downLeftSpikes), G(downRightSpikes), G(fakeLadders), G(enemies),
      G(homingSpike), G(itemBoxPos), G(pipeExitX), G(pipeExitY), G(objectsPlaced),
      G(pipeExitPlaced), G(gustUsed),
      // traps
      G(leftSpikeTriggered), G(leftBounceTriggered), G(leftBounceReversed), G(rightSpikeTriggered),
      G(rightBounceTriggered), G(rightBounceReversed), G(upSpikeTriggered), G(upBounceTriggered),
      G(upBounceReversed), G(downSpikeTriggered), G(downBounceTriggered), G(downBounceReversed),
      G(ceilingTriggered), G(upLeftTriggered), G(upRightTriggered), G(downLeftTriggered),
      G(downRightTriggered), G(homingActive), G(stage4SpikeX), G(stage4SpikeY),
      G(stage4SpikeTriggered),
      // timer and HUD
      G(playFrameCounter), G(timerBase), G(timeBonus), G(timeRemaining), G(totalTime),
      G(deathAnimActive), G(deathAnimFrame), G(deathX), G(deathY), G(uiSlide), G(timeBarOffset),
      G(trackPanelSlide),
      // title, rankings, messages, editor
      G(titleIdleFrames), G(titleRankPage), G(rankPageTimer), G(titlePromptAlpha),
      G(titlePromptFalling), G(startFadeActive), G(fadeAlpha), G(rankTimeEasy), G(rankTimeNormal),
      G(rankDeathsEasy), G(rankDeathsNormal), G(textShown), G(textCounter), G(messageAlpha),
      G(messageAlphaFalling), G(editMode), G(showTileCodes), G(editTile), G(mouseX), G(mouseY),
      // image handles
      G(imgPlayer), G(imgNumber), G(imgNumberW), G(imgNumberW1), G(imgNumberY), G(imgRednumber),
      G(imgDeathAnim), G(imgText), G(imgJimen), G(imgHaikei), G(imgGoal), G(imgToge), G(imgDokan),
      G(imgBridge), G(imgEditframe), G(imgMORI), G(imgBridgeM), G(imgDokanM), G(imgKuri),
      G(imgDeathLabel), G(imgNormalR), G(imgNormalW), G(imgTitlebutton), G(imgEasyR), G(imgEasyW),
      G(imgTime), G(imgTimeY), G(imgGameover), G(imgTITLE), G(imgToge1), G(imgToge2), G(imgToge3),
      G(imgKinoko), G(imgItembox), G(imgUpJimen), G(imgDownJimen), G(imgLeftJimen),
      G(imgRightJimen), G(imgBomb), G(imgTimer), G(imgUparrow), G(imgDarrow), G(imgLarrow),
      G(imgRarrow), G(imgHasigo), G(imgBswitch), G(imgCoin), G(imgEnemy), G(imgSea), G(imgCOSMO),
      G(imgBlackbar), G(imgGuidePortraitBlue), G(imgUsango), G(imgDsango), G(imgLsango),
      G(imgRsango), G(imgGuidePortrait), G(imgUFO), G(imgBluebar), G(imgBluebar1), G(imgUIbar),
      G(imgUIbar2), G(imgSound0), G(imgSound1), G(imgSound2), G(imgSound3), G(imgRanking),
      G(imgRanking2), G(imgDRanking), G(imgDRanking2), G(imgBlack), G(imgStage1Back),
      // sound handles
      G(sndShot), G(sndDeath), G(sndJump), G(sndCoin), G(sndIntroMovie), G(sndComment),
      G(bgmArea1), G(bgmTitleArea2), G(bgmArea3), G(bgmArea4), G(bgmEnding),
  };
  return table;
}

#undef G

// Linear scan by exact, case-sensitive name, giving nullptr when nothing matches. It runs on each
// resolve and on each candidate that SoundName tries.
const Entry* FindEntry(const std::string& name) {
  for (const Entry& entry : Table())
    if (name == entry.name) return &entry;
  return nullptr;
}

// Gives a field's byte offset inside one record and the kind to read it as. The same name, such as
// "x", has separate rows for traps and enemies. An unknown or empty field name gives false.
bool FieldOf(int record, const std::string& field, size_t* offset, int* kind) {
  struct Field { int record; const char* name; size_t offset; int kind; };
  static const Field fields[] = {
      {RECORD_TRAP, "x", offsetof(TrapRecord, x), GLOBAL_DOUBLE},
      {RECORD_TRAP, "y", offsetof(TrapRecord, y), GLOBAL_DOUBLE},
      {RECORD_TRAP, "facing", offsetof(TrapRecord, facing), GLOBAL_INT},
      {RECORD_ENEMY, "x", offsetof(EnemyRecord, x), GLOBAL_DOUBLE},
      {RECORD_ENEMY, "y", offsetof(EnemyRecord, y), GLOBAL_DOUBLE},
      {RECORD_ENEMY, "active", offsetof(EnemyRecord, active), GLOBAL_INT},
      {RECORD_ENEMY, "dir", offsetof(EnemyRecord, dir), GLOBAL_INT},
  };
  for (const Field& f : fields) {
    if (f.record == record && field == f.name) {
      *offset = f.offset;
      *kind = f.kind;
      return true;
    }
  }
  return false;
}

}  // namespace

// Cuts the name at the first '[' or '.' and finds the entry. It then takes exactly rank bracketed
// indices, folding them row-major into one element index. Last, it requires a ".field" for a
// record entry and nothing at all for a plain one.
bool ResolveGlobal(const std::string& name, GlobalRef* ref, std::string* error) {
  size_t end = name.find_first_of("[.");
  const Entry* entry = FindEntry(name.substr(0, end));
  if (!entry) {
    *error = "unknown name '" + name + "'";
    return false;
  }
  // With neither '[' nor '.', position starts at the end and the loop is skipped, so only a rank-0
  // entry can pass the check below.
  size_t position = end == std::string::npos ? name.size() : end;
  size_t index = 0;
  int used = 0;
  while (position < name.size() && name[position] == '[') {
    size_t close = name.find(']', position);
    int value = -1;
    const char* first = name.data() + position + 1;
    const char* last = name.data() + (close == std::string::npos ? name.size() : close);
    // The text must be a number right up to the ']' (ptr == last). An empty "[]" fails with an
    // error code, and a leading minus parses but is caught by value < 0.
    auto [ptr, ec] = std::from_chars(first, last, value);
    // used >= rank is tested before dims[used] is read, so an extra index is refused without
    // indexing dims past the entry's rank.
    if (close == std::string::npos || ec != std::errc() || ptr != last || used >= entry->rank ||
        value < 0 || value >= entry->dims[used]) {
      *error = "bad index in '" + name + "'";
      return false;
    }
    // Row-major fold. For "g[2][4]" with dims {3, 7}: the first pass gives 0*3+2 = 2, and the
    // second gives 2*7+4 = 18.
    index = index * static_cast<size_t>(entry->dims[used]) + static_cast<size_t>(value);
    used++;
    position = close + 1;
  }
  if (used != entry->rank) {
    *error = "'" + name + "' needs " + std::to_string(entry->rank) + " indices";
    return false;
  }
  // Byte address of the element. For a record, the field's offset is added on top of it.
  char* address = entry->base + index * entry->elementSize;
  int kind = entry->kind;
  if (entry->record != RECORD_NONE) {
    size_t offset = 0;
    // The field name is everything after the '.', so "leftSpikes[5].x.y" fails, since "x.y"
    // matches no field.
    if (position >= name.size() || name[position] != '.' ||
        !FieldOf(entry->record, name.substr(position + 1), &offset, &kind)) {
      *error = "'" + name + "' needs a record field";
      return false;
    }
    address += offset;
  } else if (position != name.size()) {
    *error = "unexpected text in '" + name + "'";
    return false;
  }
  ref->address = address;
  ref->kind = kind;
  // readOnly comes from the whole entry, so it is the same for every element and field of that
  // global.
  ref->readOnly = entry->readOnly;
  return true;
}

// Reads through the kind: ints as int32_t, bytes as numbers 0 to 255, and doubles in std::to_chars
// shortest round-trip form. A printed double fed back through AssignGlobal restores the same
// value, and 64 characters hold any double in that form.
std::string FormatGlobal(const GlobalRef& ref) {
  if (ref.kind == GLOBAL_INT) return std::to_string(*static_cast<int32_t*>(ref.address));
  if (ref.kind == GLOBAL_BYTE) return std::to_string(*static_cast<uint8_t*>(ref.address));
  char text[64];
  auto result = std::to_chars(text, text + sizeof text, *static_cast<double*>(ref.address));
  return std::string(text, result.ptr);
}

// Parses the whole string with from_chars. An empty string, trailing text or a value out of range
// gives false and leaves the global unchanged.
bool AssignGlobal(const GlobalRef& ref, const std::string& value) {
  if (ref.readOnly) return false;
  const char* first = value.data();
  const char* last = value.data() + value.size();
  if (ref.kind == GLOBAL_DOUBLE) {
    double number = 0;
    auto [ptr, ec] = std::from_chars(first, last, number);
    if (ec != std::errc() || ptr != last) return false;
    *static_cast<double*>(ref.address) = number;
    return true;
  }
  int number = 0;
  auto [ptr, ec] = std::from_chars(first, last, number);
  if (ec != std::errc() || ptr != last) return false;
  // Bytes are parsed as int first, so 256 or -1 is refused rather than wrapped.
  if (ref.kind == GLOBAL_BYTE) {
    if (number < 0 || number > 255) return false;
    *static_cast<uint8_t*>(ref.address) = static_cast<uint8_t>(number);
  } else {
    *static_cast<int32_t*>(ref.address) = number;
  }
  return true;
}

// Reverse lookup that compares the handle against the current value of each sound global, so the
// answer depends on the handles loaded at the time of the call. If two globals hold the same
// handle, the first one listed wins. An unmatched handle gives "sound#" followed by the number.
std::string SoundName(int handle) {
  static const char* const names[] = {"sndShot",  "sndDeath",      "sndJump",  "sndCoin",
                                      "sndIntroMovie", "sndComment", "bgmArea1", "bgmTitleArea2",
                                      "bgmArea3", "bgmArea4",      "bgmEnding"};
  for (const char* name : names) {
    const Entry* entry = FindEntry(name);
    if (entry && *reinterpret_cast<int*>(entry->base) == handle) return name;
  }
  return "sound#" + std::to_string(handle);
}
