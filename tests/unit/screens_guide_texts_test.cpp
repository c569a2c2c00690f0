// The guide's texts against the game: each stands where its table row says the game shows it, is
// no longer than the player has time to read, and names each hazard by the picture its stage draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/assets.h"
#include "game/main_loop.h"
#include "game/messages.h"
#include "game/player.h"
#include "game/stage_grid.h"
#include "platform/platform.h"
#include "tests/unit/screens_draws.h"
#include "tools/hz-content/guide_texts.h"

using screens_test::DrawsOf;

namespace {

constexpr int TEXT = 300;  // imgText[i] is 300 + i

std::vector<std::string> Lines(int text) {
  std::vector<std::string> lines;
  for (const char* line : kGuideTexts[text - 1].lines)
    if (line) lines.emplace_back(line);
  return lines;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words(1);
  for (char c : line) {
    if (std::isalpha(static_cast<unsigned char>(c))) words.back() += c;
    else if (!words.back().empty()) words.emplace_back();
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

class ScreensGuideTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    SetRunValues();
    for (int i = 1; i <= 25; i++) imgText[i] = TEXT + i;
    sndComment = HeadlessCreateTestSound(1000);
    ASSERT_GT(sndComment, 0);
  }
  void TearDown() override {
    StopSoundHandle(sndComment);
    for (int i = 0; i < 30; i++) textShown[i] = textCounter[i] = 0;
  }
};

// Every (text, stage, set) the game draws, with the number of player x positions (whole pixels
// from 0 to 639) it is drawn at, found by trying each position on a fresh life: two frames, the
// cue of the first cut short, since it keeps a second message of the stage from arming.
std::map<std::tuple<int, int, int>, int> WhereTheGameShowsTexts() {
  std::map<std::tuple<int, int, int>, int> shown;
  for (int set : {kEasySet, kNormalSet})
    for (int s = 0; s <= 22; s++)
      for (int x = 0; x < 640; x++) {
        difficulty = set;
        stage = s;
        playerX = x;
        playerY = 300.0;
        for (int i = 0; i < 30; i++) textShown[i] = textCounter[i] = 0;
        StopSoundHandle(sndComment);
        ShowStageMessages();
        StopSoundHandle(sndComment);
        for (const CoreDraw& draw : DrawsOf([] { ShowStageMessages(); }))
          if (draw.graph > TEXT && draw.graph <= TEXT + 25) shown[{draw.graph - TEXT, s, set}]++;
      }
  return shown;
}

TEST_F(ScreensGuideTexts, TableRowsAreWhereTheGameShowsEachTextAndTheTextsFitTheirTime) {
  const std::map<std::tuple<int, int, int>, int> shown = WhereTheGameShowsTexts();
  std::set<std::tuple<int, int, int>> rows;
  for (const GuideTextUse& use : kGuideTextUses) rows.insert({use.text, use.stage, use.set});
  std::set<std::tuple<int, int, int>> drawn;
  for (const auto& [key, positions] : shown) drawn.insert(key);
  EXPECT_EQ(rows, drawn);

  for (const auto& [key, positions] : shown) {
    const int text = std::get<0>(key);
    const std::vector<std::string> lines = Lines(text);
    SCOPED_TRACE(::testing::Message() << "text " << text << " set " << std::get<2>(key) << ", drawn at "
                                      << positions << " positions");
    // A player walks 3 pixels a frame: about a line for each 100 pixels the text is up.
    EXPECT_LE(int(lines.size()), std::max(1, (positions + 50) / 100));
    if (lines.size() == 1) {
      EXPECT_LE(lines[0].size(), 32u) << lines[0];
    }
  }
}

TEST_F(ScreensGuideTexts, HazardWordsNameThePictureTheirStageDraws) {
  // Distinct handles for every spike picture, so a handle tells its picture.
  GraphHandle* pictures[] = {&imgToge, &imgToge1, &imgToge2, &imgToge3, &imgKuri,
                             &imgUsango, &imgLsango, &imgDsango, &imgRsango, &imgUFO};
  GraphHandle kept[10];
  for (int i = 0; i < 10; i++) kept[i] = *pictures[i], *pictures[i] = 900 + i;
  const std::map<std::string, const GraphHandle*> pictureOfWord = {
      {"SPIKE", &imgToge}, {"SPIKES", &imgToge}, {"SPIKED", &imgToge}, {"BURR", &imgKuri},
      {"BURRS", &imgKuri}, {"CORAL", &imgUsango}, {"CORALS", &imgUsango}, {"UFO", &imgUFO},
      {"UFOS", &imgUFO}};
  for (const GuideTextUse& use : kGuideTextUses) {
    stage = use.stage;
    const GraphHandle drawn = SpikeImage(CurrentArea(), FACING_UP);
    for (const std::string& line : Lines(use.text))
      for (const std::string& word : Words(line)) {
        auto found = pictureOfWord.find(word);
        if (found != pictureOfWord.end()) {
          EXPECT_EQ(*found->second, drawn)
              << "text " << use.text << " on stage " << use.stage << ": " << word;
        }
      }
  }
  for (int i = 0; i < 10; i++) *pictures[i] = kept[i];
}

}  // namespace
