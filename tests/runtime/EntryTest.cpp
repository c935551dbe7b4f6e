#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  EXPECT_EQ(runtime::runProcess([] {}), 0);
}

TEST(Entry, TraceGoesToTheInstalledHandler) {
  std::vector<std::string> lines;
  runtime::setTraceHandler([&](const std::string& line) { lines.push_back(line); });
  runtime::trace("one");
  runtime::setTraceHandler(nullptr);
  testing::internal::CaptureStderr();
  runtime::trace("two");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "two\n");
  EXPECT_EQ(lines, std::vector<std::string>{"one"});
}
