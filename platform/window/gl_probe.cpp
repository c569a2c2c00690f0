// What the display says about its OpenGL: direct rendering offered by the X server, and the name of
// a context's renderer. Kept apart so that the X11 headers stay out of the rest of the front end.
#include "platform/window/gl_probe.h"

#include <SDL_opengl.h>
#include <SDL_syswm.h>

#include <initializer_list>

bool DisplayOffersDirectRendering(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  // Mesa's hardware drivers need DRI3 or DRI2 from the server; NVIDIA's own driver brings NV-GLX.
  int opcode = 0, event = 0, error = 0;
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
    if (XQueryExtension(info.info.x11.display, extension, &opcode, &event, &error)) return true;
  return false;
#else
  (void)window;
  return true;
#endif
}

const char* CurrentGlRenderer() {
  using GetString = const GLubyte* (*)(GLenum);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = getString && SDL_GL_GetCurrentContext() ? getString(GL_RENDERER) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}
