/*
 * Supplies empty bodies for the watch calls: the parameters are unnamed because nothing reads
 * them, no state is kept, and a remove needs no matching add.
 */
#include "vorn/system/frontEnds/WatchFrontEnd.h"

#include "runtime/Reflect.h"

namespace vorn::system::frontEnds {

using runtime::CallArgs;
using runtime::Dynamic;

void WatchFrontEnd::add(const Dynamic&, const std::string&, const std::string&) {}
void WatchFrontEnd::remove(const Dynamic&, const std::string&) {}
void WatchFrontEnd::addQuick(const std::string&, const Dynamic&) {}
void WatchFrontEnd::removeQuick(const std::string&) {}
void WatchFrontEnd::addMouse() {}
void WatchFrontEnd::removeMouse() {}

}  // namespace vorn::system::frontEnds
