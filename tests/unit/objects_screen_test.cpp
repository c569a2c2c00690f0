// Objects on screen: hit tests, enemies and the stomp, falling ceilings, the gust, fake ladders.
#include "game/tiles.h"
#include "objects_fixture.h"

class ObjectsHitTest : public ObjectsFixture {};

TEST_F(ObjectsHitTest, BoundariesOfTheTouch) {
  struct Case {
    int px, py;
    bool hits;
  };
  // Object at (100, 200): spans overlap but do not coincide, and its top lies in the player's height.
  const Case cases[] = {
      {100, 200, false}, {101, 200, true},  {99, 200, true},   {69, 200, true},  {68, 200, false},
      {131, 200, true},  {132, 200, false}, {101, 137, true},  {101, 136, false}, {101, 201, false},
      {90, 150, true},   {-5, 200, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "player at (" << k.px << ", " << k.py << ")");
    playerDeadFlag = 0;
    HitTestPlayer(k.px, k.py, 100, 200);
    EXPECT_EQ(playerDeadFlag, k.hits ? 1 : 0);
  }
}

TEST_F(ObjectsHitTest, OriginNeverHitsAndTheFlagIsNeverCleared) {
  HitTestPlayer(5, -10, 0, 0);
  EXPECT_EQ(playerDeadFlag, 0);
  HitTestPlayer(5, -10, 0, 1);  // x 0 alone is an object like any other
  EXPECT_EQ(playerDeadFlag, 1);
  HitTestPlayer(500, 500, 100, 100);
  EXPECT_EQ(playerDeadFlag, 1);
}

TEST_F(ObjectsHitTest, DrawTrapTestsTruncatedPositionsDrawnOrNot) {
  PlacePlayer(100.9, 200.5);  // truncates to (100, 200)
  DrawTrap(100.7, 200, 0);    // the same x once truncated: no hit
  EXPECT_EQ(playerDeadFlag, 0);
  PlacePlayer(20, 200);
  DrawTrap(0.0, 230, 0);  // not drawn at x 0, but tested
  EXPECT_EQ(playerDeadFlag, 1);
  playerDeadFlag = 0;
  stage = 22;  // the ending draws no trap and still tests
  DrawTrap(51.9, 210, 3);
  EXPECT_EQ(playerDeadFlag, 1);
}

TEST_F(ObjectsHitTest, ResolvedObjectsOfTheColumnAndRowPassesHit) {
  struct Case {
    TrapRecord* record;
    int col, row;  // the pass step that tests it
  };
  Case cases[] = {{&homingSpike, 3, -1},     {&downSpikes[3], 3, -1},        {&downBounceSpikes[3], 3, -1},
                  {&upSpikes[3], 3, -1},     {&upBounceSpikes[3], 3, -1},    {&leftSpikes[3], -1, 3},
                  {&leftBounceSpikes[3], -1, 3}, {&rightSpikes[3], -1, 3},   {&rightBounceSpikes[3], -1, 3},
                  {&upLeftSpikes[3][4], 3, 4},   {&upRightSpikes[3][4], 3, 4}, {&downLeftSpikes[3][4], 3, 4},
                  {&downRightSpikes[3][4], 3, 4}};
  for (Case& k : cases) {
    ClearObjectState();
    PlacePlayer(300, 300);
    *k.record = TrapRecord{310, 330, 0};
    if (k.row < 0) {
      UpdateColumnObjects(k.col);
    } else if (k.col < 0) {
      DrawRowTraps(k.row);
    } else {
      DrawDiagonalTraps(k.row, k.col);
    }
    EXPECT_EQ(playerDeadFlag, 1);
  }
}

class ObjectsCeilings : public ObjectsFixture {};

TEST_F(ObjectsCeilings, HitOnlyOnceTriggeredWithThePlayerTakenFourPixelsLeft) {
  fallingCeilings[2] = TrapRecord{64, 200, 0};
  PlacePlayer(70, 180);
  UpdateColumnObjects(2);
  EXPECT_EQ(playerDeadFlag, 0);  // not triggered
  ceilingTriggered[1] = 1;
  struct Case {
    double x;
    bool hits;
  };
  const Case cases[] = {{68, false}, {68.9, false}, {69, true}, {37, true}, {36.9, false},
                        {99, true},  {100, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "player x " << k.x);
    playerDeadFlag = 0;
    PlacePlayer(k.x, 180);
    UpdateColumnObjects(2);
    EXPECT_EQ(playerDeadFlag, k.hits ? 1 : 0);
  }
}

TEST_F(ObjectsCeilings, ColumnZeroCeilingNeverHits) {
  fallingCeilings[0] = TrapRecord{0, 200, 0};
  for (uint8_t& f : ceilingTriggered) f = 1;
  PlacePlayer(10, 180);
  UpdateColumnObjects(0);
  EXPECT_EQ(playerDeadFlag, 0);
}

class ObjectsEnemies : public ObjectsFixture {
 protected:
  void SetUp() override {
    ObjectsFixture::SetUp();
    PlacePlayer(600, 0);  // far away
    for (int c = 0; c < GRID_COLS; c++) Put(11, c, TILE_GROUND);
  }
  // Steps enemy 6 until it falls or `frames` run out; the x at which it first moved down.
  static double StepUntilFall(int frames) {
    double startY = enemies[6].y;
    for (int i = 0; i < frames; i++) {
      double x = enemies[6].x;
      UpdateColumnObjects(6);
      if (enemies[6].y != startY) {
        EXPECT_EQ(enemies[6].x, x);  // no sideways step in a falling frame
        return x;
      }
    }
    return -1;
  }
};

TEST_F(ObjectsEnemies, FallsOnlyWhenWhollyOverTheGapWhicheverWayItWalks) {
  Put(11, 5, TILE_SPACE);
  enemies[6] = EnemyRecord{200, 320, 1, 0};
  EXPECT_EQ(StepUntilFall(100), 160);
  enemies[6] = EnemyRecord{100, 320, 1, 1};
  EXPECT_EQ(StepUntilFall(100), 160);
}

TEST_F(ObjectsEnemies, FallsOnePixelAFrameAndLandsOnTheGrid) {
  Put(11, 5, TILE_SPACE);
  Put(12, 5, TILE_GROUND);
  enemies[6] = EnemyRecord{160, 320, 1, 0};
  for (int i = 0; i < 32; i++) {
    UpdateColumnObjects(6);
    ASSERT_EQ(enemies[6].y, 321 + i);
  }
  EXPECT_EQ(enemies[6].x, 160);
  UpdateColumnObjects(6);  // landed: walks on
  EXPECT_EQ(enemies[6].y, 352);
  EXPECT_EQ(enemies[6].x, 159);
}

TEST_F(ObjectsEnemies, TurnsAtWallsWithTheseExactPositions) {
  Put(10, 8, TILE_INVISIBLE_SOLID);  // wall at x 256 (k = 7)
  Put(10, 2, TILE_LADDER);           // any code but 1 and 800 is a wall: x 64 to 95 (k = 3)
  Put(10, 5, TILE_ENEMY_SPAWN);      // walkable
  enemies[6] = EnemyRecord{220, 320, 1, 1};
  double maxX = 0, minX = 1000;
  double xs[4];
  for (int i = 0; i < 4; i++) {
    UpdateColumnObjects(6);
    xs[i] = enemies[6].x;
  }
  EXPECT_EQ(xs[0], 221);
  EXPECT_EQ(xs[1], 222);
  EXPECT_EQ(xs[2], 223);
  EXPECT_EQ(xs[3], 223);  // reached 224, turned and stepped back in the same frame
  EXPECT_EQ(enemies[6].dir, 0);
  for (int i = 0; i < 400; i++) {
    UpdateColumnObjects(6);
    maxX = std::max(maxX, enemies[6].x);
    minX = std::min(minX, enemies[6].x);
  }
  EXPECT_EQ(maxX, 223);
  EXPECT_EQ(minX, 95);  // one frame one pixel inside the wall, then it turns
  enemies[6] = EnemyRecord{97, 320, 1, 0};
  const double left[] = {96, 95, 96, 97};
  for (double x : left) {
    UpdateColumnObjects(6);
    EXPECT_EQ(enemies[6].x, x);
  }
}

TEST_F(ObjectsEnemies, StompWindowIsStrictAndOnTheUnroundedDoubles) {
  struct Case {
    double px, py;
    int vy;
    bool stomps, kills;
  };
  // Enemy at (200, 300): stomp for 0 < |dx| < 32 and 220 < py < 332 while moving down.
  const Case cases[] = {
      {200, 250, -1, false, false}, {200.5, 250, -1, true, false}, {168.5, 250, -1, true, false},
      {168, 250, -1, false, false}, {231.9, 331.9, -3, true, false}, {210, 332, -1, false, false},
      {210, 220, -1, false, false}, {210, 220.1, -1, true, false},  {210, 250, 0, false, true},
      {210, 250, 5, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "player at (" << k.px << ", " << k.py << ") vy " << k.vy);
    ClearObjectState();
    enemies[6] = EnemyRecord{200, 300, 1, 0};
    PlacePlayer(k.px, k.py);
    playerVy = k.vy;
    UpdateColumnObjects(6);
    EXPECT_EQ(enemies[6].active, k.stomps ? 0 : 1);
    EXPECT_EQ(playerDeadFlag, k.kills ? 1 : 0);
    EXPECT_EQ(playerVy, k.vy);  // no bounce
  }
}

TEST_F(ObjectsEnemies, StompedEnemyNeitherHitsNorStopsMoving) {
  enemies[6] = EnemyRecord{200, 320, 0, 0};
  PlacePlayer(210, 300);
  UpdateColumnObjects(6);
  EXPECT_EQ(playerDeadFlag, 0);
  EXPECT_EQ(enemies[6].x, 199);
}

TEST_F(ObjectsEnemies, OffTheGridAnEnemyFallsThroughEmptiness) {
  stage = 22;
  enemies[3] = EnemyRecord{96, 24 * 32 + 40, 1, 0};  // below the last row of the last stage
  UpdateColumnObjects(3);
  EXPECT_EQ(enemies[3].y, 24 * 32 + 41);
  EXPECT_EQ(enemies[3].x, 96);
}

class ObjectsGust : public ObjectsFixture {};

TEST_F(ObjectsGust, LiftsFromThePlayerCellsLeftOfTheGustCellOnly) {
  // Gust at row 12, column 6: player top row 10, x from 160 to 191.
  struct Case {
    double x;
    bool lifts;
  };
  const Case cases[] = {{159, false}, {160, true}, {191.9, true}, {192, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "player x " << k.x);
    ClearObjectState();
    Put(12, 6, TILE_GUST);
    PlacePlayer(k.x, 330);
    ApplyGust();
    EXPECT_EQ(playerY, k.lifts ? 130 : 330);
    EXPECT_EQ(playerVy, 0);
  }
}

TEST_F(ObjectsGust, FiresOncePerPlayerCellPerLife) {
  Put(12, 6, TILE_GUST);
  PlacePlayer(170, 330);
  ApplyGust();
  EXPECT_EQ(gustUsed[10][5], 1);
  PlacePlayer(185, 325);  // same player cell
  ApplyGust();
  EXPECT_EQ(playerY, 325);
}

TEST_F(ObjectsGust, AChainedGustFiresAtTheNextCellStep) {
  Put(12, 6, TILE_GUST);
  Put(6, 6, TILE_GUST);  // under the lifted player (top 130, row 4)
  PlacePlayer(170, 330);
  ApplyGust();
  ApplyGust();
  ApplyGust();
  EXPECT_EQ(playerY, -70);
}

TEST_F(ObjectsGust, OnlyTheColumnPassAndRowZeroTrapsSeeTheUnliftedPlayer) {
  struct Case {
    TrapRecord* trap;
    bool hits;
  };
  const Case cases[] = {{&downSpikes[9], true}, {&leftSpikes[0], true}, {&leftSpikes[1], false},
                        {&upLeftSpikes[0][0], false}};
  for (const Case& k : cases) {
    ClearObjectState();
    Put(12, 6, TILE_GUST);
    PlacePlayer(170, 330);
    *k.trap = TrapRecord{175, 340, 0};  // touches the player before the lift, not after
    UpdateStageAndObjects();
    EXPECT_EQ(playerY, 130);
    EXPECT_EQ(playerDeadFlag, k.hits ? 1 : 0);
  }
}

TEST_F(ObjectsGust, NoFlagNoLiftOutsideTheTable) {
  stage = 3;
  SetCell(3, -1, 6, TILE_GUST);  // row 24 of stage 2, reached from a player row of -3
  PlacePlayer(170, -96);
  ApplyGust();
  EXPECT_EQ(playerY, -96);
}

class ObjectsFakeLadders : public ObjectsFixture {};

TEST_F(ObjectsFakeLadders, FallTenPixelsAFrameOnceTriggeredWithoutEnd) {
  fakeLadders[4][2] = TrapRecord{64, 128, 0};
  fakeLadders[5][2] = TrapRecord{64, 160, 0};
  fakeLadderTriggered[4][2] = 1;
  PlacePlayer(64, 128);  // harms nobody
  for (int i = 0; i < 100; i++) {
    StepFakeLadder(4, 2);
    StepFakeLadder(5, 2);
  }
  EXPECT_EQ(fakeLadders[4][2].y, 1128);
  EXPECT_EQ(fakeLadders[5][2].y, 160);
  EXPECT_EQ(playerDeadFlag, 0);
}
