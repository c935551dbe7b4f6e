/*
 * Looks up the log that drawTiles appends to while enabled is set.
 */
#include "platform/display/TileCallLog.h"

#include "platform/Context.h"

namespace platform::display {

TileCallLog& TileCallLog::get() { return Context::state<TileCallLog>(); }

}  // namespace platform::display
