#pragma once

#include <functional>

// Sharing a run's work among workers that each have a copy of everything of their own, so no
// part of the program needs to be safe to use from two threads. One file for each system
// (worker_processes_posix.cpp, worker_processes_windows.cpp; the CMake list picks one).
namespace velmo {

// Runs share(0) to share(count - 1) and waits for them all. On POSIX each share runs at once in
// a process forked from this one (a share the system gives no process for runs here); on
// Windows, which cannot fork, they run one after another in this process. The answer is the
// highest status a share returned, or `failed` for a share whose process a signal stopped, after
// stopped(signal) has said so.
int runShares(int count, const std::function<int(int share)>& share, int failed,
              const std::function<void(int signal)>& stopped);

}  // namespace velmo
