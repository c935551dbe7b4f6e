/*
 * Gives the bitmap log's operations empty bodies, so a call returns at once, keeps no reference to
 * the bitmap passed in and changes no state.
 */
#include "vorn/system/frontEnds/BitmapLogFrontEnd.h"

#include "platform/display/BitmapData.h"
#include "runtime/Reflect.h"

namespace vorn::system::frontEnds {

using runtime::CallArgs;
using runtime::Dynamic;

void BitmapLogFrontEnd::add(const runtime::Ref<platform::display::BitmapData>&, const std::string&) {}
void BitmapLogFrontEnd::clear() {}
void BitmapLogFrontEnd::clearAt(std::optional<int32_t>) {}
void BitmapLogFrontEnd::viewCache() {}

}  // namespace vorn::system::frontEnds
