// The play timer, the death animation, the HUD and the digit drawing.
#pragma once
#include "game/assets.h"

extern int playFrameCounter;
extern int timerBase;
extern int timeBonus;
extern int timeRemaining;
extern int totalTime;       // time used over the run: the ranking value
extern int deathAnimActive;
extern int deathAnimFrame;
extern double deathX, deathY;
extern int uiSlide;
extern int timeBarOffset;
extern int trackPanelSlide;

void UpdateTimerAndHud();
// Up to four digits 34 pixels apart; x is the left edge of the tens place.
void DrawNumber(int value, int x, const GraphHandle* digits, int y);
void DrawHudNumber(int value, int x, const GraphHandle* digits);

// One step of a pulsing opacity: rises by step until it reaches top, then falls (in the same
// step) until it reaches bottom. Shared by the title's prompt and the message panels.
void StepPulse(int* value, int* falling, int step, int top, int bottom);
