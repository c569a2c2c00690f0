// How the window shows its frames, decided from the display, the machine's GPU devices, the window
// mode and the OpenGL renderer; and the look for a GPU device in a device folder.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform_test_files.h"

namespace {

// Each row gives whether the X server offers direct rendering, whether a GPU device is there,
// whether the window is windowed and the OpenGL renderer's name; a renderer named after llvmpipe,
// softpipe or the software rasteriser, or an empty one, falls back as if there were no GPU, while
// an LLVM mention in a hardware name does not.
TEST(PresentPath, OnlyAGpuGetsOpenGl) {
  // A null renderer means no OpenGL context has been made yet, so the choice rests on the display
  // and device alone.
  const char* noneYet = nullptr;
  struct Case {
    const char* where;
    bool directRendering, gpuDevice, windowed;
    const char* glRenderer;
    PresentPath path;
  } cases[] = {
      {"virtual X server", false, false, true, noneYet, PRESENT_WINDOW_SURFACE},
      {"DRI offered, no device (virtual machine, container, ssh)", true, false, true, noneYet,
       PRESENT_WINDOW_SURFACE},
      {"a device, but a server without DRI (remote display)", false, true, true, noneYet, PRESENT_WINDOW_SURFACE},
      {"a desktop with a GPU", true, true, true, noneYet, PRESENT_GPU_RENDERER},
      {"GPU renderer made", true, true, true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", PRESENT_GPU_RENDERER},
      {"GPU renderer whose name says LLVM", true, true, true, "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)",
       PRESENT_GPU_RENDERER},
      {"NVIDIA's driver", true, true, true, "NVIDIA GeForce GTX 1060/PCIe/SSE2", PRESENT_GPU_RENDERER},
      {"device there, OpenGL in software after all", true, true, true, "llvmpipe (LLVM 15.0.6, 256 bits)",
       PRESENT_WINDOW_SURFACE},
      {"softpipe", true, true, true, "Gallium 0.4 on softpipe", PRESENT_WINDOW_SURFACE},
      {"classic software rasteriser", true, true, true, "Software Rasterizer", PRESENT_WINDOW_SURFACE},
      {"renderer without OpenGL, or none made", true, true, true, "", PRESENT_WINDOW_SURFACE},
      {"full screen, no device", true, false, false, noneYet, PRESENT_SOFTWARE_RENDERER},
      {"full screen, no DRI", false, false, false, noneYet, PRESENT_SOFTWARE_RENDERER},
      {"full screen with a GPU", true, true, false, noneYet, PRESENT_GPU_RENDERER},
      {"full screen, GPU renderer made", true, true, false, "NVIDIA GeForce GTX 1060/PCIe/SSE2",
       PRESENT_GPU_RENDERER},
      {"full screen, OpenGL in software after all", true, true, false, "llvmpipe (LLVM 15.0.6, 256 bits)",
       PRESENT_SOFTWARE_RENDERER},
  };
  // The row's `where` text is streamed into the failure message, so a failing row names itself.
  for (const Case& c : cases)
    EXPECT_EQ(CoreChoosePresentPath(c.directRendering, c.gpuDevice, c.windowed, c.glRenderer), c.path) << c.where;
}

// Device folders laid out as the kernel does, with plain files standing for the device nodes.
TEST(PresentPath, GpuDeviceIsARenderNodeOrNvidiasControlDevice) {
  namespace fs = std::filesystem;
  std::string root = MakeTestDir("gpu-devices");
  struct Case {
    const char* layout;
    std::vector<std::string> files, folders;
    bool openable;
  } cases[] = {
      {"nothing", {}, {}, false},
      {"an empty dri folder", {}, {"dri"}, false},
      {"a card node only", {"dri/card0"}, {"dri"}, false},
      {"a render node", {"dri/card0", "dri/renderD128"}, {"dri"}, true},
      {"a second render node", {"dri/renderD129"}, {"dri"}, true},
      {"NVIDIA's control device", {"nvidiactl"}, {}, true},
      {"a render node that is a folder", {}, {"dri", "dri/renderD128"}, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each layout gets its own numbered subfolder so files from one case never reach the next; the
    // render-node case, for example, lands in root/3.
    std::string dev = root + "/" + std::to_string(n++);
    fs::create_directories(dev);
    for (const std::string& folder : c.folders) fs::create_directories(dev + "/" + folder);
    // An empty regular file is enough to stand for a device node, since the look only needs the
    // entry to be there.
    for (const std::string& file : c.files) std::ofstream(dev + "/" + file) << "";
    // Only a renderD file or nvidiactl counts: card0 alone is false, and a folder named renderD128
    // is false too.
    EXPECT_EQ(CoreGpuDeviceOpenable(dev.c_str()), c.openable) << c.layout;
  }
  std::string dangling = root + "/dangling";
  fs::create_directories(dangling + "/dri");
  // The link points at a path never created, so the entry exists but its target does not.
  fs::create_symlink(dangling + "/gone", dangling + "/dri/renderD128");
  EXPECT_FALSE(CoreGpuDeviceOpenable(dangling.c_str())) << "a link to nothing";
  // A device folder that does not exist gives false rather than an error.
  EXPECT_FALSE(CoreGpuDeviceOpenable((root + "/no-such-folder").c_str()));
  fs::remove_all(root);
}

// Opening a GPU's device wakes the GPU from its sleep: the look only asks whether it could be
// opened. The kernel queues an open event on a watched file at the open itself.
TEST(PresentPath, GpuDeviceIsNeverOpenedToLook) {
  std::string root = MakeTestDir("gpu-no-open");
  for (const char* device : {"dri/renderD128", "nvidiactl"}) {
    std::string dev = root + "/" + device;
    // Clearing root at the start of each round leaves only this round's device file to be found.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/dri");
    std::ofstream(dev) << "";
    // The non-blocking flag makes the later read return at once with EAGAIN when no event is
    // queued, instead of waiting.
    int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0) GTEST_SKIP() << "no inotify instance to watch with: " << std::strerror(errno);
    // The watch is on the device file itself and reports only opens.
    ASSERT_GE(inotify_add_watch(watch, dev.c_str(), IN_OPEN), 0);
    EXPECT_TRUE(CoreGpuDeviceOpenable(root.c_str())) << device;
    alignas(inotify_event) char events[4096];
    // Any open of the file would queue an event and make read return its bytes instead of -1.
    EXPECT_EQ(read(watch, events, sizeof events), -1) << device << " was opened";
    // EAGAIN tells an empty queue apart from a read that failed for some other reason.
    EXPECT_EQ(errno, EAGAIN);
    close(watch);
  }
  std::filesystem::remove_all(root);
}

}  // namespace
