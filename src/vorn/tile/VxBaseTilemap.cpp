/*
 * Keeps a tile map's cells in one flat row-major array and loads, rewrites, queries and edits
 * them. loadMap drives the loading: cells are parsed and checked, rewritten by auto-tiling,
 * remapping and random choice, and then handed to the graphic steps. Those graphic steps throw
 * here, so a derived class has to override the ones it uses. A cell's value is also the index of
 * its tile object, which holds the collision flags and callback for that type. Overlap tests
 * unfold groups into members and end in overlapsWithCallback.
 */
#include "vorn/tile/VxBaseTilemap.h"

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/Error.h"
#include "runtime/NativeFunction.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/math/VxRandom.h"
#include "vorn/tile/VxTile.h"
#include "vorn/tile/VxTilemapAutoTiling.h"

namespace vorn::tile {

using math::VxPoint;
using runtime::Dynamic;
using runtime::Ref;

namespace {

// Being noreturn lets the stubs below that have a return type end in this call without a return
// statement.
[[noreturn]] void notImplemented(const char* operation) {
  throw runtime::Error(std::string(operation) + " must be implemented");
}

// The run-time kind of a value as the load error names it.
std::string kindName(const Dynamic& value) {
  // Records and classes share one name, while an object is named after its class, as in
  // "TClass(vorn.tile.GraphicAutoAlt)". An object kind that yields no object becomes "TUnknown".
  switch (value.kind()) {
    case Dynamic::Kind::Null: return "TNull";
    case Dynamic::Kind::Bool: return "TBool";
    case Dynamic::Kind::Int: return "TInt";
    case Dynamic::Kind::Float: return "TFloat";
    case Dynamic::Kind::Function: return "TFunction";
    case Dynamic::Kind::Record:
    case Dynamic::Kind::Class: return "TObject";
    case Dynamic::Kind::String: return "TClass(String)";
    case Dynamic::Kind::Array: return "TClass(Array)";
    case Dynamic::Kind::Bytes:
    case Dynamic::Kind::Object: {
      Ref<runtime::Object> object = value.asObject();
      return object ? "TClass(" + object->classInfo().name() + ")" : "TUnknown";
    }
  }
  return "TUnknown";
}

// A fixed ASCII set, so the result does not depend on the locale and negative char values are
// harmless, which std::isspace does not promise.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The -1 for any other character is what ends the hexadecimal loop in parseCell.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One CSV cell as an integer: "0x"/"0X" then hexadecimal digits, or decimal
// after white space and a sign; reading stops at the first other character,
// and a cell without a leading number is 0. Digits past 32 bits wrap.
int32_t parseCell(std::string_view cell) {
  // Unsigned, because overflow then wraps by definition; in a signed integer it would be undefined
  // behaviour.
  uint32_t value = 0;
  std::size_t p = 0;
  // The prefix counts only at the very start of the cell: "0x1F" gives 31, but " 0x1F" takes the
  // decimal path, stops at the x and gives 0.
  if (cell.size() >= 2 && cell[0] == '0' && (cell[1] == 'x' || cell[1] == 'X')) {
    for (p = 2; p < cell.size() && hexDigit(cell[p]) >= 0; ++p)
      value = value * 16u + static_cast<uint32_t>(hexDigit(cell[p]));
    return static_cast<int32_t>(value);
  }
  while (p < cell.size() && isSpace(cell[p])) ++p;
  bool negative = false;
  if (p < cell.size() && (cell[p] == '+' || cell[p] == '-')) negative = cell[p++] == '-';
  for (; p < cell.size() && cell[p] >= '0' && cell[p] <= '9'; ++p) value = value * 10u + (cell[p] - '0');
  // wrapNeg covers 2147483648, whose cast is already the lowest 32-bit value and has no positive
  // counterpart to negate.
  return negative ? runtime::wrapNeg(static_cast<int32_t>(value)) : static_cast<int32_t>(value);
}

// Counts pieces, not separators, so "1,0,1" gives 3 and an empty text gives 1. A newline at the
// end of a map therefore adds one more row, of empty cells.
std::size_t countOf(std::string_view text, char separator) {
  std::size_t n = 1;
  for (char c : text) n += c == separator;
  return n;
}

// The piece of `text` from `from` up to the next separator (or the end).
std::string_view pieceAt(std::string_view text, std::size_t from, char separator) {
  // from may equal the text's size, which gives an empty piece, but must not exceed it, or substr
  // throws.
  std::size_t end = text.find(separator, from);
  return text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
}

}  // namespace

void VxBaseTilemap::init() {
  VxObject::init(0, 0, 0, 0);
  vornType = VxType::TILEMAP;
  auto_ = VxTilemapAutoTiling::OFF;
  immovable = true;
  moves = false;
}

// Once the cells are gone, cellAt answers 0 and the rewriting steps return early. An array handed
// out earlier by getData lives on with its holder.
void VxBaseTilemap::destroy() {
  _data = nullptr;
  VxObject::destroy();
}

// ---- the steps of a map with a graphic

void VxBaseTilemap::updateTile(int32_t) { notImplemented("updateTile"); }
void VxBaseTilemap::cacheGraphics(int32_t, int32_t, const Dynamic&) { notImplemented("cacheGraphics"); }
void VxBaseTilemap::initTileObjects(int32_t, int32_t) { notImplemented("initTileObjects"); }
void VxBaseTilemap::updateMap() { notImplemented("updateMap"); }
void VxBaseTilemap::computeDimensions() { notImplemented("computeDimensions"); }
int32_t VxBaseTilemap::getTileIndexByCoords(const Ref<VxPoint>&) { notImplemented("getTileIndexByCoords"); }
Ref<VxPoint> VxBaseTilemap::getTileCoordsByIndex(int32_t, bool) { notImplemented("getTileCoordsByIndex"); }
bool VxBaseTilemap::overlapsWithCallback(const Ref<VxObject>&, const PairCallback&, bool, const Ref<VxPoint>&) {
  notImplemented("overlapsWithCallback");
}
void VxBaseTilemap::setDirty(bool) { notImplemented("setDirty"); }
bool VxBaseTilemap::ray(const Ref<VxPoint>&, const Ref<VxPoint>&, const Ref<VxPoint>&, double) {
  notImplemented("ray");
}

// ---- loading

Ref<VxBaseTilemap> VxBaseTilemap::loadMap(const Dynamic& mapData, const Dynamic& tileGraphic, int32_t tileWidth,
                                          int32_t tileHeight, Ref<VxTilemapAutoTiling> autoTile,
                                          int32_t startingIndex, int32_t drawIndex, int32_t collideIndex) {
  // A missing mode means no auto-tiling, so the comparisons with OFF need no null check.
  auto_ = autoTile ? autoTile : VxTilemapAutoTiling::OFF;
  _startingIndex = startingIndex < 0 ? 0 : startingIndex;
  // Auto-tiled values start at 1, so 0 stays an empty cell.
  if (auto_ != VxTilemapAutoTiling::OFF) _startingIndex = drawIndex = collideIndex = 1;
  // A format or size error leaves this call with the old cells in place, though the auto-tiling
  // mode and starting index have already changed.
  loadMapData(mapData);
  // The order of the next three steps matters. Auto-tiling needs the raw empty or solid cells, the
  // remap table is indexed by the auto-tiled values, and the random indices are compared with the
  // remapped values.
  applyAutoTile();
  applyCustomRemap();
  randomizeIndices();
  // The graphic steps come after the cells have their final values.
  cacheGraphics(tileWidth, tileHeight, tileGraphic);
  initTileObjects(drawIndex, collideIndex);
  computeDimensions();
  updateMap();
  return self<VxBaseTilemap>();
}

// Both formats fill a fresh array that becomes _data only when it is complete, so a rejected input
// never leaves a half-loaded map.
void VxBaseTilemap::loadMapData(const Dynamic& mapData) {
  if (mapData.kind() == Dynamic::Kind::String) {
    const std::string textHolder = mapData.asString();
    // The views taken below point into textHolder, which must outlive them.
    const std::string_view text = textHolder;
    // Checked before anything is stored or allocated.
    const std::size_t rows = countOf(text, '\n');
    // The first row alone sets the width of the map.
    const std::size_t columns = countOf(pieceAt(text, 0, '\n'), ',');
    // The product is taken in doubles so that it cannot wrap. A short text can ask for many cells:
    // 999 commas in the first row and 1000 newlines are 1999 characters but 1000 by 1001 cells.
    if (static_cast<double>(rows) * static_cast<double>(columns) > static_cast<double>(detail::MAX_CSV_CELLS))
      throw runtime::Error("Map data of " + std::to_string(columns) + " by " + std::to_string(rows) +
                           " cells is larger than " + std::to_string(detail::MAX_CSV_CELLS) + " cells.");
    auto data = std::make_shared<Cells>();
    data->reserve(rows * columns);
    std::size_t rowStart = 0;
    for (std::size_t r = 0; r < rows; ++r) {
      const std::string_view row = pieceAt(text, rowStart, '\n');
      // Steps over the newline. After the last row this lies past the end, but the loop stops
      // before using it.
      rowStart += row.size() + 1;
      // Short rows end in empty cells; cells past the first row's width are ignored.
      std::size_t cellStart = 0;
      for (std::size_t c = 0; c < columns; ++c) {
        int32_t value = 0;
        // Equality still means a cell: in "1," the second one is empty and starts at the row's
        // size. Beyond that the row has run out, and the value stays 0.
        if (cellStart <= row.size()) {
          const std::string_view cell = pieceAt(row, cellStart, ',');
          cellStart += cell.size() + 1;
          // A carriage return before the newline ends the number, so files with CRLF line ends
          // give the same values.
          value = parseCell(cell);
        }
        // CSV cells cannot be negative: "-3" is stored as 0.
        data->push_back(value < 0 ? 0 : value);
      }
    }
    _data = data;
    widthInTiles = static_cast<int32_t>(columns);
    heightInTiles = static_cast<int32_t>(rows);
  } else if (Ref<runtime::DynArray> array = mapData.asArray()) {
    // The values are copied, so later changes to the caller's array do not reach the map. Unlike
    // CSV cells, negative values are kept.
    auto data = std::make_shared<Cells>();
    data->reserve(array->size());
    for (const Dynamic& cell : *array) {
      // Whole numbers held as floats are refused too; only the Int kind passes.
      if (cell.kind() != Dynamic::Kind::Int)
        throw runtime::Error("Unexpected MapData format 'TClass(Array)' passed into loadMap. Map data must be CSV "
                             "string or Array<Int>.");
      data->push_back(cell.asInt());
    }
    // The caller gives the shape; one that does not hold the array would
    // make rows run into each other (or divide by a width of 0).
    if (widthInTiles < 1 || heightInTiles < 1 ||
        static_cast<int64_t>(widthInTiles) * heightInTiles != static_cast<int64_t>(data->size()))
      throw runtime::Error("Map data of " + std::to_string(data->size()) + " cells does not fill widthInTiles " +
                           std::to_string(widthInTiles) + " by heightInTiles " + std::to_string(heightInTiles) +
                           ".");
    _data = data;
  } else {
    throw runtime::Error("Unexpected MapData format '" + kindName(mapData) +
                         "' passed into loadMap. Map data must be CSV string or Array<Int>.");
  }
  totalTiles = static_cast<int32_t>(_data->size());
}

void VxBaseTilemap::applyAutoTile() {
  if (auto_ == VxTilemapAutoTiling::OFF || !_data) return;
  // Cells are rewritten in place. A positive cell stays positive and an empty one stays 0, so the
  // neighbours visited later still read it correctly.
  for (int32_t i = 0; i < totalTiles; ++i) autoTile(i);
}

// Replaces a solid cell by 1 plus a sum of its solid sides: 1 above, 2 right, 4 below, 8 left.
// With only the cells above and to the left solid, the sum is 9 and the cell becomes 10; fully
// surrounded it becomes 16. Empty cells and indices outside the map are left alone.
void VxBaseTilemap::autoTile(int32_t index) {
  if (!_data || index < 0 || static_cast<std::size_t>(index) >= _data->size() || (*_data)[index] == 0) return;
  Cells& data = *_data;
  // 64-bit, so adding or subtracting a row cannot overflow near the ends of the index range.
  const int64_t i = index;
  const int64_t w = widthInTiles;
  const int64_t column = w > 0 ? i % w : 0;
  const bool top = i - w < 0;
  const bool bottom = i + w >= totalTiles;
  const bool first = column <= 0;
  const bool last = column >= w - 1;
  int32_t value = 0;
  data[index] = 0;
  // An edge of the map counts as a solid neighbour.
  if (top || cellAt(i - w) > 0) value += 1;
  // The edge test also keeps i + 1 from reading the first cell of the next row. In a map one
  // column wide both side bits are set for each solid cell.
  if (last || cellAt(i + 1) > 0) value += 2;
  if (bottom || cellAt(i + w) > 0) value += 4;
  if (first || cellAt(i - 1) > 0) value += 8;
  // Fully surrounded: the last open diagonal corner found shows.
  if (auto_ == VxTilemapAutoTiling::ALT && value == 15) {
    // These values reuse the numbers of the side sums. The tests overwrite each other in order:
    // with the lower left and upper right both open, 1 is replaced by 4 and the cell becomes 5.
    // The column tests keep a diagonal from wrapping into another row.
    if (column > 0 && !bottom && cellAt(i + w - 1) <= 0) value = 1;
    if (column > 0 && !top && cellAt(i - w - 1) <= 0) value = 2;
    if (column < w - 1 && !top && cellAt(i - w + 1) <= 0) value = 4;
    if (column < w - 1 && !bottom && cellAt(i + w + 1) <= 0) value = 8;
  }
  data[index] = value + 1;
}

void VxBaseTilemap::applyCustomRemap() {
  if (!customTileRemap || !_data) return;
  const Cells& table = *customTileRemap;
  // With the table {0, 5, 7}, a cell of 1 becomes 5 and 2 becomes 7, while 3 is past the table and
  // stays. The signed comparison lets negative cells through to become 0; as unsigned they would
  // look huge.
  for (int32_t& v : *_data)
    if (v < static_cast<int64_t>(table.size())) v = v < 0 ? 0 : table[static_cast<std::size_t>(v)];
}

void VxBaseTilemap::randomizeIndices() {
  if (!_randomIndices || !_data) return;
  if (!_randomLambda) _randomLambda = [] { return math::VxRandom::float_(); };
  const Cells& indices = *_randomIndices;
  for (int32_t& cell : *_data) {
    // Matching uses the value from before any replacement, so a chosen tile that is itself listed
    // is not replaced again. If an index is listed twice, both entries draw and the later one
    // wins.
    const int32_t old = cell;
    for (std::size_t j = 0; j < indices.size(); ++j) {
      if (indices[j] != old) continue;
      const double draw = _randomLambda();
      // An index without its own list of choices gets this empty one, which turns the cell into 0.
      static const Cells none;
      const Cells& choices = _randomChoices && j < _randomChoices->size() ? (*_randomChoices)[j] : none;
      // A draw of 0.6 over four choices gives 2.4, so the third choice is taken.
      const double k = std::trunc(draw * static_cast<double>(choices.size()));
      // The range is tested before the cast, because a custom function may return 1 or more, or
      // NaN; such a draw gives 0.
      cell = k >= 0 && k < static_cast<double>(choices.size()) ? choices[static_cast<std::size_t>(k)] : 0;
    }
  }
}

void VxBaseTilemap::setCustomTileMappings(std::optional<Cells> mappings, std::optional<Cells> randomIndices,
                                          std::optional<std::vector<Cells>> randomChoices,
                                          RandomLambda randomLambda) {
  // The settings only take effect in the next loadMap; cells already loaded are not rewritten. An
  // omitted argument clears the earlier setting.
  customTileRemap = std::move(mappings);
  _randomIndices = std::move(randomIndices);
  _randomChoices = std::move(randomChoices);
  _randomLambda = std::move(randomLambda);
  // Thrown after the assignments above, so the new settings remain stored even when this raises.
  if (_randomIndices && (!_randomChoices || _randomChoices->empty()))
    throw runtime::Error(
        "You must provide valid 'randomChoices' if you wish to randomize tilemap indicies, please read "
        "documentation of 'setCustomTileMappings' function.");
}

// ---- cells

int32_t VxBaseTilemap::cellAt(int64_t index) const {
  // Reading outside the map gives 0, the empty cell, so callers can pass computed neighbour
  // indices without checking them first.
  if (!_data || index < 0 || index >= static_cast<int64_t>(_data->size())) return 0;
  return (*_data)[static_cast<std::size_t>(index)];
}

// Null for a type without a tile object, negative values included; callers treat that as a tile
// that does not collide.
VxTile* VxBaseTilemap::tileObjectOf(int32_t type) const {
  if (type < 0 || static_cast<std::size_t>(type) >= _tileObjects.size()) return nullptr;
  return _tileObjects[static_cast<std::size_t>(type)].get();
}

int32_t VxBaseTilemap::getTile(int32_t x_, int32_t y_) {
  // Rows follow each other in the array: x 3, y 2 in a map 10 wide is index 23. The product is
  // 64-bit so that a large y cannot wrap back into the map.
  return cellAt(static_cast<int64_t>(y_) * widthInTiles + x_);
}

int32_t VxBaseTilemap::getTileByIndex(int32_t index) { return cellAt(index); }

// The index here is a tile type, not the position of a cell.
int32_t VxBaseTilemap::getTileCollisions(int32_t index) {
  const VxTile* tile = tileObjectOf(index);
  return tile ? tile->allowCollisions : 0;
}

// Lists cell positions in ascending order. No match gives nullopt, not an empty list, so test the
// result before reading it.
std::optional<VxBaseTilemap::Cells> VxBaseTilemap::getTileInstances(int32_t index) {
  Cells found;
  const int64_t cells = static_cast<int64_t>(widthInTiles) * heightInTiles;
  for (int64_t i = 0; i < cells; ++i)
    if (cellAt(i) == index) found.push_back(static_cast<int32_t>(i));
  if (found.empty()) return std::nullopt;
  return found;
}

bool VxBaseTilemap::setTile(int32_t x_, int32_t y_, int32_t tile, bool updateGraphics) {
  if (x_ >= widthInTiles || y_ >= heightInTiles) return false;
  return setTileByIndex(runtime::wrapAdd(runtime::wrapMul(y_, widthInTiles), x_), tile, updateGraphics);
}

bool VxBaseTilemap::setTileByIndex(int32_t index, int32_t tile, bool updateGraphics) {
  if (!_data || index >= static_cast<int64_t>(_data->size())) return false;
  if (index >= 0) (*_data)[static_cast<std::size_t>(index)] = tile;
  // Without the graphics update the cell is only stored: neither it nor its neighbours are
  // auto-tiled again.
  if (!updateGraphics) return true;
  setDirty();
  if (auto_ == VxTilemapAutoTiling::OFF) {
    updateTile(index);
    return true;
  }
  // The written cell and its eight neighbours may all change their value.
  const int32_t w = widthInTiles;
  const int32_t row = w > 0 ? index / w : 0;
  const int32_t column = w > 0 ? index % w : 0;
  for (int32_t r = row - 1; r <= row + 1; ++r) {
    for (int32_t c = column - 1; c <= column + 1; ++c) {
      // Clipping by row and column keeps a cell at the side edge from touching cells at the far
      // side of the next or previous row.
      if (r < 0 || r >= heightInTiles || c < 0 || c >= w) continue;
      const int32_t i = r * w + c;
      // The value is recomputed before updateTile so that the graphic step finds the new one.
      // Under auto-tiling the number written by the caller only marks the cell as solid or empty.
      autoTile(i);
      updateTile(i);
    }
  }
  return true;
}

void VxBaseTilemap::setTileProperties(int32_t tile, int32_t allowCollisions_, TileCallback callback,
                                      const runtime::ClassInfo* callbackFilter, int32_t typeCount) {
  if (typeCount < 1) typeCount = 1;
  // Type 5 with a count of 3 covers 5, 6 and 7. The counter is 64-bit so that a range reaching
  // past the largest type ends instead of overflowing.
  for (int64_t type = tile; type < static_cast<int64_t>(tile) + typeCount; ++type) {
    // A type without a tile object has no properties to take.
    VxTile* object = type <= INT32_MAX ? tileObjectOf(static_cast<int32_t>(type)) : nullptr;
    if (!object) continue;
    // Properties belong to the type's tile object, so they apply to each cell holding that type at
    // once.
    object->allowCollisions = allowCollisions_;
    object->callbackFunction = callback;
    object->filter = callbackFilter;
  }
}

Ref<VxBaseTilemap::Cells> VxBaseTilemap::getData(bool simple) {
  // The plain form hands out the live array: writing to it changes the map without marking
  // anything dirty. The simple form below is a separate copy of 0 and 1 collision flags.
  if (!simple || !_data) return _data;
  auto collides = std::make_shared<Cells>(_data->size(), 0);
  for (std::size_t i = 0; i < _data->size(); ++i) {
    const VxTile* tile = tileObjectOf((*_data)[i]);
    (*collides)[i] = tile && tile->allowCollisions > 0 ? 1 : 0;
  }
  return collides;
}

Ref<math::VxRect> VxBaseTilemap::getBounds(Ref<math::VxRect> rect) {
  // A rectangle given by the caller is overwritten and reused; one is fetched only when none is
  // given.
  if (!rect) rect = math::VxRect::get();
  return rect->set(x, y, get_width(), get_height());
}

// ---- overlap tests

bool VxBaseTilemap::overlaps(const Ref<VxBasic>& objectOrGroup, bool inScreenSpace, const Ref<VxCamera>& camera) {
  if (Ref<group::VxTypedGroupBase> group = group::VxTypedGroupBase::resolveGroup(objectOrGroup)) {
    // Stops at the first member that overlaps. Empty slots are skipped, and a member that is
    // itself a group comes back here through the callback.
    for (int32_t i = 0; i < group->length; ++i) {
      Ref<VxBasic> member = group->basicAt(i);
      if (member && tilemapOverlapsCallback(member, 0, 0, inScreenSpace, camera)) return true;
    }
    return false;
  }
  return tilemapOverlapsCallback(objectOrGroup, 0, 0, inScreenSpace, camera);
}

bool VxBaseTilemap::tilemapOverlapsCallback(const Ref<VxBasic>& objectOrGroup, double, double, bool inScreenSpace,
                                            const Ref<VxCamera>& camera) {
  // The argument must not be null, since its type is read at once.
  const int32_t kind = objectOrGroup->vornType;
  if (kind == VxType::OBJECT || kind == VxType::TILEMAP) {
    Ref<VxObject> object = std::dynamic_pointer_cast<VxObject>(objectOrGroup);
    // Reached when the type tag claims an object but the class does not derive from VxObject.
    if (!object) throw runtime::Error("Invalid Cast");
    return overlapsWithCallback(object);
  }
  if (group::VxTypedGroupBase::resolveGroup(objectOrGroup)) return overlaps(objectOrGroup, inScreenSpace, camera);
  return false;  // nothing else can touch a tile
}

bool VxBaseTilemap::overlapsAt(double atX, double atY, const Ref<VxBasic>& objectOrGroup, bool inScreenSpace,
                               const Ref<VxCamera>& camera) {
  if (Ref<group::VxTypedGroupBase> group = group::VxTypedGroupBase::resolveGroup(objectOrGroup)) {
    for (int32_t i = 0; i < group->length; ++i) {
      Ref<VxBasic> member = group->basicAt(i);
      if (member && tilemapOverlapsAtCallback(member, atX, atY, inScreenSpace, camera)) return true;
    }
    return false;
  }
  return tilemapOverlapsAtCallback(objectOrGroup, atX, atY, inScreenSpace, camera);
}

bool VxBaseTilemap::tilemapOverlapsAtCallback(const Ref<VxBasic>& objectOrGroup, double atX, double atY,
                                              bool inScreenSpace, const Ref<VxCamera>& camera) {
  const int32_t kind = objectOrGroup->vornType;
  if (kind == VxType::OBJECT || kind == VxType::TILEMAP) {
    Ref<VxObject> object = std::dynamic_pointer_cast<VxObject>(objectOrGroup);
    if (!object) throw runtime::Error("Invalid Cast");
    // _point is one scratch point reused by each call, so its value holds only until the next test
    // at a position.
    _point->set(atX, atY);
    return overlapsWithCallback(object, nullptr, false, _point);
  }
  if (group::VxTypedGroupBase::resolveGroup(objectOrGroup))
    return overlapsAt(atX, atY, objectOrGroup, inScreenSpace, camera);
  return false;
}

bool VxBaseTilemap::overlapsPoint(const Ref<VxPoint>& point, bool inScreenSpace, const Ref<VxCamera>& camera) {
  if (inScreenSpace) {
    const Ref<VxCamera> cam = camera ? camera : VxG::camera;
    point->subtract(cam->scroll->x, cam->scroll->y);
  }
  // An index outside the map reads as type 0, and a type without a tile object counts as no
  // overlap.
  const VxTile* tile = tileObjectOf(cellAt(getTileIndexByCoords(point)));
  if (inScreenSpace) point->putWeak();
  return tile && tile->allowCollisions > 0;
}

}  // namespace vorn::tile
