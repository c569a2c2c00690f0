// The generator's parts: each writes its own share of the game's files under the output folder.
#pragma once

void MakeTiles();        // stage tiles, objects and the player
void MakeScreens();      // title, menus, HUD, rankings, game over, goal
void MakeBackgrounds();  // the four area pictures and the stage 1-2 overlay
void MakeMessages();     // guide portrait, panel bar and the 25 message pictures
void MakeDeathAnim();    // the 47 frames of the death burst
void MakeSounds();       // effects, cues and the five music tracks
void MakeMovie();        // the intro movie
void MakeMusic();        // the music tracks and the intro jingle (called by MakeSounds)

// When things happen in the intro movie, in seconds from its start, for the jingle to follow.
struct MovieCues {
  double fall;      // the false ground gives way under the figure
  double gone;      // he drops out of sight and bursts
  double spike;     // the floor spike springs
  double fadeFrom;  // the picture starts to fade out
  double length;    // the movie's end
};
MovieCues IntroMovieCues();
