// hz-replay: runs the game headless from an input script and traces its globals frame by frame.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/main_loop.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tools/hz-replay/globals.h"
#include "tools/hz-replay/script.h"

namespace {

// The run's defaults. main resets options to these before replaying a script's "#!args", so the
// script's options and the command line start from the same base. shots maps a frame to the PNG
// files saved after that frame.
struct Options {
  std::string data = HZ_CONTENT_DIR;
  int frames = 600;
  int clockStart = 0;
  std::vector<std::string> watch = {"scene", "stage", "playerX", "playerY", "playerVy", "deathCount",
                                    "timeRemaining"};
  bool sounds = false;
  bool clock = false;  // print the platform's millisecond clock at the end of each frame
  std::map<int, std::vector<std::string>> shots;
  std::string scriptPath;
};

// State shared with the callbacks. script and watched are filled in main before the game starts,
// and currentFrame is set by OnFrameStart so that OnSound can stamp its lines. cursorX and cursorY
// carry the cursor from one frame to the next.
Options options;
Script script;
std::vector<GlobalRef> watched;
int currentFrame = 0;
int cursorX = 0, cursorY = 0;

// Every driver error exits with 2, apart from the 0 that main returns after any run.
[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "hz-replay: %s\n", message.c_str());
  std::exit(2);
}

void Usage() {
  Fail("usage: hz-replay [--data DIR] [--frames N] [--clock-start MS] [--clock] [--watch NAME,...] [--sounds] "
       "[--shot F:FILE.png]... [SCRIPT]\n"
       "  the options of the script's own \"#!args\" lines come first; those given here override them");
}

// Accepts only a whole decimal number from 0 to 2147483647. Empty text, trailing characters or a
// negative value show usage and exit.
int NumberArgument(const std::string& text) {
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < 0 || value > 0x7FFFFFFF) Usage();
  return static_cast<int>(value);
}

// Empty pieces are dropped, so "a,,b," gives {a, b}.
std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  std::string part;
  while (std::getline(stream, part, ','))
    if (!part.empty()) parts.push_back(part);
  return parts;
}

// Later options override earlier ones. `ownScript` names the script whose "#!args" these are; such
// options may not name a script.
void ParseArguments(const std::vector<std::string>& args, const std::string& ownScript = "") {
  // A non-empty ownScript marks "#!args" words. These cannot choose a script, and an unknown word
  // is reported against the script instead of showing usage.
  bool fromScript = !ownScript.empty();
  for (size_t i = 0; i < args.size(); i++) {
    const std::string& arg = args[i];
    // An option that is missing its value skips its branch. On the command line it then falls to
    // Usage, and in "#!args" it falls to Fail.
    bool hasValue = i + 1 < args.size();
    if (arg == "--data" && hasValue) options.data = args[++i];
    else if (arg == "--frames" && hasValue) options.frames = NumberArgument(args[++i]);
    else if (arg == "--clock-start" && hasValue) options.clockStart = NumberArgument(args[++i]);
    else if (arg == "--watch" && hasValue) options.watch = SplitCommas(args[++i]);
    else if (arg == "--sounds") options.sounds = true;
    else if (arg == "--clock") options.clock = true;
    else if (arg == "--shot" && hasValue) {
      const std::string& shot = args[++i];
      size_t colon = shot.find(':');
      // "F:FILE" needs a colon and a non-empty file. F goes through NumberArgument, so it must be
      // a non-negative number.
      if (colon == std::string::npos || colon + 1 == shot.size()) Usage();
      options.shots[NumberArgument(shot.substr(0, colon))].push_back(shot.substr(colon + 1));
    } else if (!fromScript && options.scriptPath.empty() && (arg == "-" || arg[0] != '-')) options.scriptPath = arg;
    else if (fromScript) Fail(ownScript + ": #!args: cannot use '" + arg + "'");
    else Usage();
  }
}

// With no script path, the text is empty and parses to no holds and no sets. "-" reads standard
// input.
std::string ReadScriptText() {
  if (options.scriptPath.empty()) return "";
  std::stringstream text;
  if (options.scriptPath == "-") {
    text << std::cin.rdbuf();
  } else {
    std::ifstream file(options.scriptPath);
    if (!file) Fail("cannot read " + options.scriptPath);
    text << file.rdbuf();
  }
  return text.str();
}

// where prefixes the error message, such as "--watch: " or the script path. Any failure exits.
GlobalRef Resolve(const std::string& name, const std::string& where) {
  GlobalRef ref{};
  std::string error;
  if (!ResolveGlobal(name, &ref, &error)) Fail(where + error);
  return ref;
}

// Applies this frame's sets before building its input. main has already checked that each set
// resolves and is writable, so only a value that does not parse can fail here.
void OnFrameStart(int frame, CoreInput* input) {
  currentFrame = frame;
  for (const ScriptSet& set : script.sets) {
    if (set.frame != frame) continue;
    if (!AssignGlobal(Resolve(set.name, ""), set.value))
      Fail("bad value '" + set.value + "' for " + set.name);
  }
  InputForFrame(script, frame, input, &cursorX, &cursorY);
}

// Prints one line per frame. watched[i] lines up with options.watch[i] because main resolved them
// in that order. A screenshot that cannot be saved only warns.
void OnFrameEnd(int frame) {
  std::string line = "frame=" + std::to_string(frame);
  if (options.clock) line += " clock=" + std::to_string(GetMillisecondCount(0));
  for (size_t i = 0; i < watched.size(); i++)
    line += " " + options.watch[i] + "=" + FormatGlobal(watched[i]);
  std::printf("%s\n", line.c_str());
  auto shots = options.shots.find(frame);
  if (shots != options.shots.end())
    for (const std::string& file : shots->second)
      if (HeadlessSaveCanvasPng(file.c_str()) != 0) std::fprintf(stderr, "hz-replay: cannot save %s\n", file.c_str());
}

void OnSound(int sound, int started) {
  if (!options.sounds) return;
  std::printf("frame=%d sound=%s %s\n", currentFrame, started ? "play" : "stop", SoundName(sound).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> commandLine(argv + 1, argv + argc);
  ParseArguments(commandLine);
  std::string text = ReadScriptText();
  std::vector<std::string> own = ScriptArguments(text);
  if (!own.empty()) {  // the script's own options first, the command line's over them
    std::string path = options.scriptPath;
    // Resets so that the first command-line pass doesn't stay beneath the script's options. path
    // is kept only for error messages, and the second command-line pass sets scriptPath again.
    // Shots add up, so a --shot given in both places saves both files.
    options = Options{};
    ParseArguments(own, path);
    ParseArguments(commandLine);
  }
  std::string error;
  if (!ParseScript(text, &script, &error)) Fail(options.scriptPath + ": " + error);
  // Every set is checked before the game starts, so a bad or read-only name fails before any frame
  // is printed.
  for (const ScriptSet& set : script.sets)
    if (Resolve(set.name, options.scriptPath + ": ").readOnly)
      Fail(options.scriptPath + ": '" + set.name + "' is read-only");
  for (const std::string& name : options.watch) watched.push_back(Resolve(name, "--watch: "));
  // Screenshots are named relative to where the driver was started, not the game's folder.
  char here[4096];
  // If getcwd fails, the paths stay relative and resolve against the data folder entered next.
  if (getcwd(here, sizeof here))
    for (auto& [frame, files] : options.shots)
      for (std::string& file : files)
        if (file[0] != '/') file = std::string(here) + "/" + file;
  // Must come after the screenshot paths are made absolute, since the game then runs from the data
  // folder.
  if (chdir(options.data.c_str()) != 0) Fail("cannot enter " + options.data);

  HeadlessConfigure(options.clockStart, options.frames, OnFrameStart, OnFrameEnd, OnSound);
  int code = WinMain();
  // "exit=running" marks a run stopped by the frame limit, as opposed to a game that returned a
  // code. The driver itself returns 0 in both cases.
  if (HeadlessFrameLimitReached()) std::printf("exit=running\n");
  else std::printf("exit=%d\n", code);
  return 0;
}
