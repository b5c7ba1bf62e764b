// The Windows back end of platform/worker_processes.h. Windows cannot fork, and a batch's
// parts are not safe to run on threads side by side, so no worker process is started: start()
// answers false, and the batch makes every share in this process, one after another, as it
// does when a POSIX system has no more processes to give. Ctrl+C and a closed console are
// noted as interruptions, so a run still stops between seals and says what it did not make.
#include <io.h>
#include <windows.h>

#include <atomic>
#include <bit>

#include "platform/worker_processes.h"

namespace velmo {

namespace {

std::atomic<bool> interruption{false};
std::atomic<int> catchers{0};

BOOL WINAPI noteInterruption(DWORD event) {
  if (catchers.load() == 0) {
    return FALSE;  // the system's own handling: the process ends
  }
  interruption.store(event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ||
                     event == CTRL_CLOSE_EVENT || interruption.load());
  return TRUE;
}

}  // namespace

int usableProcessors() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (!::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) || process == 0) {
    return 1;
  }
  return std::popcount(static_cast<unsigned long long>(process));
}

InterruptCatcher::InterruptCatcher() {
  if (catchers.fetch_add(1) == 0) {
    interruption.store(false);
    ::SetConsoleCtrlHandler(noteInterruption, TRUE);
  }
}

InterruptCatcher::~InterruptCatcher() {
  if (catchers.fetch_sub(1) == 1) {
    ::SetConsoleCtrlHandler(noteInterruption, FALSE);
  }
}

bool interrupted() {
  return interruption.load();
}

void WorkerChannel::send(std::string_view message) {
  (void)::_write(fd_, message.data(), static_cast<unsigned>(message.size()));
}

struct WorkerPool::Worker {};

WorkerPool::WorkerPool() = default;
WorkerPool::~WorkerPool() = default;

bool WorkerPool::start(int, const std::function<int(WorkerChannel&)>&) {
  return false;
}

void WorkerPool::run(const Events&) {}

}  // namespace velmo
