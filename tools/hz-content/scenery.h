// Scenery shared by the area pictures, the title and the intro movie.
#pragma once
#include "image.h"

// A cloud w pixels wide resting on y = cy, with a shaded underside.
void DrawCloud(Image& im, int cx, int cy, int w);
// A filled ridge across the picture, y(x) = base + a1 sin(x f1) + a2 sin(x f2 + 1.3), filled to the
// bottom, with a lit rim along its top.
void DrawRidge(Image& im, double base, double a1, double f1, double a2, double f2, uint32_t body, uint32_t rim);
// The first area's picture (the intro movie plays in front of it).
Image MeadowBackground();
