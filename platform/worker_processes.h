#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Processes that share a batch's work: started from this one, each runs its own share and
// sends its parent whole messages. The system-facing half of a batch run, kept apart so that
// each platform has one back end for it (worker_processes_posix.cpp here).
namespace velmo {

// How many processors this process may run on (its CPU affinity, not the machine's count),
// at least 1.
int usableProcessors();

// While one lives, SIGINT, SIGTERM and SIGHUP do not end this process but are noted, so that
// a run can stop its workers, remove what they leave and say what it did not make.
class InterruptCatcher {
 public:
  InterruptCatcher();
  ~InterruptCatcher();
  InterruptCatcher(const InterruptCatcher&) = delete;
  InterruptCatcher& operator=(const InterruptCatcher&) = delete;
};
// Whether an interruption was noted since the catcher was made.
bool interrupted();

// A worker's way to its parent.
class WorkerChannel {
 public:
  explicit WorkerChannel(int fd) : fd_(fd) {}
  // One whole message; the parent gets it as sent, in order.
  void send(std::string_view message);

 private:
  int fd_;
};

// How a worker ended: its exit status, or the signal that stopped it.
struct WorkerEnd {
  bool exited = false;
  int status = 0;  // exit status, or the signal's number
};

// The workers of one run. A worker ends with its parent (when the parent is killed, so are
// they), and what it writes on standard error reaches the parent line by line. A temporary
// file of platform/safe_file that a worker leaves when it is stopped is removed.
class WorkerPool {
 public:
  struct Events {
    std::function<void(int worker, std::string_view message)> message;
    std::function<void(std::string_view line)> errorLine;  // one whole line, with its '\n'
    std::function<void(int worker, const WorkerEnd& end)> ended;
    std::function<void()> tick;  // about five times a second while workers run
  };

  WorkerPool();
  // Stops and waits for any worker still running.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Starts worker number `worker` running `work`, whose result is its exit status. False when
  // no process could be started.
  bool start(int worker, const std::function<int(WorkerChannel&)>& work);

  // Until every worker has ended: passes on what they send and write and how they end. On an
  // interruption every worker is stopped.
  void run(const Events& events);

 private:
  struct Worker;
  std::vector<std::unique_ptr<Worker>> workers_;
};

}  // namespace velmo
