#pragma once
// The bootstrap of statics of the engine and the game.

namespace game {

// The engine's statics, then the game's, in a fixed order; the game's
// embedded resources are handed to the store when it lacks them. Runs first
// at process start; tests run it again between cases.
void initStatics();

}  // namespace game
