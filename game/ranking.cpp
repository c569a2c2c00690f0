// Game over, the return to the title, the ranking tables and "rank.txt".
#include "game/ranking.h"

int rankTimeEasy[3], rankTimeNormal[3], rankDeathsEasy[3], rankDeathsNormal[3];

// Not yet built.
void ReadRankFile() {}
void CheckGameOver() {}
void CheckReturnToTitle() {}
