// Game over, the return to the title, the ranking tables and "rank.txt".
#pragma once

extern int rankTimeEasy[3], rankTimeNormal[3], rankDeathsEasy[3], rankDeathsNormal[3];

void ReadRankFile();
void CheckGameOver();
void CheckReturnToTitle();
