/*
 * Forks the workers and joins each to its parent by two pipes, one for framed messages and one
 * that stands in for its standard error. The parent reads both in one poll loop, cuts the bytes
 * into messages and lines, and collects a worker's exit status once both pipes have ended. Workers
 * report the temporary files they make and finish on the message pipe too, so whichever side is
 * left can remove them. Start the workers first, then call run; an InterruptCatcher has to be
 * alive for a signal to become an orderly stop.
 */
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <set>

#include "platform/safe_file.h"
#include "platform/worker_processes.h"

namespace velmo {

namespace {

constexpr std::array<int, 3> kStopSignals = {SIGINT, SIGTERM, SIGHUP};

// Cleared only when a catcher is constructed, so interrupted() still answers true after the
// catcher has gone.
volatile std::sig_atomic_t interruptNoted = 0;

void noteInterrupt(int) {
  interruptNoted = 1;
}

// A message on a worker's channel: its length (4 bytes, this machine's order), its kind, then
// its bytes. The kinds besides the work's own are the temporary files a worker makes and
// ends, which the parent removes if the worker cannot.
enum class Kind : char { Work = 'm', TemporaryMade = 't', TemporaryEnded = 'e' };

// A write may take only part of the bytes, so the rest is offered again until nothing is left. A
// signal in between is no failure.
bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// The length counts the body alone: "abc" as work travels as 8 bytes, the number 3 in four bytes,
// 'm', then the text.
void sendFramed(int fd, Kind kind, std::string_view bytes) {
  std::string frame(4 + 1, '\0');
  const auto length = static_cast<std::uint32_t>(bytes.size());
  std::memcpy(frame.data(), &length, 4);
  frame[4] = static_cast<char>(kind);
  frame.append(bytes);
  writeAll(fd, frame.data(), frame.size());
}

// In a worker: its channel, and the temporary file it is writing, which a stop signal
// removes before the worker ends.
int workerChannelFd = -1;
// A fixed array, because the signal handler must not touch a string that may be changing. A name
// that does not fit is still reported to the parent, which can remove the file.
char workerTemporary[4096];
volatile std::sig_atomic_t workerHasTemporary = 0;

void watchWorkerTemporary(const std::string& name, bool made) {
  // Lowered before the name is overwritten and raised after, so a signal during the copy never
  // makes stopWorker unlink a half-written name.
  workerHasTemporary = 0;
  if (made && name.size() < sizeof workerTemporary) {
    std::memcpy(workerTemporary, name.c_str(), name.size() + 1);
    workerHasTemporary = 1;
  }
  sendFramed(workerChannelFd, made ? Kind::TemporaryMade : Kind::TemporaryEnded, name);
}

// Runs as a signal handler, hence _exit, which skips destructors and exit handlers. SIGTERM, 15,
// gives status 143, which run turns back into the signal.
void stopWorker(int signal) {
  if (workerHasTemporary != 0) {
    ::unlink(workerTemporary);
  }
  ::_exit(128 + signal);
}

// The -1 makes a second call harmless and tells run to leave this pipe out of its poll.
void closeQuietly(int& fd) {
  if (fd >= 0) {
    ::close(fd);
    fd = -1;
  }
}

}  // namespace

int usableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) != 0) {
    return 1;
  }
  return std::max(1, CPU_COUNT(&set));
}

InterruptCatcher::InterruptCatcher() {
  interruptNoted = 0;
  struct sigaction action {};
  action.sa_handler = noteInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a wait returns at once to look at the note
  for (int signal : kStopSignals) {
    ::sigaction(signal, &action, nullptr);
  }
}

InterruptCatcher::~InterruptCatcher() {
  for (int signal : kStopSignals) {
    std::signal(signal, SIG_DFL);
  }
}

bool interrupted() {
  return interruptNoted != 0;
}

void WorkerChannel::send(std::string_view message) {
  sendFramed(fd_, Kind::Work, message);
}

struct WorkerPool::Worker {
  int number = 0;
  // Goes back to -1 once run has waited for the worker, so that no later kill or wait hits a
  // process that was given the same number.
  pid_t pid = -1;
  int channel = -1;  // the parent's reading ends
  int errors = -1;
  std::string channelBytes;
  std::string errorBytes;
  std::set<std::string> temporaries;  // made and not yet ended
};

WorkerPool::WorkerPool() = default;

WorkerPool::~WorkerPool() {
  // All are signalled before the first is waited for, so they wind down side by side.
  for (const auto& worker : workers_) {
    if (worker->pid > 0) {
      ::kill(worker->pid, SIGTERM);
    }
  }
  for (const auto& worker : workers_) {
    closeQuietly(worker->channel);
    closeQuietly(worker->errors);
    if (worker->pid > 0) {
      while (::waitpid(worker->pid, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
    for (const std::string& name : worker->temporaries) {
      ::unlink(name.c_str());
    }
  }
}

bool WorkerPool::start(int number, const std::function<int(WorkerChannel&)>& work) {
  int channel[2];
  int errors[2];
  if (::pipe2(channel, O_CLOEXEC) != 0) {
    return false;
  }
  if (::pipe2(errors, O_CLOEXEC) != 0) {
    ::close(channel[0]);
    ::close(channel[1]);
    return false;
  }
  // Text still buffered here would be copied by the fork and could be printed twice.
  std::cerr.flush();
  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  if (child == 0) {
    // The worker ends with its parent: SIGTERM, which removes its temporary file first.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    struct sigaction stop {};
    stop.sa_handler = stopWorker;
    sigemptyset(&stop.sa_mask);
    for (int signal : kStopSignals) {
      ::sigaction(signal, &stop, nullptr);
    }
    if (::getppid() != parent) {
      ::_exit(128 + SIGTERM);  // the parent ended before the worker could be tied to it
    }
    // The fork also copied the parent's reading ends for earlier workers. Closing them here
    // changes only this process's copies.
    for (const auto& other : workers_) {
      closeQuietly(other->channel);
      closeQuietly(other->errors);
    }
    ::close(channel[0]);
    ::close(errors[0]);
    ::dup2(errors[1], STDERR_FILENO);
    ::close(errors[1]);
    workerChannelFd = channel[1];
    watchTemporaryFiles(watchWorkerTemporary);
    WorkerChannel toParent(channel[1]);
    const int status = work(toParent);
    std::cerr.flush();
    ::_exit(status);  // the parent alone tears down what it started
  }
  ::close(channel[1]);
  ::close(errors[1]);
  // The parent has given up its writing ends by now; while it held them, its reads would never see
  // the end of a pipe.
  if (child < 0) {
    ::close(channel[0]);
    ::close(errors[0]);
    return false;
  }
  auto worker = std::make_unique<Worker>();
  worker->number = number;
  worker->pid = child;
  worker->channel = channel[0];
  worker->errors = errors[0];
  workers_.push_back(std::move(worker));
  return true;
}

void WorkerPool::run(const Events& events) {
  bool stopping = false;
  while (true) {
    // SIGTERM is sent once, and the loop goes on until the pipes run dry, so last messages and
    // endings are still passed on.
    if (interrupted() && !stopping) {
      stopping = true;
      for (const auto& worker : workers_) {
        if (worker->pid > 0) {
          ::kill(worker->pid, SIGTERM);
        }
      }
    }
    // Rebuilt every round because pipes close along the way; owners[i] always belongs to
    // watched[i].
    std::vector<pollfd> watched;
    std::vector<std::pair<Worker*, bool>> owners;  // the worker, and whether it is its channel
    for (const auto& worker : workers_) {
      for (const bool isChannel : {true, false}) {
        const int fd = isChannel ? worker->channel : worker->errors;
        if (fd >= 0) {
          watched.push_back({fd, POLLIN, 0});
          owners.emplace_back(worker.get(), isChannel);
        }
      }
    }
    if (watched.empty()) {
      break;
    }
    // The 200 ms limit keeps the ticks coming while workers are silent. A signal also ends the
    // wait, and the next round looks at the interruption.
    const int ready = ::poll(watched.data(), watched.size(), 200);
    if (events.tick) {
      events.tick();
    }
    if (ready <= 0) {
      continue;
    }
    for (std::size_t i = 0; i < watched.size(); ++i) {
      if (watched[i].revents == 0) {
        continue;
      }
      auto [worker, isChannel] = owners[i];
      char block[65536];
      const ssize_t got = ::read(watched[i].fd, block, sizeof block);
      if (got < 0 && errno == EINTR) {
        continue;
      }
      if (got <= 0) {
        closeQuietly(isChannel ? worker->channel : worker->errors);
        continue;
      }
      std::string& bytes = isChannel ? worker->channelBytes : worker->errorBytes;
      bytes.append(block, static_cast<std::size_t>(got));
      if (!isChannel) {
        for (std::size_t end = bytes.find('\n'); end != std::string::npos; end = bytes.find('\n')) {
          if (events.errorLine) {
            events.errorLine(std::string_view(bytes).substr(0, end + 1));
          }
          bytes.erase(0, end + 1);
        }
        continue;
      }
      // A read can end inside a frame or hold several. With a length of 3, six bytes wait for two
      // more. The body is a view into the buffer, valid only until the erase below.
      while (bytes.size() >= 5) {
        std::uint32_t length = 0;
        std::memcpy(&length, bytes.data(), 4);
        if (bytes.size() < 5 + std::size_t{length}) {
          break;
        }
        const auto kind = static_cast<Kind>(bytes[4]);
        const std::string_view body = std::string_view(bytes).substr(5, length);
        if (kind == Kind::TemporaryMade) {
          worker->temporaries.emplace(body);
        } else if (kind == Kind::TemporaryEnded) {
          worker->temporaries.erase(std::string(body));
        } else if (events.message) {
          events.message(worker->number, body);
        }
        bytes.erase(0, 5 + std::size_t{length});
      }
    }
    // Both pipes must have ended first, so everything the worker sent is handled before its end is
    // reported.
    for (const auto& worker : workers_) {
      if (worker->pid <= 0 || worker->channel >= 0 || worker->errors >= 0) {
        continue;
      }
      int raw = 0;
      while (::waitpid(worker->pid, &raw, 0) < 0 && errno == EINTR) {
      }
      worker->pid = -1;
      for (const std::string& name : worker->temporaries) {
        ::unlink(name.c_str());
      }
      worker->temporaries.clear();
      if (!worker->errorBytes.empty() && events.errorLine) {
        events.errorLine(worker->errorBytes + "\n");
      }
      WorkerEnd end;
      end.exited = WIFEXITED(raw);
      end.status = end.exited ? WEXITSTATUS(raw) : WTERMSIG(raw);
      // 143 becomes signal 15. The work's own result must therefore stay at 128 or below, or it is
      // taken for a signal.
      if (end.exited && end.status > 128) {
        end = {false, end.status - 128};  // its stop handler ended it for that signal
      }
      if (events.ended) {
        events.ended(worker->number, end);
      }
    }
  }
}

}  // namespace velmo
