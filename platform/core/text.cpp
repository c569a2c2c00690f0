// Text in the default font: a Japanese-capable face found through fontconfig, rendered by SDL2_ttf
// into a coverage mask and blended onto the canvas. No font means no text, never a failure.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "platform/core/core.h"
#include "platform/platform.h"

namespace {

// Pixel size handed to TTF_OpenFont; the logged font line reports it too.
constexpr int FONT_PIXELS = 16;
// On reaching this count MaskOf empties the whole cache instead of dropping single entries.
constexpr size_t CACHE_LIMIT = 4096;  // the tile-code overlay draws hundreds of short texts a frame

// Coverage is one byte per pixel, row after row, width times height bytes, with a row stride equal
// to width.
struct Mask {
  int width = 0, height = 0;
  std::vector<uint8_t> coverage;
};

// Stays null until OpenFont succeeds; every drawing path checks it through CoreFontAvailable.
TTF_Font* font = nullptr;
// Set before the first attempt so that a failed search is not repeated on each draw;
// CoreReleaseFont clears it.
bool fontTried = false;
// Lets TTF_Quit run only after a TTF_Init that succeeded.
bool ttfStarted = false;
// Keyed by the formatted text. A Mask pointer stays valid until the next clear, made either in
// MaskOf or in CoreReleaseFont.
std::unordered_map<std::string, Mask> cache;

// Gives an empty path on any failure. The substitutions complete the ":lang=ja" pattern before
// matching, so fontconfig picks its best face covering Japanese.
std::string FindJapaneseFont() {
  std::string path;
  if (!FcInit()) return path;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=ja"));
  if (!pattern) {
    FcFini();
    return path;
  }
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcChar8* file = nullptr;
  // Copied before the match is destroyed, because file points into the match.
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
    path = reinterpret_cast<const char*>(file);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  FcFini();  // the file name is all we need; nothing else of ours uses fontconfig
  return path;
}

void OpenFont() {
  fontTried = true;
  if (TTF_Init() != 0) {
    CoreLog("No text: SDL_ttf did not start (%s)", TTF_GetError());
    return;
  }
  ttfStarted = true;
  std::string path = FindJapaneseFont();
  if (path.empty()) {
    CoreLog("No text: fontconfig found no font for Japanese");
    return;
  }
  font = TTF_OpenFont(path.c_str(), FONT_PIXELS);
  // With full hinting IPAGothic's underscore snaps below the line box and is cut off ("EDIT_MODE").
  if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  if (font)
    CoreLog("Font: %s, %d px", path.c_str(), FONT_PIXELS);
  else
    CoreLog("No text: cannot open the font \"%s\" (%s)", path.c_str(), TTF_GetError());
}

const Mask* MaskOf(const std::string& text) {
  auto found = cache.find(text);
  if (found != cache.end()) return &found->second;
  // Rendered in white so that only alpha carries the glyph shape; the caller's colour is applied
  // when blending.
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return nullptr;
  // In ARGB8888 alpha is the top byte of each 32-bit pixel, which is why the loop shifts by 24.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return nullptr;
  // Cleared before the insertion, so the new entry survives: the 4097th distinct text empties the
  // cache and becomes its only entry.
  if (cache.size() >= CACHE_LIMIT) cache.clear();
  Mask& mask = cache[text];
  mask.width = surface->w;
  mask.height = surface->h;
  mask.coverage.resize(static_cast<size_t>(mask.width) * static_cast<size_t>(mask.height));
  SDL_LockSurface(surface);
  for (int y = 0; y < mask.height; y++) {
    // Rows are stepped by pitch, which may be larger than width times 4.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                             static_cast<ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < mask.width; x++)
      mask.coverage[static_cast<size_t>(y * mask.width + x)] = static_cast<uint8_t>(row[x] >> 24);
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return &mask;
}

}  // namespace

int CoreFontAvailable() {
  if (!fontTried) OpenFont();
  return font != nullptr;
}

void CoreReleaseFont() {
  cache.clear();
  if (font) TTF_CloseFont(font);
  font = nullptr;
  if (ttfStarted) TTF_Quit();
  ttfStarted = false;
  fontTried = false;
}

int DrawFormattedText(int x, int y, unsigned color, const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  // Longer output is cut to 1023 bytes; a null format gives empty text.
  std::vsnprintf(text, sizeof text, format ? format : "", args);
  va_end(args);
  // Recorded before the font check, so the draw record holds text even when nothing can be drawn.
  CoreRecordText(x, y, text);
  if (text[0] == '\0' || !CoreFontAvailable()) return 0;
  const Mask* mask = MaskOf(text);
  if (mask) CoreBlendMask(x, y, mask->width, mask->height, mask->coverage.data(), mask->width, color);
  return 0;
}
