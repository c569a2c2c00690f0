// What `hz-bench --live` and the game process it starts under Xvfb share.
#pragma once
#include <cstdint>

// Set by hz-bench in the game process's environment.
constexpr const char* LIVE_ENV_START = "HZ_LIVE_START_NS";  // CLOCK_MONOTONIC just before the start
constexpr const char* LIVE_ENV_XSERVER = "HZ_LIVE_XSERVER";  // process id of the X server

// The default stretch: the whole easy run's replay, timed over this many frames of play (~15 s).
constexpr int LIVE_PLAY_FRAMES = 880;
constexpr const char* LIVE_GAME_PROGRAM = "hz-live-game";

// Runs the live benchmark; arguments after "--live": [SCRIPT [PLAY_FRAMES]].
int RunLiveBenchmark(int argc, char** argv);
