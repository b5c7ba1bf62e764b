#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <vector>

#include "platform/worker_processes.h"

namespace velmo {

int runShares(int count, const std::function<int(int share)>& share, int failed,
              const std::function<void(int signal)>& stopped) {
  std::cerr.flush();
  int status = 0;
  std::vector<pid_t> children;
  for (int worker = 0; worker < count; ++worker) {
    const pid_t child = ::fork();
    if (child == 0) {
      const int own = share(worker);
      std::cerr.flush();
      ::_exit(own);  // the parent alone tears down what it started
    }
    if (child < 0) {
      // No more processes: this one makes that share itself.
      status = std::max(status, share(worker));
      continue;
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int raw = 0;
    while (::waitpid(child, &raw, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(raw)) {
      stopped(WTERMSIG(raw));
      status = std::max(status, failed);
    } else {
      status = std::max(status, WEXITSTATUS(raw));
    }
  }
  return status;
}

}  // namespace velmo
