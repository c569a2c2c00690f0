// Stage compiler: reads the readable stage maps and writes both built-in sets as constant tables.
//
//   hz-stagec MAPS_DIR OUT.cpp
//
// MAPS_DIR holds legend.txt (one "CHAR CODE name" line per map character), easy.txt and
// normal.txt. A set file is a list of stages; each starts with a header line:
//   stage N                  followed by 25 map lines of 21 characters (rows 0 to 24)
//   stage N same as easy M   (normal.txt only) the stage is a copy of easy stage M
// Lines starting with "//" are comments and blank lines are skipped, anywhere.
// Any fault in a map stops the build with the file, the line and what is wrong.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kStages = 23;
constexpr int kRows = 25;
constexpr int kCols = 21;

using Stage = std::vector<std::vector<int>>;  // [row][column]

struct StageSet {
  std::vector<Stage> stages = std::vector<Stage>(kStages);
  std::vector<bool> defined = std::vector<bool>(kStages, false);
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "hz-stagec: %s: error: %s\n", where.c_str(), what.c_str());
  std::exit(1);
}

struct Line {
  int number;
  std::string text;
};

// The lines of a file that carry content: comments and blank lines dropped, "\r" stripped.
std::vector<Line> ReadLines(const std::string& path) {
  std::ifstream in(path);
  if (!in) Fail(path, "cannot open the file");
  std::vector<Line> lines;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty() || text.rfind("//", 0) == 0) continue;
    lines.push_back({number, text});
  }
  return lines;
}

std::string At(const std::string& path, int line) { return path + ":" + std::to_string(line); }

std::map<char, int> ReadLegend(const std::string& path) {
  std::map<char, int> legend;
  for (const Line& line : ReadLines(path)) {
    std::istringstream fields(line.text.substr(1));
    int code = 0;
    if (line.text.size() < 3 || line.text[1] != ' ' || !(fields >> code))
      Fail(At(path, line.number), "expected \"CHAR CODE name\", got \"" + line.text + "\"");
    char ch = line.text[0];
    if (ch == '/') Fail(At(path, line.number), "'/' starts comment lines and cannot be a cell");
    if (legend.count(ch)) Fail(At(path, line.number), std::string("character '") + ch + "' is defined twice");
    legend[ch] = code;
  }
  if (legend.empty()) Fail(path, "the legend is empty");
  return legend;
}

// Parses "stage N" or "stage N same as easy M"; gives N and sets copyOf to M or -1.
int ParseHeader(const std::string& where, const std::string& text, bool allowCopy, int& copyOf) {
  std::istringstream words(text);
  std::string keyword, same, as, setName, rest;
  int number = -1;
  copyOf = -1;
  if (!(words >> keyword >> number) || keyword != "stage")
    Fail(where, "expected a stage header \"stage N\", got \"" + text + "\"");
  if (words >> same) {
    if (!allowCopy || same != "same" || !(words >> as >> setName >> copyOf) || as != "as" ||
        setName != "easy" || (words >> rest))
      Fail(where, "unreadable stage header \"" + text + "\"");
    if (copyOf < 0 || copyOf >= kStages) Fail(where, "no easy stage " + std::to_string(copyOf));
  }
  if (number < 0 || number >= kStages)
    Fail(where, "stage " + std::to_string(number) + " is outside 0 to " + std::to_string(kStages - 1));
  return number;
}

Stage ParseRows(const std::string& path, const std::vector<Line>& lines, size_t& next,
                const std::map<char, int>& legend, int stageNumber) {
  Stage rows(kRows, std::vector<int>(kCols));
  for (int r = 0; r < kRows; ++r, ++next) {
    if (next >= lines.size() || lines[next].text.rfind("stage ", 0) == 0)
      Fail(path, "stage " + std::to_string(stageNumber) + " has " + std::to_string(r) +
                     " map lines, needs " + std::to_string(kRows));
    const Line& line = lines[next];
    if (static_cast<int>(line.text.size()) != kCols)
      Fail(At(path, line.number), "row " + std::to_string(r) + " has " +
                                      std::to_string(line.text.size()) + " cells, needs " +
                                      std::to_string(kCols));
    for (int c = 0; c < kCols; ++c) {
      auto found = legend.find(line.text[c]);
      if (found == legend.end())
        Fail(At(path, line.number), std::string("unknown map character '") + line.text[c] +
                                        "' in column " + std::to_string(c));
      rows[r][c] = found->second;
    }
  }
  return rows;
}

StageSet ReadSet(const std::string& path, const std::map<char, int>& legend, const StageSet* easy) {
  StageSet set;
  std::vector<Line> lines = ReadLines(path);
  size_t next = 0;
  while (next < lines.size()) {
    const Line& header = lines[next++];
    int copyOf = -1;
    int number = ParseHeader(At(path, header.number), header.text, easy != nullptr, copyOf);
    if (set.defined[number]) Fail(At(path, header.number), "stage " + std::to_string(number) + " is defined twice");
    set.defined[number] = true;
    set.stages[number] = copyOf >= 0 ? easy->stages[copyOf] : ParseRows(path, lines, next, legend, number);
  }
  for (int s = 0; s < kStages; ++s)
    if (!set.defined[s]) Fail(path, "stage " + std::to_string(s) + " is missing");
  return set;
}

void WriteSet(FILE* out, const char* name, const StageSet& set) {
  std::fprintf(out, "const StageGrid %s = {\n", name);
  for (int s = 0; s < kStages; ++s) {
    std::fprintf(out, "  {  // stage %d\n", s);
    for (int r = 0; r < kRows; ++r) {
      std::fprintf(out, "    {");
      for (int c = 0; c < kCols; ++c) std::fprintf(out, c ? ", %d" : "%d", set.stages[s][r][c]);
      std::fprintf(out, "},\n");
    }
    std::fprintf(out, "  },\n");
  }
  std::fprintf(out, "};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: hz-stagec MAPS_DIR OUT.cpp\n");
    return 2;
  }
  std::string dir = argv[1];
  std::map<char, int> legend = ReadLegend(dir + "/legend.txt");
  StageSet easy = ReadSet(dir + "/easy.txt", legend, nullptr);
  StageSet normal = ReadSet(dir + "/normal.txt", legend, &easy);

  std::string tempPath = std::string(argv[2]) + ".tmp";
  FILE* out = std::fopen(tempPath.c_str(), "w");
  if (!out) Fail(tempPath, "cannot write the file");
  std::fprintf(out, "// Generated by hz-stagec from game/stages; edit the maps, not this file.\n");
  std::fprintf(out, "#include \"game/stage_grid.h\"\n\n");
  WriteSet(out, "stageSetEasy", easy);
  WriteSet(out, "stageSetNormal", normal);
  if (std::fclose(out) != 0 || std::rename(tempPath.c_str(), argv[2]) != 0)
    Fail(argv[2], "cannot write the file");
  return 0;
}
