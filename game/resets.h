// Deaths and resets: the per-life reset, cell restore, death, object reset and game reset.
#pragma once
#include <cstdint>

extern int32_t deathCount;

void ResetStageState();
void RestoreCell(int row, int col);
void KillPlayer();
void ResetObjectPositions();
void ResetGame();
