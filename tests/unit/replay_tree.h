// Many replay scripts played on the whole game (start-up, main loop, headless, with the generated
// content but its pictures), as hz-replay plays one, at the cost of the frames where they differ.
#pragma once
#include <string>
#include <vector>

// The game after one frame.
struct PlayedFrame {
  int scene, stage, deaths;
  double x, y;
};

// Plays each script from the game's start-up for the frames its "#!args --frames N" line gives,
// and gives every script's frames, frame 0 first. With stopAtDeath a script's frames end with the
// first one that counts a death. The game starts once, in this test program run afresh (so no
// test has touched its globals); where scripts stop giving the same input, a child process goes on
// for each group of them, so a script plays exactly as it would alone. The pictures are left out
// and the canvas unused: play never reads them. An empty list for a script means it could not be
// played.
std::vector<std::vector<PlayedFrame>> PlayReplays(const std::vector<std::string>& scripts, bool stopAtDeath);
