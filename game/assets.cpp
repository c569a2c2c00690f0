// Loading of every picture and sound into the handle tables.
#include "game/assets.h"

#include <cstdio>

#include "platform/platform.h"

// Each handle global holds zero from static initialization until LoadGameAssets stores the value
// the platform loader returned.
GraphHandle imgPlayer[3];
// Five ten-entry digit tables, one per colour set; DrawNumber indexes them by digit 0 to 9, so
// each is filled through LoadDigits.
GraphHandle imgNumber[10], imgNumberW[10], imgNumberW1[10], imgNumberY[10], imgRednumber[10];
// One handle per death-animation frame, 0 to 46, filled in order by the loop in
// LoadPanelsAndPages.
GraphHandle imgDeathAnim[47];
GraphHandle imgText[26];
// Single pictures, each loaded once by one of the load groups below; SpikeImage picks among the
// spike ones by area and facing.
GraphHandle imgJimen, imgHaikei, imgGoal, imgToge, imgDokan, imgBridge, imgEditframe, imgMORI,
    imgBridgeM, imgDokanM, imgKuri, imgDeathLabel, imgNormalR, imgNormalW, imgTitlebutton, imgEasyR,
    imgEasyW, imgTime, imgTimeY, imgGameover, imgTITLE, imgToge1, imgToge2, imgToge3, imgKinoko,
    imgItembox, imgUpJimen, imgDownJimen, imgLeftJimen, imgRightJimen, imgBomb, imgTimer,
    imgUparrow, imgDarrow, imgLarrow, imgRarrow, imgHasigo, imgBswitch, imgCoin, imgEnemy, imgSea,
    imgCOSMO, imgBlackbar, imgGuidePortraitBlue, imgUsango, imgDsango, imgLsango, imgRsango,
    imgGuidePortrait, imgUFO, imgBluebar, imgBluebar1, imgUIbar, imgUIbar2, imgSound0, imgSound1,
    imgSound2, imgSound3, imgRanking, imgRanking2, imgDRanking, imgDRanking2, imgBlack,
    imgStage1Back;
// Effects and area music; LoadSounds also sets the volume of the coin and comment sounds right
// after loading them.
SoundHandle sndShot, sndDeath, sndJump, sndCoin, sndIntroMovie, sndComment, bgmArea1,
    bgmTitleArea2, bgmArea3, bgmArea4, bgmEnding;

// Splits one digit sheet into ten handles written to table[0] through table[9], so every table
// passed in must have room for ten.
static void LoadDigits(const char* path, GraphHandle* table) {
  LoadGraphCells(path, 10, 10, 1, 34, 64, table, 0);
}

// Every single picture goes through this one call with the same flag, so a change to how pictures
// load is made here.
static GraphHandle LoadImage(const char* path) { return LoadGraphFile(path, 0); }
// Every sound, effect or music, loads with the same two arguments; looping or one-shot play is
// chosen later, when PlaySoundHandle is called.
static SoundHandle LoadSound(const char* path) { return LoadSoundFile(path, 3, -1); }

static void LoadTilesAndDigits() {
  // The player sheet yields three handles, filling all of imgPlayer.
  LoadGraphCells("Graphics/player.png", 3, 3, 1, 32, 64, imgPlayer, 0);
  imgJimen = LoadImage("Graphics/jimen.png");
  imgHaikei = LoadImage("Graphics/haikei.jpg");
  imgGoal = LoadImage("Graphics/goal.png");
  imgToge = LoadImage("Graphics/toge.png");
  imgDokan = LoadImage("Graphics/dokan.png");
  imgBridge = LoadImage("Graphics/bridge.png");
  imgEditframe = LoadImage("Graphics/editframe.png");
  imgMORI = LoadImage("Graphics/MORI.png");
  imgBridgeM = LoadImage("Graphics/bridgeM.png");
  imgDokanM = LoadImage("Graphics/dokanM.png");
  imgKuri = LoadImage("Graphics/kuri.png");
  LoadDigits("Graphics/number.png", imgNumber);
  LoadDigits("Graphics/numberW.png", imgNumberW);
  LoadDigits("Graphics/numberW1.png", imgNumberW1);
  LoadDigits("Graphics/numberY.png", imgNumberY);
  LoadDigits("Graphics/rednumber.png", imgRednumber);
  LoadImage("Graphics/zomvale.png");  // opened at every start, never shown
}

static void LoadMenuAndHud() {
  imgDeathLabel = LoadImage("Graphics/zomvaleW.png");
  imgNormalR = LoadImage("Graphics/normalR.png");
  imgNormalW = LoadImage("Graphics/normalW.png");
  imgTitlebutton = LoadImage("Graphics/titlebutton.png");
  imgEasyR = LoadImage("Graphics/easyR.png");
  imgEasyW = LoadImage("Graphics/easyW.png");
  imgTime = LoadImage("Graphics/time.png");
  imgTimeY = LoadImage("Graphics/timeY.png");
  LoadImage("Graphics/time1.png");  // opened at every start, never shown
  imgGameover = LoadImage("Graphics/gameover.png");
  imgTITLE = LoadImage("Graphics/TITLE.png");
}

static void LoadStageObjects() {
  imgToge1 = LoadImage("Graphics/toge1.png");
  imgToge2 = LoadImage("Graphics/toge2.png");
  imgToge3 = LoadImage("Graphics/toge3.png");
  imgKinoko = LoadImage("Graphics/kinoko.png");
  imgItembox = LoadImage("Graphics/itembox.png");
  imgUpJimen = LoadImage("Graphics/up_jimen.png");
  imgDownJimen = LoadImage("Graphics/down_jimen.png");
  imgLeftJimen = LoadImage("Graphics/left_jimen.png");
  imgRightJimen = LoadImage("Graphics/right_jimen.png");
  imgBomb = LoadImage("Graphics/bomb.png");
  imgTimer = LoadImage("Graphics/timer.png");
  imgUparrow = LoadImage("Graphics/uparrow.png");
  imgDarrow = LoadImage("Graphics/Darrow.png");
  imgLarrow = LoadImage("Graphics/Larrow.png");
  imgRarrow = LoadImage("Graphics/Rarrow.png");
  imgHasigo = LoadImage("Graphics/hasigo.png");
  imgBswitch = LoadImage("Graphics/bswitch.png");
  imgCoin = LoadImage("Graphics/coin.png");
  imgEnemy = LoadImage("Graphics/kuribo.png");
  imgSea = LoadImage("Graphics/sea.png");
  imgCOSMO = LoadImage("Graphics/COSMO.png");
  imgBlackbar = LoadImage("Graphics/blackbar.png");
  imgGuidePortraitBlue = LoadImage("Graphics/nokoblue.png");
  imgUsango = LoadImage("Graphics/Usango.png");
  imgDsango = LoadImage("Graphics/Dsango.png");
  imgLsango = LoadImage("Graphics/Lsango.png");
  imgRsango = LoadImage("Graphics/Rsango.png");
  imgGuidePortrait = LoadImage("Graphics/noko.png");
  imgUFO = LoadImage("Graphics/UFO.png");
}

// Besides the panels, this group builds the file names of the numbered animation frames and text
// pictures.
static void LoadPanelsAndPages() {
  imgBluebar = LoadImage("Graphics/bluebar.png");
  imgBluebar1 = LoadImage("Graphics/bluebar1.png");
  imgUIbar = LoadImage("Graphics/UIbar.png");
  imgUIbar2 = LoadImage("Graphics/UIbar2.png");
  imgSound0 = LoadImage("Graphics/sound0.png");
  imgSound1 = LoadImage("Graphics/sound1.png");
  imgSound2 = LoadImage("Graphics/sound2.png");
  imgSound3 = LoadImage("Graphics/sound3.png");
  imgRanking = LoadImage("Graphics/ranking.png");
  imgRanking2 = LoadImage("Graphics/ranking2.png");
  imgDRanking = LoadImage("Graphics/D_ranking.png");
  imgDRanking2 = LoadImage("Graphics/D_ranking2.png");
  imgBlack = LoadImage("Graphics/black.png");
  // One buffer serves both loops; snprintf bounds every name to it and always ends it with a
  // terminator.
  char name[500];
  // Frames 0 to 46 fill all 47 entries; %04d pads the number, so frame 7 opens
  // Graphics/anim/deathanim0007.png.
  for (int i = 0; i <= 46; i++) {
    std::snprintf(name, sizeof name, "Graphics/anim/deathanim%04d.png", i);
    imgDeathAnim[i] = LoadImage(name);
  }
  // Starts at 1, so text1.png lands in imgText[1]; ShowStageMessage accepts only indexes 1 to 25
  // to match.
  for (int i = 1; i <= 25; i++) {
    std::snprintf(name, sizeof name, "Graphics/text%d.png", i);
    imgText[i] = LoadImage(name);
  }
  imgStage1Back = LoadImage("Graphics/stage1_back.png");
}

static void LoadSounds() {
  sndShot = LoadSound("musics/shot.ogg");
  sndDeath = LoadSound("musics/death.ogg");
  sndJump = LoadSound("musics/jump.ogg");
  sndCoin = LoadSound("musics/コイン.ogg");
  sndIntroMovie = LoadSound("musics/ruzoruzar.ogg");
  sndComment = LoadSound("musics/comment.ogg");
  // Volumes are set on the handles, so each call must come after the load that produced its
  // handle.
  SetSoundVolume(153, sndComment);
  SetSoundVolume(255, sndCoin);
  bgmArea1 = LoadSound("musics/START-OF-KW.ogg");
  bgmTitleArea2 = LoadSound("musics/VERDURE-2.ogg");
  bgmArea3 = LoadSound("musics/Field-of-Sunset-HZ-MIX-.ogg");
  bgmArea4 = LoadSound("musics/Another-AQUABLUE-3.ogg");
  bgmEnding = LoadSound("musics/HZ-ED_-2.ogg");
}

// WinMain calls this once, after InitializeLibrary succeeds and before the title music starts from
// bgmTitleArea2; each group writes only its own globals.
void LoadGameAssets() {
  LoadTilesAndDigits();
  LoadMenuAndHud();
  LoadStageObjects();
  LoadPanelsAndPages();
  LoadSounds();
}

// The four-entry tables are indexed by the facing that PlaceFamily sets as the code minus its
// family base; facing & 3 keeps any value inside them, so facing 6 gives entry 2 and -1 gives
// entry 3.
GraphHandle SpikeImage(int area, int facing) {
  switch (area) {
    case 1: {
      const GraphHandle byFacing[4] = {imgToge, imgToge1, imgToge2, imgToge3};
      return byFacing[facing & 3];
    }
    // Areas 2 and 4 use one picture whatever the facing.
    case 2: return imgKuri;
    case 3: {
      const GraphHandle byFacing[4] = {imgUsango, imgLsango, imgDsango, imgRsango};
      return byFacing[facing & 3];
    }
    case 4: return imgUFO;
    // Area 0 and anything past 4 give -1; DrawTrap does not draw when the area is 0.
    default: return -1;
  }
}
