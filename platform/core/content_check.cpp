// The name and content the game describes at start-up, and the one line a player gets on the
// terminal when it is started where that content is not.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/platform.h"

namespace {
const char* appName = nullptr;
const char* const* contentFolders = nullptr;
int contentFolderCount = 0;
const char* startHint = nullptr;

bool IsFolder(const char* path) {
  struct stat info {};
  return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// "a/", "a/ and b/", "a/, b/ and c/".
void AddToList(std::string* list, const char* folder, bool last) {
  if (!list->empty()) *list += last ? " and " : ", ";
  *list += folder;
  *list += "/";
}
}  // namespace

int SetApplicationInfo(const char* name, const char* const* folders, int folderCount, const char* howToStart) {
  appName = name;
  contentFolders = folders;
  contentFolderCount = folders && folderCount > 0 ? folderCount : 0;
  startHint = howToStart;
  return 0;
}

const char* CoreAppName() { return appName && *appName ? appName : program_invocation_short_name; }

// The game still runs without them (every load fails, the log says which), but a black, silent
// window tells a player nothing.
void CoreWarnIfContentMissing() {
  std::vector<const char*> missing;
  for (int i = 0; i < contentFolderCount; i++)
    if (!IsFolder(contentFolders[i])) missing.push_back(contentFolders[i]);
  if (missing.empty()) return;
  std::string list;
  for (size_t i = 0; i < missing.size(); i++) AddToList(&list, missing[i], i + 1 == missing.size());
  char here[4096];
  std::fprintf(stderr, "%s: no game content in %s (%s %s missing)%s%s\n", CoreAppName(),
               getcwd(here, sizeof here) ? here : ".", list.c_str(), missing.size() == 1 ? "is" : "are",
               startHint ? ": " : "", startHint ? startHint : "");
}
