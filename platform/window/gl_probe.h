// What the display says about its OpenGL before the window front end commits to it.
#pragma once
#include <SDL.h>

// False when the window's X server offers no direct rendering, so that OpenGL on it can only be a
// software driver. True where it does, or where we cannot tell without a context.
bool DisplayOffersDirectRendering(SDL_Window* window);

// The GL_RENDERER string of the current OpenGL context ("" when there is none).
const char* CurrentGlRenderer();
