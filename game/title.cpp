// The title with its ranking pages and intro movie, the difficulty choice and the start fade.
#include "game/title.h"

int titleIdleFrames;
int titleRankPage;
int rankPageTimer;
int titlePromptAlpha;
int titlePromptFalling;
int startFadeActive;
int fadeAlpha;

// Not yet built.
void HandleDecideInput() {}
void RunTitleStep() {}
void RunSelectStep() {}
void RunStartFade() {}
