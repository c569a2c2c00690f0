// Tile pictures that other parts of the generator reuse (the movie draws them too).
#pragma once
#include "image.h"

Image PlayerFrame(int frame);  // 32 x 64, facing right; frame 0 stands, 1 and 2 stride
Image Spikes();                // 32 x 32, pointing up
