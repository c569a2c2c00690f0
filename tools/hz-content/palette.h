// Colours shared by several pictures.
#pragma once
#include "image.h"

constexpr uint32_t kInk = Rgb(24, 20, 32);          // outlines
constexpr uint32_t kWhite = Rgb(250, 250, 246);
constexpr uint32_t kYellow = Rgb(255, 222, 60);
constexpr uint32_t kRankCyan = Rgb(120, 230, 255);  // values of the ranking pages
constexpr uint32_t kRed = Rgb(235, 52, 52);
constexpr uint32_t kGold = Rgb(255, 176, 48);       // values of the ending screen
constexpr uint32_t kPanelNavy = Rgb(16, 24, 56);
constexpr uint32_t kClear = 0;
