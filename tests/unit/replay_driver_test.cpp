// The replay driver's script reader and its names for the game's globals.
#include <gtest/gtest.h>

#include "game/assets.h"
#include "game/objects.h"
#include "game/player.h"
#include "game/stage_grid.h"
#include "platform/platform.h"
#include "tools/hz-replay/globals.h"
#include "tools/hz-replay/script.h"

TEST(ReplayScript, HoldsCoverTheirFramesAndMerge) {
  Script script;
  std::string error;
  ASSERT_TRUE(ParseScript("# walk and jump\n3-5 RIGHT\n4 SPACE PAD_1  # both\n\n6 MOUSE:10,20\n",
                          &script, &error)) << error;
  CoreInput input;
  int x = 0, y = 0;
  InputForFrame(script, 2, &input, &x, &y);
  EXPECT_EQ(input.keys[KEYIDX_RIGHT], 0);
  // Frame 4 lies inside the 3-5 hold and also has its own line, so the holds merge: RIGHT, SPACE
  // and pad button 1 are all down together.
  InputForFrame(script, 4, &input, &x, &y);
  EXPECT_EQ(input.keys[KEYIDX_RIGHT], 1);
  EXPECT_EQ(input.keys[KEYIDX_SPACE], 1);
  EXPECT_EQ(input.padBits, PADBIT_BUTTON1);
  InputForFrame(script, 5, &input, &x, &y);
  EXPECT_EQ(input.keys[KEYIDX_SPACE], 0);
  // MOUSE:10,20 presses the left button and moves the cursor; x and y carry the cursor from one
  // call to the next.
  InputForFrame(script, 6, &input, &x, &y);
  EXPECT_EQ(input.mouseButtons, MOUSEBIT_LEFT);
  EXPECT_EQ(input.mouseX, 10);
  // The cursor stays where it was left.
  InputForFrame(script, 7, &input, &x, &y);
  // Frame 7 has no line, so the button is released, but mouseY is still 20 because the same x and
  // y are passed back in.
  EXPECT_EQ(input.mouseButtons, 0);
  EXPECT_EQ(input.mouseY, 20);
}

TEST(ReplayScript, UnreadableLinesAreNamed) {
  // Each case is a frame that is not a number, a reversed range, an unknown input, set without an
  // assignment, set over a range, set with an empty name, a mouse without its y, or a frame with
  // nothing.
  const char* bad[] = {"x RIGHT\n", "5-3 RIGHT\n", "1 FLY\n", "1 set\n", "1-2 set a=1\n",
                       "1 set =3\n", "1 MOUSE:3\n", "7\n"};
  for (const char* text : bad) {
    Script script;
    std::string error;
    EXPECT_FALSE(ParseScript(std::string("0 LEFT\n") + text, &script, &error)) << text;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

// Only lines that begin with "#!args " carry options; the other headers and comments do not.
TEST(ReplayScript, OwnOptionsComeFromArgsLines) {
  const char* text =
      "#!args --frames 12 --watch scene,stage\n"
      "#!rank 1,2,3\n"
      "# #!args --sounds\n"
      "0 A  #!args --shot 1:x.png\n"
      "#!args  --clock\n";
  // The words after "#!args " are split on whitespace, and a doubled space gives no empty word;
  // "#!rank", "# #!args", an "#!args" after input and "#!argsX" all give nothing.
  EXPECT_EQ(ScriptArguments(text), (std::vector<std::string>{"--frames", "12", "--watch", "scene,stage", "--clock"}));
  EXPECT_TRUE(ScriptArguments("0 A\n#!argsX --sounds\n").empty());
  Script script;
  std::string error;
  ASSERT_TRUE(ParseScript(text, &script, &error)) << error;
  // The header lines are only comments to the parser, so "0 A" is its one hold.
  EXPECT_EQ(script.holds.size(), 1u);
}

TEST(ReplayGlobals, NamesReachScalarsArraysFieldsAndCells) {
  GlobalRef ref;
  std::string error;
  ASSERT_TRUE(ResolveGlobal("stageGrid[4][14][3]", &ref, &error)) << error;
  ASSERT_TRUE(AssignGlobal(ref, "600"));
  EXPECT_EQ(stageGrid[4][14][3], 600);
  ASSERT_TRUE(ResolveGlobal("leftSpikes[5].x", &ref, &error)) << error;
  ASSERT_TRUE(AssignGlobal(ref, "-100"));
  EXPECT_EQ(leftSpikes[5].x, -100.0);
  ASSERT_TRUE(ResolveGlobal("enemies[3].active", &ref, &error)) << error;
  ASSERT_TRUE(AssignGlobal(ref, "1"));
  EXPECT_EQ(enemies[3].active, 1);
  ASSERT_TRUE(ResolveGlobal("playerX", &ref, &error));
  playerX = 0.1 + 0.2;
  // 0.1 + 0.2 needs 17 significant digits to read back exactly, while a whole value prints with no
  // decimal point.
  EXPECT_EQ(FormatGlobal(ref), "0.30000000000000004");  // shortest form that reads back exactly
  playerX = 50.0;
  EXPECT_EQ(FormatGlobal(ref), "50");
  ASSERT_TRUE(ResolveGlobal("grounded", &ref, &error));
  // 256 is refused for grounded, while 600 was accepted for a grid cell.
  EXPECT_FALSE(AssignGlobal(ref, "256"));
}

// Every image slot is reachable by name; the built-in sets can be read but never set.
TEST(ReplayGlobals, ImageSlotsAndBuiltInSets) {
  GlobalRef ref;
  std::string error;
  for (const char* name : {"imgJimen", "imgPlayer[0]", "imgNumberW[9]", "imgText[25]", "imgDeathAnim[46]",
                           "imgRednumber[0]", "imgStage1Back", "imgGuidePortraitBlue", "imgDRanking2"})
    EXPECT_TRUE(ResolveGlobal(name, &ref, &error)) << name << ": " << error;
  imgNumberW[9] = 31;
  ASSERT_TRUE(ResolveGlobal("imgNumberW[9]", &ref, &error));
  EXPECT_EQ(FormatGlobal(ref), "31");
  // imgText[25] resolves but imgText[26] does not.
  EXPECT_FALSE(ResolveGlobal("imgText[26]", &ref, &error));

  ASSERT_TRUE(ResolveGlobal("stageSetNormal[21][10][19]", &ref, &error)) << error;
  EXPECT_EQ(FormatGlobal(ref), std::to_string(stageSetNormal[21][10][19]));
  // The built-in stage sets resolve and print like stageGrid at the same indices, but their ref is
  // marked read-only and assignment fails.
  EXPECT_TRUE(ref.readOnly);
  EXPECT_FALSE(AssignGlobal(ref, "0"));
  ASSERT_TRUE(ResolveGlobal("stageSetEasy[22][24][20]", &ref, &error)) << error;
  EXPECT_FALSE(AssignGlobal(ref, "0"));
  ASSERT_TRUE(ResolveGlobal("stageGrid[22][24][20]", &ref, &error));
  EXPECT_FALSE(ref.readOnly);
}

TEST(ReplayGlobals, BadNamesAreRefused) {
  // Refused: unknown names, arrays without an index or with one out of range, too few indices, a
  // struct without a field or with an unknown one, a field on a scalar, and text after the index.
  const char* bad[] = {"nosuch", "keyHold", "keyHold[256]", "keyHold[-1]", "stageGrid[1][2]",
                       "leftSpikes[5]", "leftSpikes[5].z", "playerX.x", "keyHold[1]x"};
  for (const char* name : bad) {
    GlobalRef ref;
    std::string error;
    EXPECT_FALSE(ResolveGlobal(name, &ref, &error)) << name;
    EXPECT_FALSE(error.empty());
  }
}
