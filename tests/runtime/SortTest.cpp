/*
 * Checks that memberSort is stable on arrays of several lengths, and that a comparator with
 * inconsistent answers cannot lose elements.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "runtime/Sort.h"

TEST(Sort, SortsShortAndLongArraysStably) {
  for (int n : {0, 1, 2, 16, 17, 33, 100}) {
    std::mt19937 gen(n);
    std::vector<std::pair<int, int>> v;
    // Only five keys exist, so ties are common; the index records the original order among them.
    for (int i = 0; i < n; ++i) v.push_back({static_cast<int>(gen() % 5), i});
    runtime::memberSort(v, [](const auto& a, const auto& b) { return a.first - b.first; });
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end())) << n;  // by key, then by original index
  }
}

TEST(Sort, SurvivesComparatorsThatAreNotOrderings) {
  std::vector<int> v(200);
  for (int i = 0; i < 200; ++i) v[i] = i;
  std::mt19937 gen(7);
  // Random answers: must still end, keep every element and stay in bounds.
  runtime::memberSort(v, [&gen](int, int) { return static_cast<int>(gen() % 3) - 1; });
  // Sorting a copy must give back 0 to 199, which proves that nothing was lost or duplicated.
  std::vector<int> sorted = v;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 200; ++i) EXPECT_EQ(sorted[i], i);
  runtime::memberSort(v, [](int, int) { return 1; });
  EXPECT_EQ(v.size(), 200u);
}
