#pragma once
// What the sprite benchmarks share: a fixed random sequence, the 24 x 16 sprite
// frame, a stopwatch, and SDL2's software renderer set up to draw that frame,
// the picture ours is measured against.

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace bench {

// A fixed pseudo-random sequence (the same in every run).
struct Lcg {
  uint32_t s = 12345;
  double next() {
    s = s * 1664525u + 1013904223u;
    return (s >> 8) / 16777216.0;
  }
};

// The sprite frame: an opaque body, transparent surroundings and a
// half-transparent rim, as the game's frames are.
inline uint32_t spriteTexel(int32_t x, int32_t y) {
  int32_t dx = x - 12, dy = y - 8;
  int32_t d = dx * dx * 4 + dy * dy * 9;
  if (d > 560) return 0;
  if (d > 470) return 0x80000000u | uint32_t(0x302010 + x * 3);
  return 0xFF000000u | uint32_t(40 + x * 8) << 16 | uint32_t(30 + y * 12) << 8 | uint32_t(200 - x * 4);
}

inline double msOf(auto&& f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// SDL's software renderer on a 640 x 480 ARGB surface with a 24 x 16 frame (the
// sprite frame unless given) as a blended, unsmoothed texture.
struct SdlSprites {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;

  explicit SdlSprites(uint32_t (*texel)(int32_t, int32_t) = spriteTexel) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) return;
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 24, 16);
    std::vector<uint32_t> frame(24 * 16);
    for (int32_t y = 0; y < 16; ++y)
      for (int32_t x = 0; x < 24; ++x) frame[size_t(y) * 24 + x] = texel(x, y);
    SDL_UpdateTexture(texture, nullptr, frame.data(), 24 * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  }
  ~SdlSprites() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  SdlSprites(const SdlSprites&) = delete;
  SdlSprites& operator=(const SdlSprites&) = delete;

  bool ok() const { return texture != nullptr; }
  void drawAll(const std::vector<SDL_FRect>& rects) {
    for (const SDL_FRect& r : rects) SDL_RenderCopyF(renderer, texture, nullptr, &r);
    SDL_RenderFlush(renderer);
  }
};

}  // namespace bench
