// The entry point, the main loop with its frame steps, and the input state every scene reads.
#pragma once
#include <cstdint>

constexpr int SCENE_TITLE = 0;
constexpr int SCENE_SELECT = 1;
constexpr int SCENE_PLAY = 2;
constexpr int SCENE_GAME_OVER = 3;

extern int scene;
extern int keyHold[256];
extern int padState;
extern uint8_t jumpKeyLatch;

// Run values: set at start-up and at every run start.
extern int stage;           // 0 hidden, 1 to 21 play, 22 the ending
extern int lastStage;       // 22
extern int area1LastStage;  // 6
extern int area3FirstStage; // 11
extern int area4FirstStage; // 17
extern int difficulty;      // 0 easy, 1 normal

int WinMain();

// The decide press (and the player's jump input): A / pad button 4, or Space pressed afresh,
// while the latch of the previous frame is clear.
bool DecidePressed();

// The run values shared by start-up and the start of a run (the stage set is copied separately).
void SetRunValues();

// Waits until 17 ms of the platform clock have passed since frameStart.
void WaitForFrameEnd(int frameStart);

// One frame of the play scene.
void RunPlayFrame();
