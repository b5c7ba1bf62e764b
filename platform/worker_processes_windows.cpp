#include <algorithm>

#include "platform/worker_processes.h"

namespace velmo {

int runShares(int count, const std::function<int(int share)>& share, int,
              const std::function<void(int signal)>&) {
  int status = 0;
  for (int worker = 0; worker < count; ++worker) {
    status = std::max(status, share(worker));
  }
  return status;
}

}  // namespace velmo
