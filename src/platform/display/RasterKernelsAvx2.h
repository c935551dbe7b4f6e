#pragma once
// What the AVX2 files share (internal to them): the exact blend of eight
// pixels by pairs of bytes, and lane masks.

#include "platform/display/RasterKernelsX86.h"

namespace platform::display::raster {

#define VORN_AVX2 __attribute__((target("avx2")))

// Eight straight sources over eight opaque pixels, exactly: a * s + (255 - a)
// * d of each channel is one multiply-add of byte pairs, with s and d offset
// by -128 to fit its signed operand, which takes 128 * 255 off every sum;
// adding 2^15 gives it back with the rounding term.
struct PairsAvx2 {
  __m256i amask, bias, half, q, times257;
};

// The constants as data: amask, bias, half, q (a, 255 - a in each pair) and
// times257. Loops that take them from memory as operands use this; a kernel
// called once a sprite then builds none of them.
constexpr long long kLanes(uint64_t v) { return static_cast<long long>(v); }
inline constexpr PairsAvx2 kPairs{{kLanes(0xFF000000FF000000u), kLanes(0xFF000000FF000000u), kLanes(0xFF000000FF000000u),
                            kLanes(0xFF000000FF000000u)},
                           {kLanes(0x8080808080808080u), kLanes(0x8080808080808080u), kLanes(0x8080808080808080u),
                            kLanes(0x8080808080808080u)},
                           {kLanes(0x8000800080008000u), kLanes(0x8000800080008000u), kLanes(0x8000800080008000u),
                            kLanes(0x8000800080008000u)},
                           {kLanes(0xFF00FF00FF00FF00u), kLanes(0xFF00FF00FF00FF00u), kLanes(0xFF00FF00FF00FF00u),
                            kLanes(0xFF00FF00FF00FF00u)},
                           {kLanes(0x0101010101010101u), kLanes(0x0101010101010101u), kLanes(0x0101010101010101u),
                            kLanes(0x0101010101010101u)}};

// The constants of blendPairsAvx2 in registers, made opaque to the compiler:
// short of registers in the span loop, it would otherwise build each anew for
// every row.
VORN_AVX2 inline PairsAvx2 pairsConstants() {
  PairsAvx2 c = kPairs;
  asm("" : "+x"(c.amask), "+x"(c.bias), "+x"(c.half), "+x"(c.q), "+x"(c.times257));
  return c;
}

// A block of sources made ready to be blended over any number of blocks:
// offset by -128, and the alpha pairs of each channel. The sources' own alpha
// bytes are taken as 255: blended so over an opaque destination's 255, the
// alpha comes out 255, as it must, with nothing to set afterwards.
struct PairSource {
  __m256i sb, alo, ahi;
};

VORN_AVX2 inline PairSource pairSource(__m256i s, const PairsAvx2& c) {
  // The alpha of pixels 0 and 1 of each half, then of 2 and 3, in every byte of their pairs.
  const __m256i alo = _mm256_setr_epi8(3, 3, 3, 3, 3, 3, 3, 3, 7, 7, 7, 7, 7, 7, 7, 7,  //
                                       3, 3, 3, 3, 3, 3, 3, 3, 7, 7, 7, 7, 7, 7, 7, 7);
  const __m256i ahi = _mm256_setr_epi8(11, 11, 11, 11, 11, 11, 11, 11, 15, 15, 15, 15, 15, 15, 15, 15,  //
                                       11, 11, 11, 11, 11, 11, 11, 11, 15, 15, 15, 15, 15, 15, 15, 15);
  return PairSource{_mm256_xor_si256(_mm256_or_si256(s, c.amask), c.bias),
                    _mm256_xor_si256(_mm256_shuffle_epi8(s, alo), c.q),
                    _mm256_xor_si256(_mm256_shuffle_epi8(s, ahi), c.q)};
}

VORN_AVX2 inline __m256i blendPairsAvx2(const PairSource& s, __m256i d, const PairsAvx2& c) {
  __m256i db = _mm256_xor_si256(d, c.bias);
  __m256i lo = _mm256_maddubs_epi16(s.alo, _mm256_unpacklo_epi8(s.sb, db));
  __m256i hi = _mm256_maddubs_epi16(s.ahi, _mm256_unpackhi_epi8(s.sb, db));
  lo = _mm256_mulhi_epu16(_mm256_xor_si256(lo, c.half), c.times257);
  hi = _mm256_mulhi_epu16(_mm256_xor_si256(hi, c.half), c.times257);
  return _mm256_packus_epi16(lo, hi);
}

VORN_AVX2 inline __m256i blendPairsAvx2(__m256i s, __m256i d, const PairsAvx2& c) {
  return blendPairsAvx2(pairSource(s, c), d, c);
}

// The lanes below m (0 < m < 8) set.
VORN_AVX2 inline __m256i laneMask(int32_t m) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(m), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// Lane masks by one load, for masks made anew on every row: eight lanes
// from kLaneMasks + 16 - m have the first m set, from kLaneMasks + m the last
// m (m in [0, 8]).
alignas(64) inline constexpr int32_t kLaneMasks[24] = {0,  0,  0,  0,  0,  0,  0,  0,  -1, -1, -1, -1,
                                                -1, -1, -1, -1, 0,  0,  0,  0,  0,  0,  0,  0};
VORN_AVX2 inline __m256i loadedLaneMask(int32_t m) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kLaneMasks + 16 - m));
}
VORN_AVX2 inline __m256i highLaneMask(int32_t m) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kLaneMasks + m));
}

// Fills the entries of RasterKernelsAvx2Spans.cpp: the walks of texel spans,
// the gathers and the spreads.
void fillAvx2Spans(Kernels& k);

}  // namespace platform::display::raster
