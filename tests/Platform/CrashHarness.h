#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/types.h>

namespace PlatformTests {

// How a forked child ended.
struct ChildEnd {
    bool exited = false; // with exitCode; otherwise ended by signal
    int exitCode = 0;
    int signal = 0;

    bool Succeeded() const { return exited && exitCode == 0; }
    std::string Describe() const;
};

// Runs body in a forked child and returns how it ended. The child never returns into the test
// runner: it leaves through _exit with body's result (an exception counts as 99). Close any
// open SQLite store before forking; the child must open its own.
ChildEnd RunInChild(const std::function<int()>& body);

// A child that drops root (to nobody) before running body, so that folder permissions bind.
ChildEnd RunUnprivileged(const std::function<int()>& body);

struct KillRounds {
    int rounds = 100;
    unsigned seed = 1;
    std::chrono::microseconds maxDelay{30000};
};

// Each round forks a child running writer (which should write until killed), kills it with
// SIGKILL after a seeded random delay, then calls check(round) in the parent. Stops at the first
// round that adds a test failure or whose child ended on its own.
void RunKillRounds(const KillRounds& options, const std::function<void()>& writer,
                   const std::function<void(int round)>& check);

// A writer for RunKillRounds: opens the preference store in dataDir, then save() and Flush()
// until killed. Exits with 2 if the store is not persistent, 3 if a flush fails, 4 after 60 s.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& dataDir, const std::function<void()>& save);

} // namespace PlatformTests
