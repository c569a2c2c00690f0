// Placeholder stage compiler: emits both sets as empty space until the stage maps exist.
#include <cstdio>
#include <initializer_list>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  FILE* out = std::fopen(argv[2], "w");
  if (!out) return 1;
  std::fprintf(out, "#include \"game/stage_grid.h\"\n");
  for (const char* name : {"stageSetEasy", "stageSetNormal"}) {
    std::fprintf(out, "const StageGrid %s = {", name);
    std::fprintf(out, "};\n");
  }
  std::fclose(out);
  return 0;
}
