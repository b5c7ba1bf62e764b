#include "platform/worker_processes.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace velmo {
namespace {

// Protects the worker count's source: the processors this process may run on, not the
// machine's, so a run under taskset or in a CPU-limited container starts no more workers than
// it has processors.
TEST(WorkerProcessesTest, ProcessorsAreThoseThisProcessMayUse) {
  cpu_set_t allowed;
  ASSERT_EQ(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
  EXPECT_EQ(usableProcessors(), CPU_COUNT(&allowed));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (CPU_ISSET(cpu, &allowed)) {
        CPU_SET(cpu, &one);
        break;
      }
    }
    ::_exit(::sched_setaffinity(0, sizeof one, &one) == 0 && usableProcessors() == 1 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Protects what the parent hears: each worker's messages whole and in order, its standard
// error line by line, and how it ended: its exit status, or the signal that killed it.
TEST(WorkerProcessesTest, MessagesLinesAndEndsReachTheParent) {
  WorkerPool pool;
  ASSERT_TRUE(pool.start(0, [](WorkerChannel& parent) {
    parent.send("first");
    parent.send(std::string(100000, 'x'));  // more than a pipe holds at once
    parent.send("");
    std::cerr << "a line\nand another\n";
    return 3;
  }));
  ASSERT_TRUE(pool.start(1, [](WorkerChannel& parent) {
    parent.send("before");
    ::raise(SIGKILL);
    return 0;
  }));
  std::map<int, std::vector<std::string>> messages;
  std::vector<std::string> lines;
  std::map<int, WorkerEnd> ends;
  WorkerPool::Events events;
  events.message = [&](int worker, std::string_view message) {
    messages[worker].emplace_back(message);
  };
  events.errorLine = [&](std::string_view line) { lines.emplace_back(line); };
  events.ended = [&](int worker, const WorkerEnd& end) { ends[worker] = end; };
  pool.run(events);
  EXPECT_EQ(messages[0], (std::vector<std::string>{"first", std::string(100000, 'x'), ""}));
  EXPECT_EQ(messages[1], std::vector<std::string>{"before"});
  EXPECT_EQ(lines, (std::vector<std::string>{"a line\n", "and another\n"}));
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_TRUE(ends[0].exited);
  EXPECT_EQ(ends[0].status, 3);
  EXPECT_FALSE(ends[1].exited);
  EXPECT_EQ(ends[1].status, SIGKILL);
}

}  // namespace
}  // namespace velmo
