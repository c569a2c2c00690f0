// The guide's 25 texts, and for each one the game shows: its stage, stage set, and what the player
// sees while it is up. When a stage map changes, re-check the texts its rows name.
#pragma once

struct GuideText {
  const char* lines[3];  // unused lines are null
};

// Text n is kGuideTexts[n - 1] ("Graphics/text<n>.png"). The panel shows about one line for every
// 100 pixels the player walks while it is up (3 pixels a frame), so a text up only near a stage's
// start is one short line. Hazards are named as they are drawn: spikes in the first area, burrs in
// the second, coral in the third, UFOs in the fourth. A shown text warns of a danger that is there
// or gives advice that works taken at its word, with at least 8 frames to do each timed thing in;
// tests/unit/screens_guide_advice_test.cpp plays every piece of it in each set: change the words,
// change their test.
inline constexpr GuideText kGuideTexts[25] = {
    {{"WELCOME TO HASK ZOMVALE! ARROW KEYS WALK.", "A OR SPACE JUMPS - PRESS IT AGAIN IN THE",
      "AIR TO JUMP TWICE. NOW, OVER THOSE PITS."}},
    {{"STAIRS! ONE STEP, ONE JUMP. NO TRAPS", "HERE. I AM AS SURPRISED AS YOU ARE."}},
    {{"JUMP AT THE BRIDGE'S SECOND POST"}},
    {{"THE GROUND HERE IS SOLID. I CHECKED.", "WELL, I LOOKED AT IT."}},
    {{"DON'T JUMP NEAR THE BRIDGE!"}},
    {{"GOING WELL? GOOD. THAT IS HOW IT STARTS."}},
    {{"EVERY BLOCK HAS A SECRET.", "MOST OF THEM ARE RUDE."}},
    {{"A SPIKE SHOOTS UP BY THE PIPE!"}},
    {{"THE PREVIOUS HERO LEFT A NOTE.", "IT SAYS 'DO NOT JUMP'. HE JUMPED."}},
    {{"THE WOODS: BURRS STING, THE SECOND BRIDGE", "DROPS. JUMP OFF IT AT ITS SECOND POST!"}},
    {{"LAND, THEN DOUBLE JUMP ONTO THE PIPE: A", "BURR SHOOTS UP FROM THE BLOCK BEFORE IT.",
      "OUT OF THE PIPE, JUMP STRAIGHT UP AT ONCE!"}},
    {{"YOU HAVE DIED A LOT. I AM NOT COUNTING.", "THE NUMBER AT THE TOP IS."}},
    {{"THE NEAR LADDER IS FAKE. ON THE REAL ONE,", "HOLD UP AND JUMP TO CLIMB. UP TOP, JUMP A",
      "BLOCK BEFORE THE TALL CORAL: IT FLIES UP."}},
    {{"HOLD YOUR BREATH. NOT FOR THE WATER,", "FOR WHAT COMES NEXT."}},
    {{"MORE LIES AHEAD: SOME GROUND PAST THE", "CORAL GIVES WAY, THE EMPTY BIT AFTER IT",
      "HOLDS. WALK ON UNDER THE CORAL."}},
    {{"THE FISH ARE LAUGHING. IGNORE THEM."}},
    {{"A SHORTCUT! SAID NOBODY WHO SURVIVED."}},
    {{"THE PIPE UNDER THREE ARROWS TAKES YOU UP", "TO THE EXIT; THE OTHER PIPES SEND YOU FAR",
      "BACK. NEVER JUMP UNDER THE CORAL CEILING."}},
    {{"PRESS DOWN ON THE PIPE UNDER THREE ARROWS:", "IT TAKES YOU UP TO THE EXIT."}},
    {{"THE STARS ARE PRETTY. THE UFOS LESS SO."}},
    {{"GRAVITY STILL WORKS UP HERE.", "SADLY, SO DOES EVERYTHING ELSE."}},
    {{"ALMOST DONE. DO NOT GET CARELESS NOW.", "GET CARELESS LATER."}},
    {{"IF YOU READ THIS, YOU ARE STANDING STILL.", "THE CLOCK IS NOT."}},
    {{"LAST STAGE! DROP STRAIGHT DOWN, CLIMB THE", "LADDER, JUMP RIGHT: THE AIR OVER THE UFOS",
      "HOLDS. WALK IT, NO JUMPS. ITS END LIES."}},
    {{"THE GAP IS THREE BLOCKS WIDE: JUMP IT FROM", "THE TOP STEP'S EDGE. NO TRICKS. YET."}},
};

constexpr int kEasySet = 0, kNormalSet = 1;  // the game's difficulty numbers

// Every text the game shows, once for each stage set it is shown in. x is the player's left edge;
// "frames" are those a player walking right sees it for.
struct GuideTextUse {
  int text;
  int stage;
  int set;
  const char* sees;
};

inline constexpr GuideTextUse kGuideTextUses[] = {
    {1, 1, kEasySet,
     "x 0-599, for as long as the player stays there: two pits (x 224-287, 448-511), a two-block "
     "step between them; walking right, a jump clears the first from x 165 to 222"},
    {1, 1, kNormalSet, "the easy map"},
    {2, 2, kEasySet,
     "x 31-299, ~90 frames: four one-block steps up to x 480, a three-block gap after; no traps"},
    {2, 2, kNormalSet, "the easy map"},
    {25, 2, kEasySet,
     "x 401-599, ~66 frames: the top step (x 416-479), the gap x 480-575, floor beyond; a jump "
     "clears it from standing at x 426 or more, not from the step's first half"},
    {25, 2, kNormalSet, "the easy map"},
    {3, 3, kEasySet,
     "x 0-99, ~33 frames: a spike at x 160, a falling bridge x 288-415 solid over its first half "
     "only, that drops once the player reaches x 323; a jump from x 291 to 324 clears the pit "
     "(the figure is over the second post from x 292 to 317), one from x 288 lands on the missing "
     "half"},
    {3, 3, kNormalSet,
     "the easy map plus a second spike at x 480 and hidden blocks (row 7) over the pit that stop a "
     "double jump and drop the bridge; a single jump from the bridge clears the pit as in easy"},
    {5, 4, kEasySet,
     "x 0-99, ~33 frames: a bridge x 128-255; rising over x 129-223 calls a spike column from the "
     "right; past it a bump and a spike that flies left at a player walking up on the floor"},
    {5, 4, kNormalSet, "the easy map"},
    {8, 6, kEasySet,
     "x 0-99, ~43 frames as the player falls in: the pipe at x 160 under two arrows, the wall after "
     "it; a spike below the block before the pipe flies up once the player reaches x 96 and kills "
     "from x 97 (only a stop at exactly x 96 lets it pass); nothing shows before it kills"},
    {8, 6, kNormalSet, "the easy map"},
    {10, 7, kEasySet,
     "x 0-199, ~66 frames: a bridge, a burr at x 320, a falling bridge x 384-511 solid over its "
     "first half only, that drops once the player reaches x 419; a jump from x 387 to 420 clears "
     "the pit (the figure is over the second post from x 388 to 413)"},
    {10, 7, kNormalSet,
     "the easy map plus hidden blocks (row 7) over the falling bridge; one jump still clears the pit"},
    {11, 8, kEasySet,
     "x 0-299: the pipe at x 96, a burr at x 224, the wall, the exit pipe at x 512; a burr below "
     "the block before the pipe flies up once the player is over x 32-63 near the floor (walking "
     "while falling in sets it off over the landing place) and kills from x 33 to 95; a double "
     "jump from the landing place (x 0) clears it onto the pipe; out of the exit pipe a burr flies "
     "left along its top, under a jump straight up made within 8 frames"},
    {11, 8, kNormalSet, "the easy map"},
    {13, 11, kEasySet,
     "x 0-299: ladders at x 96 (fake) and x 160 (real) over a coral floor, the path at row 7; a "
     "tall coral at x 320, five rows below the path, flies up through it once the player on the "
     "path reaches x 288 and kills from x 289; one jump along the path from x 216 to 336 is safe"},
    {13, 11, kNormalSet,
     "the easy map, but the path over the tall coral (x 288-383) vanishes; one jump over it from "
     "x 243-282 is safe"},
    {15, 12, kEasySet,
     "x 301-599, ~99 frames, the first false stretch (x 192-319) behind: invisible blocks "
     "(x 320-447) under the landing place, a coral at x 384 that drops once the player reaches "
     "x 352 and misses one who walks on, ground-looking blocks (x 448-575) that give way, then "
     "invisible blocks (x 576-) that hold"},
    {15, 12, kNormalSet, "the easy map"},
    {18, 14, kEasySet,
     "x 0-399, ~138 frames: the lower hall, pipes under one arrow each (x 96, 192, 352) to the "
     "hidden stage, whose exit is stage 1; the pipe under three arrows (x 416) to the exit pipe at "
     "the upper right; coral ceiling (row 8) over x 256-319 and 448-; the upper path has trapdoors "
     "and vanishing ground"},
    {18, 14, kNormalSet,
     "the easy map, but the last ceiling corals drop and a coral flies left along the lower hall "
     "once the player reaches x 480"},
    {19, 14, kEasySet,
     "x 401-599: at or past the pipe under three arrows; past it the hall runs under the last "
     "coral ceiling, and a coral dropping from above (x 512) kills a player who walks out there"},
    {19, 14, kNormalSet,
     "x 401-599: at or past the pipe under three arrows; a coral flies left along the hall from "
     "x 480 and the last ceiling corals drop"},
    {24, 21, kEasySet,
     "x 0-599, ~199 frames: a false ledge (row 11) the falling player passes through, a UFO at the "
     "ladder's foot (x 96, deadly from x 66) that flies up to the right once he walks the walkway "
     "past x 224, "
     "a ladder at x 64 whose top is level with invisible blocks over the UFOs (x 128-479) that hold "
     "from above, a bomb box over them at x 320 not drawn before a death, then two ground-looking "
     "blocks (x 480-543) that give way over the UFOs and a one-way wall (x 544) to jump"},
};
