// What the content folder must hold: every file the game opens, with the size each picture is drawn at.
#pragma once
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

struct ExpectedPicture {
  std::string path;  // relative to the content folder
  int width, height;
};

inline std::vector<ExpectedPicture> ExpectedPictures() {
  std::vector<ExpectedPicture> list = {
      // stage tiles and objects, one cell each
      {"Graphics/jimen.png", 32, 32}, {"Graphics/toge.png", 32, 32}, {"Graphics/toge1.png", 32, 32},
      {"Graphics/toge2.png", 32, 32}, {"Graphics/toge3.png", 32, 32}, {"Graphics/kuri.png", 32, 32},
      {"Graphics/Usango.png", 32, 32}, {"Graphics/Lsango.png", 32, 32}, {"Graphics/Dsango.png", 32, 32},
      {"Graphics/Rsango.png", 32, 32}, {"Graphics/UFO.png", 32, 32}, {"Graphics/editframe.png", 32, 32},
      {"Graphics/kinoko.png", 32, 32}, {"Graphics/itembox.png", 32, 32}, {"Graphics/up_jimen.png", 32, 32},
      {"Graphics/down_jimen.png", 32, 32}, {"Graphics/left_jimen.png", 32, 32},
      {"Graphics/right_jimen.png", 32, 32}, {"Graphics/bomb.png", 32, 32}, {"Graphics/timer.png", 32, 32},
      {"Graphics/uparrow.png", 32, 32}, {"Graphics/Darrow.png", 32, 32}, {"Graphics/Larrow.png", 32, 32},
      {"Graphics/Rarrow.png", 32, 32}, {"Graphics/hasigo.png", 32, 32}, {"Graphics/bswitch.png", 32, 32},
      {"Graphics/coin.png", 32, 32}, {"Graphics/kuribo.png", 32, 32},
      // pipes cover their 2 x 2 block; bridges four cells, drawn from one cell higher
      {"Graphics/dokan.png", 64, 64}, {"Graphics/dokanM.png", 64, 64},
      {"Graphics/bridge.png", 128, 64}, {"Graphics/bridgeM.png", 128, 64},
      // cell sheets: three 32 x 64 walk frames, ten 34 x 64 digits
      {"Graphics/player.png", 96, 64}, {"Graphics/number.png", 340, 64}, {"Graphics/numberW.png", 340, 64},
      {"Graphics/numberW1.png", 340, 64}, {"Graphics/numberY.png", 340, 64},
      {"Graphics/rednumber.png", 340, 64},
      // whole-screen pictures drawn at their own size, and those stretched onto the screen (made at
      // the screen's size too, so that their pixels are the size of the sprites')
      {"Graphics/goal.png", 640, 480}, {"Graphics/black.png", 640, 480}, {"Graphics/gameover.png", 640, 480},
      {"Graphics/MORI.png", 640, 480}, {"Graphics/sea.png", 640, 480}, {"Graphics/COSMO.png", 640, 480},
      {"Graphics/TITLE.png", 640, 480}, {"Graphics/stage1_back.png", 640, 480},
      // HUD
      {"Graphics/zomvale.png", 112, 64}, {"Graphics/zomvaleW.png", 112, 64}, {"Graphics/time.png", 90, 64},
      {"Graphics/timeY.png", 90, 64}, {"Graphics/time1.png", 90, 64}, {"Graphics/UIbar.png", 220, 64},
      {"Graphics/UIbar2.png", 160, 64}, {"Graphics/sound0.png", 250, 30}, {"Graphics/sound1.png", 170, 30},
      {"Graphics/sound2.png", 370, 30}, {"Graphics/sound3.png", 330, 30},
      // title, menu and ranking pages
      {"Graphics/titlebutton.png", 380, 50}, {"Graphics/bluebar.png", 420, 40},
      {"Graphics/bluebar1.png", 360, 40}, {"Graphics/easyR.png", 340, 50}, {"Graphics/easyW.png", 340, 50},
      {"Graphics/normalR.png", 340, 50}, {"Graphics/normalW.png", 340, 50},
      {"Graphics/ranking.png", 300, 240}, {"Graphics/ranking2.png", 300, 240},
      {"Graphics/D_ranking.png", 300, 240}, {"Graphics/D_ranking2.png", 300, 240},
      // message panel
      {"Graphics/blackbar.png", 540, 80}, {"Graphics/noko.png", 80, 80}, {"Graphics/nokoblue.png", 80, 80},
  };
  for (int i = 1; i <= 25; i++) list.push_back({"Graphics/text" + std::to_string(i) + ".png", 540, 80});
  for (int i = 0; i <= 46; i++) {
    char name[64];
    std::snprintf(name, sizeof name, "Graphics/anim/deathanim%04d.png", i);
    list.push_back({name, 352, 192});
  }
  return list;
}

struct ExpectedTrack {
  std::string path;
  double loopSeconds;  // where looping play goes back to
  int gameLoopMs;      // the loop point the game sets before it plays the track; -1: none, the
                       // file's LOOPSTART tag gives it
};

inline std::vector<ExpectedTrack> ExpectedTracks() {
  return {{"musics/START-OF-KW.ogg", 14.4, 14400},
          {"musics/VERDURE-2.ogg", 2.0, -1},
          {"musics/Field-of-Sunset-HZ-MIX-.ogg", 75.871, 75871},
          {"musics/Another-AQUABLUE-3.ogg", 12.0, 12000},
          {"musics/HZ-ED_-2.ogg", 9.231, 9231}};
}

struct ExpectedEffect {
  std::string path;
  long samples;  // length as played, in samples at 44.1 kHz: the game waits for the shot, coin and
                 // message cues to end before it plays them (or arms a message) again
  int volume;    // the volume the game plays it at
};

inline std::vector<ExpectedEffect> ExpectedEffects() {
  return {{"musics/shot.ogg", 7056, 255},   {"musics/death.ogg", 33514, 255},
          {"musics/jump.ogg", 5732, 255},   {"musics/\xe3\x82\xb3\xe3\x82\xa4\xe3\x83\xb3.ogg", 17638, 255},
          {"musics/comment.ogg", 18962, 153}};
}

// Played once with the intro movie, and as long as it.
constexpr char kIntroJingle[] = "musics/ruzoruzar.ogg";

inline std::string ContentPath(const std::string& relative) { return std::string(HZ_CONTENT_DIR) + "/" + relative; }

// A decoded PNG as straight RGBA bytes, with whether the file itself carries alpha.
struct Rgba {
  int width = 0, height = 0;
  bool fileHasAlpha = false;
  std::vector<unsigned char> px;
  const unsigned char* At(int x, int y) const { return &px[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
  int Alpha(int x, int y) const { return At(x, y)[3]; }
};

inline bool ReadRgba(const std::string& path, Rgba& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  out.width = int(image.width);
  out.height = int(image.height);
  out.fileHasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_RGBA;
  out.px.assign(PNG_IMAGE_SIZE(image), 0);
  return png_image_finish_read(&image, nullptr, out.px.data(), 0, nullptr) != 0;
}
