// The scripted guide messages and their panels.
#pragma once

extern int textShown[30];
extern int textCounter[30];
extern int messageAlpha;
extern int messageAlphaFalling;

void ShowStageMessages();
void ShowStageMessage(int textIndex, int messageStage, int xFrom, int xTo);
