// What a tool or test may plug into the window front end, in the way the headless front end takes
// its frame hooks.
#pragma once
#include "platform/core/records.h"

// Called by PumpMessages once it has read the devices: the input the hook writes (into an empty
// record) becomes the frame's input in their place.
extern void (*windowInputHook)(CoreInput* input);
// Called each time a picture has reached the window: the game's frames and the movie's.
extern void (*windowShownHook)();
