#include "vorn/system/ASSET_assets_sounds_beep_ogg.h"

#include "runtime/Reflect.h"

namespace vorn::system {

}  // namespace vorn::system
