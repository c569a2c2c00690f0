// The scripted guide messages and their panels.
#include "game/messages.h"

int textShown[30];
int textCounter[30];
int messageAlpha;
int messageAlphaFalling;

// Not yet built.
void ShowStageMessages() {}
void ShowStageMessage(int, int, int, int) {}
