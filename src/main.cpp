/*
 * Runs the whole game and passes its result on as the process exit code.
 */
#include "game/Program.h"

int main() { return game::runProgram(); }
