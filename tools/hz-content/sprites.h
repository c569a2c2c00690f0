// Pictures that other parts of the generator reuse (the title and the movie draw them too).
#pragma once
#include <string>
#include <vector>

#include "image.h"

Image PlayerFrame(int frame);  // 32 x 64, facing right; frame 0 stands, 1 and 2 stride
Image Spikes();                // 32 x 32, pointing up
Image GroundBlock();           // 32 x 32, the ground cell
Image DeathBurst(int frame);    // 352 x 192, frame 0 to 46, centred on the player's centre
// The guide's message panel as the game shows it: portrait, bar and text, 620 x 80.
Image GuidePanel(const std::vector<std::string>& lines);
