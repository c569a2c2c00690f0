// Cost of the platform's work in a frame: drawing into the canvas, text, and mixing sound.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/assets.h"
#include "platform/core/core.h"
#include "platform/platform.h"
#include "tools/hz-bench/in_content.h"

namespace {

// A picture of the given size: opaque, or a tile-like shape with transparent corners and a soft edge.
int MakePicture(int w, int h, bool hasAlpha, uint32_t rgb) {
  CoreImage img;
  img.width = w;
  img.height = h;
  img.hasAlpha = hasAlpha;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      uint32_t a = 255;
      if (hasAlpha) {
        int d = std::abs(x - w / 2) + std::abs(y - h / 2);  // a diamond with a one-pixel soft rim
        a = d < w / 2 ? 255u : d == w / 2 ? 128u : 0u;
      }
      img.pixels.push_back((a << 24) | (rgb + static_cast<uint32_t>(x + y)));
    }
  return CoreAddImage(std::move(img));
}

struct HeavyFrame {
  int background, tile, solid, panel, digits[10];
  HeavyFrame() {
    background = MakePicture(320, 240, false, 0x203040);
    tile = MakePicture(32, 32, true, 0x806040);
    solid = MakePicture(32, 32, false, 0x405060);
    panel = MakePicture(64, 64, true, 0x30A0C0);
    for (int i = 0; i < 10; i++) digits[i] = MakePicture(34, 64, true, 0xE0E0E0u - static_cast<uint32_t>(i));
  }
  // A full-screen stretch, 600 tiles of 32 x 32 (half of them shapes with transparency), 30 blended
  // pictures and 10 digits.
  void Draw() const {
    ClearDrawTarget(nullptr);
    DrawGraphStretched(0, 0, 640, 480, background, 1);
    DrawTiles();
    DrawBlended();
    for (int i = 0; i < 10; i++) DrawGraphAt(300 + i * 34, 0, digits[i], 1);
  }
  void DrawTiles() const {
    for (int i = 0; i < 600; i++) {
      int x = (i % 20) * 32, y = (i / 20 % 15) * 32;
      if (i % 2)
        DrawGraphAt(x, y, tile, 1);
      else
        DrawGraphMirrored(x, y, solid, 1);
    }
  }
  void DrawBlended() const {
    for (int i = 0; i < 30; i++) {
      SetBlendMode(BLEND_ALPHA, 40 + i * 7);
      DrawGraphAt(i * 20 - 10, (i * 37) % 460 - 10, panel, 1);
    }
    SetBlendMode(BLEND_NONE, 0);
  }
};

void BM_DrawHeavyFrame(benchmark::State& state) {
  CoreReleaseImages();
  HeavyFrame frame;
  for (auto _ : state) {
    frame.Draw();
    benchmark::DoNotOptimize(coreCanvas[320 * 240]);
  }
}
BENCHMARK(BM_DrawHeavyFrame)->Unit(benchmark::kMicrosecond);

void BM_Tiles600(benchmark::State& state) {
  CoreReleaseImages();
  HeavyFrame frame;
  for (auto _ : state) {
    frame.DrawTiles();
    benchmark::DoNotOptimize(coreCanvas[320 * 240]);
  }
}
BENCHMARK(BM_Tiles600)->Unit(benchmark::kMicrosecond);

void BM_Blended30(benchmark::State& state) {
  CoreReleaseImages();
  HeavyFrame frame;
  for (auto _ : state) {
    frame.DrawBlended();
    benchmark::DoNotOptimize(coreCanvas[320 * 240]);
  }
}
BENCHMARK(BM_Blended30)->Unit(benchmark::kMicrosecond);

void BM_FullScreenStretch(benchmark::State& state) {
  CoreReleaseImages();
  int background = MakePicture(320, 240, false, 0x203040);
  for (auto _ : state) {
    DrawGraphStretched(0, 0, 640, 480, background, 1);
    benchmark::DoNotOptimize(coreCanvas[0]);
  }
}
BENCHMARK(BM_FullScreenStretch)->Unit(benchmark::kMicrosecond);

// The editor's tile-code overlay: one short text per cell of the stage.
void BM_TileCodeOverlay(benchmark::State& state) {
  InContent(state, [&] {
    InitializeLibrary();
    CoreFontAvailable();
    for (auto _ : state)
      for (int c = 0; c < 21; c++)
        for (int r = 0; r < 25; r++)
          DrawFormattedText(c * 32, r * 32, 0, "%d", (c * 7 + r * 13) % 12 == 0 ? 1 : 500 + r);
    ShutdownLibrary();
  });
}
BENCHMARK(BM_TileCodeOverlay)->Unit(benchmark::kMicrosecond);

// One frame's worth (17 ms) of sound with three plays of a held sound and two of another.
void BM_MixOneFrame(benchmark::State& state) {
  MixerReleaseAll();
  std::vector<int16_t> pcm(44100 * 2 * 2);
  for (size_t i = 0; i < pcm.size(); i++) pcm[i] = static_cast<int16_t>((i * 37) % 20000 - 10000);
  int a = CoreAddPcmSound(pcm.data(), 44100 * 2, 2, 44100, 3);
  int b = CoreAddPcmSound(pcm.data(), 44100 * 4, 1, 22050, 3);
  for (int i = 0; i < 3; i++) PlaySoundHandle(a, PLAYTYPE_LOOP, 1);
  for (int i = 0; i < 2; i++) PlaySoundHandle(b, PLAYTYPE_LOOP, 1);
  std::vector<int16_t> out(750 * 2);
  for (auto _ : state) {
    MixerRender(out.data(), 750);
    benchmark::DoNotOptimize(out[0]);
  }
  MixerReleaseAll();
}
BENCHMARK(BM_MixOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// Start-up's loading: every picture and sound of the generated content, as the game loads them.
// Long music is only opened here; it is decoded while it plays.
void BM_LoadGameAssets(benchmark::State& state) {
  InContent(state, [&] {
    for (auto _ : state) {
      InitializeLibrary();
      LoadGameAssets();
      state.PauseTiming();
      ShutdownLibrary();
      state.ResumeTiming();
    }
  });
}
BENCHMARK(BM_LoadGameAssets)->Unit(benchmark::kMillisecond)->Iterations(5);
