// hz-content OUTDIR: draws every picture, synthesises every sound and encodes the movie of the game
// into OUTDIR, laid out as the game opens them.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "content.h"
#include "output.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: hz-content OUTDIR\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  std::error_code ec;
  // Start from an empty folder so that a file dropped from the generator does not linger.
  std::filesystem::remove_all(std::filesystem::path(argv[1]) / "Graphics", ec);
  std::filesystem::remove_all(std::filesystem::path(argv[1]) / "musics", ec);
  SetOutputRoot(argv[1]);
  // The parts write files of their own and share nothing else, so they run side by side.
  std::vector<std::thread> parts;
  for (void (*make)() : {MakeMovie, MakeSounds, MakeTiles, MakeScreens, MakeBackgrounds, MakeMessages, MakeDeathAnim})
    parts.emplace_back(make);
  for (std::thread& part : parts) part.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("hz-content: content written to %s in %.2f s\n", argv[1], seconds);
  return 0;
}
