// Stage tiles (ground, spikes of the four areas, blocks, arrows, pipes, bridges, items),
// the walking enemy and the player's three walk frames.
#include <cmath>
#include <string>

#include "content.h"
#include "font.h"
#include "output.h"
#include "palette.h"
#include "sprites.h"

namespace {

constexpr int kCell = 32;

// A bevelled block of stone: it reads as solid ground in the meadow, the woods, under the sea and
// in space alike.
Image Ground() {
  const uint32_t face = Rgb(146, 116, 94), lit = Rgb(192, 160, 128), shaded = Rgb(100, 76, 60);
  Image im(kCell, kCell, face);
  for (int y = 0; y < kCell; y++)
    for (int x = 0; x < kCell; x++) {
      const int top = y, left = x, bottom = kCell - 1 - y, right = kCell - 1 - x;
      if ((top < 3 && top <= right) || (left < 3 && left <= bottom)) im.Set(x, y, lit);
      else if (bottom < 3 || right < 3) im.Set(x, y, shaded);
    }
  const int stones[][3] = {{9, 9, 4}, {21, 8, 3}, {15, 17, 5}, {7, 22, 3}, {24, 22, 4}};  // x, y, half width
  for (const auto& st : stones) {  // pebbles set in the block, each with its shadow below
    FillEllipse(im, st[0] + 0.5, st[1] + 1.5, st[2], st[2] * 0.6, Shade(face, 0.78));
    FillEllipse(im, st[0] + 0.5, st[1] + 0.5, st[2], st[2] * 0.6, Shade(face, 1.14));
    im.Set(st[0] - st[2] / 2, st[1], Shade(face, 1.3));
  }
  FrameRect(im, 0, 0, kCell, kCell, Rgb(58, 40, 30));
  return im;
}

// Ground with one edge marked by a hazard band: 0 top, 1 left, 2 bottom, 3 right.
Image MarkedGround(int edge) {
  Image band(kCell, kCell);
  for (int y = 0; y < 6; y++)
    for (int x = 0; x < kCell; x++) band.Set(x, y, ((x + y) / 4) % 2 ? kInk : kYellow);
  FillRect(band, 0, 6, kCell, 1, kInk);
  FillPolygon(band, {12, 12, 16, 8, 20, 12}, kYellow);  // a small arrow pointing at the edge
  FillRect(band, 15, 12, 2, 4, kYellow);
  for (int i = 0; i < edge; i++) band = RotateLeft(band);
  Image im = Ground();
  Blit(im, band, 0, 0);
  return im;
}

// Spikes pointing up; the other facings are quarter turns of it. Blackened iron with red-hot
// points: darker than anything in the meadow's sky and hills, and red nowhere else in it.
Image ThornsUp() {
  Image im(kCell, kCell);
  const uint32_t lit = Rgb(58, 52, 70), shaded = Rgb(30, 26, 38);
  const uint32_t hot = Rgb(226, 44, 40), hotShaded = Rgb(150, 24, 30);
  for (int k = 0; k < 2; k++) {
    const double x0 = 1 + k * 15.0;
    FillPolygon(im, {x0, 30, x0 + 7, 2, x0 + 15, 30}, lit);
    FillPolygon(im, {x0 + 7, 2, x0 + 15, 30, x0 + 8, 30}, shaded);
    FillPolygon(im, {x0 + 4.6, 11, x0 + 7, 2, x0 + 9.4, 11}, hot);  // the top third of the point
    FillPolygon(im, {x0 + 7, 2, x0 + 9.4, 11, x0 + 7.5, 11}, hotShaded);
    Line(im, x0 + 6, 12, x0 + 3, 24, Rgb(104, 100, 120));  // a glint down the lit face
  }
  Outline(im, kInk);
  FillRect(im, 0, 29, kCell, 3, Rgb(44, 42, 54));
  return im;
}

// A burr of steel spines, eight long and eight short, round a small ball: sharp points all round,
// each with a glint, in a cold blue-green that neither a pickup nor anything in the woods has, and
// bright against the dark wood.
Image Burr() {
  Image im(kCell, kCell);
  const uint32_t steel = Rgb(80, 214, 214), glint = Rgb(150, 252, 238);
  // a spike along angle a with its point at radius `reach` and its base `width` wide at radius `from`
  auto spike = [&](double a, double reach, double from, double width, uint32_t c) {
    const double dx = std::cos(a), dy = std::sin(a), w = width / 2;
    FillPolygon(im, {16 + reach * dx, 16 + reach * dy, 16 + from * dx - w * dy, 16 + from * dy + w * dx,
                     16 + from * dx + w * dy, 16 + from * dy - w * dx},
                c);
  };
  for (int k = 0; k < 16; k++) {
    const double a = k * M_PI / 8;
    if (k % 2) {  // a short spine between two long ones
      spike(a, 12.5, 3.5, 3.8, steel);
      spike(a, 12.5, 9.1, 1.5, glint);
    } else {
      spike(a, 15.8, 3.4, 4.2, steel);
      spike(a, 15.8, 11.1, 1.7, glint);
    }
  }
  FillCircle(im, 16, 16, 5, Shade(steel, 0.88));  // the ball, shaded to the bottom right
  FillCircle(im, 15.5, 15.5, 4, steel);
  FillCircle(im, 14.5, 14.5, 1.3, glint);
  Outline(im, kInk);
  return im;
}

// Fire coral growing up from its foot, its branch tips sharp: bright orange, where the sea around it
// is deep blue and its weed dark.
Image Coral() {
  Image im(kCell, kCell);
  const uint32_t coral = Rgb(255, 168, 52), light = Rgb(255, 232, 160);
  // a limb from (x0, y0) to (x1, y1), w0 wide at its start and w1 at its end (0: a point)
  auto limb = [&](double x0, double y0, double x1, double y1, double w0, double w1, uint32_t c) {
    const double len = std::hypot(x1 - x0, y1 - y0), nx = -(y1 - y0) / len / 2, ny = (x1 - x0) / len / 2;
    FillPolygon(im, {x0 + nx * w0, y0 + ny * w0, x1 + nx * w1, y1 + ny * w1, x1 - nx * w1, y1 - ny * w1,
                     x0 - nx * w0, y0 - ny * w0},
                c);
  };
  // each branch: a bend and a point, the last third of the point lighter
  const double branches[][6] = {{15, 23, 8, 14, 6, 0}, {17, 20, 25, 12, 27, 0}, {15, 28, 4, 23, 1, 11},
                                {17, 27, 28, 22, 31, 11}};
  for (const auto& b : branches) {
    limb(b[0], b[1], b[2], b[3], 4.5, 4, coral);
    limb(b[2], b[3], b[4], b[5], 4, 0, coral);
    limb(b[2] + (b[4] - b[2]) * 0.6, b[3] + (b[5] - b[3]) * 0.6, b[4], b[5], 1.6, 0, light);
  }
  limb(16, 32, 16, 0, 10, 0, coral);  // the trunk
  limb(16, 12, 16, 0, 4, 0, light);
  Line(im, 15, 29, 15, 14, light, 1);
  Outline(im, Rgb(120, 40, 16));
  return im;
}

// A flying saucer with a sting under it, its silver hull the brightest thing in the dark sky.
Image Ufo() {
  Image im(kCell, kCell);
  FillEllipse(im, 16, 12, 7, 7, Rgb(120, 230, 255));
  FillEllipse(im, 14, 9, 2, 2, kWhite);
  FillEllipse(im, 16, 18, 15, 5.5, Rgb(186, 192, 212));
  FillEllipse(im, 16, 17, 13, 3, Rgb(214, 220, 236));
  for (int k = 0; k < 4; k++) FillCircle(im, 6 + k * 6.7, 19.5, 1.4, k % 2 ? kYellow : kRed);
  FillPolygon(im, {9, 22, 23, 22, 20, 27, 12, 27}, Rgb(110, 116, 140));
  FillPolygon(im, {13, 27, 19, 27, 16, 31}, Rgb(255, 240, 120));  // the beam's sting
  Outline(im, kInk);
  return im;
}

// A toadstool with a bright violet cap: no colour of the sea or its floor.
Image PoisonMushroom() {
  Image im(kCell, kCell);
  const uint32_t cap = Rgb(214, 96, 244);
  FillRect(im, 11, 17, 10, 13, Rgb(240, 226, 200));
  FillEllipse(im, 16, 14, 15, 11, cap);
  FillRect(im, 0, 15, kCell, 10, 0);
  FillEllipse(im, 16, 15, 15, 3, cap);
  FillCircle(im, 9, 8, 2.5, Rgb(200, 240, 80));
  FillCircle(im, 20, 6, 2, Rgb(200, 240, 80));
  FillCircle(im, 25, 11, 2, Rgb(200, 240, 80));
  FillRect(im, 11, 18, 10, 12, Rgb(240, 226, 200));
  Line(im, 12, 20, 15, 22, kInk, 1.5);  // cross eyes
  Line(im, 20, 20, 17, 22, kInk, 1.5);
  FillRect(im, 13, 25, 6, 1, kInk);
  Outline(im, kInk);
  return im;
}

Image ItemBox() {
  Image im(kCell, kCell, Rgb(236, 160, 40));
  FillRect(im, 2, 2, 28, 3, Rgb(255, 210, 110));
  FillRect(im, 2, 27, 28, 3, Rgb(170, 100, 20));
  FrameRect(im, 0, 0, kCell, kCell, kInk);
  for (int k = 0; k < 4; k++) FillRect(im, k % 2 ? 26 : 4, k < 2 ? 4 : 26, 2, 2, Rgb(120, 70, 20));
  Image mark(kCell, kCell);
  DrawText(mark, 11, 6, "?", 2, kWhite, Rgb(120, 70, 20), 1);
  Blit(im, mark, 0, 2);
  return im;
}

// A steel bomb with a hazard band and a burning fuse: light enough to show in the dark sea and in
// space, where a black one would vanish.
Image Bomb() {
  Image im(kCell, kCell);
  FillCircle(im, 15, 19, 11, Rgb(104, 110, 138));
  FillCircle(im, 14, 18, 10, Rgb(164, 172, 198));
  for (int x = 4; x < 27; x++)  // the band round its middle, yellow and black
    for (int y = 19; y < 23; y++)
      if (ChanA(im.Get(x, y)) != 0) im.Set(x, y, ((x + y) / 3) % 2 ? kInk : kYellow);
  FillCircle(im, 10, 13, 3, Rgb(236, 240, 250));
  FillRect(im, 20, 6, 5, 4, Rgb(84, 88, 104));
  Line(im, 23, 6, 27, 2, Rgb(210, 180, 120), 2);
  Outline(im, kInk);
  FillCircle(im, 28, 2, 2.5, Rgb(255, 200, 40));
  im.Set(28, 2, kWhite);
  return im;
}

Image Clock() {
  Image im(kCell, kCell);
  FillCircle(im, 8, 6, 4, Rgb(230, 200, 60));
  FillCircle(im, 24, 6, 4, Rgb(230, 200, 60));
  FillCircle(im, 16, 18, 13, Rgb(220, 60, 60));
  FillCircle(im, 16, 18, 10, kWhite);
  for (int k = 0; k < 12; k++) {
    const double a = k * M_PI / 6;
    im.Set(int(16 + 8.5 * std::cos(a)), int(18 + 8.5 * std::sin(a)), kInk);
  }
  Line(im, 16, 18, 16, 11, kInk, 2);
  Line(im, 16, 18, 21, 18, kInk, 2);
  Outline(im, kInk);
  return im;
}

// A thick arrow pointing up; the other directions are quarter turns of it.
Image ArrowUp() {
  Image im(kCell, kCell);
  FillPolygon(im, {16, 2, 30, 16, 21, 16, 21, 30, 11, 30, 11, 16, 2, 16}, Rgb(255, 236, 90));
  FillPolygon(im, {16, 5, 25, 14, 16, 14}, Rgb(255, 255, 200));
  Outline(im, kInk);
  return im;
}

Image Ladder() {
  Image im(kCell, kCell);
  const uint32_t wood = Rgb(196, 132, 64), dark = Rgb(120, 74, 30);
  for (int y = 3; y < kCell; y += 8) FillRect(im, 6, y, 20, 3, wood);
  FillRect(im, 4, 0, 4, kCell, wood);
  FillRect(im, 24, 0, 4, kCell, wood);
  FillRect(im, 7, 0, 1, kCell, dark);
  FillRect(im, 27, 0, 1, kCell, dark);
  return im;
}

Image Switch() {
  Image im(kCell, kCell);
  FillEllipse(im, 16, 20, 11, 8, Rgb(60, 120, 255));
  FillRect(im, 5, 20, 22, 4, Rgb(60, 120, 255));
  FillEllipse(im, 13, 17, 4, 2.5, Rgb(170, 210, 255));
  FillRect(im, 2, 24, 28, 7, Rgb(150, 150, 164));
  FillRect(im, 2, 24, 28, 2, Rgb(200, 200, 214));
  Outline(im, kInk);
  return im;
}

Image Coin() {
  Image im(kCell, kCell);
  FillEllipse(im, 16, 16, 11, 14, Rgb(200, 140, 20));
  FillEllipse(im, 16, 16, 9, 12, Rgb(255, 210, 50));
  FillRect(im, 14, 8, 4, 16, Rgb(200, 140, 20));
  FillRect(im, 10, 7, 2, 6, Rgb(255, 250, 200));
  Outline(im, kInk);
  return im;
}

Image Walker() {
  Image im(kCell, kCell);
  FillEllipse(im, 16, 14, 14, 11, Rgb(150, 84, 40));
  FillRect(im, 8, 17, 16, 9, Rgb(240, 210, 160));
  FillEllipse(im, 9, 28, 6, 3.5, kInk);
  FillEllipse(im, 23, 28, 6, 3.5, kInk);
  FillRect(im, 10, 12, 4, 6, kWhite);
  FillRect(im, 18, 12, 4, 6, kWhite);
  FillRect(im, 11, 14, 2, 3, kInk);
  FillRect(im, 19, 14, 2, 3, kInk);
  Line(im, 8, 9, 14, 12, kInk, 2);  // angry brows
  Line(im, 24, 9, 18, 12, kInk, 2);
  FillRect(im, 12, 22, 8, 1, kInk);
  Outline(im, kInk);
  return im;
}

Image EditFrame() {
  Image im(kCell, kCell);
  for (int i = 0; i < kCell; i++) {
    const uint32_t c = (i / 4) % 2 ? Rgb(255, 60, 200) : kWhite;
    for (int t = 0; t < 2; t++) {
      im.Set(i, t, c);
      im.Set(i, kCell - 1 - t, c);
      im.Set(t, i, c);
      im.Set(kCell - 1 - t, i, c);
    }
  }
  return im;
}

// A pipe with its opening on top, covering a 2 x 2 block of cells.
Image Pipe(uint32_t body) {
  Image im(64, 64);
  auto shaded = [&](int x0, int x1, int y0, int y1) {
    for (int x = x0; x < x1; x++) {
      const double t = double(x - x0) / (x1 - x0);
      const double f = t < 0.25 ? 1.35 : (t < 0.7 ? 1.0 : 0.7);
      FillRect(im, x, y0, 1, y1 - y0, Shade(body, f));
    }
  };
  shaded(5, 59, 20, 64);
  shaded(0, 64, 0, 20);
  FrameRect(im, 0, 0, 64, 20, kInk, 2);
  FillRect(im, 5, 20, 2, 44, kInk);
  FillRect(im, 57, 20, 2, 44, kInk);
  FillRect(im, 3, 3, 58, 4, Shade(body, 0.45));  // the dark mouth
  return im;
}

// A bridge deck over four cells; the image starts one cell higher, rails above the deck.
Image Bridge(bool metal) {
  Image im(128, 64);
  const uint32_t deck = metal ? Rgb(150, 160, 176) : Rgb(176, 116, 56);
  const uint32_t dark = metal ? Rgb(84, 92, 110) : Rgb(110, 66, 28);
  FillRect(im, 0, 32, 128, 10, deck);
  FillRect(im, 0, 32, 128, 2, Shade(deck, 1.3));
  FillRect(im, 0, 42, 128, 2, dark);
  for (int x = 0; x < 128; x += metal ? 16 : 8) FillRect(im, x, 34, 1, 8, dark);
  for (int k = 0; k <= 4; k++) {
    const int px = k == 4 ? 124 : k * 32 + 1;
    FillRect(im, px, 16, 3, 16, dark);
  }
  if (metal) {
    FillRect(im, 0, 17, 128, 3, deck);
    for (int x = 0; x < 128; x += 16) Line(im, x + 1, 42, x + 9, 52, dark, 2), Line(im, x + 9, 52, x + 17, 42, dark, 2);
    FillRect(im, 0, 52, 128, 2, dark);
  } else {
    for (int k = 0; k < 4; k++)
      for (int x = 0; x < 32; x++) {
        const double sag = 4.0 * std::sin(M_PI * x / 32.0);
        im.Set(k * 32 + x, int(18 + sag), Rgb(230, 210, 160));
        im.Set(k * 32 + x, int(19 + sag), Rgb(150, 120, 80));
      }
  }
  return im;
}

// The player, 32 x 64, facing right; frame 0 stands, 1 and 2 are the two strides.
Image PlayerFigure(int frame) {
  Image im(32, 64);
  const uint32_t skin = Rgb(250, 208, 168), shirt = Rgb(60, 130, 230), pants = Rgb(52, 52, 88);
  const uint32_t cap = Rgb(220, 50, 50), shoe = Rgb(90, 50, 30);
  const double swing = frame == 0 ? 0 : (frame == 1 ? 1 : -1);
  // back leg and arm first, so the front ones cover them
  Line(im, 14, 46, 14 - 6 * swing, 59, Shade(pants, 0.75), 5);
  FillRect(im, int(11 - 6 * swing), 58, 7, 4, shoe);
  Line(im, 14, 31, 14 - 5 * swing, 42, Shade(skin, 0.85), 3);
  FillRect(im, 9, 28, 14, 18, shirt);
  FillRect(im, 9, 28, 14, 3, Shade(shirt, 1.25));
  FillRect(im, 9, 44, 14, 3, Rgb(40, 40, 40));
  Line(im, 18, 46, 18 + 6 * swing, 59, pants, 5);
  FillRect(im, int(16 + 6 * swing), 58, 8, 4, shoe);
  Line(im, 17, 31, 17 + 6 * swing, 42, skin, 3);
  FillEllipse(im, 16, 19, 8.5, 9, skin);
  FillEllipse(im, 16, 13, 8.5, 5.5, cap);
  FillRect(im, 8, 13, 15, 3, cap);
  FillRect(im, 17, 14, 12, 3, Shade(cap, 0.8));  // the peak and the nose show which way it faces
  FillRect(im, 24, 20, 2, 2, Shade(skin, 0.9));
  FillRect(im, 19, 18, 2, 4, kInk);
  FillRect(im, 18, 24, 5, 1, Rgb(170, 90, 80));
  Outline(im, kInk);
  return im;
}

void SaveFacings(const Image& up, const char* names[4]) {
  Image im = up;
  for (int f = 0; f < 4; f++) {
    SavePng(std::string("Graphics/") + names[f], im);
    im = RotateLeft(im);  // up, left, down, right in turn
  }
}

}  // namespace

Image PlayerFrame(int frame) { return PlayerFigure(frame); }
Image Spikes() { return ThornsUp(); }
Image GroundBlock() { return Ground(); }

void MakeTiles() {
  SavePng("Graphics/jimen.png", Ground());
  SavePng("Graphics/up_jimen.png", MarkedGround(0));
  SavePng("Graphics/left_jimen.png", MarkedGround(1));
  SavePng("Graphics/down_jimen.png", MarkedGround(2));
  SavePng("Graphics/right_jimen.png", MarkedGround(3));
  const char* thorns[4] = {"toge.png", "toge1.png", "toge2.png", "toge3.png"};
  SaveFacings(ThornsUp(), thorns);
  const char* corals[4] = {"Usango.png", "Lsango.png", "Dsango.png", "Rsango.png"};
  SaveFacings(Coral(), corals);
  const char* arrows[4] = {"uparrow.png", "Larrow.png", "Darrow.png", "Rarrow.png"};
  SaveFacings(ArrowUp(), arrows);
  SavePng("Graphics/kuri.png", Burr());
  SavePng("Graphics/UFO.png", Ufo());
  SavePng("Graphics/kinoko.png", PoisonMushroom());
  SavePng("Graphics/itembox.png", ItemBox());
  SavePng("Graphics/bomb.png", Bomb());
  SavePng("Graphics/timer.png", Clock());
  SavePng("Graphics/hasigo.png", Ladder());
  SavePng("Graphics/bswitch.png", Switch());
  SavePng("Graphics/coin.png", Coin());
  SavePng("Graphics/kuribo.png", Walker());
  SavePng("Graphics/editframe.png", EditFrame());
  SavePng("Graphics/dokan.png", Pipe(Rgb(60, 190, 70)));
  SavePng("Graphics/dokanM.png", Pipe(Rgb(70, 140, 200)));
  SavePng("Graphics/bridge.png", Bridge(false));
  SavePng("Graphics/bridgeM.png", Bridge(true));
  Image sheet(96, 64);
  for (int f = 0; f < 3; f++) Blit(sheet, PlayerFigure(f), 32 * f, 0);
  SavePng("Graphics/player.png", sheet);
}
