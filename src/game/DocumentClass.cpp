/*
 * Reads the stage through the current root on each call, keeping no copy.
 */
#include "game/DocumentClass.h"

#include "platform/Lib.h"
#include "platform/display/Stage.h"

runtime::Ref<platform::display::Stage> DocumentClass::get_stage() { return platform::Lib::current()->get_stage(); }
