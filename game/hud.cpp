// The play timer, the death animation, the HUD and the digit drawing.
#include "game/hud.h"

#include "game/main_loop.h"
#include "game/resets.h"
#include "game/stage_grid.h"
#include "platform/platform.h"

int playFrameCounter;
int timerBase;
int timeBonus;
int timeRemaining;
int totalTime;
int deathAnimActive;
int deathAnimFrame;
double deathX, deathY;
int uiSlide;
int timeBarOffset;
int trackPanelSlide;

constexpr int DEATH_ANIM_LAST_FRAME = 46;
constexpr int W_KEY_SHIFT = 14900;  // frames: takes 149 units off the clock

// How the HUD looks in one area. The handles are read when drawn, so the table points at them.
struct HudLook {
  int barOpacity;
  const GraphHandle* timeDigits;
  const GraphHandle* timeLabel;
  bool barMovesBack;   // the time bar may also move back toward 490
  bool slideFirst;     // the left part slides in before the bars are drawn
  const GraphHandle* panel;
  int panelX;          // where the music-title panel stands once slid in
};

static const HudLook hudLooks[4] = {
    {178, imgNumberW, &imgTime, false, false, &imgSound0, 390},
    {178, imgNumberW, &imgTime, true, false, &imgSound1, 470},
    {127, imgNumberY, &imgTimeY, true, true, &imgSound2, 270},
    {127, imgNumberY, &imgTimeY, true, true, &imgSound3, 310},
};

static void DrawDigit(int digit, int x, int y, const GraphHandle* digits) {
  if (digit >= 0 && digit <= 9) DrawGraphAt(x, y, digits[digit], 1);
}

// Remainders keep the sign of the value, so a negative value leaves its non-zero places empty.
void DrawNumber(int value, int x, const GraphHandle* digits, int y) {
  int thousands = value / 1000;
  if (thousands >= 1) DrawDigit(thousands, x - 68, y, digits);
  DrawDigit((value - thousands * 1000) / 100, x - 34, y, digits);
  int lastTwo = value - (value / 100) * 100;
  DrawDigit(lastTwo / 10, x, y, digits);
  DrawDigit(lastTwo - (lastTwo / 10) * 10, x + 34, y, digits);
}

void DrawHudNumber(int value, int x, const GraphHandle* digits) { DrawNumber(value, x, digits, 0); }

void StepPulse(int* value, int* falling, int step, int top, int bottom) {
  if (*falling == 0) {
    *value += step;
    if (*value >= top) *falling = 1;
  }
  if (*falling == 1) {
    *value -= step;
    if (*value <= bottom) *falling = 0;
  }
}

// Ends after frame 46 by showing frame 0 once more; a new death has already restarted it at 0.
static void PlayDeathAnimation() {
  if (deathAnimFrame > DEATH_ANIM_LAST_FRAME) {
    deathAnimFrame = 0;
    deathAnimActive = 0;
  }
  DrawGraphAt(TruncPixel(deathX - 160), TruncPixel(deathY - 64),
              imgDeathAnim[deathAnimFrame], 1);
  deathAnimFrame++;
}

// The bar's left edge creeps one pixel a frame toward 640 less the time left.
static void MoveTimeBar(const HudLook& look) {
  if (150 - timeBarOffset > timeRemaining) timeBarOffset++;
  if (look.barMovesBack && 150 - timeBarOffset <= timeRemaining && timeBarOffset > 0) {
    timeBarOffset--;
  }
}

static void SlideLeftPartIn() {
  if (uiSlide > 0) uiSlide -= 5;
}

// Slides in from the right, fully opaque, then fades out as the value falls below 255.
static void DrawTrackPanel(const HudLook& look) {
  // Held at 0 once invisible, so the count never runs out of range on a long stay.
  if (trackPanelSlide > 0) trackPanelSlide--;
  int x = trackPanelSlide > 300 ? look.panelX + trackPanelSlide - 300 : look.panelX;
  int barRight = trackPanelSlide > 300 ? trackPanelSlide + 700 : 1000;
  SetBlendMode(BLEND_ALPHA, trackPanelSlide);
  DrawGraphStretched(x, 450, barRight, 480, imgUIbar, 1);
  DrawGraphAt(x, 450, *look.panel, 1);
  SetBlendMode(BLEND_NONE, 0);
}

static void DrawHud(const HudLook& look) {
  MoveTimeBar(look);
  if (look.slideFirst) SlideLeftPartIn();
  SetBlendMode(BLEND_ALPHA, look.barOpacity);
  DrawGraphAt(-uiSlide, 0, imgUIbar, 1);
  DrawGraphAt(490 + timeBarOffset, 0, imgUIbar2, 1);
  SetBlendMode(BLEND_NONE, 0);
  DrawGraphAt(102 - uiSlide, 0, imgDeathLabel, 1);
  DrawHudNumber(deathCount, 34 - uiSlide, imgNumberW);
  DrawHudNumber(timeRemaining, 572, look.timeDigits);
  DrawGraphAt(410, 0, *look.timeLabel, 1);
  if (!look.slideFirst) SlideLeftPartIn();
  DrawTrackPanel(look);
}

void UpdateTimerAndHud() {
  timeRemaining = timeBonus - (playFrameCounter - timerBase) / 100 + 120;
  if (deathAnimActive == 1) PlayDeathAnimation();
  int area = CurrentArea();
  if (stage >= 3 && area >= 1) DrawHud(hudLooks[area - 1]);
  if (keyHold[KEYIDX_W] == 1) timerBase = playFrameCounter - W_KEY_SHIFT;
  if (stage >= 3 && stage < lastStage) playFrameCounter++;
}
