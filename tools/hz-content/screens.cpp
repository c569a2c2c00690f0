// Title picture, menu entries and prompt, digit sheets, HUD bars and labels, music-title panels,
// ranking pages, the game-over screen, the goal screen and the black fade.
#include <cmath>
#include <string>

#include "content.h"
#include "font.h"
#include "output.h"
#include "palette.h"
#include "scenery.h"
#include "sprites.h"

namespace {

// Ten 34 x 64 digit cells, digit d in cell d, large 5 x 7 glyphs with a dark border. The game sets
// the cells edge to edge, from the screen's left edge to its right one, so each glyph keeps a clear
// margin inside its cell.
Image DigitSheet(uint32_t top, uint32_t bottom) {
  Image im(340, 64);
  for (int d = 0; d < 10; d++)
    DrawTextGradient(im, 34 * d + 4, 11, std::string(1, char('0' + d)), 5, 6, top, bottom, kInk, 2);
  return im;
}

Image Label(int w, const std::string& text, uint32_t colour) {
  Image im(w, 64);
  DrawText(im, 4, 22, text, 3, colour, kInk, 2);
  return im;
}

// A translucent-looking bar (the game blends it), rounded at the given ends.
Image Bar(int w, int h, bool roundLeft, bool roundRight, uint32_t fill, uint32_t edge) {
  Image im(w, h);
  const int r = h / 3;
  FillRoundRect(im, roundLeft ? 0 : -2 * r, 0, w + (roundLeft ? 0 : 2 * r) + (roundRight ? 0 : 2 * r), h, r, fill);
  for (int x = 0; x < w; x++)
    for (int y = h - 4; y < h - 2; y++)
      if (ChanA(im.Get(x, y)) != 0) im.Set(x, y, edge);
  return im;
}

Image GradientBar(int w, int h, uint32_t top, uint32_t bottom) {
  Image im(w, h);
  Image fill(w, h);
  VerticalGradient(fill, 0, h, top, bottom);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      const int r = h / 2;
      const int dx = x < r ? r - x : (x >= w - r ? x - (w - r - 1) : 0), dy = y - r;
      if (dx == 0 || dx * dx + dy * dy <= r * r) im.Set(x, y, fill.Get(x, y));
    }
  FillRect(im, h / 2, 3, w - h, 2, WithAlpha(kWhite, 120));
  return im;
}

Image MenuEntry(const std::string& text, bool chosen) {
  Image im(340, 50);
  if (chosen)
    DrawTextGradient(im, 170 - TextWidth(text, 4) / 2, 11, text, 4, 4, kYellow, Rgb(255, 80, 40), kInk, 2);
  else
    DrawTextGradient(im, 170 - TextWidth(text, 4) / 2, 11, text, 4, 4, kWhite, Rgb(170, 180, 200), kInk, 2);
  return im;
}

Image MusicPanel(int width, const std::string& name) {
  Image im(width, 30);
  DrawText(im, 10, 8, "~ " + name, 2, kWhite, kInk, 1);
  return im;
}

Image RankingPage(const std::string& what, const std::string& difficulty) {
  Image im(300, 240);
  FillRoundRect(im, 0, 0, 300, 232, 14, WithAlpha(kPanelNavy, 200));
  DrawTextCentred(im, 150, 6, what + " - " + difficulty, 2, kYellow, kInk, 1);
  const char* places[3] = {"1ST", "2ND", "3RD"};
  const uint32_t medals[3] = {Rgb(255, 210, 60), Rgb(210, 214, 226), Rgb(214, 140, 80)};
  for (int p = 0; p < 3; p++) {
    const int y = 35 + 60 * p;
    DrawText(im, 24, y + 22, places[p], 3, medals[p], kInk, 2);
    FillRect(im, 12, y + 62, 276, 1, WithAlpha(kWhite, 60));
  }
  return im;
}

// The title picture, drawn at the screen's size. The ranking page lies over its top right corner
// (x 340 to 640, y 0 to 232), so nothing but plain sky is drawn there, and the logo ends well
// short of it.
Image Title() {
  Image im(640, 480);
  BandedGradient(im, 0, 480, Rgb(70, 120, 220), Rgb(200, 232, 255), 16);
  DrawCloud(im, 92, 270, 118);
  DrawCloud(im, 262, 318, 84);
  DrawCloud(im, 560, 282, 104);
  DrawRidge(im, 380, 30, 0.0135, 14, 0.038, Rgb(150, 190, 214), Rgb(186, 214, 234));
  DrawRidge(im, 404, 24, 0.019, 10, 0.046, Rgb(90, 170, 110), Rgb(126, 196, 128));
  const Image ground = GroundBlock(), spikes = Spikes();
  for (int x = 0; x < 640; x += 32) Blit(im, ground, x, 448);  // the path the figure walks
  for (int k = 0; k < 3; k++) Blit(im, ground, 456 + 32 * k, 300);  // a ledge with a trap on it
  Blit(im, spikes, 488, 268);
  DrawTextGradient(im, 8, 20, "HASK", 10, 10, kWhite, Rgb(255, 200, 80), kInk, 3);
  DrawTextGradient(im, 8, 104, "ZOMVALE", 7, 10, kYellow, Rgb(240, 70, 40), kInk, 3);
  DrawText(im, 10, 190, "A TRAP PLATFORM GAME", 2, kWhite, kInk, 2);
  return im;
}

Image GameOver() {
  Image im(640, 480, Rgb(0, 0, 0));
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++) {
      const double d = std::hypot(x - 320.0, y - 170.0) / 400.0;
      const double glow = std::floor(8 * std::max(0.0, 1 - d)) / 8;  // in flat rings, like the other screens
      im.Set(x, y, Rgb(int(64 * glow), 0, int(12 * glow)));
    }
  const std::string title = "GAME OVER";
  DrawTextGradient(im, 320 - TextWidth(title, 8) / 2, 120, title, 8, 8, Rgb(255, 120, 100), Rgb(170, 0, 20), kWhite, 2);
  DrawTextCentred(im, 320, 220, "THE CLOCK RAN OUT. THE TRAPS SEND THEIR REGARDS.", 2, Rgb(220, 200, 200));
  DrawTextCentred(im, 320, 450, "RETURN OR Z: BACK TO THE TITLE", 2, Rgb(160, 160, 170));
  return im;
}

Image Goal() {
  Image im(640, 480);
  BandedGradient(im, 0, 480, Rgb(40, 30, 100), Rgb(255, 150, 80), 16);
  Image front(640, 480);  // everything over the sky
  const Image ground = GroundBlock();
  for (int x = 0; x < 640; x += 32) Blit(front, ground, x, 448);
  FillRect(front, 40, 150, 4, 298, Rgb(220, 220, 230));  // the goal flag
  FillRect(front, 43, 150, 1, 298, Rgb(150, 150, 170));
  FillCircle(front, 42, 148, 5, kYellow);
  FillPolygon(front, {44, 154, 100, 170, 44, 186}, kRed);
  const std::string title = "GOAL!";
  DrawTextGradient(front, 320 - TextWidth(title, 10) / 2, 26, title, 10, 10, kYellow, kGold, kInk, 3);
  DrawTextCentred(front, 320, 108, "YOU MADE IT. THE TRAPS ARE IMPRESSED.", 2, kWhite, kInk, 1);
  FillRoundRect(front, 120, 138, 450, 170, 16, WithAlpha(kPanelNavy, 190));
  DrawText(front, 398 - TextWidth("TOTAL TIME", 3), 172, "TOTAL TIME", 3, kWhite, kInk, 2);
  DrawText(front, 398 - TextWidth("DEATHS", 3), 252, "DEATHS", 3, kWhite, kInk, 2);
  DrawTextCentred(front, 320, 426, "RETURN OR Z: BACK TO THE TITLE", 2, kWhite, kInk, 1);
  // Confetti in the open sky only: each speck keeps kGap clear pixels from everything in front.
  constexpr int kGap = 6;
  auto clear = [&](int x, int y) {
    for (int j = y - kGap; j < y + 3 + kGap; j++)
      for (int i = x - kGap; i < x + 4 + kGap; i++)
        if (ChanA(front.Get(i, j)) != 0) return false;
    return true;
  };
  const uint32_t colours[4] = {kYellow, kRed, Rgb(90, 220, 120), Rgb(120, 200, 255)};
  Rng rng(21);
  for (int placed = 0, tries = 0; placed < 60 && tries < 10000; tries++) {
    const int x = rng.Range(0, 636), y = rng.Range(0, 470);
    if (clear(x, y)) FillRect(im, x, y, 4, 3, colours[placed++ % 4]);
  }
  Blit(im, front, 0, 0);
  return im;
}

}  // namespace

void MakeScreens() {
  SavePng("Graphics/numberW.png", DigitSheet(kWhite, Rgb(190, 196, 210)));
  SavePng("Graphics/numberY.png", DigitSheet(Rgb(255, 245, 150), kYellow));
  SavePng("Graphics/numberW1.png", DigitSheet(Rgb(220, 250, 255), kRankCyan));
  SavePng("Graphics/rednumber.png", DigitSheet(Rgb(255, 150, 140), kRed));
  SavePng("Graphics/number.png", DigitSheet(Rgb(255, 240, 170), kGold));
  SavePng("Graphics/zomvaleW.png", Label(112, "DEATHS", kWhite));
  SavePng("Graphics/zomvale.png", Label(112, "DEATHS", kRed));
  SavePng("Graphics/time.png", Label(90, "TIME", kWhite));
  SavePng("Graphics/timeY.png", Label(90, "TIME", kYellow));
  SavePng("Graphics/time1.png", Label(90, "TIME", kRankCyan));
  SavePng("Graphics/UIbar.png", Bar(220, 64, false, true, kPanelNavy, Rgb(90, 130, 230)));
  SavePng("Graphics/UIbar2.png", Bar(160, 64, true, false, kPanelNavy, Rgb(90, 130, 230)));
  SavePng("Graphics/sound0.png", MusicPanel(250, "MEADOW MARCH"));
  SavePng("Graphics/sound1.png", MusicPanel(170, "DEEP WOODS"));
  SavePng("Graphics/sound2.png", MusicPanel(370, "CORAL SUNSET"));
  SavePng("Graphics/sound3.png", MusicPanel(330, "AQUA BLUE ORBIT"));
  SavePng("Graphics/bluebar.png", GradientBar(420, 40, Rgb(80, 140, 255), Rgb(20, 50, 160)));
  SavePng("Graphics/bluebar1.png", GradientBar(360, 40, Rgb(120, 220, 255), Rgb(30, 110, 200)));
  Image prompt(380, 50);
  DrawTextCentred(prompt, 190, 15, "PRESS SPACE / A", 3, kWhite, kInk, 2);
  SavePng("Graphics/titlebutton.png", prompt);
  SavePng("Graphics/easyR.png", MenuEntry("EASY", true));
  SavePng("Graphics/easyW.png", MenuEntry("EASY", false));
  SavePng("Graphics/normalR.png", MenuEntry("NORMAL", true));
  SavePng("Graphics/normalW.png", MenuEntry("NORMAL", false));
  SavePng("Graphics/ranking.png", RankingPage("BEST TIMES", "EASY"));
  SavePng("Graphics/D_ranking.png", RankingPage("FEWEST DEATHS", "EASY"));
  SavePng("Graphics/ranking2.png", RankingPage("BEST TIMES", "NORMAL"));
  SavePng("Graphics/D_ranking2.png", RankingPage("FEWEST DEATHS", "NORMAL"));
  SavePng("Graphics/TITLE.png", Title());
  SavePng("Graphics/gameover.png", GameOver());
  SavePng("Graphics/goal.png", Goal());
  SavePng("Graphics/black.png", Image(640, 480, Rgb(0, 0, 0)));
}
