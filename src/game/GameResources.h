#pragma once
// The game's embedded resources (the atlas and the game's sounds), as the build
// generated them from assets/resources.txt. The start-up bootstrap hands the
// table to platform::assets::EmbeddedResources.

#include "platform/assets/ResourceTable.h"

namespace game {

platform::assets::ResourceTable gameResources();

}  // namespace game
