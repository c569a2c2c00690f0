// The play timer, the death animation, the HUD and the digit drawing.
#include "game/hud.h"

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

// Not yet built.
void UpdateTimerAndHud() {}
void DrawNumber(int, int, const GraphHandle*, int) {}
void DrawHudNumber(int value, int x, const GraphHandle* digits) { DrawNumber(value, x, digits, 0); }
