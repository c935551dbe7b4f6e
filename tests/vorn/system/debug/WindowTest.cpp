/*
 * Drives debugger windows on a headless stage and checks how they are built, laid out, moved,
 * resized, remembered and taken down. The fixture creates the stage, the assets and the save slot,
 * and the harness supplies pointer input, with a frame run after each change before a test reads
 * the window's fields. Numbered windows share a static count and a list of visibilities in the
 * save data, while closable ones stay out of both. A window starts listening to the pointer only
 * on a frame after it has reached a stage, so the pointer tests place it on the layer first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "platform/storage/SlotCodec.h"
#include "platform/text/TextField.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxG.h"
#include "vorn/system/VxAssets.h"
#include "vorn/system/debug/Tracker.h"
#include "vorn/system/debug/TrackerProfile.h"
#include "vorn/system/debug/Watch.h"
#include "vorn/system/debug/Window.h"
#include "vorn/system/debug/window/GraphicCloseButton.h"
#include "vorn/system/debug/window/GraphicWindowHandle.h"
#include "vorn/system/ui/VxSystemButton.h"
#include "vorn/util/VxSave.h"

using platform::Lib;
using platform::backend::headless::Harness;
using platform::display::DisplayObject;
using platform::events::MouseEvent;
using platform::geom::Rectangle;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::system::debug::Window;

namespace {

class WindowTest : public EngineTest {
 protected:
  Harness harness;
  Ref<platform::display::Sprite> layer;  // the windows' parent

  void SetUp() override {
    EngineTest::SetUp();
    // The stage comes first, because the layer below is added to Lib::current().
    Lib::create(nullptr, 640, 480, 30, 0, 0, "t");
    vorn::system::VxAssets::init();  // the engine's resources, the window graphics among them
    // Binds the slot that storedSettings() reads back as "vorn.slot". If this fails, SetUp ends
    // and googletest does not run the test's body.
    ASSERT_TRUE(VxG::save->bind("vorn"));
    layer = make<platform::display::Sprite>();
    Lib::current()->addChild(layer);
  }
  // The tests use up window numbers and write statics such as WINDOW_AMOUNT, so the statics are
  // set up again for whatever test comes next.
  void TearDown() override { vorn::initStatics(); }

  // A window on the layer, wired to the pointer by its first frame.
  Ref<Window> placed(Ref<Window> window, double x, double y) {
    layer->addChild(window);
    window->reposition(x, y);
    // The window waits for this frame to add its pointer listeners; without it, a press right
    // afterwards would go unnoticed.
    harness.frame(0);
    return window;
  }
  // Takes stage coordinates. A window at 100, 100 therefore sees 110, 105 as 10, 5.
  void pointerAt(double x, double y) {
    harness.pointerMove(x, y);
    harness.frame(0);
  }
  void press() {
    harness.pointerDown();
    harness.frame(0);
  }
  void release() {
    harness.pointerUp();
    harness.frame(0);
  }

  // Reads the live record and needs one to exist: after VxG::save->destroy() the data pointer is
  // null.
  Ref<runtime::DynArray> settings() { return VxG::save->data->get("windowSettings").asArray(); }
  // The settings as the slot file holds them.
  std::string storedSettings() {
    // Decoding the file shows whether a change was flushed or only made in memory. The two
    // failures have texts of their own, so a failed comparison tells a missing file from one that
    // does not decode.
    auto file = harness.storedFile("vorn.slot");
    if (!file) return "no file";
    Ref<runtime::Record> record = platform::storage::SlotCodec::decode(*file);
    return record ? record->get("windowSettings").toString() : "unreadable";
  }
};

// Lists the children in display order, the bottom one first.
std::vector<Ref<DisplayObject>> children(const Ref<Window>& w) {
  std::vector<Ref<DisplayObject>> out;
  for (int32_t i = 0; i < w->get_numChildren(); ++i) out.push_back(w->getChildAt(i));
  return out;
}

TEST_F(WindowTest, AWindowIsBuiltFromItsPartsBottomToTop) {
  auto icon = make<platform::display::BitmapData>(6, 4);
  // The last argument makes the window closable, and the true after the two sizes makes it
  // resizable. Both are needed to get all seven parts, and the icon is the one at index 4.
  auto w = make<Window>("Stats", icon, 0, 0, true, std::nullopt, true);
  std::vector<Ref<DisplayObject>> parts = children(w);
  ASSERT_EQ(parts.size(), 7u);
  EXPECT_EQ(parts[0], w->_shadow);
  EXPECT_EQ(parts[1], w->_background);
  EXPECT_EQ(parts[2], w->_header);
  EXPECT_EQ(parts[3], w->_title);
  EXPECT_EQ(parts[5], w->_handle);
  EXPECT_EQ(parts[6], w->_closeButton);
  EXPECT_EQ(w->_background->get_y(), 15);
  // The header's color reaches down to row 14, right above the background, which starts at 15.
  EXPECT_EQ(w->_header->get_bitmapData()->getPixel32(0, 14), Window::HEADER_COLOR);
  EXPECT_EQ(w->_background->get_bitmapData()->getPixel32(0, 0), Window::BG_COLOR);
  EXPECT_EQ(w->_title->get_text(), "Stats");
  EXPECT_EQ(w->_title->get_alpha(), 0.8);
  EXPECT_FALSE(w->_title->get_selectable());
  EXPECT_EQ(w->_title->get_x(), 5 + 6 + 2) << "after the icon";
  EXPECT_EQ(parts[4]->get_alpha(), 0.8);
  EXPECT_EQ(w->_handle->get_width(), 10);
  EXPECT_EQ(w->_closeButton->get_width(), 8);
  // Width and height 0: not laid out.
  EXPECT_EQ(w->_header->get_width(), 1);
  EXPECT_FALSE(w->hasEntry()) << "a closable window has no entry";
  EXPECT_EQ(Window::WINDOW_AMOUNT, 0);
}

TEST_F(WindowTest, ResizingTakesAbsoluteWholeSizesWithinTheLimitsAndLaysOutTheParts) {
  auto w = make<Window>("w", nullptr, 0, 0, true, std::nullopt, true);
  struct Case {
    std::optional<Rectangle> bounds;
    double width, height;
    int32_t wantW, wantH;
  } cases[] = {
      {std::nullopt, -120, 20, 120, 30},  // the minimum applies after the absolute value
      {std::nullopt, 80.9, 45.2, 80, 45},
      {Rectangle{0, 0, 200, 100}, 500, 500, 200, 100},
      {Rectangle{0, 0, 40, 20}, 10, 10, 40, 20},  // the upper limit wins a conflict
  };
  // Sizes lose their sign and their fraction, then the minimum of 50 by 30 applies and the maximum
  // last. So -120 by 20 becomes 120 by 30, and 10 by 10 under a limit of 40 by 20 is raised and
  // then cut to 40 by 20.
  for (const Case& c : cases) {
    w->updateBounds(c.bounds);
    w->resize(c.width, c.height);
    EXPECT_EQ(w->_width, c.wantW) << c.width;
    EXPECT_EQ(w->_height, c.wantH) << c.height;
  }
  // Lifts the limit of 40 by 20 left by the last case, which would otherwise cut the size asked
  // for next.
  w->updateBounds(std::nullopt);
  w->resize(120, 30);
  EXPECT_EQ(w->_header->get_width(), 120);
  EXPECT_EQ(w->_background->get_width(), 120);
  // The height of 30 less the 15 that the header takes.
  EXPECT_EQ(w->_background->get_height(), 15);
  EXPECT_EQ(w->_shadow->get_width(), 120);
  EXPECT_EQ(w->_shadow->get_y(), 30);
  EXPECT_EQ(w->_title->boxWidth(), 116);
  // The grip sits flush in the corner: 120 - 10 and 30 - 10. The close button keeps 3 from the
  // right and the top, so its x is 120 - 8 - 3.
  EXPECT_EQ(w->_handle->get_x(), 110);
  EXPECT_EQ(w->_handle->get_y(), 20);
  EXPECT_EQ(w->_closeButton->get_x(), 109);
  EXPECT_EQ(w->_closeButton->get_y(), 3);
  // A size given at construction lays the window out at once.
  auto sized = make<Window>("s", nullptr, 60, 40, false, std::nullopt, true);
  EXPECT_EQ(sized->_header->get_width(), 60);
  // The window was made with false for resizable, so it has no grip, and code that uses _handle
  // must expect null.
  EXPECT_EQ(sized->_handle, nullptr);
}

TEST_F(WindowTest, RepositioningKeepsTheWindowInsideItsBounds) {
  auto w = make<Window>("w", nullptr, 50, 30, true, Rectangle{0, 0, 200, 100}, true);
  // The far limit is the bounds less the window's size: 200 - 50 gives 150, and in the second call
  // 100 - 30 gives 70.
  w->reposition(180, -10);
  EXPECT_EQ(w->get_x(), 150);
  EXPECT_EQ(w->get_y(), 0);
  w->reposition(-5, 90);
  EXPECT_EQ(w->get_x(), 0);
  EXPECT_EQ(w->get_y(), 70);
  // The larger window now reaches past the lower edge at 100, yet y stays where it was until
  // something repositions it.
  w->resize(300, 300);  // resizing does not bound
  EXPECT_EQ(w->get_y(), 70);
}

// updateBounds was missing by name, and the points and bounds could only be read.
TEST_F(WindowTest, BoundsAndSizeLimitsByName) {
  auto w = make<Window>("w", nullptr, 50, 30, true, std::nullopt, true);
  auto rect = [](double x, double y, double width, double height) {
    auto r = make<runtime::Record>();
    r->set("x", x);
    r->set("y", y);
    r->set("width", width);
    r->set("height", height);
    return Dynamic(r);
  };
  // A record with the four fields stands in for a rectangle by name. Its width and height also
  // become the new maxSize.
  runtime::callMethod(w, "updateBounds", {rect(10, 0, 200, 100)});
  EXPECT_EQ(w->_bounds->x, 10);
  EXPECT_EQ(runtime::getField(w, "maxSize").asRecord()->get("x").asFloat(), 200);
  EXPECT_EQ(runtime::getField(w, "_bounds").asRecord()->get("height").asFloat(), 100);
  EXPECT_EQ(w->_width, 50) << "no new layout";
  runtime::callMethod(w, "reposition", {0.0, 0.0});
  // The bounds start at x 10, so a window sent to 0 stops there.
  EXPECT_EQ(w->get_x(), 10);
  runtime::callMethod(w, "updateBounds", {Dynamic()});
  EXPECT_FALSE(w->_bounds);
  // Clearing the bounds also lifts the size limit again, to a number so large that it never takes
  // effect.
  EXPECT_EQ(w->maxSize->y, 1.79e+308);

  auto point = [](double x, double y) {
    auto r = make<runtime::Record>();
    r->set("x", x);
    r->set("y", y);
    return Dynamic(r);
  };
  runtime::setField(w, "minSize", point(70, 40));
  runtime::setField(w, "maxSize", point(90, 45));
  // Shows that the limits set by name are used: 10 is raised to the minimum of 70, and 100 is cut
  // to the maximum of 45.
  w->resize(10, 100);
  EXPECT_EQ(w->_width, 70);
  EXPECT_EQ(w->_height, 45);
  runtime::setField(w, "_drag", point(3, 4));
  EXPECT_EQ(w->_drag->y, 4);
  runtime::setField(w, "_bounds", rect(0, 0, 300, 200));
  EXPECT_EQ(w->_bounds->width, 300);
  // A value of another kind sets nothing; null clears only the bounds.
  runtime::setField(w, "minSize", Dynamic(5));
  runtime::setField(w, "minSize", Dynamic());
  EXPECT_EQ(w->minSize->x, 70);
  runtime::setField(w, "_bounds", Dynamic("wide"));
  EXPECT_EQ(w->_bounds->width, 300);
  runtime::setField(w, "_bounds", Dynamic());
  EXPECT_FALSE(w->_bounds);
}

TEST_F(WindowTest, NumberedWindowsKeepTheirVisibilityInTheSettingsSlot) {
  auto first = make<Window>("first");
  EXPECT_TRUE(first->hasEntry());
  EXPECT_EQ(first->_id, 0);
  EXPECT_TRUE(first->get_visible());
  ASSERT_NE(settings(), nullptr);
  // The first numbered window finds no list and creates one with ten entries, all set to shown.
  EXPECT_EQ(Dynamic(settings()).toString(), "[true,true,true,true,true,true,true,true,true,true]");
  EXPECT_EQ(storedSettings(), "[true,true,true,true,true,true,true,true,true,true]") << "flushed";

  // Uses up the numbers 1 to 9, so that the next window is the first without an entry in the
  // ten-item list.
  for (int i = 1; i < 10; ++i) make<Window>("more");
  auto tenth = make<Window>("tenth");
  EXPECT_EQ(tenth->_id, 10);
  EXPECT_FALSE(tenth->get_visible()) << "no entry reads as hidden";
  EXPECT_EQ(Window::WINDOW_AMOUNT, 11);
  EXPECT_EQ(settings()->size(), 11u) << "the hidden window's entry is stored";

  first->setVisible(false);
  // The entry of window 0 has turned false, and the eleventh is the one added for the hidden
  // window.
  EXPECT_EQ(storedSettings(), "[false,true,true,true,true,true,true,true,true,true,false]");
  // A later run finds the entry: the next window numbered 0 starts hidden.
  Window::WINDOW_AMOUNT = 0;
  auto again = make<Window>("again");
  EXPECT_FALSE(again->get_visible());
  again->toggleVisible();
  EXPECT_TRUE(again->get_visible());
  // Toggling writes the new state back to the list, not just to the window.
  EXPECT_TRUE((*settings())[0].asBool());
}

TEST_F(WindowTest, SettingsOfTheWrongKindAreReadSafely) {
  VxG::save->data->set("windowSettings", "not a list");
  auto w = make<Window>("w");
  EXPECT_TRUE(w->get_visible()) << "a value that is not a list is made afresh";
  ASSERT_NE(settings(), nullptr);
  EXPECT_EQ(settings()->size(), 10u);

  (*settings())[1] = Dynamic(1);
  (*settings())[2] = Dynamic("true");
  // w took number 0, so these two read entries 1 and 2, which hold the number 1 and the text
  // "true".
  EXPECT_FALSE(make<Window>("one")->get_visible()) << "an entry that is not a Bool reads as hidden";
  EXPECT_FALSE(make<Window>("two")->get_visible());

  // Numbers written by name that no list should grow to have no entry.
  Window::WINDOW_AMOUNT = Window::MAX_SETTINGS_ENTRIES;
  auto far = make<Window>("far");
  EXPECT_FALSE(far->hasEntry());
  // Without an entry the call must leave the list alone; growing it up to this number would make
  // it huge.
  far->setVisible(true);
  EXPECT_EQ(settings()->size(), 10u);
  Window::WINDOW_AMOUNT = -3;
  EXPECT_FALSE(make<Window>("negative")->hasEntry());
}

TEST_F(WindowTest, WithoutADataRecordAWindowIsShownAndNothingIsStored) {
  VxG::save->destroy();
  ASSERT_EQ(VxG::save->data, nullptr);
  auto w = make<Window>("w");  // must not recurse
  EXPECT_TRUE(w->get_visible());
  w->setVisible(false);
  w->initSaveData();
  w->loadSaveData();
  // Loading without a record falls back to shown, which undoes the setVisible(false) above.
  EXPECT_TRUE(w->get_visible());
  EXPECT_FALSE(harness.storedFile("vorn.slot")) << "nothing was flushed";
}

TEST_F(WindowTest, ShowingPutsTheWindowOnTopAndUpdatesItsToggleButton) {
  auto a = placed(make<Window>("a"), 0, 0);
  auto b = placed(make<Window>("b"), 0, 0);
  // Both windows sit on the same layer, and a is below because it was added first.
  EXPECT_EQ(layer->getChildIndex(a), 0);
  auto button = make<vorn::system::ui::VxSystemButton>(nullptr, nullptr, true);
  a->toggleButton = button;
  a->setVisible(true);
  EXPECT_EQ(layer->getChildIndex(a), 1);
  // The button shows the opposite of the visibility: toggled and faded to 0.3 while the window is
  // hidden.
  EXPECT_FALSE(button->get_toggled());
  a->setVisible(false);
  EXPECT_TRUE(button->get_toggled());
  EXPECT_EQ(button->get_alpha(), 0.3);
  // Hiding does not touch the order; only showing brings a window to the top.
  EXPECT_EQ(layer->getChildIndex(a), 1);
  layer->removeChild(b);
  b->putOnTop();  // no parent: nothing happens
  EXPECT_EQ(b->get_parent(), nullptr);
}

TEST_F(WindowTest, TheHeaderDragsTheWindowAndTheGripResizesIt) {
  auto w = placed(make<Window>("w", nullptr, 100, 60, true, Rectangle{0, 0, 640, 480}, true), 100, 100);
  pointerAt(110, 105);  // over the header
  EXPECT_TRUE(w->_overHeader);
  EXPECT_FALSE(w->_overHandle);
  press();
  EXPECT_TRUE(w->_dragging);
  // The press was 10, 5 from the window's corner, and that offset is kept: 150 - 10 gives 140, and
  // 125 - 5 gives 120.
  pointerAt(150, 125);
  EXPECT_EQ(w->get_x(), 140) << "the pointer keeps its spot on the header";
  EXPECT_EQ(w->get_y(), 120);
  pointerAt(-100, 300);
  EXPECT_EQ(w->get_x(), 0) << "kept within the bounds";
  release();
  EXPECT_FALSE(w->_dragging);
  pointerAt(200, 300);
  EXPECT_EQ(w->get_x(), 0) << "released: no longer dragged";

  w->reposition(100, 100);
  // The grip covers 190 to 200 across and 150 to 160 down, being 10 by 10 in the corner of a
  // window of 100 by 60 at 100, 100.
  pointerAt(197, 157);  // over the grip at the bottom right
  EXPECT_TRUE(w->_overHandle);
  EXPECT_FALSE(w->_overHeader);
  press();
  EXPECT_TRUE(w->_resizing);
  // The pointer moves by 20 and 10, which is added to the size of 100 by 60.
  pointerAt(217, 167);
  EXPECT_EQ(w->_width, 120) << "grows by the pointer's movement";
  EXPECT_EQ(w->_height, 70);
  pointerAt(50, 50);
  EXPECT_EQ(w->_width, 50) << "down to the minimum size";
  EXPECT_EQ(w->_height, 30);
  release();
  EXPECT_FALSE(w->_resizing);
}

TEST_F(WindowTest, HoverFlagsCountThePointerLeftOrAboveAsOnTheEdge) {
  auto w = placed(make<Window>("w", nullptr, 100, 60, true, std::nullopt, true), 100, 100);
  // The test for the header asks only whether the pointer is beyond its right or lower edge, so a
  // point outside on the other two sides counts as over it.
  pointerAt(90, 95);  // left of and above the window
  EXPECT_TRUE(w->_overHeader);
  pointerAt(300, 300);
  EXPECT_FALSE(w->_overHeader);
  EXPECT_FALSE(w->_overHandle);
  pointerAt(150, 130);  // inside, below the header
  EXPECT_FALSE(w->_overHeader);

  pointerAt(110, 105);
  // Hiding the parent does not clear the flag by itself; the next pointer movement works it out
  // again.
  layer->set_visible(false);
  pointerAt(111, 105);
  EXPECT_FALSE(w->_overHeader) << "an invisible parent clears the flags";
}

TEST_F(WindowTest, AWindowWithoutParentIgnoresThePointer) {
  auto w = placed(make<Window>("w", nullptr, 100, 60, true, std::nullopt, true), 100, 100);
  pointerAt(110, 105);
  press();
  ASSERT_TRUE(w->_dragging);
  layer->removeChild(w);  // taken off without destroy: its stage listeners remain
  pointerAt(200, 200);
  release();
  EXPECT_EQ(w->get_x(), 100);
  EXPECT_TRUE(w->_dragging) << "the handlers did nothing";
  // Calls the handlers directly too, so the result does not depend on which listeners are still
  // attached.
  w->onMouseDeda();
  w->onMouseDown();
  w->onMouseUp();
  EXPECT_TRUE(w->_dragging);
}

TEST_F(WindowTest, DestroyKeepsOnlyTheIconAndTheDestroyedCloseButton) {
  auto icon = make<platform::display::BitmapData>(4, 4);
  auto w = placed(make<Window>("w", icon, 100, 60, true, std::nullopt, true), 0, 0);
  auto stage = Lib::stage();
  EXPECT_TRUE(stage->hasEventListener(MouseEvent::MOUSE_DEDA));
  // Keeps the button at hand, because closing sets the window's own field to null while the button
  // stays among its children.
  Ref<vorn::system::ui::VxSystemButton> close = w->_closeButton;
  // Closing destroys the window: the parts, limits and listeners go, but the window stays on its
  // parent, and whoever placed it there has to remove it.
  w->close();
  std::vector<Ref<DisplayObject>> parts = children(w);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_NE(std::dynamic_pointer_cast<platform::display::Bitmap>(parts[0]), nullptr);
  EXPECT_EQ(parts[1], close);
  EXPECT_EQ(close->_icon, nullptr);
  EXPECT_EQ(w->_closeButton, nullptr);
  EXPECT_EQ(w->_header, nullptr);
  EXPECT_FALSE(w->minSize);
  EXPECT_FALSE(w->_drag);
  EXPECT_EQ(w->get_parent(), layer) << "still on the display list";
  EXPECT_FALSE(stage->hasEventListener(MouseEvent::MOUSE_DEDA));
  EXPECT_FALSE(stage->hasEventListener(MouseEvent::MOUSE_UP));
  EXPECT_FALSE(w->hasEventListener(MouseEvent::MOUSE_DOWN));
  // Presses where the header used to be, to show that no listener is left to start a drag.
  pointerAt(10, 5);
  press();
  EXPECT_FALSE(w->_dragging);
  w->resize(200, 200);  // nothing left to lay out, nothing fails
  w->onMouseDeda();
}

TEST_F(WindowTest, AWindowDestroyedBeforeItReachedAStageNeverListensToThePointer) {
  auto w = make<Window>("w", nullptr, 100, 60, true, std::nullopt, true);
  harness.frame(0);  // no stage yet: init waits
  EXPECT_TRUE(w->hasEventListener(platform::events::Event::ENTER_FRAME));
  w->destroy();
  EXPECT_FALSE(w->hasEventListener(platform::events::Event::ENTER_FRAME));
  // The layer is on the stage, so the waiting setup would have run in the frame that follows, had
  // destroy() left its listener in place.
  layer->addChild(w);
  harness.frame(0);
  EXPECT_FALSE(Lib::stage()->hasEventListener(MouseEvent::MOUSE_DEDA));
  EXPECT_FALSE(w->hasEventListener(MouseEvent::MOUSE_DOWN));
}

TEST_F(WindowTest, TheCloseButtonClosesItsWindow) {
  auto w = placed(make<Window>("w", nullptr, 100, 60, true, std::nullopt, true), 0, 0);
  // The icon is 8 wide, so it spans 89 to 97 across and 3 to 11 down.
  pointerAt(93, 7);  // over the close icon at (89, 3)
  press();
  release();
  // The parts are gone after press and release, so the click went through to the window's
  // destruction.
  EXPECT_EQ(w->_header, nullptr);
  EXPECT_EQ(w->_closeButton, nullptr);
}

TEST_F(WindowTest, WatchTrackerAndTheGraphicsByName) {
  auto watch = make<vorn::system::debug::Watch>("watch", nullptr, 70, 40);
  auto tracker = make<vorn::system::debug::Tracker>("tracker");
  EXPECT_EQ(watch->_width, 70) << "the window's arguments pass on";
  EXPECT_TRUE(watch->_resizable) << "an absent argument keeps the window's default";
  // Neither is closable, so both are numbered from the one shared count, and the watch before it
  // took 0.
  EXPECT_EQ(tracker->_id, 1);
  EXPECT_TRUE(tracker->classInfo().isA(vorn::system::debug::Watch::staticClass()));
  for (const char* name : {"vorn.system.debug.Window", "vorn.system.debug.Watch", "vorn.system.debug.Tracker",
                           "vorn.system.debug.TrackerProfile", "vorn.system.debug._Window.GraphicCloseButton",
                           "vorn.system.debug._Window.GraphicWindowHandle", "vorn.system.ui.VxSystemButton"})
    EXPECT_NE(runtime::findClass(name), nullptr) << name;
  EXPECT_EQ(runtime::findClass("vorn.system.debug._Window.GraphicCloseButton")->getStatic("resourceName").asString(),
            "__ASSET__:bitmap_vorn_system_debug__Window_GraphicCloseButton");
  // The image's size, whatever the size asked for.
  auto grip = make<vorn::system::debug::window::GraphicWindowHandle>(50, 50);
  EXPECT_EQ(grip->get_width(), 10);
  EXPECT_EQ(grip->get_height(), 10);
  EXPECT_EQ(runtime::getField(watch, "_width").asInt(), 70);
  // Whole numbers are accepted by name, although the method also takes fractions such as 80.9.
  runtime::callMethod(watch, "resize", {Dynamic(90), Dynamic(50)});
  EXPECT_EQ(watch->_width, 90);

  auto profile = make<vorn::system::debug::TrackerProfile>(&Window::staticClass(), std::vector<std::string>{"x", "y"},
                                                           std::vector<const runtime::ClassInfo*>{&Window::staticClass()});
  // Only variables and extensions appear in the text, the latter by registered class name. The
  // profile's own class, given first, adds nothing to it.
  EXPECT_EQ(profile->toString(), "(variables: [x,y] | extensions: [vorn.system.debug.Window])");
}

}  // namespace
