#pragma once
// The program as the process entry runs it.

namespace game {

// Runs the game; returns the process status.
int runProgram();

}  // namespace game
