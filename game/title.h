// The title with its ranking pages and intro movie, the difficulty choice and the start fade.
#pragma once

extern int titleIdleFrames;
extern int titleRankPage;
extern int rankPageTimer;
extern int titlePromptAlpha;
extern int titlePromptFalling;
extern int startFadeActive;
extern int fadeAlpha;

void HandleDecideInput();  // title to choice, then choice to the start of a run
void RunTitleStep();
void RunSelectStep();
void RunStartFade();
