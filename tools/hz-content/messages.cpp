// The guide's portrait (with its blue backing), the bar of the message panel and the 25 message
// pictures in the guide's own voice.
#include <string>
#include <vector>

#include "content.h"
#include "font.h"
#include "guide_texts.h"
#include "output.h"
#include "palette.h"
#include "sprites.h"

namespace {

constexpr int kTextW = 540, kTextH = 80;
// Light letters inside a black border 2 pixels wide: the panel's pulse lets the stage show through
// it, and the border, drawn with the letters, keeps them apart from whatever lies behind. Black,
// so the border darkens whatever it covers.
constexpr int kScale = 2, kBorder = 2;
constexpr uint32_t kBorderColour = Rgb(0, 0, 0);
// Bordered text stays this far inside the bar on every side (the bar's frame line is 4 pixels in).
constexpr int kTextLeft = 16, kTextMaxW = kTextW - 2 * kTextLeft, kMaxLines = 3;
constexpr int kLetterH = kGlyphH * kScale, kLineStep = kLetterH + 2 * kBorder + 2;

Image MessagePicture(const std::vector<std::string>& lines) {
  if (lines.size() > size_t(kMaxLines)) Fail("a message has more lines than its panel holds");
  Image im(kTextW, kTextH);
  const int top = (kTextH - ((int(lines.size()) - 1) * kLineStep + kLetterH)) / 2;
  for (size_t i = 0; i < lines.size(); i++) {
    if (TextWidth(lines[i], kScale) + 2 * kBorder > kTextMaxW)
      Fail("message line too wide for its panel: " + lines[i]);
    const int y = top + int(i) * kLineStep;
    DrawText(im, kTextLeft + kBorder, y, lines[i], kScale, kWhite, kBorderColour, kBorder);
  }
  return im;
}

Image PanelBar() {
  Image im(kTextW, kTextH);
  FillRoundRect(im, 0, 0, kTextW, kTextH, 10, Rgb(10, 10, 20, 230));
  FrameRect(im, 4, 4, kTextW - 8, kTextH - 8, Rgb(120, 140, 200), 1);
  return im;
}

Image PortraitBacking() {
  Image im(80, 80);
  FillRoundRect(im, 0, 0, 80, 80, 12, Rgb(40, 90, 200));
  FillRoundRect(im, 4, 4, 72, 72, 10, Rgb(70, 140, 240));
  return im;
}

// The guide: a round, green creature with a knowing grin.
Image Portrait() {
  Image im(80, 80);
  const uint32_t body = Rgb(110, 200, 90), belly = Rgb(230, 240, 180);
  FillPolygon(im, {16, 26, 20, 6, 32, 20}, body);  // ears
  FillPolygon(im, {64, 26, 60, 6, 48, 20}, body);
  FillEllipse(im, 40, 44, 30, 28, body);
  FillEllipse(im, 40, 56, 18, 14, belly);
  FillEllipse(im, 29, 38, 7, 8, kWhite);
  FillEllipse(im, 51, 38, 7, 8, kWhite);
  FillEllipse(im, 31, 40, 3.5, 4.5, kInk);
  FillEllipse(im, 53, 40, 3.5, 4.5, kInk);
  FillRect(im, 22, 29, 14, 3, Shade(body, 0.5));  // one brow raised
  FillRect(im, 45, 26, 14, 3, Shade(body, 0.5));
  Line(im, 30, 56, 40, 60, kInk, 2.5);  // a lopsided grin
  Line(im, 40, 60, 52, 53, kInk, 2.5);
  FillEllipse(im, 22, 50, 4, 2.5, Rgb(250, 150, 150, 200));
  FillEllipse(im, 58, 50, 4, 2.5, Rgb(250, 150, 150, 200));
  Outline(im, kInk);
  return im;
}

}  // namespace

Image GuidePanel(const std::vector<std::string>& lines) {
  Image im(80 + kTextW, kTextH);
  Blit(im, PortraitBacking(), 0, 0);
  Blit(im, Portrait(), 0, 0);
  Blit(im, PanelBar(), 80, 0);
  Blit(im, MessagePicture(lines), 80, 0);
  return im;
}

void MakeMessages() {
  SavePng("Graphics/blackbar.png", PanelBar());
  SavePng("Graphics/nokoblue.png", PortraitBacking());
  SavePng("Graphics/noko.png", Portrait());
  for (int i = 0; i < 25; i++) {
    std::vector<std::string> lines;
    for (const char* line : kGuideTexts[i].lines)
      if (line) lines.push_back(line);
    SavePng("Graphics/text" + std::to_string(i + 1) + ".png", MessagePicture(lines));
  }
}
