// The guide's portrait (with its blue backing), the bar of the message panel and the 25 message
// pictures in the guide's own voice.
#include <string>
#include <vector>

#include "content.h"
#include "font.h"
#include "output.h"
#include "palette.h"

namespace {

constexpr int kTextW = 540, kTextH = 80;

// Up to four lines of 44 characters each.
const std::vector<std::vector<std::string>> kMessages = {
    {"WELCOME TO HASK ZOMVALE! ARROW KEYS WALK.", "A OR SPACE JUMPS; PRESS IT AGAIN IN THE AIR",
     "FOR A SECOND JUMP. ESC QUITS, IF YOU MUST."},
    {"A PIPE? STAND ON IT AND PRESS DOWN TO GO IN.", "PIPES ARE PERFECTLY SAFE. MOSTLY."},
    {"FROM HERE ON THE CLOCK RUNS: 120 TICKS", "FOR EACH AREA. DYING IS FREE.", "WASTING TIME IS NOT."},
    {"THE GROUND HERE IS SOLID. I CHECKED.", "WELL, I LOOKED AT IT."},
    {"SPIKES STAY WHERE THEY ARE. USUALLY.", "IF ONE MOVES, IT WAS YOUR IDEA."},
    {"GOING WELL? GOOD. THAT IS HOW IT STARTS."},
    {"EVERY BLOCK HAS A SECRET.", "MOST OF THEM ARE RUDE."},
    {"LAST STOP IN THE MEADOW. THE FLOOR", "HERE HAS OPINIONS ABOUT YOU."},
    {"THE PREVIOUS HERO LEFT A NOTE.", "IT SAYS 'DO NOT JUMP'. HE JUMPED."},
    {"WELCOME TO THE WOODS. BURRS ARE ROUND,", "SO EVERY SIDE IS THE SHARP SIDE."},
    {"THAT LADDER LOOKS STURDY.", "I WOULD NOT KNOW. I NEVER CLIMB."},
    {"YOU HAVE DIED A LOT. I AM NOT COUNTING.", "THE NUMBER AT THE TOP IS."},
    {"THE SEA! MIND THE CORAL.", "IT WAS HERE FIRST, AND IT IS POINTY."},
    {"HOLD YOUR BREATH. NOT FOR THE WATER,", "FOR WHAT COMES NEXT."},
    {"HALFWAY THERE. OR A QUARTER.", "I LOST COUNT AFTER YOUR FORTIETH DEATH."},
    {"THE FISH ARE LAUGHING. IGNORE THEM."},
    {"A SHORTCUT! SAID NOBODY WHO SURVIVED."},
    {"JUMP WHEN IT FEELS WRONG.", "IT USUALLY IS."},
    {"SEE? NOTHING HAPPENED.", "...YET."},
    {"THE STARS ARE PRETTY. THE UFOS LESS SO."},
    {"GRAVITY STILL WORKS UP HERE.", "SADLY, SO DOES EVERYTHING ELSE."},
    {"ALMOST DONE. DO NOT GET CARELESS NOW.", "GET CARELESS LATER."},
    {"IF YOU READ THIS, YOU ARE STANDING STILL.", "THE CLOCK IS NOT."},
    {"LAST STAGE. THE UFOS WANT AUTOGRAPHS.", "ON EASY I EVEN TELL YOU: LOOK UP."},
    {"THE GROUND AHEAD IS FIRM AND HONEST.", "TRUST IT. WHAT COULD GO WRONG?"},
};

Image MessagePicture(const std::vector<std::string>& lines) {
  Image im(kTextW, kTextH);
  const int top = (kTextH - int(lines.size()) * 18 + 4) / 2;
  for (size_t i = 0; i < lines.size(); i++) DrawText(im, 16, top + int(i) * 18, lines[i], 2, kWhite, kInk, 1);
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

void MakeMessages() {
  SavePng("Graphics/blackbar.png", PanelBar());
  SavePng("Graphics/nokoblue.png", PortraitBacking());
  SavePng("Graphics/noko.png", Portrait());
  for (size_t i = 0; i < kMessages.size(); i++)
    SavePng("Graphics/text" + std::to_string(i + 1) + ".png", MessagePicture(kMessages[i]));
}
