// The bottom layer of a play frame: area pictures, the stage-1/2 overlay and the ending screen.
#include "game/background.h"

// Not yet built.
void DrawStageBackground() {}
