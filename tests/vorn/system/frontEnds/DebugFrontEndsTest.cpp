// The five debug front ends without the debugger overlay: every operation
// accepts its call, the fields live, and the log front end takes over the
// trace hook and hands it back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "runtime/Entry.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxG.h"
#include "vorn/system/debug/LogStyle.h"
#include "vorn/system/debug/TrackerProfile.h"
#include "vorn/system/debug/VxButtonAlignment.h"
#include "vorn/system/debug/VxDebuggerLayout.h"
#include "vorn/system/debug/Window.h"
#include "vorn/system/frontEnds/BitmapLogFrontEnd.h"
#include "vorn/system/frontEnds/ConsoleFrontEnd.h"
#include "vorn/system/frontEnds/DebuggerFrontEnd.h"
#include "vorn/system/frontEnds/LogFrontEnd.h"
#include "vorn/system/frontEnds/WatchFrontEnd.h"
#include "vorn/system/ui/VxSystemButton.h"
#include "vorn/util/LabelValuePair.h"
#include "vorn/util/VxStringUtil.h"
#include "vorn/util/vxsignal/VxSignal0.h"

using runtime::Dynamic;
using runtime::make;
using runtime::PosInfos;
using runtime::Ref;
using runtime::TraceFunction;
using vorn::VxG;
using vorn::system::debug::LogStyle;
using vorn::system::frontEnds::LogFrontEnd;

namespace {

// A log front end that keeps what reaches its advanced.
class KeepingLog : public LogFrontEnd {
 public:
  // One call that reached advanced. The data is kept as text taken at arrival, so later changes to
  // the traced values cannot alter what the tests compare.
  struct Entry {
    std::string data;
    Ref<LogStyle> style;
    bool fireOnce;
  };
  std::vector<Entry> entries;

  // Stands in for the real output. A redirected trace arrives here as one array holding the traced
  // value first and its extra values after it, so its text has brackets even for a single value.
  void advanced(const Dynamic& data, const Ref<LogStyle>& style, bool fireOnce) override {
    entries.push_back({data.toString(), style, fireOnce});
  }
};

// Builds the call-site record that a trace carries. With no further values customParams stays
// unset rather than becoming an empty array, so at(8) exercises the case where a trace has nothing
// to append.
PosInfos at(int32_t line, std::vector<Dynamic> more = {}) {
  PosInfos where;
  where.fileName = "vorn/Thing.cpp";
  where.lineNumber = line;
  if (!more.empty()) where.customParams = runtime::newArray(std::move(more));
  return where;
}

class DebugFrontEndsTest : public EngineTest {
 protected:
  // The trace hook is global and outlives a test, and the by-name test ends with it still
  // redirected to a log made inside that test. Clearing it here keeps later traces from reaching
  // such a log.
  void TearDown() override { runtime::setTraceFunction(nullptr); }
};

TEST_F(DebugFrontEndsTest, TheFacadeMakesTheFiveOnceAfterTheHookHasItsDefault) {
  // Asserted rather than expected because the lines below dereference log.
  ASSERT_NE(VxG::log, nullptr);
  EXPECT_NE(VxG::console, nullptr);
  EXPECT_NE(VxG::bitmapLog, nullptr);
  EXPECT_NE(VxG::watch, nullptr);
  EXPECT_NE(VxG::debugger, nullptr);
  EXPECT_FALSE(VxG::log->get_redirectTraces());
  // A log front end captures the hook when it is constructed. Finding defaultTrace here therefore
  // shows that the hook was already set when the facade made its log; with the opposite order,
  // turning redirection off would restore the wrong function.
  EXPECT_EQ(VxG::log->_standardTraceFunction, TraceFunction(runtime::defaultTrace));
  // Reflection has to hand out the very objects the C++ statics hold, not copies, so these compare
  // identity.
  const runtime::ClassInfo& facade = VxG::staticClass();
  EXPECT_EQ(facade.getStatic("log").as<LogFrontEnd>(), VxG::log);
  EXPECT_EQ(facade.getStatic("debugger").asObject(), VxG::debugger);
  EXPECT_EQ(facade.getStatic("console").asObject(), VxG::console);
}

TEST_F(DebugFrontEndsTest, RedirectedTracesReachAdvancedAndTheStandardFunctionComesBack) {
  auto log = make<KeepingLog>();
  EXPECT_FALSE(log->get_redirectTraces());
  EXPECT_EQ(log->_standardTraceFunction, runtime::getTraceFunction()) << "the hook at construction";
  EXPECT_EQ(runtime::getTraceFunction(), TraceFunction(runtime::defaultTrace)) << "making it changes nothing";

  EXPECT_TRUE(log->set_redirectTraces(true));
  EXPECT_TRUE(log->get_redirectTraces());
  testing::internal::CaptureStdout();
  // The value and the two customParams are joined into one array, so "a" with 1 and 2 reaches
  // advanced as [a,1,2].
  runtime::trace(Dynamic("a"), at(7, {1, 2}));
  runtime::trace(Dynamic("b"), at(8));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "a redirected trace prints nothing";
  ASSERT_EQ(log->entries.size(), 2u);
  EXPECT_EQ(log->entries[0].data, "[a,1,2]");
  // The caller of trace gives neither style nor fireOnce; the redirected path supplies NORMAL and
  // true itself.
  EXPECT_EQ(log->entries[0].style, LogStyle::NORMAL);
  EXPECT_TRUE(log->entries[0].fireOnce);
  EXPECT_EQ(log->entries[1].data, "[b]") << "no further values: the value alone";

  // Every redirection is a fresh function.
  TraceFunction first = runtime::getTraceFunction();
  // Redirecting while already redirected must not capture the current hook as the standard one. If
  // it did, switching off below would put back a redirecting function and the trace of "c" would
  // land in entries instead of being printed.
  log->set_redirectTraces(true);
  EXPECT_NE(runtime::getTraceFunction(), first);

  EXPECT_FALSE(log->set_redirectTraces(false));
  EXPECT_EQ(runtime::getTraceFunction(), log->_standardTraceFunction);
  testing::internal::CaptureStdout();
  runtime::trace(Dynamic("c"), at(9));
  // The default format is file, line and value, which proves that the restored function is the
  // printing one.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "vorn/Thing.cpp:9: c\n");
  EXPECT_EQ(log->entries.size(), 2u);
}

TEST_F(DebugFrontEndsTest, TurningRedirectionOffPutsBackTheCapturedFunctionWhateverTheHookIs) {
  auto log = make<KeepingLog>();
  std::vector<std::string> other;
  // A foreign hook installed after the log was made. The log has not seen it, so it can neither
  // keep nor restore it.
  runtime::setTraceFunction([&other](const Dynamic& v, const PosInfos&) { other.push_back(v.toString()); });
  // Writing false is not a no-op when the flag is already false: the setter still installs the
  // captured function and so replaces the foreign hook.
  log->set_redirectTraces(false);  // never redirected
  EXPECT_EQ(runtime::getTraceFunction(), TraceFunction(runtime::defaultTrace));
  EXPECT_FALSE(log->get_redirectTraces());
}

// The two reflective writes differ in route. setField stores straight into the member, while
// setProperty calls set_redirectTraces and so has its side effect on the hook. Code that needs
// redirection to happen must use the property form.
TEST_F(DebugFrontEndsTest, ByNameAPropertyWriteRedirectsAndAPlainWriteOnlySetsTheField) {
  auto plain = make<KeepingLog>();
  runtime::setField(plain, "redirectTraces", true);
  EXPECT_TRUE(runtime::getField(plain, "redirectTraces").asBool());
  EXPECT_EQ(runtime::getTraceFunction(), TraceFunction(runtime::defaultTrace)) << "the hook is untouched";

  auto log = make<KeepingLog>();
  runtime::setProperty(log, "redirectTraces", true);
  EXPECT_TRUE(log->get_redirectTraces());
  // No call-site record is passed here, and the value still arrives wrapped in an array.
  runtime::trace("from the platform's way of tracing");
  ASSERT_EQ(log->entries.size(), 1u);
  EXPECT_EQ(log->entries[0].data, "[from the platform's way of tracing]");

  // processTraceData by name, with a call-site record.
  auto where = make<runtime::Record>();
  where->set("customParams", Dynamic(runtime::newArray({3})));
  // This calls the handler directly, without going through the hook. The position argument is a
  // plain Record, so customParams must be readable from a dynamic record as well as from a
  // PosInfos.
  runtime::callMethod(log, "processTraceData", {Dynamic("x"), Dynamic(where)});
  EXPECT_EQ(log->entries.back().data, "[x,3]");
}

// Precision is left at 1 when this test ends, yet the next one expects 3, so the front ends have
// to be made anew for each test.
TEST_F(DebugFrontEndsTest, TheDebuggerKeepsItsFieldsAndItsFlagsGoThroughTheirSetters) {
  auto& debugger = *VxG::debugger;
  EXPECT_EQ(debugger.precision, 3);
  EXPECT_EQ(debugger.toggleKeys, (std::vector<std::string>{"GRAVEACCENT", "BACKSLASH"}));
  EXPECT_FALSE(debugger.get_drawDebug());
  EXPECT_FALSE(debugger.get_visible());
  // The signal must exist from construction, since the test adds a listener to it before anything
  // else touches the debugger.
  ASSERT_NE(debugger.drawDebugChanged, nullptr);
  EXPECT_TRUE(VxG::console->autoPause);

  int heard = 0;
  // The listener counts dispatches, so heard staying at 0 separates a setter that only stores the
  // flag from one that also announces it.
  debugger.drawDebugChanged->add([&heard] { ++heard; });
  EXPECT_TRUE(debugger.set_drawDebug(true));
  EXPECT_TRUE(debugger.get_drawDebug());
  EXPECT_EQ(heard, 0) << "setting drawDebug dispatches nothing";
  runtime::setProperty(VxG::debugger, "visible", true);
  EXPECT_TRUE(debugger.get_visible());

  // Precision is live: the debug strings read it on every call.
  auto debugOf = [](double v) {
    return vorn::util::VxStringUtil::getDebugString({vorn::util::LabelValuePair::weak("v", v)});
  };
  EXPECT_EQ(debugOf(1.23456), "(v: 1.235)");
  // A plain field write is enough because nothing caches the value: 1.23456 prints as 1.235 with
  // three decimals and as 1.2 with one.
  runtime::setField(VxG::debugger, "precision", 1);
  EXPECT_EQ(debugOf(1.23456), "(v: 1.2)");
}

TEST_F(DebugFrontEndsTest, EveryEmptyOperationAcceptsItsCallAndChangesNothing) {
  using namespace vorn::system;
  // The bitmap and the function are only valid arguments to pass along; no assertion looks at
  // their contents.
  auto bitmap = make<platform::display::BitmapData>(2, 2);
  auto fn = make<runtime::Function>([](const runtime::DynArray&) { return Dynamic(); });
  auto& debugger = *VxG::debugger;

  // The arguments vary in kind on purpose: text, null, an integer, a boolean and a null style all
  // have to be accepted.
  VxG::log->add("a");
  VxG::log->warn(Dynamic());
  VxG::log->error(3);
  VxG::log->notice(true);
  VxG::log->advanced("a", nullptr);
  VxG::log->clear();
  VxG::watch->add(Dynamic(bitmap), "width", "w");
  VxG::watch->remove(Dynamic(), "width");
  VxG::watch->addQuick("q", 1);
  VxG::watch->removeQuick("q");
  VxG::watch->addMouse();
  VxG::watch->removeMouse();
  VxG::console->registerFunction("f", fn);
  VxG::console->registerObject("o", Dynamic(bitmap));
  VxG::console->addCommand({"a", "b"}, fn, "help", "params", 1, 2);
  debugger.setLayout(debug::VxDebuggerLayout::BIG);
  debugger.resetLayout();
  // Both addButton and track answer null here, so code that keeps their result must be ready for a
  // null reference.
  EXPECT_EQ(debugger.addButton(debug::VxButtonAlignment::LEFT, bitmap, fn, true, true), nullptr);
  EXPECT_EQ(debugger.track(Dynamic(bitmap), "t"), nullptr);
  debugger.addTrackerProfile(make<debug::TrackerProfile>(nullptr, std::vector<std::string>{"x"},
                                                         std::vector<const runtime::ClassInfo*>{}));
  debugger.removeButton(nullptr);
  VxG::bitmapLog->add(bitmap, "b");
  VxG::bitmapLog->clear();
  VxG::bitmapLog->clearAt(2);
  VxG::bitmapLog->viewCache();
  // The same calls by name.
  for (const char* name : {"add", "warn", "error", "notice", "advanced", "clear"})
    runtime::callMethod(VxG::log, name, {Dynamic("a")});
  for (const char* name : {"addQuick", "removeQuick", "addMouse", "removeMouse", "add", "remove"})
    runtime::callMethod(VxG::watch, name, {Dynamic("a")});
  // With an empty argument list the calls still go through, and the missing values must not cause
  // a failure.
  EXPECT_TRUE(runtime::callMethod(VxG::debugger, "addButton", {}).isNull());
  EXPECT_TRUE(runtime::callMethod(VxG::debugger, "track", {}).isNull());
  runtime::callMethod(VxG::bitmapLog, "clearAt", {});

  // These are the defaults checked in the tests above, repeated to show that none of the calls
  // left a trace in the debugger, the console, the log or the hook.
  EXPECT_EQ(debugger.precision, 3);
  EXPECT_FALSE(debugger.get_drawDebug());
  EXPECT_FALSE(debugger.get_visible());
  EXPECT_EQ(debugger.toggleKeys.size(), 2u);
  EXPECT_TRUE(VxG::console->autoPause);
  EXPECT_FALSE(VxG::log->get_redirectTraces());
  EXPECT_EQ(runtime::getTraceFunction(), TraceFunction(runtime::defaultTrace));
}

}  // namespace
