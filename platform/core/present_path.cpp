// Which way the window shows its frames: whether a GPU can drive OpenGL here, and the choice that
// follows, kept apart from SDL so that it can be tried with any inputs.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "platform/core/core.h"

namespace {

// The names Mesa's software rasterisers give as GL_RENDERER.
bool SoftwareGl(const char* rendererName) {
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
    size_t n = std::strlen(software);
    for (const char* p = rendererName; *p; p++)
      if (strncasecmp(p, software, n) == 0) return true;
  }
  return false;
}

// Asked, not tried: opening a GPU's device wakes the GPU from its sleep.
bool Openable(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode) && access(path.c_str(), R_OK | W_OK) == 0;
}

}  // namespace

PresentPath CoreChoosePresentPath(bool directRendering, bool gpuDevice, bool windowed, const char* glRenderer) {
  bool gpu = directRendering && gpuDevice && (!glRenderer || (*glRenderer && !SoftwareGl(glRenderer)));
  if (gpu) return PRESENT_GPU_RENDERER;
  return windowed ? PRESENT_WINDOW_SURFACE : PRESENT_SOFTWARE_RENDERER;
}

bool CoreGpuDeviceOpenable(const char* dev) {
  std::string root = dev;
  if (Openable(root + "/nvidiactl")) return true;
  DIR* dri = opendir((root + "/dri").c_str());
  if (!dri) return false;
  bool found = false;
  while (dirent* entry = readdir(dri))
    if (std::strncmp(entry->d_name, "renderD", 7) == 0 && Openable(root + "/dri/" + entry->d_name)) {
      found = true;
      break;
    }
  closedir(dri);
  return found;
}
