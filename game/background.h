// The bottom layer of a play frame: area pictures, the stage-1/2 overlay and the ending screen.
#pragma once

void DrawStageBackground();
