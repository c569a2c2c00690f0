// The sounds of deaths, game resets and stage changes, and the shot cue of the tile triggers.
#include "platform/core/core.h"
#include "tests/unit/deaths_fixture.h"

namespace {

using Events = std::vector<std::pair<int, int>>;

class DeathsSounds : public DeathsFixture {
 protected:
  void SetUp() override {
    DeathsFixture::SetUp();
    // Every handle must be a real, distinct sound, or the record could not tell them apart.
    SoundHandle all[] = {sndShot, sndDeath, bgmArea1, bgmTitleArea2, bgmArea3, bgmArea4, bgmEnding};
    for (int i = 0; i < 7; i++) {
      ASSERT_GT(all[i], 0) << "test sound " << i;
      for (int j = 0; j < i; j++) ASSERT_NE(all[i], all[j]);
    }
  }
};

TEST_F(DeathsSounds, ADeathPlaysTheDeathSoundOnce) {
  KillPlayer();
  EXPECT_EQ(SoundEvents(), (Events{{sndDeath, 1}}));
}

TEST_F(DeathsSounds, AGameResetStopsEveryTrackThenStartsTheFirstArea) {
  ResetGame();
  EXPECT_EQ(SoundEvents(), (Events{{bgmArea1, 0},
                                   {bgmTitleArea2, 0},
                                   {bgmArea3, 0},
                                   {bgmArea4, 0},
                                   {bgmEnding, 0},
                                   {bgmArea1, 1}}));
  EXPECT_EQ(CheckSoundPlaying(bgmArea1), 1);
}

TEST_F(DeathsSounds, EachNewAreaStopsTheOldTrackAndLoopsItsOwn) {
  struct Case {
    int entered;
    Events events;
  } cases[] = {
      {3, {}},
      {7, {{bgmArea1, 0}, {bgmTitleArea2, 1}}},
      {11, {{bgmTitleArea2, 0}, {bgmArea3, 1}}},
      {17, {{bgmArea3, 0}, {bgmArea4, 1}}},
      {22, {{bgmArea4, 0}, {bgmEnding, 1}}},
      {5, {}},
      {12, {}},
  };
  for (const Case& c : cases) {
    ResetState();
    stage = c.entered - 1;
    playerX = 641.0;
    CheckScreenEdges();
    EXPECT_EQ(SoundEvents(), c.events) << "stage " << c.entered;
  }
  // The music keeps looping long past its own length.
  HeadlessAdvanceClock(60000);
  EXPECT_EQ(CheckSoundPlaying(bgmEnding), 1);
}

// Where the one play of a sound stands, in sample frames, or -1 when it is not playing.
int64_t PlayedFrames(SoundHandle sound) {
  for (int slot = 0; slot < 3; slot++) {
    int64_t frames = MixerPlayPosition(sound, slot);
    if (frames >= 0) return frames;
  }
  return -1;
}

int64_t FramesOf(int ms) { return static_cast<int64_t>(ms) * MIXER_RATE / 1000; }

TEST_F(DeathsSounds, EachTrackLoopsBackToItsOwnPoint) {
  // Long enough for every loop point to lie inside its track.
  const int lengthMs = 80000;
  bgmArea1 = HeadlessCreateTestSound(lengthMs);
  bgmTitleArea2 = HeadlessCreateTestSound(lengthMs);
  bgmArea3 = HeadlessCreateTestSound(lengthMs);
  bgmArea4 = HeadlessCreateTestSound(lengthMs);
  bgmEnding = HeadlessCreateTestSound(lengthMs);
  struct Case {
    int entered;  // 0: the game reset
    SoundHandle* track;
    int loopMs;
  } cases[] = {
      {0, &bgmArea1, 14400}, {7, &bgmTitleArea2, 0}, {11, &bgmArea3, 75871},
      {17, &bgmArea4, 12000}, {22, &bgmEnding, 9231},
  };
  for (const Case& c : cases) {
    ResetState();
    if (c.entered == 0) {
      ResetGame();
    } else {
      stage = c.entered - 1;
      playerX = 641.0;
      CheckScreenEdges();
    }
    HeadlessAdvanceClock(lengthMs + 1000);
    EXPECT_EQ(PlayedFrames(*c.track), FramesOf(c.loopMs) + FramesOf(1000)) << "stage " << c.entered;
    StopSoundHandle(*c.track);
  }
}

TEST_F(DeathsSounds, TouchesReplayTheShotOnlyOnceTheLastPlayHasEnded) {
  playerX = 64.0;
  playerY = 64.0;
  Put(3, 3, TILE_FAKE_LADDER);
  CheckTouchTriggers();
  CheckTouchTriggers();  // still sounding: no new play
  EXPECT_EQ(Plays(sndShot), 1);
  HeadlessAdvanceClock(600);
  CheckTouchTriggers();
  EXPECT_EQ(Plays(sndShot), 2);

  // Several first touches in one frame sound once.
  HeadlessAdvanceClock(600);
  Put(2, 2, TILE_HIDDEN_BLOCK);
  Put(4, 2, TILE_VANISH_BLOCK);
  Put(3, 2, TILE_ONEWAY_LEFT);
  CheckTouchTriggers();
  EXPECT_EQ(Plays(sndShot), 3);
  EXPECT_EQ(hiddenBlocksTouched + vanishBlocksTouched + oneWayLeftTouched, 3);

  // Once-a-life blocks say nothing on later touches.
  HeadlessAdvanceClock(600);
  Put(3, 3, TILE_SPACE);
  CheckTouchTriggers();
  EXPECT_EQ(Plays(sndShot), 3);
}

TEST_F(DeathsSounds, TheStage4ColumnAndTheBridgePlayTheShotWithoutAsking) {
  playerX = 64.0;
  playerY = 64.0;
  Put(2, 2, TILE_ITEM_MUSHROOM);
  CheckTouchTriggers();
  EXPECT_EQ(Plays(sndShot), 1);

  // Player at (96, 200): the bridge trigger cell is (8, 1); it sounds in every frame it holds.
  playerX = 96.0;
  playerY = 200.0;
  Put(8, 1, TILE_FALLING_BRIDGE);
  CheckFallingBridgeTrigger();
  CheckFallingBridgeTrigger();
  EXPECT_EQ(Plays(sndShot), 3);

  stage = 4;
  Put(8, 1, TILE_SPACE);
  playerX = 176.0;
  playerY = 248.0;
  playerVy = 5;
  CheckStage4SpikeTrigger();
  CheckStage4SpikeTrigger();  // once triggered, it stays quiet
  EXPECT_EQ(Plays(sndShot), 4);
}

}  // namespace
