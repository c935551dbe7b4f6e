// Path finding of the tile map: the breadth-first flood, the walk back down
// its distances and the two straightenings.

#include <algorithm>
#include <array>
#include <memory>

#include "runtime/Error.h"
#include "vorn/math/VxPoint.h"
#include "vorn/tile/VxBaseTilemap.h"
#include "vorn/tile/VxTile.h"

namespace vorn::tile {

using math::VxPoint;
using runtime::Ref;

namespace {

constexpr int32_t COLLIDES = -2;
constexpr int32_t UNREACHED = -1;

// The eight neighbours of a cell in the order the flood and the walk visit
// them: up, right, down, left, up-right, down-right, down-left, up-left;
// -1 for one outside the map.
std::array<int64_t, 8> neighboursOf(int64_t cell, int64_t w, int64_t h) {
  const int64_t column = cell % w;
  const int64_t row = cell / w;
  const bool up = row > 0;
  const bool down = row < h - 1;
  const bool left = column > 0;
  const bool right = column < w - 1;
  return {up ? cell - w : -1,
          right ? cell + 1 : -1,
          down ? cell + w : -1,
          left ? cell - 1 : -1,
          up && right ? cell - w + 1 : -1,
          down && right ? cell + w + 1 : -1,
          down && left ? cell + w - 1 : -1,
          up && left ? cell - w - 1 : -1};
}

// For each diagonal (entries 4 to 7), the two orthogonal neighbours beside it.
constexpr int kBeside[4][2] = {{0, 1}, {2, 1}, {2, 3}, {0, 3}};

}  // namespace

Ref<VxBaseTilemap::PointList> VxBaseTilemap::findPath(const Ref<VxPoint>& start, const Ref<VxPoint>& end,
                                                      bool simplify, bool raySimplify, bool wideDiagonal) {
  if (!start || !end) throw runtime::Error("Null Object Reference");
  // Read first: finding the cells gives weak points back to their pool.
  const double startX = start->x, startY = start->y, endX = end->x, endY = end->y;
  const int32_t startIndex = getTileIndexByCoords(start);
  const int32_t endIndex = getTileIndexByCoords(end);
  // A point off the map has no cell of its own (its index would name a cell
  // of another row, or none).
  const auto onMap = [this](double px, double py) {
    return px >= x && px < x + get_width() && py >= y && py < y + get_height();
  };
  if (!_data || !onMap(startX, startY) || !onMap(endX, endY)) return nullptr;
  const VxTile* startTile = tileObjectOf(cellAt(startIndex));
  const VxTile* endTile = tileObjectOf(cellAt(endIndex));
  if ((startTile && startTile->allowCollisions > 0) || (endTile && endTile->allowCollisions > 0)) return nullptr;

  const Ref<Cells> distances = computePathDistance(startIndex, endIndex, wideDiagonal);
  if (!distances) return nullptr;
  PointList walked;
  walkPath(*distances, endIndex, walked);
  if (walked.empty()) return nullptr;
  walked.back()->set(startX, startY);
  walked.front()->set(endX, endY);
  // The points the straightening drops go back to their pool.
  const PointList all = simplify || raySimplify ? walked : PointList();
  if (simplify) simplifyPath(walked);
  if (raySimplify) raySimplifyPath(walked);
  for (std::size_t i = 0; i < all.size(); ++i)
    if (!walked[i]) all[i]->put();

  auto path = std::make_shared<PointList>();
  for (auto it = walked.rbegin(); it != walked.rend(); ++it)
    if (*it) path->push_back(*it);
  return path;
}

Ref<VxBaseTilemap::Cells> VxBaseTilemap::computePathDistance(int32_t startIndex, int32_t endIndex,
                                                             bool wideDiagonal, bool stopOnEnd) {
  const int64_t w = widthInTiles;
  const int64_t h = heightInTiles;
  const int64_t cells = w > 0 && h > 0 ? w * h : 0;
  if (startIndex < 0 || startIndex >= cells) return nullptr;
  auto distances = std::make_shared<Cells>(static_cast<std::size_t>(cells));
  Cells& d = *distances;
  for (int64_t i = 0; i < cells; ++i) {
    const VxTile* tile = tileObjectOf(cellAt(i));
    d[static_cast<std::size_t>(i)] = tile && tile->allowCollisions == 0 ? UNREACHED : COLLIDES;
  }
  d[static_cast<std::size_t>(startIndex)] = 0;

  // Each cell enters a list once, so the flood is linear in the cells.
  std::vector<int64_t> current{startIndex};
  std::vector<int64_t> next;
  int32_t distance = 1;
  bool found = false;
  while (!current.empty()) {
    next.clear();
    for (const int64_t c : current) {
      if (c == endIndex) {
        found = true;
        if (stopOnEnd) {
          next.clear();
          break;
        }
      }
      const std::array<int64_t, 8> around = neighboursOf(c, w, h);
      for (int k = 0; k < 8; ++k) {
        const int64_t n = around[k];
        if (n < 0) continue;
        if (k >= 4 && wideDiagonal) {
          const int64_t a = around[kBeside[k - 4][0]];
          const int64_t b = around[kBeside[k - 4][1]];
          if (d[static_cast<std::size_t>(a)] == COLLIDES || d[static_cast<std::size_t>(b)] == COLLIDES) continue;
        }
        int32_t& entry = d[static_cast<std::size_t>(n)];
        if (entry == UNREACHED) {
          entry = distance;
          next.push_back(n);
        }
      }
    }
    current.swap(next);
    ++distance;
  }
  if (!found) return nullptr;
  return distances;
}

void VxBaseTilemap::walkPath(const Cells& data, int32_t start, PointList& points) {
  const int64_t w = widthInTiles;
  const int64_t h = heightInTiles;
  const int64_t size = static_cast<int64_t>(data.size());
  // A loop, not one call per step: a long path must not exhaust the stack.
  // Every step goes to a smaller distance, so the walk ends.
  int64_t cell = start;
  while (true) {
    points.push_back(getTileCoordsByIndex(static_cast<int32_t>(cell), true));
    if (cell < 0 || cell >= size || w <= 0 || h <= 0) return;
    const int32_t here = data[static_cast<std::size_t>(cell)];
    if (here == 0) return;
    int64_t down = -1;
    for (const int64_t n : neighboursOf(cell, w, h)) {
      if (n < 0 || n >= size) continue;
      const int32_t there = data[static_cast<std::size_t>(n)];
      if (there >= 0 && there < here) {
        down = n;
        break;
      }
    }
    if (down < 0) return;
    cell = down;
  }
}

void VxBaseTilemap::simplifyPath(PointList& points) {
  const std::size_t count = points.size();
  if (count < 3) return;
  Ref<VxPoint> last = points[0];
  for (std::size_t i = 1; i + 1 < count; ++i) {
    const Ref<VxPoint> node = points[i];
    const Ref<VxPoint>& next = points[i + 1];
    if (!last || !node || !next) continue;
    // Slopes compare as numbers: a zero denominator gives an infinity, and
    // a NaN equals nothing.
    const double slopeIn = (node->x - last->x) / (node->y - last->y);
    const double slopeOut = (node->x - next->x) / (node->y - next->y);
    if (last->x == next->x || last->y == next->y || slopeIn == slopeOut)
      points[i] = nullptr;
    else
      last = node;
  }
}

void VxBaseTilemap::raySimplifyPath(PointList& points) {
  if (points.empty()) return;
  Ref<VxPoint> source = points[0];
  int64_t lastIndex = -1;
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (!points[i]) continue;
    if (ray(source, points[i], _point)) {
      if (lastIndex >= 0) points[static_cast<std::size_t>(lastIndex)] = nullptr;
    } else if (lastIndex >= 0) {
      // Blocked before any point was passed: the source stays where it is.
      source = points[static_cast<std::size_t>(lastIndex)];
    }
    lastIndex = static_cast<int64_t>(i);
  }
}

}  // namespace vorn::tile
