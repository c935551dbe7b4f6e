/*
 * Covers the process entry point and the trace hooks. runProcess turns an escaping Error into a
 * line on standard error and status -1, and still runs the cleanup passed as its second argument.
 * Trace output can be redirected through a handler or a function; the replacements here capture
 * locals, so each is reset with nullptr before its test ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Entry.h"
#include "runtime/Error.h"

TEST(Entry, AnEscapingErrorIsPrintedAndGivesStatusMinusOne) {
  bool cleaned = false;
  testing::internal::CaptureStderr();
  int status = runtime::runProcess([] { throw runtime::Error("VxBar: max cannot be less than or equal to min"); },
                                   [&] { cleaned = true; });
  std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, -1);
  EXPECT_EQ(printed, "Error : VxBar: max cannot be less than or equal to min\n");
  EXPECT_TRUE(cleaned);
  // Without an error the status is 0, and the cleanup may be left out.
  EXPECT_EQ(runtime::runProcess([] {}), 0);
}

TEST(Entry, TraceGoesToTheInstalledHandler) {
  std::vector<std::string> lines;
  runtime::setTraceHandler([&](const std::string& line) { lines.push_back(line); });
  runtime::trace("one");
  runtime::setTraceHandler(nullptr);
  testing::internal::CaptureStdout();
  // The expectation below finds this call as __LINE__ - 4, so the distance between the two must
  // not change.
  runtime::trace("two");
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(lines, std::vector<std::string>{"one"});
  // The default: "<file>:<line>: <text>" on the standard output.
  EXPECT_NE(printed.find("EntryTest.cpp:" + std::to_string(__LINE__ - 4) + ": two\n"), std::string::npos) << printed;
}

TEST(Entry, TheTraceHookTakesTheValueWithItsCallSiteAndCanBePutBack) {
  // Holds only while no earlier test leaves its own function installed.
  EXPECT_EQ(runtime::getTraceFunction(), runtime::TraceFunction(runtime::defaultTrace));
  runtime::PosInfos where;
  where.fileName = "vorn/Thing.cpp";
  where.lineNumber = 12;
  where.customParams = runtime::newArray({1, "b", true});
  testing::internal::CaptureStdout();
  // The custom parameters follow the value, joined by commas: 2.5, then 1, b and true.
  runtime::trace(runtime::Dynamic(2.5), where);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "vorn/Thing.cpp:12: 2.5,1,b,true\n");

  std::vector<std::string> seen;
  runtime::setTraceFunction([&](const runtime::Dynamic& value, const runtime::PosInfos& at) {
    seen.push_back(value.toString() + "@" + std::to_string(at.lineNumber));
  });
  runtime::trace(runtime::Dynamic("x"), where);
  runtime::setTraceFunction(nullptr);  // the default again
  EXPECT_EQ(runtime::getTraceFunction(), runtime::TraceFunction(runtime::defaultTrace));
  EXPECT_EQ(seen, std::vector<std::string>{"x@12"});
}
