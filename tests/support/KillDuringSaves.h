#pragma once
// Kills a saving child process at varying moments, round after round, and
// checks what it left stored after each kill. The child saves in a loop and
// says so on a pipe: one byte when it starts saving, one after every finished
// save. Each round lets one to three saves finish (so every round saves,
// however slow the machine) and then kills after a random delay that lands
// anywhere in the next one.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

namespace kill_test {

// `saveForever` runs in the child with the pipe's writing end and never
// returns; `stored` answers what the stored save holds as a number that
// changes with every save, or -1 when it is damaged. Returns how many rounds
// found the stored save changed since the round before.
inline int killDuringSaves(int rounds, int maxDelayUs, const std::function<void(int ready)>& saveForever,
                           const std::function<int()>& stored) {
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> delayUs(0, maxDelayUs);
  int progressed = 0, previous = 0;
  for (int round = 0; round < rounds && !::testing::Test::HasFailure(); ++round) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
      ADD_FAILURE() << "no pipe";
      break;
    }
    pid_t child = fork();
    if (child < 0) {
      ADD_FAILURE() << "no fork";
      break;
    }
    if (child == 0) {
      close(pipeFds[0]);
      saveForever(pipeFds[1]);
      _exit(4);
    }
    close(pipeFds[1]);
    char byte = 0;
    int saves = 1 + static_cast<int>(rng() % 3);
    bool saving = read(pipeFds[0], &byte, 1) == 1;
    for (int k = 0; k < saves && saving; ++k) saving = read(pipeFds[0], &byte, 1) == 1;
    if (saving) std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    kill(child, SIGKILL);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    close(pipeFds[0]);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";
    const int n = stored();
    if (n < 0) break;
    if (n != previous) ++progressed;
    previous = n;
  }
  return progressed;
}

}  // namespace kill_test
