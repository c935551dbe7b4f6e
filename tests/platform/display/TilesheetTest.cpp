/*
 * Checks how batches of tile records become pixels, bounds and stored draw commands. Most tests
 * build the same small atlas and sheet, render a flat list of doubles into a pixel buffer on the
 * CPU and compare the pixels with a formula, with a reference picture or with
 * Rasterizer::composite. The others go through Tilesheet::drawTiles and look at the commands a
 * Graphics has kept, or ask Tilesheet::bounds for the area covered. The flags decide how many
 * doubles make a record, so the data and the flags of a call have to agree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Rasterizer.h"
#include "platform/display/TileCallLog.h"
#include "platform/display/Tilesheet.h"
#include "support/NonFinite.h"

using namespace platform;
using namespace platform::display;
using geom::ColorTransform;
using geom::Matrix;
using geom::Point;
using geom::Rectangle;

namespace {

constexpr uint32_t BG = 0xFF102030;
// With these two flags a record is 8 doubles long: x, y and id, four for the matrix and one for
// alpha, which is the layout rec builds.
constexpr int32_t TRANS_ALPHA = Tilesheet::TILE_TRANS_2x2 | Tilesheet::TILE_ALPHA;  // the engine's 24

// The surface points into px, so px must keep its size while s is in use, and a copied canvas
// would still draw into the first one's pixels.
struct TileCanvas {
  std::vector<uint32_t> px;
  Surface s;
  TileCanvas(int32_t w, int32_t h, uint32_t fill = BG) : px(size_t(w) * h, fill) { s = Surface{px.data(), w, h, true}; }
  uint32_t at(int32_t x, int32_t y) const { return px[size_t(y) * s.width + x]; }
};

// Cell A (0, 0, 4, 3): a distinct colour per texel. Cell B (4, 0, 4, 3): blue.
// (8, 0, 2, 2): white. (10, 0, 8, 8): 0x010101, for counting coverage with ADD.
uint32_t cellA(int32_t x, int32_t y) { return 0xFF000000u | uint32_t(50 * x + 20) << 16 | uint32_t(70 * y + 30) << 8 | 0x40; }

Ref<BitmapData> atlas() {
  auto b = make<BitmapData>(18, 8, true, 0u);
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 18; ++x) {
      // Texels that no branch claims stay fully transparent, such as those below the three rows of
      // cells A and B. The tests run from left to right, so the one for x < 8 relies on cell A
      // having been taken already.
      uint32_t v = 0;
      if (x < 4 && y < 3) v = cellA(x, y);
      else if (x < 8 && y < 3) v = 0xFF0000FF;
      else if (x < 10 && y < 2) v = 0xFFFFFFFF;
      else if (x >= 10) v = 0xFF010101;
      b->setPixel32(x, y, v);
    }
  return b;
}

// The values are the ids that addTileRect hands out in sheetOn, so the two lists must keep the
// same order. EMPTY is 5, which makes 6 the first id out of range.
enum Tile { A_CENTRED, A_CORNER, WHITE, B_CENTRED, ONES_CENTRED, EMPTY };

// The optional point is the spot in the tile that lands on a record's x and y and about which its
// matrix turns and scales. Without it that spot is the tile's top left corner. The last tile has
// no width, so it has an id but nothing to draw.
Ref<Tilesheet> sheetOn(const Ref<BitmapData>& bitmap) {
  auto sheet = make<Tilesheet>(bitmap);
  sheet->addTileRect({0, 0, 4, 3}, Point{2, 1.5});
  sheet->addTileRect({0, 0, 4, 3});
  sheet->addTileRect({8, 0, 1, 1});
  sheet->addTileRect({4, 0, 4, 3}, Point{2, 1.5});
  sheet->addTileRect({10, 0, 8, 8}, Point{4, 4});
  sheet->addTileRect({0, 0, 0, 3});
  return sheet;
}

// Draws over what the canvas already holds, with the whole surface as the clip; the band test
// calls Tilesheet::render itself because it needs narrower clips.
void render(TileCanvas& c, const Ref<Tilesheet>& sheet, std::vector<double> data, int32_t flags,
            const Matrix& m = Matrix(), bool smooth = false, const Paint& paint = Paint{}) {
  TileCommand cmd{sheet, std::move(data), flags, smooth};
  Tilesheet::render(cmd, c.s, Clip::of(c.s), m, paint, false);
}

// An 8-double record: x, y, id, a, b, c, d, alpha.
std::vector<double> rec(double x, double y, double id, double a = 1, double b = 0, double c = 0, double d = 1,
                        double alpha = 1) {
  return {x, y, id, a, b, c, d, alpha};
}

// The first list is taken by value, so the caller's own list stays as it was and can be joined
// again.
std::vector<double> join(std::vector<double> a, const std::vector<double>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

TEST(TilesheetRecords, MapToPixelsAsTheMappingAndSamplingRulesSay) {
  struct Case {
    const char* name;
    std::vector<double> record;
    Matrix m;
    bool smooth;
    int32_t w, h;
    // The expected pixel, or nothing for the background.
    std::function<std::optional<uint32_t>(int32_t, int32_t)> expect;
  };
  // Expects cell A with its top left at (x0, y0) and each texel blown up to zoom by zoom pixels.
  // With block(9, 6, 4) the tile fills columns 9 to 24 and rows 6 to 17, and column 13 is the
  // first to show texel column 1.
  auto block = [](int32_t x0, int32_t y0, int32_t zoom) {
    return [=](int32_t i, int32_t j) -> std::optional<uint32_t> {
      if (i < x0 || j < y0 || i >= x0 + 4 * zoom || j >= y0 + 3 * zoom) return std::nullopt;
      return cellA((i - x0) / zoom, (j - y0) / zoom);
    };
  };
  auto rectOf = [](int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t v) {
    return [=](int32_t i, int32_t j) -> std::optional<uint32_t> {
      if (i >= x0 && i < x1 && j >= y0 && j < y1) return v;
      return std::nullopt;
    };
  };
  // A pixel belongs to a quad when its centre lies inside, with the left and top edges counted in
  // and the right and bottom ones out. In the full screen case y runs from 27 - 13.5 = 13.5 to
  // 40.5: row 13 has its centre on the top edge and is drawn, row 40 has its centre on the bottom
  // edge and is not. In x the quad starts at 332.25 - 18 = 314.25, so column 314, with its centre
  // at 314.5, is the first.
  const Case cases[] = {
      {"identity", rec(5, 2, A_CORNER), Matrix(), false, 12, 8, block(5, 2, 1)},
      {"mirrored about the centre", rec(6, 4.5, A_CENTRED, -1), Matrix(), false, 12, 8,
       [](int32_t i, int32_t j) -> std::optional<uint32_t> {
         if (i < 4 || i >= 8 || j < 3 || j >= 6) return std::nullopt;
         return cellA(3 - (i - 4), j - 3);
       }},
      {"quarter turn clockwise", rec(6.5, 5, A_CENTRED, 0, 1, -1, 0), Matrix(), false, 12, 10,
       [](int32_t i, int32_t j) -> std::optional<uint32_t> {
         if (i < 5 || i >= 8 || j < 3 || j >= 7) return std::nullopt;
         return cellA(j - 3, 2 - (i - 5));
       }},
      {"fractional position at zoom 4", rec(2.25, 1.5, A_CORNER), Matrix(4, 0, 0, 4, 0, 0), false, 28, 20,
       block(9, 6, 4)},
      {"game view at zoom 4: centre at window (41, 12)", rec(10.25, 3, A_CENTRED), Matrix(4, 0, 0, 4, 0, 0), false,
       52, 20, block(33, 6, 4)},
      {"full screen at scale 9, offset 240: centre at (332.25, 27)", rec(10.25, 3, A_CENTRED),
       Matrix(9, 0, 0, 9, 240, 0), false, 360, 44, block(314, 13, 9)},
      {"1x1 tile stretched", rec(3, 2, WHITE, 5, 0, 0, 4), Matrix(), false, 12, 8, rectOf(3, 2, 8, 6, 0xFFFFFFFF)},
      {"1x1 tile stretched, smoothed", rec(3, 2, WHITE, 5, 0, 0, 4), Matrix(), true, 12, 8,
       rectOf(3, 2, 8, 6, 0xFFFFFFFF)},
      // x from 0.3 + 4 * (3.1 - 2 * 1.7) to 0.3 + 4 * (3.1 + 2 * 1.7), y from 4 * (2 - 1.5 * 1.7) to 4 * (2 + 1.5 * 1.7).
      {"smoothed next to other atlas cells: no bleeding", rec(3.1, 2, B_CENTRED, 1.7, 0, 0, 1.7),
       Matrix(4, 0, 0, 4, 0.3, 0), true, 30, 20, rectOf(0, 0, 26, 18, 0xFF0000FF)},
  };
  auto bitmap = atlas();
  auto sheet = sheetOn(bitmap);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TileCanvas canvas(c.w, c.h);
    render(canvas, sheet, c.record, TRANS_ALPHA, c.m, c.smooth);
    // Background pixels are compared as well, so a tile that spills outside its expected area
    // fails just as a wrong texel does.
    for (int32_t j = 0; j < c.h; ++j)
      for (int32_t i = 0; i < c.w; ++i) ASSERT_EQ(canvas.at(i, j), c.expect(i, j).value_or(BG)) << i << "," << j;
  }
}

// Adding 0x010101 onto black makes a pixel's low byte the number of tiles that covered it. At
// scale 1 neighbouring 8 pixel tiles share an edge and must neither overlap nor leave a gap. At
// 1.01 they are 8.08 wide, so an overlap is allowed but a gap is not.
TEST(TilesheetSeams, GridsCoverEveryPixelOnceAtScaleOneAndAtLeastOnceAt101) {
  auto sheet = sheetOn(atlas());
  const int32_t add = TRANS_ALPHA | Tilesheet::TILE_BLEND_ADD;
  struct Case {
    double ox, oy, scale, zoom;
    bool exactlyOnce;
  };
  for (const Case& c : {Case{0.37, 0.61, 1, 1, true}, Case{0.5, 0.5, 1, 1, true}, Case{0.37, 0.61, 1.01, 1, false},
                        Case{0.83, 0.29, 1.01, 4, false}}) {
    SCOPED_TRACE(testing::Message() << c.ox << "," << c.oy << " scale " << c.scale << " zoom " << c.zoom);
    std::vector<double> data;
    for (int j = 0; j < 8; ++j)
      for (int i = 0; i < 10; ++i) data = join(data, rec(8 * i + c.ox, 8 * j + c.oy, ONES_CENTRED, c.scale, 0, 0, c.scale));
    TileCanvas canvas(int32_t(80 * c.zoom), int32_t(64 * c.zoom), 0xFF000000);
    render(canvas, sheet, data, add, Matrix(c.zoom, 0, 0, c.zoom, 0, 0));
    // The interior: away from the grid's outer edges.
    int32_t from = int32_t(5 * c.zoom), toX = int32_t(75 * c.zoom), toY = int32_t(59 * c.zoom);
    for (int32_t y = from; y < toY; ++y)
      for (int32_t x = from; x < toX; ++x) {
        uint32_t n = canvas.at(x, y) & 0xFF;
        if (c.exactlyOnce)
          ASSERT_EQ(n, 1u) << x << "," << y;
        else
          ASSERT_GE(n, 1u) << x << "," << y;
      }
  }
}

// Four tiles of 8 by 8 meeting at (14.125, 10.125) cover the same square as one tile at scale 2
// centred there, so both pictures must be equal. A pixel drawn twice along a seam would read 2,
// and one missed would read 0.
TEST(TilesheetSeams, TilesSharingEdgesAtZoom4And9) {
  auto sheet = sheetOn(atlas());
  const int32_t add = TRANS_ALPHA | Tilesheet::TILE_BLEND_ADD;
  // At zoom 4 the shared edges fall exactly on pixel centres (4 * 14.125 = 56.5).
  for (double zoom : {4.0, 9.0}) {
    SCOPED_TRACE(zoom);
    std::vector<double> four;
    for (double dy : {0.0, 8.0})
      for (double dx : {0.0, 8.0}) four = join(four, rec(10.125 + dx, 6.125 + dy, ONES_CENTRED));
    TileCanvas tiles(int32_t(24 * zoom), int32_t(20 * zoom), 0xFF000000),
        whole(int32_t(24 * zoom), int32_t(20 * zoom), 0xFF000000);
    render(tiles, sheet, four, add, Matrix(zoom, 0, 0, zoom, 0, 0));
    render(whole, sheet, rec(14.125, 10.125, ONES_CENTRED, 2, 0, 0, 2), add, Matrix(zoom, 0, 0, zoom, 0, 0));
    EXPECT_EQ(tiles.px, whole.px);
    // At zoom 4 the meeting point is (56.5, 40.5), the very centre of pixel (56, 40), which
    // touches all four tiles and must still be drawn by just one.
    EXPECT_EQ(tiles.at(int32_t(14.125 * zoom), int32_t(10.125 * zoom)), 0xFF010101u);
  }
}

// A batch drawn band by band (as a large frame is) passes over the records
// outside each band without their quads: every quad reaching a band, by a
// corner far from its centre, turned, sheared or mirrored, under an owner
// turned or not, still draws there, so the bands make the whole picture.
TEST(TilesheetRecords, DrawnInBandsTheBatchMakesThePictureDrawnWhole) {
  auto sheet = sheetOn(atlas());
  std::vector<double> batch;
  for (int k = 0; k < 24; ++k) {
    // The remainders scatter the records over the canvas in a repeatable way. Odd k are turned by
    // 0.4 * k radians, even k stay upright, and those that also divide by 5 are sheared. Record 9
    // is an 8 by 8 tile at scale -2.5, so it is 20 units wide and reaches across many bands.
    const double x = 2.5 + (k * 7) % 31, y = 1.25 + (k * 5) % 23, turn = 0.4 * k;
    const double s = k % 3 == 0 ? -2.5 : 1 + 0.25 * (k % 4);
    const double a = k % 2 ? s * std::cos(turn) : s, b = k % 2 ? s * std::sin(turn) : 0;
    const double c = k % 2 ? -s * std::sin(turn) : (k % 5 == 0 ? 0.75 : 0), d = k % 2 ? s * std::cos(turn) : s;
    batch = join(batch, rec(x, y, k % 5 == 4 ? ONES_CENTRED : (k % 2 ? A_CENTRED : A_CORNER), a, b, c, d));
  }
  for (const Matrix& owner : {Matrix(), Matrix(1.5, 0, 0, 1.25, 1.5, -0.5), Matrix(0.9, 0.45, -0.45, 0.9, 8, -4)})
    for (int32_t rows : {1, 3, 7}) {
      SCOPED_TRACE(rows);
      TileCanvas whole(40, 30), banded(40, 30);
      TileCommand cmd{sheet, batch, TRANS_ALPHA, false};
      Tilesheet::render(cmd, whole.s, Clip::of(whole.s), owner, Paint{}, false);
      for (int32_t y = 0; y < 30; y += rows) {
        // Starting from the full surface keeps the last band inside it: with 7 rows that band
        // would run from 28 to 35, but the clip ends at 30.
        Clip band = Clip::of(banded.s);
        band.intersectRect(0, y, 40, y + rows);
        Tilesheet::render(cmd, banded.s, band, owner, Paint{}, false);
      }
      EXPECT_EQ(banded.px, whole.px);
      // Two blank pictures would also be equal, so this makes sure that the batch drew something.
      EXPECT_NE(whole.px, TileCanvas(40, 30).px);
    }
}

TEST(TilesheetRecords, BadRecordsAreSkippedAndCountsClampToTheData) {
  auto sheet = sheetOn(atlas());
  const std::vector<double> good = rec(3, 2, A_CORNER);
  TileCanvas reference(16, 10);
  render(reference, sheet, good, TRANS_ALPHA);
  // The bad values cover the id, the position, the matrix and the alpha, then a tile without area
  // and a matrix that flattens the tile to a point. Most sit at (9, 5), clear of the good tile, so
  // drawing one by mistake would show.
  const std::vector<double> bad[] = {
      rec(9, 5, NaN),     rec(9, 5, -1),      rec(9, 5, 6),      rec(9, 5, 1e300), rec(9, 5, Inf),
      rec(Inf, 5, 1),     rec(9, NaN, 1),     rec(9, 5, 1, NaN), rec(9, 5, 1, 1, 0, 0, Inf),
      rec(9, 5, 1, 1, 0, 0, 1, NaN),          rec(9, 5, EMPTY),  rec(9, 5, 1, 0, 0, 0, 0),
  };
  for (size_t k = 0; k < std::size(bad); ++k) {
    TileCanvas c(16, 10);
    // The bad record goes first, so the test also proves that skipping it does not end the batch
    // or shift the reading of the record after it.
    render(c, sheet, join(bad[k], good), TRANS_ALPHA);
    EXPECT_EQ(c.px, reference.px) << "bad record " << k;
  }
  // A NaN tint skips its record too; an id just below zero truncates to tile 0.
  TileCanvas tinted(16, 10);
  // Flags 28 make a record 11 doubles long, with red, green and blue factors between the matrix
  // and the alpha. Here the red one is NaN in the first record.
  render(tinted, sheet, join({9, 5, 1, 1, 0, 0, 1, NaN, 1, 1, 1}, {3, 2, 1, 1, 0, 0, 1, 1, 1, 1, 1}), 28);
  EXPECT_EQ(tinted.px, reference.px);
  TileCanvas truncated(16, 10);
  render(truncated, sheet, rec(3, 2, -0.5), TRANS_ALPHA);
  TileCanvas zero(16, 10);
  render(zero, sheet, rec(3, 2, 0), TRANS_ALPHA);
  EXPECT_EQ(truncated.px, zero.px);
  EXPECT_NE(zero.px, TileCanvas(16, 10).px);

  // A trailing partial record is ignored; through drawTiles, a count above the size means the size.
  TileCanvas partial(16, 10);
  render(partial, sheet, join(good, {9, 5, 1, 1, 0}), TRANS_ALPHA);
  EXPECT_EQ(partial.px, reference.px);
  auto g = make<Graphics>();
  // The count is limited by the number of doubles and not rounded to whole records: 1000 becomes
  // 11, and 12 stays 12 although it ends in the middle of the second record. The partial record is
  // dropped when drawing.
  sheet->drawTiles(g, join(good, {9, 5, 1}), false, TRANS_ALPHA, 1000);
  sheet->drawTiles(g, join(good, good), false, TRANS_ALPHA, 12);
  sheet->drawTiles(g, good, false, TRANS_ALPHA);
  std::vector<const Graphics::Command*> list;
  g->commands(list);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]->tiles.data.size(), 11u);
  EXPECT_EQ(list[1]->tiles.data.size(), 12u);
  EXPECT_EQ(list[2]->tiles.data, good);
}

TEST(TilesheetRecords, FlagsChooseTheLayoutAndTheBlend) {
  auto sheet = sheetOn(atlas());
  // Bits outside the layout and blend flags are ignored: a 3-double record.
  TileCanvas plain(16, 10), odd(16, 10);
  render(plain, sheet, {3, 2, A_CORNER, 9, 5, A_CORNER}, 0);
  // If the scale or rotation flag lengthened the record, the second tile's id would be read from
  // the wrong place and the two pictures would differ.
  render(odd, sheet, {3, 2, A_CORNER, 9, 5, A_CORNER}, Tilesheet::TILE_SCALE | Tilesheet::TILE_ROTATION | 0x100);
  EXPECT_EQ(odd.px, plain.px);
  EXPECT_EQ(plain.at(9, 5), cellA(0, 0));

  const uint32_t t = cellA(1, 1);
  const double s[3] = {double(t >> 16 & 255), double(t >> 8 & 255), double(t & 255)};
  auto expected = [&](BlendMode m) {
    return Rasterizer::composite(BG, true, s[0] / 255, s[1] / 255, s[2] / 255, 1, m);
  };
  struct Case {
    int32_t flags;
    BlendMode blend;
  };
  // When several blend flags are set, add wins over multiply and multiply over screen. The canvas
  // is read at (4, 3), which shows texel (1, 1) of a tile placed at (3, 2).
  const Case cases[] = {
      {Tilesheet::TILE_BLEND_ADD | Tilesheet::TILE_BLEND_MULTIPLY | Tilesheet::TILE_BLEND_SCREEN, BlendMode::ADD},
      {Tilesheet::TILE_BLEND_MULTIPLY | Tilesheet::TILE_BLEND_SCREEN, BlendMode::MULTIPLY},
      {Tilesheet::TILE_BLEND_SCREEN, BlendMode::SCREEN},
      {Tilesheet::TILE_BLEND_NORMAL, BlendMode::NORMAL},
  };
  for (const Case& c : cases) {
    TileCanvas canvas(16, 10);
    render(canvas, sheet, rec(3, 2, A_CORNER), TRANS_ALPHA | c.flags);
    EXPECT_EQ(canvas.at(4, 3), expected(c.blend)) << std::hex << c.flags;
  }
}

// The tint is applied and clamped first, then the colour transform of the paint. Pixel (5, 3)
// shows texel (2, 1), which is red 120, green 100 and blue 64. Red becomes 120 * 0.5 * 0.5 = 30,
// and green stays 100 since its factor 2 is cut to 1. Blue goes to 0 and then up to 40; without
// the early clamp it would be -64 + 40 and end at 0. The two alphas multiply to 0.6.
TEST(TilesheetRecords, TintAlphaAndTheDisplayChainApplyInOrder) {
  auto sheet = sheetOn(atlas());
  uint32_t t = cellA(2, 1);
  double r = (t >> 16 & 255) / 255.0, g = (t >> 8 & 255) / 255.0;
  Paint paint;
  paint.color = ColorTransform(0.5, 1, 1, 1, 0, 0, 40, 0);
  paint.alpha = 0.8;
  TileCanvas c(16, 10);
  // red 0.5, green 2 (clamps to 1), blue -1 (clamps to 0), alpha 0.75
  render(c, sheet, {3, 2, A_CORNER, 1, 0, 0, 1, 0.5, 2, -1, 0.75}, 28, Matrix(), false, paint);
  double blue = 40 / 255.0;  // 0 after the tint, then the offset
  EXPECT_EQ(c.at(5, 3), Rasterizer::composite(BG, true, r * 0.5 * 0.5, g, blue, 0.75 * 0.8, BlendMode::NORMAL));
  TileCanvas over(16, 10);
  render(over, sheet, rec(3, 2, A_CORNER, 1, 0, 0, 1, 7), TRANS_ALPHA);  // alpha above 1 clamps
  EXPECT_EQ(over.at(5, 3), t);
}

TEST(Tilesheet, DrawsTheBitmapsCurrentPixelsAndNothingOnceDisposed) {
  auto bitmap = atlas();
  auto sheet = sheetOn(bitmap);
  // The sheet exists before this write, so the new colour shows only if the sheet reads the bitmap
  // when it draws and keeps no copy of the pixels.
  bitmap->setPixel32(1, 1, 0xFFABCDEF);
  TileCanvas c(16, 10);
  render(c, sheet, rec(3, 2, A_CORNER), TRANS_ALPHA);
  EXPECT_EQ(c.at(4, 3), 0xFFABCDEFu);
  bitmap->dispose();
  TileCanvas after(16, 10);
  render(after, sheet, rec(3, 2, A_CORNER), TRANS_ALPHA);
  EXPECT_EQ(after.px, TileCanvas(16, 10).px);
  EXPECT_FALSE(Tilesheet::bounds(TileCommand{sheet, rec(3, 2, A_CORNER), TRANS_ALPHA, false}));
}

TEST(Tilesheet, TileRectsAreNumberedInOrderAndCopied) {
  auto sheet = make<Tilesheet>(atlas());
  // A rectangle without height still takes an id, and its fractional sides are kept unrounded.
  Rectangle r{1.5, 2, 3.25, 0};
  EXPECT_EQ(sheet->addTileRect(r), 0);
  r.x = 99;
  EXPECT_EQ(sheet->addTileRect({0, 0, 2, 2}, Point{1, 1}), 1);
  EXPECT_EQ(sheet->get_numTiles(), 2);
  EXPECT_EQ(sheet->getTileRect(0).x, 1.5);
  EXPECT_EQ(sheet->getTileRect(0).width, 3.25);
  EXPECT_EQ(sheet->getTileCenter(0), (Point{0, 0}));
  EXPECT_EQ(sheet->getTileCenter(1), (Point{1, 1}));
}

TEST(Tilesheet, DrawTilesKeepsACopyAndLogsCallsWhenAsked) {
  auto sheet = sheetOn(atlas());
  auto g = make<Graphics>();
  std::vector<double> data = join(rec(3, 2, A_CORNER), rec(8, 4, A_CENTRED));
  TileCallLog& log = TileCallLog::get();
  // The log is shared by the whole process, so the test empties it and sets its switch before use,
  // and turns it off and empties it again afterwards to leave nothing for other tests.
  log.clear();
  log.enabled = false;
  sheet->drawTiles(g, data, false, TRANS_ALPHA, 8);
  EXPECT_TRUE(log.calls.empty());
  log.enabled = true;
  sheet->drawTiles(g, data, true, TRANS_ALPHA | Tilesheet::TILE_BLEND_ADD, 16);
  data[0] = 50;  // the caller reuses its array at once
  // The call without a target returns before logging, which is why one entry is expected although
  // logging is on.
  sheet->drawTiles(nullptr, data);  // nothing to draw into: ignored
  ASSERT_EQ(log.calls.size(), 1u);
  EXPECT_EQ(log.calls[0].sheet, sheet);
  EXPECT_EQ(log.calls[0].flags, TRANS_ALPHA | Tilesheet::TILE_BLEND_ADD);
  EXPECT_TRUE(log.calls[0].smooth);
  EXPECT_EQ(log.calls[0].count, 16);
  EXPECT_EQ(log.calls[0].data[0], 3);
  log.enabled = false;
  log.clear();

  // The call made while logging was off is still stored as a command, cut to the 8 doubles its
  // count allows. The second command still starts with 3, though the caller has since written 50
  // into its array.
  std::vector<const Graphics::Command*> list;
  g->commands(list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->kind, Graphics::Command::Kind::Tiles);
  EXPECT_EQ(list[0]->tiles.data.size(), 8u);
  EXPECT_EQ(list[1]->tiles.data[0], 3);
  EXPECT_TRUE(list[1]->tiles.smooth);
}

TEST(Tilesheet, BoundsAreTheUnionOfTheQuadsThatDraw) {
  auto sheet = sheetOn(atlas());
  // Tile A centred at (10, 10): (8, 8.5)-(12, 11.5). Turned a quarter at (0, 0): (-1.5, -2)-(1.5, 2).
  std::vector<double> data = join(rec(10, 10, A_CENTRED), rec(0, 0, A_CENTRED, 0, 1, -1, 0));
  // These two records draw nothing, one for its id and one for its empty tile. Were they counted,
  // the box would stretch to x = 100 or x = -50.
  data = join(data, join(rec(100, 100, NaN), rec(-50, 0, EMPTY)));
  auto b = Tilesheet::bounds(TileCommand{sheet, data, TRANS_ALPHA, false});
  ASSERT_TRUE(b);
  EXPECT_EQ(b->x, -1.5);
  EXPECT_EQ(b->y, -2);
  // The union runs from -1.5 to 12 across and from -2 to 11.5 down, which is 13.5 both ways.
  EXPECT_EQ(b->width, 13.5);
  EXPECT_EQ(b->height, 13.5);
  EXPECT_FALSE(Tilesheet::bounds(TileCommand{sheet, rec(0, 0, 99), TRANS_ALPHA, false}));
}
