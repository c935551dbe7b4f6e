/*
 * Pauses twice and resumes once to show that a single resume clears paused however many pauses
 * came before, then writes stepRequested by name and reads it through the member.
 */
#include "vorn/system/frontEnds/VCRFrontEnd.h"

#include "runtime/Reflect.h"
#include "support/EngineTest.h"

using runtime::make;
using vorn::system::frontEnds::VCRFrontEnd;

namespace {

using VCRFrontEndTest = EngineTest;

TEST_F(VCRFrontEndTest, PauseAndResumeAreNotCounted) {
  auto vcr = make<VCRFrontEnd>();
  EXPECT_FALSE(vcr->paused);
  EXPECT_FALSE(vcr->stepRequested);
  vcr->pause();
  vcr->pause();
  EXPECT_TRUE(vcr->paused);
  vcr->resume();
  EXPECT_FALSE(vcr->paused);
  runtime::setField(vcr, "stepRequested", true);
  EXPECT_TRUE(vcr->stepRequested);
}

}  // namespace
