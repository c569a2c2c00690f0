// Deaths and resets: the per-life reset, cell restore, death, object reset and game reset.
#include "game/resets.h"

int32_t deathCount;

// Not yet built.
void ResetStageState() {}
void RestoreCell(int, int) {}
void KillPlayer() {}
void ResetObjectPositions() {}
void ResetGame() {}
