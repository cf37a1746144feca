/*
 * Runs test code in forked children, so that a crash, a kill or a change of user cannot harm the
 * test runner. Fork starts a child and Wait reaps it, turning the raw status into a ChildEnd.
 * RunInChild joins the two, RunUnprivileged builds on that, and RunKillRounds puts a random delay
 * and a SIGKILL between them.
 */
#include "CrashHarness.h"

#include <csignal>
#include <cstdio>
#include <random>
#include <thread>

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Platform/Preferences.h"

namespace PlatformTests {

namespace {

pid_t Fork(const std::function<int()>& body) {
    // Output still buffered here would be copied into the child and printed twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    int code = 99;
    try {
        code = body();
    } catch (...) {}
    // _exit does not flush stdio, so the child's own output would be lost without this.
    std::fflush(nullptr);
    ::_exit(code);
}

ChildEnd Wait(pid_t pid) {
    ChildEnd end;
    int status = 0;
    // A signal can interrupt the wait, so EINTR tries again; other errors become exit code -1,
    // which Succeeded() rejects.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            end.exitCode = -1;
            end.exited = true;
            return end;
        }
    }
    if (WIFEXITED(status)) {
        end.exited = true;
        end.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        end.signal = WTERMSIG(status);
    }
    return end;
}

} // namespace

std::string ChildEnd::Describe() const {
    return exited ? "exited with " + std::to_string(exitCode) : "ended by signal " + std::to_string(signal);
}

ChildEnd RunInChild(const std::function<int()>& body) {
    const pid_t pid = Fork(body);
    if (pid < 0) return ChildEnd{true, -1, 0};
    return Wait(pid);
}

ChildEnd RunUnprivileged(const std::function<int()>& body) {
    return RunInChild([&] {
        if (::geteuid() == 0) {
            constexpr uid_t nobody = 65534;
            // The group goes first, since after setuid the process may no longer change it.
            if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) return 98;
            // Dropping root makes /proc/self unreadable, which the sanitizers need.
            ::prctl(PR_SET_DUMPABLE, 1);
        }
        return body();
    });
}

void RunKillRounds(const KillRounds& options, const std::function<void()>& writer,
                   const std::function<void(int round)>& check) {
    std::mt19937 random(options.seed);
    std::uniform_int_distribution<long> delay(0, options.maxDelay.count());
    for (int round = 0; round < options.rounds; ++round) {
        const pid_t pid = Fork([&] {
            writer();
            return 0;
        });
        ASSERT_GT(pid, 0) << "fork failed";
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(pid, SIGKILL);
        // A child that ended early stays a zombie until this wait, so the kill above cannot hit a
        // reused pid.
        const ChildEnd end = Wait(pid);
        ASSERT_TRUE(!end.exited && end.signal == SIGKILL)
            << "round " << round << ": the writer " << end.Describe() << " before it was killed";
        check(round);
        if (::testing::Test::HasFailure()) return;
    }
}

void SaveUntilKilled(const std::filesystem::path& dataDir, const std::function<void()>& save) {
    Platform::Preferences::Open(dataDir);
    if (!Platform::Preferences::IsPersistent()) ::_exit(2);
    // The limit keeps a child whose parent died from writing forever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        save();
        if (!Platform::Preferences::Flush()) ::_exit(3);
    }
    ::_exit(4);
}

} // namespace PlatformTests
