// Every entry of every kernel set this processor has against the scalar set,
// on random inputs of every length up to a few of the widest blocks and some
// long ones, each destination between guard pixels that must stay as they
// were (the sources are read from buffers of their exact size, which the
// sanitizer build holds reads to).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/Context.h"
#include "platform/PlatformError.h"
#include "platform/display/RasterKernels.h"
#include "platform/display/RasterQuad.h"
#include "platform/display/Rasterizer.h"
#include "support/KernelSets.h"

using namespace platform::display::raster;

namespace {

const Kernels& scalar() { return *kernelsOf(KernelSet::Scalar); }

// Every length up to three blocks of sixteen and some past, then long ones.
std::vector<int32_t> lengths() {
  std::vector<int32_t> n;
  for (int32_t k = 0; k <= 70; ++k) n.push_back(k);
  for (int32_t k : {127, 128, 255, 256, 257, 1000}) n.push_back(k);
  return n;
}

struct Random {
  std::mt19937 rng;
  explicit Random(uint32_t seed) : rng(seed) {}
  uint32_t any() { return std::uniform_int_distribution<uint32_t>()(rng); }
  int32_t below(int32_t n) { return int32_t(any() % uint32_t(n)); }
  int64_t between(int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(rng); }
  // Transparent, opaque or anything.
  uint32_t texel() {
    uint32_t v = any(), kind = v % 4;
    return kind == 0 ? v & 0x00FFFFFF : (kind == 1 ? v | 0xFF000000 : v);
  }
  uint32_t opaque() { return any() | 0xFF000000u; }
  // Texels one by one, or in runs of one so that whole blocks are opaque or transparent.
  std::vector<uint32_t> sources(int32_t n, bool runs) {
    std::vector<uint32_t> s(static_cast<size_t>(n));
    uint32_t run = texel();
    for (int32_t i = 0; i < n; ++i) {
      if (!runs || i % 9 == 0) run = texel();
      s[size_t(i)] = run;
    }
    return s;
  }
};

// Rows of w opaque pixels, stride apart, the first starting at any place in a
// block of sixteen; every other pixel of the buffer (before, after and beside
// the rows) is a guard.
class Guarded {
 public:
  static constexpr int32_t kGuard = 32;

  Guarded(int32_t w, int32_t rows, int32_t stride, int32_t shift, Random& r)
      : w_(w), rows_(rows), stride_(std::max(stride, 1)), start_(kGuard + shift),
        px_(size_t(kGuard + shift) + size_t(rows) * size_t(stride_) + kGuard) {
    for (size_t i = 0; i < px_.size(); ++i) px_[i] = guard(i);
    for (int32_t j = 0; j < rows; ++j)
      for (int32_t i = 0; i < w; ++i) at(j)[i] = r.opaque();
  }
  uint32_t* at(int32_t row) { return px_.data() + start_ + ptrdiff_t(row) * stride_; }
  ptrdiff_t stride() const { return stride_; }
  const std::vector<uint32_t>& pixels() const { return px_; }
  ::testing::AssertionResult guardsKept() const {
    for (size_t i = 0; i < px_.size(); ++i) {
      const ptrdiff_t in = ptrdiff_t(i) - start_;
      const bool row = in >= 0 && in < ptrdiff_t(rows_) * stride_ && in % stride_ < w_;
      if (!row && px_[i] != guard(i))
        return ::testing::AssertionFailure() << "the guard " << in << " pixels from the first row's start is touched";
    }
    return ::testing::AssertionSuccess();
  }

 private:
  static uint32_t guard(size_t i) { return 0x5A000000u | (uint32_t(i) * 2654435761u >> 8); }
  int32_t w_, rows_;
  ptrdiff_t stride_, start_;
  std::vector<uint32_t> px_;
};

// draw(kernels, destination) by the scalar set and by k on copies of d: both
// keep the guards, and k leaves the scalar set's pixels.
template <class Draw>
void expectLikeScalar(const Kernels& k, const Guarded& d, Draw&& draw) {
  Guarded a = d, b = d;
  draw(scalar(), a);
  draw(k, b);
  ASSERT_TRUE(a.guardsKept()) << "scalar";
  ASSERT_TRUE(b.guardsKept());
  ASSERT_EQ(a.pixels(), b.pixels());
}

// A bitmap of random texels.
struct SourcePixels {
  int32_t w, h;
  std::vector<uint32_t> px;
  SourcePixels(int32_t width, int32_t height, Random& r) : w(width), h(height), px(size_t(width) * height) {
    for (uint32_t& v : px) v = r.texel();
  }
  const uint32_t* row(int32_t y) const { return px.data() + ptrdiff_t(y) * w; }
};

}  // namespace

// overRow, overRect (down and up a bitmap), overRows (over rows that repeat
// the one above, with or without a change, or not) and overFill over opaque
// rows, and store.
TEST(RasterKernels, RowsGiveTheScalarBytes) {
  kernel_sets::eachVectorSet([](const Kernels& k) {
    Random r(3);
    const SourcePixels bitmap(1003, 5, r);
    for (int32_t n : lengths())
      for (int rep = 0; rep < 12; ++rep) {
        SCOPED_TRACE(testing::Message() << n << " pixels, case " << rep);
        const std::vector<uint32_t> src = r.sources(n, rep % 2);
        const int32_t shift = r.below(16);
        const Guarded row(n, 1, n, shift, r);
        ASSERT_NO_FATAL_FAILURE(
            expectLikeScalar(k, row, [&](const Kernels& s, Guarded& d) { s.overRow(d.at(0), src.data(), n); }));
        const uint32_t one = r.texel();
        ASSERT_NO_FATAL_FAILURE(
            expectLikeScalar(k, row, [&](const Kernels& s, Guarded& d) { s.overFill(d.at(0), one, n); }));
        ASSERT_NO_FATAL_FAILURE(
            expectLikeScalar(k, row, [&](const Kernels& s, Guarded& d) { s.store(d.at(0), size_t(n), one); }));
        // Three rows of the bitmap, downwards or upwards, over rows of a wider destination.
        const bool up = rep % 3 == 0;
        const Guarded rect(n, 3, n + 5, shift, r);
        ASSERT_NO_FATAL_FAILURE(expectLikeScalar(k, rect, [&](const Kernels& s, Guarded& d) {
          s.overRect(d.at(0), d.stride(), bitmap.row(up ? 4 : 1), up ? -bitmap.w : bitmap.w, n, 3);
        }));
        // The same sources over rows each a copy of the one above, the copy
        // with one pixel changed, or new.
        const int32_t rows = 1 + rep % 5, stride = rep % 3 ? n + 3 : 8 * (n / 8 + 1);
        Guarded copies(n, rows, stride, shift, r);
        for (int32_t j = 1; j < rows; ++j) {
          const uint32_t kind = uint32_t(j + rep) % 3;
          if (kind == 2) continue;
          std::copy(copies.at(j - 1), copies.at(j - 1) + n, copies.at(j));
          if (kind == 1 && n > 0) copies.at(j)[r.below(n)] ^= 0x010101;
        }
        ASSERT_NO_FATAL_FAILURE(expectLikeScalar(k, copies, [&](const Kernels& s, Guarded& d) {
          s.overRows(d.at(0), d.stride(), rows, src.data(), n);
        }));
      }
  });
}

// Sources prepared once in each set's own form, composited by rows in order
// (downwards or upwards) and by rows taken again and again and out of order;
// prepare writes nothing past the bytes it asks for.
TEST(RasterKernels, PreparedSourcesGiveTheScalarBytes) {
  kernel_sets::eachVectorSet([](const Kernels& k) {
    Random r(5);
    const SourcePixels bitmap(300, 21, r);
    for (int32_t n : lengths()) {
      if (n > bitmap.w) continue;
      for (int rep = 0; rep < 8; ++rep) {
        SCOPED_TRACE(testing::Message() << n << " pixels, case " << rep);
        // Twenty rows of the bitmap, in the scalar set's form and in k's, each
        // followed by guard bytes.
        auto prepared = [&](const Kernels& s, std::vector<uint64_t>& room) {
          const size_t bytes = s.preparedBytes(n, 20);
          room.assign(bytes / 8 + 16, 0xA5A5A5A5A5A5A5A5u);
          void* at = reinterpret_cast<void*>((reinterpret_cast<uintptr_t>(room.data()) + 31) & ~uintptr_t(31));
          s.prepare(at, bitmap.row(1), bitmap.w, n, 20);
          const uint8_t* end = static_cast<const uint8_t*>(at) + bytes;
          const uint8_t* last = reinterpret_cast<const uint8_t*>(room.data() + room.size());
          EXPECT_TRUE(std::all_of(end, last, [](uint8_t b) { return b == 0xA5; })) << s.name << " past its bytes";
          return at;
        };
        std::vector<uint64_t> scalarRoom, ownRoom;
        const void* forms[2] = {prepared(scalar(), scalarRoom), prepared(k, ownRoom)};
        auto formOf = [&](const Kernels& s) { return &s == &scalar() ? forms[0] : forms[1]; };
        const int32_t row = rep % 18, shift = r.below(16);
        const bool up = rep % 3 == 0;
        const Guarded three(n, 3, n + 5, shift, r);
        ASSERT_NO_FATAL_FAILURE(expectLikeScalar(k, three, [&](const Kernels& s, Guarded& d) {
          s.overPrepared(up ? d.at(2) : d.at(0), up ? -d.stride() : d.stride(), formOf(s), n, 20, row, 3);
        }));
        const int32_t again[6] = {row, row, row + 2, row + 2, row + 2, row + 1};
        const Guarded six(n, 6, n + 5, shift, r);
        ASSERT_NO_FATAL_FAILURE(expectLikeScalar(k, six, [&](const Kernels& s, Guarded& d) {
          s.overPreparedRows(d.at(0), d.stride(), formOf(s), n, 20, again, 6);
        }));
      }
    }
  });
}

// Texels fetched along spans stepping every way and size (in every third
// case below half a texel, as a sprite turned and scaled up steps; now and
// then starting far outside the bitmap), composited over rows of spans, and
// gathered and spread from a row at columns in any order or stepping by at
// most one either way (a row read up to its very end).
TEST(RasterKernels, SpansAndGathersGiveTheScalarBytes) {
  kernel_sets::eachVectorSet([](const Kernels& k) {
    Random r(7);
    const SourcePixels bitmap(37, 23, r);
    const int64_t one = int64_t(1) << 32;
    for (int32_t n : lengths())
      for (int rep = 0; rep < 12; ++rep) {
        SCOPED_TRACE(testing::Message() << n << " pixels, case " << rep);
        const bool scaledUp = rep % 3 == 1;
        auto step = [&] { return scaledUp ? r.between(-one / 2 + 1, one / 2 - 1) : r.between(-3 * one, 3 * one); };
        SpanFetch f{bitmap.px.data(), bitmap.w, int64_t(r.below(40)) << 30, int64_t(r.below(26)) << 30, step(),
                    step(), 2, 35, 1, 20};
        if (rep % 5 == 4) f.u = (n % 2 ? 1 : -1) * (int64_t(40000 + r.below(100000)) << 32);
        if (rep % 5 == 3) f.v = (n % 3 ? -1 : 1) * (int64_t(40000 + r.below(100000)) << 32);
        const int32_t shift = r.below(16);
        const Guarded out(n, 1, n, shift, r);
        ASSERT_NO_FATAL_FAILURE(
            expectLikeScalar(k, out, [&](const Kernels& s, Guarded& d) { s.fetchSpan(d.at(0), n, f); }));
        // Four rows, each span starting anywhere in its row, from its own coordinates.
        const int32_t width = n + 20;
        const Guarded rows(width, 4, width + 3, shift, r);
        int32_t x[4], len[4];
        int64_t u[4], v[4];
        for (int32_t j = 0; j < 4; ++j) {
          len[j] = j == 0 ? n : r.below(n + 1);
          x[j] = r.below(width - len[j] + 1);
          u[j] = f.u + r.between(-8 * one, 8 * one), v[j] = f.v + r.between(-8 * one, 8 * one);
        }
        ASSERT_NO_FATAL_FAILURE(expectLikeScalar(k, rows, [&](const Kernels& s, Guarded& d) {
          SpanRow spans[4];
          for (int32_t j = 0; j < 4; ++j) spans[j] = SpanRow{d.at(j) + x[j], len[j], u[j], v[j]};
          s.overSpans(spans, 4, f);
        }));
        std::vector<int32_t> cols(static_cast<size_t>(n));
        for (int32_t& c : cols) c = r.below(bitmap.w);
        ASSERT_NO_FATAL_FAILURE(expectLikeScalar(
            k, out, [&](const Kernels& s, Guarded& d) { s.gatherRow(d.at(0), bitmap.row(5), cols.data(), n); }));
        for (int32_t i = 0, c = r.below(3); i < n; ++i, c += r.below(3) ? 1 : 0) cols[size_t(i)] = c;
        if (rep % 2) std::reverse(cols.begin(), cols.end());
        std::vector<uint32_t> texels(size_t(n > 0 ? *std::max_element(cols.begin(), cols.end()) + 1 + rep % 3 : 1));
        for (uint32_t& t : texels) t = r.texel();
        ASSERT_NO_FATAL_FAILURE(expectLikeScalar(k, out, [&](const Kernels& s, Guarded& d) {
          s.spreadRow(d.at(0), texels.data(), cols.data(), n, int32_t(texels.size()));
        }));
      }
  });
}

// Spans whose whole blocks end exactly on a bound of the span or a step past
// it, on either side, along u and v: the vector kernels clamp (or need not)
// exactly where the scalar one does. The bounds lie inside a bitmap, or are
// its own right and lower edges (nothing past them may be read).
TEST(RasterKernels, SpansEndingOnTheirBoundsGiveTheScalarBytes) {
  const int32_t widths[] = {37, 36}, heights[] = {23, 21};
  const int64_t one = int64_t(1) << 32;
  // Bounds [2, 35] by [1, 20]; pixel 15 ends the whole blocks of a 16-pixel
  // span, whose coordinates there are given.
  struct Case {
    const char* name;
    int64_t u15, v15, du, dv;
  };
  const int64_t du = one / 3 + 7, dv = one / 5 + 3;
  const Case cases[] = {
      {"on the right bound", 36 * one - 1, 5 * one, du, dv},
      {"a unit past it", 36 * one, 5 * one, du, dv},
      {"on the left bound", 2 * one, 5 * one, -du, dv},
      {"a unit past it", 2 * one - 1, 5 * one, -du, dv},
      {"on the lower bound", 9 * one, 21 * one - 1, du, dv},
      {"a unit past it", 9 * one, 21 * one, du, dv},
      {"on the upper bound", 9 * one, one, du, -dv},
      {"a unit past it", 9 * one, one - 1, du, -dv},
      {"starting a unit before the left bound", 2 * one - 1 + 15 * du, 5 * one, du, 0},
  };
  kernel_sets::eachVectorSet([&](const Kernels& k) {
    Random r(9);
    for (int tight = 0; tight < 2; ++tight) {
      const int32_t stride = widths[tight];
      std::vector<uint32_t> bitmap(size_t(stride) * heights[tight]);
      for (size_t i = 0; i < bitmap.size(); ++i) bitmap[i] = uint32_t(i * 2654435761u) | (i % 3 ? 0xFF000000u : 0);
      for (const Case& c : cases)
        for (int32_t n : {16, 19, 32, 35}) {
          SCOPED_TRACE(testing::Message() << c.name << " " << n << (tight ? " tight" : ""));
          const int64_t u = c.u15 - 15 * c.du, v = c.v15 - 15 * c.dv;
          const SpanFetch f{bitmap.data(), stride, u, v, c.du, c.dv, 2, 35, 1, 20};
          const Guarded out(n, 1, n, r.below(16), r);
          ASSERT_NO_FATAL_FAILURE(
              expectLikeScalar(k, out, [&](const Kernels& s, Guarded& d) { s.fetchSpan(d.at(0), n, f); }));
          ASSERT_NO_FATAL_FAILURE(expectLikeScalar(k, out, [&](const Kernels& s, Guarded& d) {
            const SpanRow row{d.at(0), n, u, v};
            s.overSpans(&row, 1, f);
          }));
        }
    }
  });
}

namespace {

// spanRows by its definition, one row at a time (the scalar set leaves the
// rows to its caller, which works them out so).
int32_t spanRowsByDefinition(const SpanRun& r, SpanRow* out, int32_t* near, int32_t* nearCount) {
  int32_t count = 0;
  *nearCount = 0;
  auto nearCentre = [](int64_t x) { return uint32_t(x) < kNearCentre || uint32_t(x) > uint32_t(0) - kNearCentre; };
  for (int32_t j = r.ya; j < r.yb; ++j) {
    const int64_t i = j - r.ya, x0 = r.c0 + i * r.s0, x1 = r.c1 + i * r.s1;
    if (nearCentre(x0) || nearCentre(x1)) {
      near[(*nearCount)++] = j;
      continue;
    }
    const int64_t a = (x0 >> 32) + 1, b = (x1 >> 32) + 1, first = std::min(a, b);
    int64_t lo = std::max<int64_t>(first, r.x0), hi = std::min<int64_t>(std::max(a, b), r.x1);
    for (int32_t k = 0; k < r.lefts; ++k) lo = std::max(lo, (r.lc[k] + (j - r.j0) * r.ls[k]) >> 32);
    for (int32_t k = 0; k < r.rights; ++k) hi = std::min(hi, (-(r.rc[k] + (j - r.j0) * r.rs[k])) >> 32);
    if (lo >= hi) continue;
    const double px = double(first) + 0.5, py = j + 0.5;
    const int64_t u = toFixed(((r.ux * px + r.uy * py) + r.u0) - r.shift) - r.ou + (lo - first) * r.du;
    const int64_t v = toFixed(((r.vx * px + r.vy * py) + r.v0) - r.shift) - r.ov + (lo - first) * r.dv;
    out[count++] = SpanRow{r.pixels + ptrdiff_t(j) * r.width + lo, int32_t(hi - lo), u, v};
  }
  return count;
}

}  // namespace

// The spans of runs of rows between two stepped crossings, cut to the clip
// and to up to four lines on either side, in sets that make them at once:
// those of their definition, and the rows near a pixel centre (crossings a
// unit either side of the nearness bound, and on it) left to the caller.
TEST(RasterKernels, SpanRowsAreThoseOfTheirDefinition) {
  const int64_t one = int64_t(1) << 32;
  const int32_t width = 200, height = 64;
  std::vector<uint32_t> pixels(size_t(width) * height);
  const int64_t fractions[] = {-1, kNearCentre - 1, kNearCentre, one - kNearCentre, one - kNearCentre + 1};
  bool any = false;
  kernel_sets::eachVectorSet([&](const Kernels& k) {
    if (!k.spanRows) return;
    any = true;
    Random r(11);
    for (int rep = 0; rep < 2000; ++rep) {
      SCOPED_TRACE(rep);
      SpanRun run{};
      run.ya = r.below(20);
      run.yb = run.ya + r.below(41);
      run.j0 = r.below(run.ya + 1);
      // The crossings' fractions random, or (on whole steps) on every row
      // about the nearness bound.
      const int64_t fraction = fractions[rep % 5];
      auto crossing = [&](int64_t& c, int64_t& s) {
        c = r.between(-20, 220) * one + (fraction < 0 ? r.between(0, one - 1) : fraction);
        s = r.between(-3, 3) * one + (fraction < 0 ? r.between(-one + 1, one - 1) : 0);
      };
      crossing(run.c0, run.s0);
      crossing(run.c1, run.s1);
      run.x0 = r.below(50);
      run.x1 = run.x0 + r.below(width - run.x0 + 1);
      run.lefts = r.below(5);
      run.rights = r.below(5);
      for (int32_t q = 0; q < 4; ++q) {
        run.lc[q] = r.between(-10 * one, 100 * one), run.ls[q] = r.between(-2 * one, 2 * one);
        run.rc[q] = -r.between(50 * one, 220 * one), run.rs[q] = r.between(-2 * one, 2 * one);
      }
      auto coefficient = [&](double range) { return (r.any() / 4294967296.0 * 2 - 1) * range; };
      run.ux = coefficient(3), run.uy = coefficient(3), run.u0 = coefficient(100);
      run.vx = coefficient(3), run.vy = coefficient(3), run.v0 = coefficient(100);
      run.shift = rep % 2 ? 0.5 : 0;
      run.ou = r.between(0, 5) * one, run.ov = r.between(0, 5) * one;
      run.du = r.between(-3 * one, 3 * one), run.dv = r.between(-3 * one, 3 * one);
      run.pixels = pixels.data();
      run.width = width;
      const SpanRow unset{nullptr, -7, 7, 7};
      std::vector<SpanRow> want(48, unset), got(48, unset);
      std::vector<int32_t> nearWant(48, -7), nearGot(48, -7);
      int32_t nearWanted = -1, nearFound = -1;
      const int32_t wanted = spanRowsByDefinition(run, want.data(), nearWant.data(), &nearWanted);
      const int32_t found = k.spanRows(run, got.data(), nearGot.data(), &nearFound);
      ASSERT_EQ(found, wanted);
      ASSERT_EQ(nearFound, nearWanted);
      ASSERT_EQ(nearGot, nearWant);
      for (size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].dst, want[i].dst) << i;
        ASSERT_EQ(got[i].n, want[i].n) << i;
        ASSERT_EQ(got[i].u, want[i].u) << i;
        ASSERT_EQ(got[i].v, want[i].v) << i;
      }
    }
  });
  if (!any) GTEST_SKIP() << "no set of this processor makes a run's spans at once";
}

// VORN_KERNELS names a set; an unknown name, or a set this processor lacks,
// is refused with a line naming the value.
TEST(RasterKernels, TheSettingNamesASetOrIsRefused) {
  EXPECT_EQ(&kernelsNamed(nullptr), &bestKernels());
  EXPECT_EQ(&kernelsNamed(""), &bestKernels());
  const std::pair<const char*, KernelSet> sets[] = {
      {"scalar", KernelSet::Scalar}, {"sse2", KernelSet::Sse2}, {"avx2", KernelSet::Avx2}, {"avx512", KernelSet::Avx512}};
  auto refusal = [](const char* value) -> std::string {
    try {
      kernelsNamed(value);
    } catch (const platform::PlatformError& e) {
      return e.what();
    }
    return "not refused";
  };
  for (const auto& [name, set] : sets) {
    SCOPED_TRACE(name);
    if (const Kernels* k = kernelsOf(set)) {
      EXPECT_EQ(&kernelsNamed(name), k);
      EXPECT_STREQ(k->name, name);
    } else {
      EXPECT_EQ(refusal(name), std::string("VORN_KERNELS=") + name + ": this processor has no " + name + " kernels");
    }
  }
  for (const char* wrong : {"avx3", "SSE2", "scalar ", "neon"})
    EXPECT_EQ(refusal(wrong), std::string("VORN_KERNELS=") + wrong + ": no such kernels (scalar, sse2, avx2 or avx512)");
}

// The rasterizer starts with the set VORN_KERNELS names (the runs of the
// golden frames under each set rest on it), or else the widest.
TEST(RasterKernels, TheRasterizerStartsWithTheNamedSet) {
  platform::Context::stop();
  const char* forced = std::getenv("VORN_KERNELS");
  EXPECT_STREQ(platform::display::Rasterizer::kernelsName(), forced && *forced ? forced : bestKernels().name);
}
