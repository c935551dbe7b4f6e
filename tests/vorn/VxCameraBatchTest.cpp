/*
 * Checks how a camera gathers quads into batches and hands them to the platform as tile calls. A
 * test pushes records into the item that getDrawStackItem returns, renders, and compares the
 * logged calls with what was pushed. Items form a linked stack per camera, and cleared ones move
 * to a free list that is static and shared by the cameras. The exact counts therefore rely on that
 * list holding no leftovers when a test starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/headless/Harness.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Tilesheet.h"
#include "support/EngineTest.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/system/layer/DrawStackItem.h"
#include "vorn/system/layer/TileSheetExt.h"
#include "vorn/util/loaders/CachedGraphics.h"

using platform::backend::headless::Harness;
using platform::backend::headless::HeadlessConfig;
using platform::display::Tilesheet;
using runtime::make;
using runtime::Ref;
using vorn::VxCamera;
using vorn::VxG;
using vorn::system::layer::DrawStackItem;
using vorn::system::layer::TileSheetExt;
using vorn::util::loaders::CachedGraphics;

namespace {

// The harness must be told to log tile calls, as render() below reads them back.
HeadlessConfig loggingTiles() {
  HeadlessConfig config;
  config.logTileCalls = true;
  return config;
}

class VxCameraBatchTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    VxG::width = 160;
    VxG::height = 120;
    camera = make<VxCamera>(0, 0, 160, 120, 1);
    for (const char* key : {"G1", "G2"}) {
      auto g = make<CachedGraphics>(key, make<platform::display::BitmapData>(8, 8, true, 0xFFFFFFFFu));
      // Tile 0 is the one tile of each sheet, which is why push writes 0 as the tile id.
      g->get_tilesheet()->tileSheet->addTileRect({0, 0, 8, 8});
      graphics.push_back(g);
    }
  }

  // Appends `records` quads the way a sprite does; the values number the quads.
  Ref<DrawStackItem> push(const Ref<VxCamera>& cam, int g, bool colored = false, int32_t blending = 0,
                          bool smooth = false, int records = 1) {
    Ref<DrawStackItem> item = cam->getDrawStackItem(graphics[g], colored, blending, smooth);
    // A plain record has 8 values: x, y, tile id, four matrix values and alpha. A tinted one has
    // three colour values more, making 11.
    size_t length = colored ? 11 : 8;
    for (int r = 0; r < records; ++r) {
      size_t at = static_cast<size_t>(item->position);
      // Storage grows but never shrinks here, because a reused item may still hold a longer array;
      // position, not size, marks the end of the valid data.
      if (item->drawData.size() < at + length) item->drawData.resize(at + length);
      for (size_t k = 0; k < length; ++k) {
        // The third value is the tile id and stays 0. The others come from a running counter, so a
        // lost, repeated or reordered value shows up in the comparison.
        item->drawData[at + k] = k == 2 ? 0 : ++written;
        pushed.push_back(item->drawData[at + k]);
      }
      item->position = static_cast<int32_t>(at + length);
    }
    return item;
  }

  // Renders the camera and returns the platform calls this made.
  std::vector<platform::display::TileCall> render(const Ref<VxCamera>& cam) {
    // The harness log keeps growing through a test, so the calls of this render are those after
    // the old length.
    size_t before = harness.tileCalls().size();
    TileSheetExt::DRAWCALLS = 0;
    cam->render();
    const auto& all = harness.tileCalls();
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
  }

  Ref<Tilesheet> sheet(int g) { return graphics[g]->get_tilesheet()->tileSheet; }

  // Walks the shared free list from its head, so items freed by another camera count as well.
  static int freeCount() {
    int n = 0;
    for (Ref<DrawStackItem> item = VxCamera::get_storageHead(); item; item = item->next) ++n;
    return n;
  }

  Harness harness{loggingTiles()};
  Ref<VxCamera> camera;
  std::vector<Ref<CachedGraphics>> graphics;
  double written = 0;
  std::vector<double> pushed;  // every value written, in drawing order
};

// Runs a table of request sequences through one camera. A batch goes on while graphic, tint,
// blending and smoothing match the current item, and a change in any of them opens a new one.
TEST_F(VxCameraBatchTest, ConsecutiveMatchingRequestsShareOneCallAndAnyChangeStartsAnother) {
  struct Request {
    int g;
    bool colored = false;
    int32_t blending = 0;
    bool smooth = false;
    int records = 1;
  };
  struct Call {
    int g;
    int32_t flags;
    bool smooth;
    // Count is in values, not quads: three plain quads give 3 * 8 = 24 and three tinted ones 3 *
    // 11 = 33.
    int32_t count;
  };
  struct Case {
    std::string name;
    std::vector<Request> requests;
    std::vector<Call> calls;
  };
  const int32_t ADD = Tilesheet::TILE_BLEND_ADD, SCREEN = Tilesheet::TILE_BLEND_SCREEN;
  // Flags are 24 for plain and 28 for tinted batches, with the blend flag added by OR. In "tint
  // splits" one plain quad gives 8 values, then two tinted quads share a call of 22.
  const std::vector<Case> cases = {
      {"nothing drawn", {}, {}},
      {"A B C alternate", {{0}, {1}, {0}}, {{0, 24, false, 8}, {1, 24, false, 8}, {0, 24, false, 8}}},
      {"A C B", {{0}, {0}, {1}}, {{0, 24, false, 16}, {1, 24, false, 8}}},
      {"tint splits", {{0}, {0, true}, {0, true}}, {{0, 24, false, 8}, {0, 28, false, 22}}},
      {"blend splits",
       {{0, false, ADD}, {0, false, 0}, {0, true, SCREEN}},
       {{0, 24 | ADD, false, 8}, {0, 24, false, 8}, {0, 28 | SCREEN, false, 11}}},
      {"smoothing splits", {{0, false, 0, false}, {0, false, 0, true}}, {{0, 24, false, 8}, {0, 24, true, 8}}},
      {"record counts", {{0, false, 0, false, 3}, {1, true, 0, false, 3}}, {{0, 24, false, 24}, {1, 28, false, 33}}},
      // Only the current batch is matched: going back to G1 starts a fourth.
      {"earlier batches are not reused",
       {{0}, {0}, {1}, {0}},
       {{0, 24, false, 16}, {1, 24, false, 8}, {0, 24, false, 8}}},
  };
  for (const Case& c : cases) {
    // The cases share one camera, so the stack and the record of pushed values must both start
    // empty, or the last case's quads would be drawn again.
    camera->clearDrawStack();
    pushed.clear();
    for (const Request& r : c.requests) push(camera, r.g, r.colored, r.blending, r.smooth, r.records);
    auto calls = render(camera);
    ASSERT_EQ(calls.size(), c.calls.size()) << c.name;
    EXPECT_EQ(TileSheetExt::DRAWCALLS, static_cast<int32_t>(c.calls.size())) << c.name;
    // Runs along the pushed values by the count of each call, so the calls laid end to end must
    // reproduce the whole sequence.
    size_t offset = 0;
    for (size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].sheet, sheet(c.calls[i].g)) << c.name << " call " << i;
      EXPECT_EQ(calls[i].flags, c.calls[i].flags) << c.name << " call " << i;
      EXPECT_EQ(calls[i].smooth, c.calls[i].smooth) << c.name << " call " << i;
      ASSERT_EQ(calls[i].count, c.calls[i].count) << c.name << " call " << i;
      // The records arrive in drawing order, unchanged.
      ASSERT_LE(offset + calls[i].count, pushed.size()) << c.name;
      std::vector<double> part(pushed.begin() + static_cast<std::ptrdiff_t>(offset),
                               pushed.begin() + static_cast<std::ptrdiff_t>(offset + calls[i].count));
      EXPECT_EQ(calls[i].data, part) << c.name << " call " << i;
      offset += static_cast<size_t>(calls[i].count);
    }
    // Nothing pushed may be left undrawn.
    EXPECT_EQ(offset, pushed.size()) << c.name;
  }
}

// Both quads are requested without smoothing, so the smooth calls can only come from the camera's
// own setting.
TEST_F(VxCameraBatchTest, ASmoothCameraSmoothsEveryBatch) {
  camera->set_antialiasing(true);
  push(camera, 0);
  push(camera, 1);
  auto calls = render(camera);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[0].smooth);
  EXPECT_TRUE(calls[1].smooth);
}

TEST_F(VxCameraBatchTest, ClearedItemsGoToTheSharedFreeListAndComeBackMostRecentFirst) {
  std::vector<Ref<DrawStackItem>> items;
  // Alternating the two graphics keeps neighbours from matching, so five pushes make five items.
  // They hold 4 to 8 records, which gives the last one the largest storage.
  for (int i = 0; i < 5; ++i) items.push_back(push(camera, i % 2, false, 0, false, 4 + i));
  EXPECT_EQ(items[0], camera->get_headOfDrawStack());
  EXPECT_EQ(items[4], camera->get_currentStackItem());
  ASSERT_EQ(render(camera).size(), 5u);
  // Rendering frees nothing; a clear moves all but the head.
  EXPECT_EQ(freeCount(), 0);
  camera->clearDrawStack();
  EXPECT_EQ(freeCount(), 4);
  // Items 1 to 4 are freed in stack order, each put in front of the one before, so the last batch
  // ends up first. Item 0 stays with the camera as its reset head.
  EXPECT_EQ(VxCamera::get_storageHead(), items[4]);
  EXPECT_EQ(camera->get_headOfDrawStack()->next, nullptr);
  EXPECT_FALSE(items[0]->initialized);
  EXPECT_EQ(items[0]->position, 0);
  EXPECT_EQ(items[3]->graphics, nullptr);
  EXPECT_TRUE(render(camera).empty());
  EXPECT_EQ(TileSheetExt::DRAWCALLS, 0);

  // The next frame reuses the head, then the item freed last, keeping its storage.
  const double* storage = items[4]->drawData.data();
  EXPECT_EQ(push(camera, 1), items[0]);
  EXPECT_EQ(push(camera, 0, true), items[4]);
  EXPECT_EQ(items[4]->drawData.data(), storage);
  EXPECT_TRUE(items[4]->colored);
  EXPECT_EQ(items[4]->next, nullptr);
  EXPECT_EQ(freeCount(), 3);

  // Another camera takes the free items too, and frees them for everyone.
  auto other = make<VxCamera>(0, 0, 80, 60, 1);
  // The first quad goes into the new camera's own head. The second needs another item and takes
  // items[3], next on the free list now that items[4] is in use.
  push(other, 0);
  EXPECT_EQ(push(other, 1), items[3]);
  EXPECT_EQ(freeCount(), 2);
  // Destroying gives back the item after the head but not the head itself, hence 3 free items and
  // not 4.
  other->destroy();
  EXPECT_EQ(freeCount(), 3);
  EXPECT_EQ(VxCamera::get_storageHead(), items[3]);
}

TEST_F(VxCameraBatchTest, ABatchWithFewerRecordsThanLastFrameDrawsOnlyTheNewOnes) {
  push(camera, 0, false, 0, false, 5);
  ASSERT_EQ(render(camera)[0].count, 40);
  camera->clearDrawStack();
  // Restarting the counter at 1000 tells new values from the stale ones of the first frame. Two
  // records hold 16 values, two of them tile ids that don't count, so the last one is 1014.
  written = 1000;
  push(camera, 0, false, 0, false, 2);
  EXPECT_GE(camera->get_headOfDrawStack()->drawData.size(), 40u);  // stale values stay behind
  auto calls = render(camera);
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].count, 16);
  EXPECT_EQ(calls[0].data[0], 1001);
  EXPECT_EQ(calls[0].data[15], 1014);
}

TEST_F(VxCameraBatchTest, ADestroyedCameraDisposesItsHeadAndRendersNothing) {
  push(camera, 0);
  push(camera, 1);
  Ref<DrawStackItem> head = camera->get_headOfDrawStack();
  camera->destroy();
  // The second item goes to the free list, while the head is emptied and kept out of it.
  EXPECT_EQ(freeCount(), 1);
  EXPECT_EQ(head->graphics, nullptr);
  EXPECT_EQ(head->next, nullptr);
  // Disposing drops the storage too, where a reset keeps it for reuse.
  EXPECT_TRUE(head->drawData.empty());
  EXPECT_TRUE(render(camera).empty());
}

// Fills each field with a non-default value first, so that what reset clears can be told from what
// it leaves alone.
TEST_F(VxCameraBatchTest, ItemsResetAndDisposeAsTheCameraNeeds) {
  auto item = make<DrawStackItem>();
  EXPECT_TRUE(item->drawData.empty());
  EXPECT_EQ(item->position, 0);
  EXPECT_FALSE(item->colored || item->initialized || item->antialiasing);
  item->graphics = graphics[0];
  item->drawData = {1, 2, 3};
  item->position = 3;
  item->colored = true;
  item->blending = Tilesheet::TILE_BLEND_ADD;
  item->initialized = item->antialiasing = true;
  item->next = make<DrawStackItem>();
  item->reset();
  EXPECT_EQ(item->graphics, nullptr);
  EXPECT_EQ(item->position, 0);
  EXPECT_FALSE(item->initialized || item->antialiasing);
  // Left for the next user to overwrite.
  EXPECT_TRUE(item->colored);
  EXPECT_EQ(item->blending, Tilesheet::TILE_BLEND_ADD);
  EXPECT_EQ(item->drawData.size(), 3u);
  // The link survives a reset, so whoever takes an item off a stack has to relink it.
  EXPECT_NE(item->next, nullptr);
}

}  // namespace
