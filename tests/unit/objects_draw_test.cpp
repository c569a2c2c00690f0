// What the objects draw, where and in which order, read from the headless draw record.
#include <vector>

#include "game/assets.h"
#include "objects_fixture.h"
#include "platform/headless/headless.h"

namespace {

// One recorded image draw reduced to its image number and position; the defaulted operator== lets
// whole vectors of draws be compared with a single EXPECT_EQ.
struct Drawn {
  int graph, x, y;
  bool operator==(const Drawn&) const = default;
};

// gtest uses this printer when a vector comparison fails, so the failure message lists each image
// number with its position.
std::ostream& operator<<(std::ostream& out, const Drawn& d) {
  return out << "{graph " << d.graph << " at " << d.x << ", " << d.y << "}";
}

// Walks the headless draw record in recording order and keeps only the CORE_DRAW_AT entries, so
// any other kind of draw operation never reaches the expected lists.
std::vector<Drawn> DrawnImages() {
  std::vector<Drawn> out;
  for (int i = 0; i < HeadlessDrawCount(); i++) {
    const CoreDraw* d = HeadlessDrawAt(i);
    if (d->op == CORE_DRAW_AT) out.push_back({d->graph, d->x, d->y});
  }
  return out;
}

}  // namespace

// Trap images get distinct numbers so the graph field of a recorded draw identifies the image
// variable that was drawn.
class ObjectsDrawing : public ObjectsFixture {
 protected:
  void SetUp() override {
    // The base SetUp clears all object state and moves the player to the origin, so the images and
    // the player position have to be set after it.
    ObjectsFixture::SetUp();
    // Distinct numbers: the record shows which image was drawn.
    imgToge = 101, imgToge1 = 102, imgToge2 = 103, imgToge3 = 104, imgKuri = 105;
    // The numbers run from 101 to 114 in the order the assets are listed; every expected vector
    // below is written in these numbers.
    imgUsango = 106, imgLsango = 107, imgDsango = 108, imgRsango = 109, imgUFO = 110;
    imgEnemy = 111, imgJimen = 112, imgItembox = 113, imgHasigo = 114;
    // At (600, 0) the player is far from every test position, so drawing never sets
    // playerDeadFlag.
    PlacePlayer(600, 0);  // nothing hits
    HeadlessRecordDraws(1);
  }
  // Recording is switched off so tests in other fixtures run without a draw record.
  void TearDown() override { HeadlessRecordDraws(0); }
};

// With the area bounds set by ClearObjectState (6, 11, 17, 22), stages 0 to 6 and 11 to 16 pick
// one of four images by facing, stages 7 to 10 and 17 to 21 use one image whatever the facing, and
// stage 22 draws nothing.
TEST_F(ObjectsDrawing, TrapImageByAreaAndFacingAtTruncatedPosition) {
  const struct {
    int stageNumber;
    int images[4];
  } cases[] = {{0, {101, 102, 103, 104}}, {6, {101, 102, 103, 104}}, {7, {105, 105, 105, 105}},
               {10, {105, 105, 105, 105}}, {11, {106, 107, 108, 109}}, {16, {106, 107, 108, 109}},
               {17, {110, 110, 110, 110}}, {21, {110, 110, 110, 110}}};
  // Each stage and facing pair is checked on its own, with a fresh record for each draw.
  for (const auto& k : cases) {
    for (int facing = 0; facing < 4; facing++) {
      SCOPED_TRACE(testing::Message() << "stage " << k.stageNumber << " facing " << facing);
      stage = k.stageNumber;
      // Starting the record again before each draw keeps exactly one entry in it, which the
      // single-element expectation needs.
      HeadlessRecordDraws(1);
      // The expected position (50, -60) shows both coordinates truncated toward zero: flooring
      // would have given -61 for y.
      DrawTrap(50.9, -60.7, facing);
      EXPECT_EQ(DrawnImages(), (std::vector<Drawn>{{k.images[facing], 50, -60}}));
    }
  }
  // Stage 22 is lastStage as ClearObjectState sets it, so no trap image is drawn there.
  stage = 22;  // the ending: nothing
  HeadlessRecordDraws(1);
  DrawTrap(50, 60, 0);
  stage = 3;
  // Both calls follow one restart of the record, so the single empty check covers the ending stage
  // and the trap at x 0.
  DrawTrap(0.0, 60, 0);  // x exactly 0: nothing
  EXPECT_TRUE(DrawnImages().empty());
}

// A column pass on stage 2 draws its objects in one fixed order: enemy, homing spike, down spike,
// down bounce spike, falling ceiling, item box, up spike, up bounce spike.
TEST_F(ObjectsDrawing, ColumnPassOrder) {
  stage = 2;
  // The EnemyRecord fields are x, y, active and direction; an active enemy is drawn with imgEnemy
  // (111).
  enemies[4] = EnemyRecord{10, 20, 1, 0};
  // homingSpike is a single record and not an array, yet it is drawn in this column pass and shows
  // up second.
  homingSpike = TrapRecord{11, 21, 0};
  downSpikes[4] = TrapRecord{12, 22, 1};
  downBounceSpikes[4] = TrapRecord{13, 23, 2};
  // Falling ceilings use imgJimen (112) and item boxes imgItembox (113), whatever their facing.
  fallingCeilings[4] = TrapRecord{14, 24, 0};
  itemBoxPos[4] = TrapRecord{15, 25, 0};
  upSpikes[4] = TrapRecord{16, 26, 3};
  upBounceSpikes[4] = TrapRecord{17, 27, 0};
  UpdateColumnObjects(4);
  EXPECT_EQ(DrawnImages(), (std::vector<Drawn>{{111, 10, 20},
                                               {101, 11, 21},
                                               {102, 12, 22},
                                               {103, 13, 23},
                                               {112, 14, 24},
                                               {113, 15, 25},
                                               {104, 16, 26},
                                               {101, 17, 27}}));
}

// Row 3's pass draws the left, left bounce, right and right bounce spikes; the diagonal pass
// follows with up-left, up-right, down-left and down-right, each image picked by facing.
TEST_F(ObjectsDrawing, RowAndDiagonalOrder) {
  leftSpikes[3] = TrapRecord{1, 3, 0};
  leftBounceSpikes[3] = TrapRecord{2, 3, 1};
  rightSpikes[3] = TrapRecord{3, 3, 2};
  rightBounceSpikes[3] = TrapRecord{4, 3, 3};
  // The diagonal arrays are indexed [column][row], while DrawDiagonalTraps is called as (row,
  // column): entry [5][3] is drawn by DrawDiagonalTraps(3, 5).
  upLeftSpikes[5][3] = TrapRecord{5, 3, 0};
  upRightSpikes[5][3] = TrapRecord{6, 3, 1};
  downLeftSpikes[5][3] = TrapRecord{7, 3, 2};
  downRightSpikes[5][3] = TrapRecord{8, 3, 3};
  DrawRowTraps(3);
  DrawDiagonalTraps(3, 5);
  EXPECT_EQ(DrawnImages(), (std::vector<Drawn>{{101, 1, 3},
                                               {102, 2, 3},
                                               {103, 3, 3},
                                               {104, 4, 3},
                                               {101, 5, 3},
                                               {102, 6, 3},
                                               {103, 7, 3},
                                               {104, 8, 3}}));
}

// Each case sets column 2's ceiling, item box and enemy and lists exactly what the column pass
// draws.
TEST_F(ObjectsDrawing, WhenCeilingsBoxesEnemiesAndLaddersShow) {
  struct Case {
    int stageNumber;
    TrapRecord ceiling, box;
    EnemyRecord enemy;
    std::vector<Drawn> expected;
  };
  // In case one the enemy (active 0) is not drawn. In case two the enemy with active 2 is drawn.
  // In case three the item box at (-3, 0) is not drawn, while the active enemy at the origin is.
  const Case cases[] = {
      {1, {0, 64, 0}, {0, 64, 0}, {5, 5, 0, 0}, {{113, 0, 64}}},    // ceiling needs both x and y
      {1, {64, 0, 0}, {0, 0, 0}, {5, 5, 2, 0}, {{111, 5, 5}}},      // box at (0, 0) is not drawn
      {1, {64, 32, 0}, {-3, 0, 0}, {0, 0, 1, 0}, {{111, 0, 0}, {112, 64, 32}}},
      {22, {64, 32, 0}, {64, 32, 0}, {5, 5, 1, 0}, {}},             // the ending shows none
  };
  for (const Case& k : cases) {
    // ClearObjectState puts the player back at the origin, so it has to be moved far away again
    // before each case.
    ClearObjectState();
    PlacePlayer(600, 0);
    stage = k.stageNumber;
    fallingCeilings[2] = k.ceiling;
    itemBoxPos[2] = k.box;
    enemies[2] = k.enemy;
    HeadlessRecordDraws(1);
    UpdateColumnObjects(2);
    EXPECT_EQ(DrawnImages(), k.expected);
  }
}

// Even on stage 22, where traps draw nothing, a fake ladder is drawn; a sprung one is drawn at its
// current y and then falls 10 pixels, so two steps draw y 64 and then 74.
TEST_F(ObjectsDrawing, FakeLadderDrawnBeforeItsFallOnEveryStage) {
  stage = 22;
  fakeLadders[2][3] = TrapRecord{96, 64, 0};
  // A ladder at x 0 draws nothing, and the expected list holds only the entries of [2][3].
  fakeLadders[2][4] = TrapRecord{0, 64, 0};
  fakeLadderTriggered[2][3] = 1;
  StepFakeLadder(2, 3);
  StepFakeLadder(2, 3);
  StepFakeLadder(2, 4);
  EXPECT_EQ(DrawnImages(), (std::vector<Drawn>{{114, 96, 64}, {114, 96, 74}}));
}

// On stage 4 UpdateTraps draws the column as four imgToge images at the truncated spike position,
// the first at its foot and each next one 32 pixels higher: 296, 264, 232, 200.
TEST_F(ObjectsDrawing, Stage4ColumnBuiltUpwardFromItsFoot) {
  stage = 4;
  stage4SpikeX = -10.5;
  stage4SpikeY = 296.5;
  UpdateTraps();
  EXPECT_EQ(DrawnImages(), (std::vector<Drawn>{{101, -10, 296}, {101, -10, 264}, {101, -10, 232},
                                               {101, -10, 200}}));
  // The record is restarted so the stage 5 check sees only draws from its own UpdateTraps call.
  HeadlessRecordDraws(1);
  stage = 5;
  UpdateTraps();
  EXPECT_TRUE(DrawnImages().empty());
}
