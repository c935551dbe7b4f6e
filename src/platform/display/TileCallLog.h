#pragma once
// A record of drawTiles calls, for tests that check batching without
// rendering (internal). The headless harness enables, reads and clears it.

#include <cstdint>
#include <vector>

#include "platform/Ref.h"

namespace platform::display {

class Tilesheet;

struct TileCall {
  Ref<Tilesheet> sheet;
  int32_t flags = 0;
  bool smooth = false;
  int32_t count = 0;  // doubles kept, after the count argument was applied
  std::vector<double> data;
};

class TileCallLog {
 public:
  // The context's log (made on first use, dropped at Context::stop).
  static TileCallLog& get();

  bool enabled = false;
  std::vector<TileCall> calls;

  void clear() { calls.clear(); }
};

}  // namespace platform::display
