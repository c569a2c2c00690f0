// What the display says about its OpenGL before the window front end commits to it.
#pragma once
#include <SDL.h>

// False when OpenGL on the window's display can only be a software driver: an X server that offers
// no direct rendering. True where a GPU may drive it, or where we cannot tell without a context.
bool DisplayMayHaveGpu(SDL_Window* window);

// The GL_RENDERER string of the current OpenGL context ("" when there is none).
const char* CurrentGlRenderer();

// True for the names Mesa's software rasterisers give (llvmpipe, softpipe, swrast).
bool IsSoftwareGl(const char* rendererName);
