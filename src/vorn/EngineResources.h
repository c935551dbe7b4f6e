#pragma once
// The engine's embedded resources (font, engine images, engine sounds), as the
// build generated them from assets/resources.txt. The start-up bootstrap hands
// the table to platform::assets::EmbeddedResources.

#include "platform/assets/ResourceTable.h"

namespace vorn {

platform::assets::ResourceTable engineResources();

}  // namespace vorn
