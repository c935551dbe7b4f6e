#pragma once
// The member sort: safe with any comparator, even one that is not a strict
// ordering (it always ends and never reads outside the array). Arrays of up to
// 16 elements are sorted by insertion alone; longer ones by a merge sort over
// insertion-sorted runs of 16. A negative comparison puts the first argument
// first.

#include <cstddef>
#include <utility>
#include <vector>

namespace runtime {

namespace detail {

template <class T, class Cmp>
void insertionSort(std::vector<T>& v, std::size_t begin, std::size_t end, Cmp& cmp) {
  for (std::size_t i = begin + 1; i < end; ++i) {
    for (std::size_t j = i; j > begin && cmp(v[j - 1], v[j]) > 0; --j) std::swap(v[j - 1], v[j]);
  }
}

template <class T, class Cmp>
void merge(std::vector<T>& v, std::vector<T>& tmp, std::size_t begin, std::size_t mid, std::size_t end,
           Cmp& cmp) {
  std::size_t i = begin, j = mid, k = begin;
  while (i < mid && j < end) tmp[k++] = cmp(v[j], v[i]) < 0 ? v[j++] : v[i++];
  while (i < mid) tmp[k++] = v[i++];
  while (j < end) tmp[k++] = v[j++];
  for (std::size_t n = begin; n < end; ++n) v[n] = std::move(tmp[n]);
}

}  // namespace detail

template <class T, class Cmp>
void memberSort(std::vector<T>& v, Cmp cmp) {
  constexpr std::size_t run = 16;
  const std::size_t n = v.size();
  for (std::size_t begin = 0; begin < n; begin += run)
    detail::insertionSort(v, begin, begin + run < n ? begin + run : n, cmp);
  if (n <= run) return;
  std::vector<T> tmp(n);
  for (std::size_t width = run; width < n; width *= 2) {
    for (std::size_t begin = 0; begin + width < n; begin += 2 * width) {
      std::size_t end = begin + 2 * width < n ? begin + 2 * width : n;
      detail::merge(v, tmp, begin, begin + width, end, cmp);
    }
  }
}

}  // namespace runtime
