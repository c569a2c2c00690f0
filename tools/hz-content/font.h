// The game's 5 x 7 pixel font, drawn at any whole scale.
#pragma once
#include <string>

#include "image.h"

constexpr int kGlyphW = 5, kGlyphH = 7;

// Width in pixels of a line of text at a scale (one blank column between glyphs).
int TextWidth(const std::string& text, int scale);
// Draws text with its top-left corner at (x, y); lower case is drawn as upper case. With an outline
// colour of non-zero alpha, a border of `border` pixels is drawn round every glyph first.
void DrawText(Image& im, int x, int y, const std::string& text, int scale, uint32_t colour,
              uint32_t outline = 0, int border = 1);
// The same, with the line centred on x.
void DrawTextCentred(Image& im, int cx, int y, const std::string& text, int scale, uint32_t colour,
                     uint32_t outline = 0, int border = 1);
// Draws text scaled by sx across and sy down, each glyph cell filled with a top-to-bottom gradient.
void DrawTextGradient(Image& im, int x, int y, const std::string& text, int sx, int sy, uint32_t top,
                      uint32_t bottom, uint32_t outline, int border);
