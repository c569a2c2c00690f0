// The one line a player gets on the terminal when the game is started where its content is not.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/core/core.h"

namespace {
bool IsFolder(const char* path) {
  struct stat info {};
  return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}
}  // namespace

// The game still runs without them (every load fails, the log says which), but a black, silent
// window tells a player nothing.
void CoreWarnIfContentMissing() {
  bool pictures = IsFolder("Graphics"), sounds = IsFolder("musics");
  if (pictures && sounds) return;
  const char* what = !pictures && !sounds ? "Graphics/ and musics/ are" : !pictures ? "Graphics/ is" : "musics/ is";
  char here[4096];
  std::fprintf(stderr, "HASK ZOMVALE: no game content in %s (%s missing): start the game with `make run` in "
               "its source folder\n", getcwd(here, sizeof here) ? here : ".", what);
}
