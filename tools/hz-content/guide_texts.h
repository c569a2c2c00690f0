// The guide's 25 texts, and for each one the game shows: its stage, stage set, and what the player
// sees while it is up. When a stage map changes, re-check the texts its rows name.
#pragma once

struct GuideText {
  const char* lines[3];  // unused lines are null
};

// Text n is kGuideTexts[n - 1] ("Graphics/text<n>.png"). The panel shows about one line for every
// 100 pixels the player walks while it is up (3 pixels a frame), so a text up only near a stage's
// start is one short line. Hazards are named as they are drawn: spikes in the first area, burrs in
// the second, coral in the third, UFOs in the fourth.
inline constexpr GuideText kGuideTexts[25] = {
    {{"WELCOME TO HASK ZOMVALE! ARROW KEYS WALK.", "A OR SPACE JUMPS - PRESS IT AGAIN IN THE",
      "AIR TO JUMP TWICE. NOW, OVER THOSE PITS."}},
    {{"STAIRS! ONE STEP, ONE JUMP. NO TRAPS", "HERE. I AM AS SURPRISED AS YOU ARE."}},
    {{"JUMP OFF THE BRIDGE AT ONCE!"}},
    {{"THE GROUND HERE IS SOLID. I CHECKED.", "WELL, I LOOKED AT IT."}},
    {{"DON'T JUMP NEAR THE BRIDGE!"}},
    {{"GOING WELL? GOOD. THAT IS HOW IT STARTS."}},
    {{"EVERY BLOCK HAS A SECRET.", "MOST OF THEM ARE RUDE."}},
    {{"STOP A BLOCK SHORT OF THE PIPE!"}},
    {{"THE PREVIOUS HERO LEFT A NOTE.", "IT SAYS 'DO NOT JUMP'. HE JUMPED."}},
    {{"THE WOODS: BURRS STING FROM EVERY SIDE.", "JUMP OFF THE SECOND BRIDGE AT ONCE!"}},
    {{"LAND, THEN WALK: A BURR SHOOTS UP FROM THE", "BLOCK BEFORE THE PIPE. TOUCH IT AND BACK",
      "OFF FAST. OUT OF THE PIPE, JUMP AT ONCE!"}},
    {{"YOU HAVE DIED A LOT. I AM NOT COUNTING.", "THE NUMBER AT THE TOP IS."}},
    {{"THE NEAR LADDER IS FAKE. ON THE REAL ONE,", "HOLD UP AND JUMP TO CLIMB. UP TOP, JUMP",
      "OVER THE TALL CORAL: IT SHOOTS UP."}},
    {{"HOLD YOUR BREATH. NOT FOR THE WATER,", "FOR WHAT COMES NEXT."}},
    {{"THE GROUND HERE LIES: WHAT LOOKS SOLID", "GIVES WAY, WHAT LOOKS EMPTY HOLDS. KEEP",
      "WALKING UNDER THE CORAL UP ABOVE."}},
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
      "HOLDS. WALK IT WITHOUT JUMPING."}},
    {{"THE GAP AHEAD IS THREE BLOCKS WIDE.", "JUMP IT FROM THE TOP STEP. NO TRICKS. YET."}},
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
    {1, 1, kEasySet, "x 0-599, for as long as the player stays there: two pits, a step between them"},
    {1, 1, kNormalSet, "the easy map"},
    {2, 2, kEasySet,
     "x 31-299, ~90 frames: four one-block steps up to x 480, a three-block gap after; no traps"},
    {2, 2, kNormalSet, "the easy map"},
    {25, 2, kEasySet, "x 401-599, ~66 frames: the top step (x 416-479), the gap x 480-575, floor beyond"},
    {25, 2, kNormalSet, "the easy map"},
    {3, 3, kEasySet,
     "x 0-99, ~33 frames: a spike at x 160, a bridge x 288-415 over a pit that drops once the player "
     "reaches x 324; a jump from it at once clears the pit"},
    {3, 3, kNormalSet,
     "the easy map plus a second spike at x 480 and hidden blocks (row 7) over the pit that stop a "
     "double jump and drop the bridge; one jump off the bridge at once clears the pit"},
    {5, 4, kEasySet,
     "x 0-99, ~33 frames: a bridge x 128-255; rising over x 129-223 calls a spike column from the "
     "right; past it a bump and a spike that flies left at a player walking up on the floor"},
    {5, 4, kNormalSet, "the easy map"},
    {8, 6, kEasySet,
     "x 0-99, ~43 frames as the player falls in: the pipe at x 160 under two arrows, the wall after "
     "it; a spike below the block before the pipe flies up once the player reaches x 96 and kills "
     "from x 97, so standing at x 96 sets it off safely; nothing shows before it kills"},
    {8, 6, kNormalSet, "the easy map"},
    {10, 7, kEasySet,
     "x 0-199, ~66 frames: a bridge, a burr at x 320, a bridge x 384-511 over a pit that drops at "
     "x 419; a jump from it at once clears the pit"},
    {10, 7, kNormalSet,
     "the easy map plus hidden blocks (row 7) over the falling bridge; one jump still clears the pit"},
    {11, 8, kEasySet,
     "x 0-299: the pipe at x 96, a burr at x 224, the wall, the exit pipe at x 512; a burr below "
     "the block before the pipe flies up once the player reaches x 32 near the floor (walking "
     "while falling in sets it off over the landing place) and kills from x 33 until about 6 "
     "frames later; out of the exit pipe a burr flies left along its top"},
    {11, 8, kNormalSet, "the easy map"},
    {13, 11, kEasySet,
     "x 0-299: ladders at x 96 (fake) and x 160 (real) over a coral floor, the path at row 7; a "
     "tall coral at x 320 flies up once the player on the path reaches x 288 and kills from x 289; "
     "one jump along the path over it is safe"},
    {13, 11, kNormalSet,
     "the easy map, but the path over the tall coral (x 288-383) vanishes; one jump over it from "
     "x 243-285 is safe"},
    {15, 12, kEasySet,
     "x 301-599, ~99 frames: ground-looking floor (x 192-319, 448-575) that gives way, "
     "empty-looking floor (x 320-447, 576-) that holds, a vanishing ledge at row 10; a coral at "
     "x 384 drops once the player reaches x 352 and misses one who walks on"},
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
     "x 401-599: at or past the pipe under three arrows; the hall walks out to the right"},
    {19, 14, kNormalSet,
     "x 401-599: at or past the pipe under three arrows; a coral flies left along the hall from "
     "x 480 and the last ceiling corals drop"},
    {24, 21, kEasySet,
     "x 0-599, ~199 frames: a false ledge (row 11) the falling player passes through, a ladder at "
     "x 64 whose top is level with invisible blocks over the UFOs (x 128-479) that hold from "
     "above, a bomb box over them at x 320 not drawn before a death, fake blocks past them"},
};
