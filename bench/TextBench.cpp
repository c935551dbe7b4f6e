// A heads-up text whose text changes every step: each iteration gives the
// sprite the next of a counter's 40-character texts and renders it, the
// outline's eight border draws and the text draw, into the bitmap it keeps
// (the laid-out size holds, so the bitmap is only cleared).
//
// The argument is the border style: 0 none, 1 shadow, 2 outline, 3 fast outline.
// Counters: "per_render" is the time of one render; "per_char" of one character of it.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/backend/headless/Harness.h"
#include "vorn/Statics.h"
#include "vorn/system/VxAssets.h"
#include "vorn/text/VxText.h"
#include "vorn/text/VxTextBorderStyle.h"
#include "vorn/util/loaders/CachedGraphics.h"

namespace {

using runtime::make;
using runtime::Ref;
using vorn::text::VxText;
using vorn::text::VxTextBorderStyle;

constexpr size_t kChars = 40;

std::string counterText(int n) {
  char text[64];
  std::snprintf(text, sizeof text, "Distance %07d m  Attempts %05d  Run!", n * 37 % 10000000, n % 100000);
  return text;
}

void BM_TextRender(benchmark::State& state) {
  platform::backend::headless::Harness harness;
  platform::Lib::create(nullptr, 640, 480, 30, 0, 0, "bench");
  vorn::initStatics();
  vorn::system::VxAssets::init();
  const Ref<VxTextBorderStyle> styles[] = {VxTextBorderStyle::NONE, VxTextBorderStyle::SHADOW,
                                           VxTextBorderStyle::OUTLINE, VxTextBorderStyle::OUTLINE_FAST};
  // Texts made beforehand, so that only the sprite's work is timed.
  std::vector<std::string> texts;
  for (int n = 0; n < 1000; ++n) texts.push_back(counterText(n));
  if (texts[0].size() != kChars) {
    state.SkipWithError("the texts are not 40 characters long");
    return;
  }
  auto t = make<VxText>(0, 0, 240, texts[0], 8);
  t->setBorderStyle(styles[state.range(0)], 0x000000, 1, 1);
  t->calcFrame();
  const Ref<platform::display::BitmapData> bitmap = t->get_cachedGraphics()->bitmap;

  size_t next = 1;
  for (auto _ : state) {
    t->set_text(texts[next]);
    if (!t->dirty) {
      state.SkipWithError("the text did not change");
      break;
    }
    t->calcFrame();
    benchmark::DoNotOptimize(bitmap->data());
    next = next + 1 == texts.size() ? 0 : next + 1;
  }
  if (t->get_cachedGraphics()->bitmap != bitmap) state.SkipWithError("the bitmap was made anew");
  state.counters["per_render"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["per_char"] = benchmark::Counter(static_cast<double>(state.iterations() * kChars),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  t->destroy();
  vorn::initStatics();  // drops the engine's objects while the platform still runs
}
BENCHMARK(BM_TextRender)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
