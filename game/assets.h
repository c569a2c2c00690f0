// The image and sound handle tables, filled once at start-up.
#pragma once

typedef int GraphHandle;
typedef int SoundHandle;

extern GraphHandle imgPlayer[3];
extern GraphHandle imgNumber[10], imgNumberW[10], imgNumberW1[10], imgNumberY[10], imgRednumber[10];
extern GraphHandle imgDeathAnim[47];
extern GraphHandle imgText[26];  // 1 to 25; element 0 is never loaded
extern GraphHandle imgJimen, imgHaikei, imgGoal, imgToge, imgDokan, imgBridge, imgEditframe, imgMORI,
    imgBridgeM, imgDokanM, imgKuri, imgDeathLabel, imgNormalR, imgNormalW, imgTitlebutton, imgEasyR,
    imgEasyW, imgTime, imgTimeY, imgGameover, imgTITLE, imgToge1, imgToge2, imgToge3, imgKinoko,
    imgItembox, imgUpJimen, imgDownJimen, imgLeftJimen, imgRightJimen, imgBomb, imgTimer,
    imgUparrow, imgDarrow, imgLarrow, imgRarrow, imgHasigo, imgBswitch, imgCoin, imgEnemy, imgSea,
    imgCOSMO, imgBlackbar, imgGuidePortraitBlue, imgUsango, imgDsango, imgLsango, imgRsango,
    imgGuidePortrait, imgUFO, imgBluebar, imgBluebar1, imgUIbar, imgUIbar2, imgSound0, imgSound1,
    imgSound2, imgSound3, imgRanking, imgRanking2, imgDRanking, imgDRanking2, imgBlack,
    imgStage1Back;
extern SoundHandle sndShot, sndDeath, sndJump, sndCoin, sndIntroMovie, sndComment, bgmArea1,
    bgmTitleArea2, bgmArea3, bgmArea4, bgmEnding;

void LoadGameAssets();

// The spike image of an area (1 to 4) and facing; -1 (nothing) for the ending.
GraphHandle SpikeImage(int area, int facing);
