// A batch run: the seals shared among worker processes, the progress line, the count at the
// end and what an interruption leaves.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli_seals.h"
#include "output/proof_sheet.h"
#include "platform/cp1251.h"
#include "platform/plural.h"
#include "platform/safe_file.h"
#include "platform/system_files.h"
#include "platform/worker_processes.h"

namespace velmo {

namespace {

using Clock = std::chrono::steady_clock;

// Written as raw bytes and flushed at once, because the progress line ends without a newline and
// must still appear immediately.
void writeError(std::string_view text) {
  std::cerr.write(text.data(), static_cast<std::streamsize>(text.size()));
  std::cerr.flush();
}

// "Сделано 12 из 300" on one line of a terminal, drawn once the run has taken a second and
// at most ten times a second; whatever else is written meanwhile goes above it.
class ProgressLine {
 public:
  // The line is shown only when standard error is a terminal, so a redirected log gets no escape
  // sequences; print still writes its lines there.
  ProgressLine(std::size_t total, bool wanted)
      : total_(total), shown_(wanted && ::isatty(STDERR_FILENO) == 1), start_(Clock::now()) {}
  ~ProgressLine() { clear(); }

  // The count is stored even when draw declines to show it, so the next tick or print shows the
  // latest number.
  void update(std::size_t done) {
    done_ = done;
    draw(false);
  }
  // Redraws the stored count, which lets the line appear after the first second even if no seal
  // has settled since.
  void tick() { draw(false); }
  // Erases the progress line, writes the text in its place and draws the progress again below it.
  // The text must bring its own newline, or the redraw would overwrite it.
  void print(std::string_view line) {
    clear();
    writeError(line);
    draw(true);
  }
  // A carriage return and the erase-to-end sequence, sent only while a line is on the screen, so a
  // second call does nothing.
  void clear() {
    if (visible_) {
      writeError("\r\x1b[K");
      visible_ = false;
    }
  }

 private:
  void draw(bool now) {
    const Clock::time_point time = Clock::now();
    // The argument lifts only the tenth-of-a-second limit; a hidden line or a run younger than one
    // second stays undrawn even after print.
    if (!shown_ || time - start_ < std::chrono::seconds(1) ||
        (!now && time - drawn_ < std::chrono::milliseconds(100))) {
      return;
    }
    drawn_ = time;
    // The erase sequence at the end removes what a longer text left on the same line.
    writeError("\rСделано " + std::to_string(done_) + " из " + std::to_string(total_) + "\x1b[K");
    visible_ = true;
  }

  std::size_t total_;
  std::size_t done_ = 0;
  bool shown_;
  bool visible_ = false;
  Clock::time_point start_;
  Clock::time_point drawn_;
};

// What a worker sends: a seal's outcome, or at its end the font answers it learned.
constexpr char kOutcomeMessage = 'd';
// The first byte tells the two kinds of message apart, so the two letters must differ.
constexpr char kAnswersMessage = 'a';

// Form: the letter, the job's index, a newline, three flag digits, then the reason. Job 12 made
// without a word gives "d12\n100". The reason goes last because it may be empty or hold newlines
// of its own.
std::string encodeOutcome(std::size_t job, const SealOutcome& outcome) {
  return kOutcomeMessage + std::to_string(job) + '\n' + (outcome.made ? '1' : '0') +
         (outcome.reported ? '1' : '0') + (outcome.heldBack ? '1' : '0') + outcome.reason;
}

// The reverse of encodeOutcome. The first byte is skipped unchecked and the index is taken to be
// digits, so the caller must sort out other kinds of message first.
std::optional<std::pair<std::size_t, SealOutcome>> decodeOutcome(std::string_view message) {
  const std::size_t newline = message.find('\n');
  // The three flags must follow the newline: in "d12\n100" it stands at 3, so at least 7 bytes are
  // needed, and exactly 7 means an empty reason.
  if (newline == std::string_view::npos || message.size() < newline + 4) {
    return std::nullopt;
  }
  std::size_t job = 0;
  for (char c : message.substr(1, newline - 1)) {
    job = job * 10 + static_cast<std::size_t>(c - '0');
  }
  // The braces fill made, reported and the reason; heldBack is set apart from them, though its
  // digit comes before the reason.
  SealOutcome outcome{message[newline + 1] == '1', message[newline + 2] == '1',
                      std::string(message.substr(newline + 4))};
  outcome.heldBack = message[newline + 3] == '1';
  return std::pair{job, std::move(outcome)};
}

// Whether anything is there, a link to nothing included.
bool exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(
      std::filesystem::symlink_status(system_files::pathOf(path), error));
}

// The run's seals and what became of each.
class Batch {
 public:
  // The arguments are held by reference and must outlive the batch. An empty entry in outcomes_
  // means that the seal has not been settled.
  Batch(const FontCatalogue& fonts, const std::vector<SealJob>& jobs, const SealRecipe& recipe,
        const BatchOptions& options)
      : fonts_(fonts),
        jobs_(jobs),
        recipe_(recipe),
        options_(options),
        outcomes_(jobs.size()),
        kept_(jobs.size(), false),
        progress_(jobs.size(), !options.quiet) {}

  // The proofs go on whatever path the run ends, failures and exceptions included; an error in
  // removing them does not change the result.
  ~Batch() {
    if (!proofFolder_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(proofFolder_, ignored);
    }
  }

  // Settles what needs no drawing, makes one seal here, shares out the rest and sums up. Outcomes
  // are kept by job index, so the order in which workers finish does not matter.
  int run() {
    // Tried before anything is drawn: without a place for proofs the sheet is impossible, and no
    // seal is made.
    if (options_.sheet && !makeProofFolder()) {
      return kFailed;
    }
    std::vector<std::size_t> pending;
    for (std::size_t i = 0; i < jobs_.size(); ++i) {
      // Refused beforehand and already told to the user, hence reported is true and nothing is
      // printed again; the job still counts as not made.
      if (!jobs_[i].refusal.empty()) {
        settle(i, {false, true, jobs_[i].refusal});
        continue;
      }
      kept_[i] = options_.keep && exists(jobs_[i].picture.fileName);
      if (kept_[i] && !options_.sheet) {
        settle(i, {true, false, {}});
      } else {
        pending.push_back(i);  // a kept seal is drawn again for the sheet alone
      }
    }
    CommandLineDialogs::lineWriter = [this](std::string_view line) { progress_.print(line); };
    if (!pending.empty()) {
      // The first seal here, so that the fonts it starts are started once for all.
      makeHere(pending.front());
      pending.erase(pending.begin());
    }
    // The first seal is already out of the list, so two jobs leave one pending and no process is
    // started.
    const int workers = batchWorkers(pending.size(), options_.jobs);
    if (workers <= 1) {
      for (std::size_t job : pending) {
        makeHere(job);
      }
    } else {
      shareAmong(pending, workers);
    }
    // The writer holds a pointer to this batch, so it must be taken away before the batch is gone.
    CommandLineDialogs::lineWriter = nullptr;
    return finish();
  }

 private:
  // A job counts once toward the progress; a second outcome for it replaces the first without
  // raising the count.
  void settle(std::size_t job, SealOutcome outcome) {
    if (!outcomes_[job]) {
      ++settled_;
    }
    outcomes_[job] = std::move(outcome);
    progress_.update(settled_);
  }

  // A proof's 768-pixel PNG is kept in a folder of the run's own until the sheet is written.
  bool makeProofFolder() {
    // An empty path means failure, and errno is then read for the message, so no other call should
    // come between.
    const std::filesystem::path folder = system_files::makeTemporaryFolder("velmo-proofs");
    if (folder.empty()) {
      writeError("velmo-cli: " + *options_.sheet +
                 ": не удалось создать папку для листа проверки (" +
                 cp1251ToUtf8(fileErrorMessage(errno)) + ")\n");
      return false;
    }
    proofFolder_ = system_files::utf8Of(folder);
    return true;
  }

  std::optional<SealPictureRequest> proofOf(std::size_t job) const {
    if (proofFolder_.empty()) {
      return std::nullopt;
    }
    return SealPictureRequest{proofFile(job), SealFormat::Png, 1, {}};
  }
  // Named by the job's index, so designs with equal names do not collide and writeSheet finds what
  // a worker process wrote.
  std::string proofFile(std::size_t job) const {
    return system_files::utf8Of(system_files::pathOf(proofFolder_) /
                                (std::to_string(job) + ".png"));
  }

  // Draws without recording the outcome, so it serves both this process, which settles it, and a
  // worker, which sends it. A kept seal gets an empty picture request, so that its file is not
  // written again and only the proof is made.
  SealOutcome make(std::size_t job) const {
    CommandLineDialogs dialogs(false, jobs_[job].subject);
    const SealPictureRequest none;
    return makeSeal(fonts_, dialogs, jobs_[job].source, recipe_,
                    kept_[job] ? none : jobs_[job].picture, proofOf(job));
  }

  // After an interruption the job is left without an outcome, and finish reports it as
  // interrupted.
  void makeHere(std::size_t job) {
    if (interrupted()) {
      return;
    }
    settle(job, make(job));
  }

  // Seals are dealt in turn: seven among three workers gives positions 0, 3, 6 to the first, 1, 4
  // to the second and 2, 5 to the third. The shares outlive the pool, since workers and event
  // handlers refer to them.
  void shareAmong(const std::vector<std::size_t>& pending, int workers) {
    std::vector<std::vector<std::size_t>> shares(static_cast<std::size_t>(workers));
    for (std::size_t i = 0; i < pending.size(); ++i) {
      shares[i % shares.size()].push_back(pending[i]);
    }
    WorkerPool pool;
    for (std::size_t worker = 0; worker < shares.size(); ++worker) {
      const std::vector<std::size_t>& share = shares[worker];
      const bool started = pool.start(static_cast<int>(worker), [&](WorkerChannel& parent) {
        CommandLineDialogs::lineWriter = nullptr;  // this process writes to its parent
        for (std::size_t job : share) {
          parent.send(encodeOutcome(job, make(job)));
        }
        // Sent after the worker's last outcome, when the answers from its whole share are known.
        if (const std::string answers = fonts_.newAnswers(); !answers.empty()) {
          parent.send(kAnswersMessage + answers);
        }
        return 0;
      });
      if (!started) {
        // No more processes: this one makes that share itself.
        for (std::size_t job : share) {
          makeHere(job);
        }
      }
    }
    WorkerPool::Events events;
    events.message = [this](int, std::string_view message) {
      // The kind byte is cut off before the answers are handed on; a message that does not decode
      // is ignored.
      if (message.starts_with(kAnswersMessage)) {
        fonts_.takeAnswers(message.substr(1));
      } else if (const auto outcome = decodeOutcome(message)) {
        settle(outcome->first, outcome->second);
      }
    };
    events.errorLine = [this](std::string_view line) { progress_.print(line); };
    events.tick = [this] { progress_.tick(); };
    // After a bad end, the seals of that share without an outcome are reported and settled as
    // failed; those already received keep theirs.
    events.ended = [&](int worker, const WorkerEnd& end) {
      if (end.exited && end.status == 0) {
        return;
      }
      // An interruption is named first, ahead of whatever signal or code the worker ended with.
      const std::string why =
          interrupted() ? std::string("работа прервана")
          : !end.exited
              ? "процесс, который её делал, остановлен сигналом " + std::to_string(end.status)
              : "процесс, который её делал, завершился с кодом " + std::to_string(end.status);
      for (std::size_t job : shares[static_cast<std::size_t>(worker)]) {
        if (!outcomes_[job]) {
          progress_.print("velmo-cli: " + jobs_[job].subject + ": печать не сделана: " + why +
                          "\n");
          settle(job, {false, true, why});
        }
      }
    };
    pool.run(events);
  }

  // The sheet of every seal made or kept, in the run's order; false when it failed.
  bool writeSheet() const {
    std::vector<ProofSeal> seals;
    for (std::size_t i = 0; i < jobs_.size(); ++i) {
      if (outcomes_[i] && outcomes_[i]->made && exists(proofFile(i))) {
        seals.push_back(
            {proofFile(i),
             system_files::utf8Of(system_files::pathOf(jobs_[i].picture.fileName).filename())});
      }
    }
    if (seals.empty()) {
      writeError("velmo-cli: " + *options_.sheet +
                 ": лист проверки не сделан: нет ни одной печати\n");
      return false;
    }
    if (const Result<void> written = writeProofSheet(*options_.sheet, seals); !written) {
      writeError("velmo-cli: Не удалось сохранить лист проверки в файл «" + *options_.sheet +
                 "». " + cp1251ToUtf8(written.error()) + "\n");
      return false;
    }
    return true;
  }

  // Runs after all work has stopped, so an empty outcome here means that an interruption came
  // before the seal was made.
  int finish() {
    progress_.clear();
    std::size_t made = 0;
    std::size_t kept = 0;
    std::string notMade;
    int status = 0;
    for (std::size_t i = 0; i < jobs_.size(); ++i) {
      const SealOutcome outcome =
          outcomes_[i].value_or(SealOutcome{false, true, "работа прервана"});
      status = worseStatus(status, outcome.status());
      if (outcome.made) {
        // A kept seal drawn again for the sheet still counts as kept, not as made.
        ++(kept_[i] ? kept : made);
      } else {
        notMade += "  " + jobs_[i].subject + ": " + outcome.reason + "\n";
      }
    }
    // An interrupted run attempts no sheet, since it would lack seals.
    if (options_.sheet && !interrupted() && !writeSheet()) {
      status = kFailed;
    }
    // Ten jobs with six made and three kept leave one missing.
    const std::size_t missing = jobs_.size() - made - kept;
    if (!options_.quiet) {
      std::string summary;
      if (missing > 0) {
        summary += "Не сделаны:\n" + notMade;
      }
      if (kept > 0) {
        summary += "Оставлены как были: " + std::to_string(kept) + " " +
                   std::string(pluralRu(kept, "печать", "печати", "печатей")) + "\n";
      }
      summary += "Сделано " + std::to_string(made) + " " +
                 std::string(pluralRu(made, "печать", "печати", "печатей")) + ", не сделано " +
                 std::to_string(missing) + "\n";
      writeError(summary);
    }
    // An interruption fails the run even if each seal had been made by then.
    return interrupted() ? kFailed : status;
  }

  const FontCatalogue& fonts_;
  const std::vector<SealJob>& jobs_;
  const SealRecipe& recipe_;
  const BatchOptions& options_;
  std::vector<std::optional<SealOutcome>> outcomes_;
  std::vector<bool> kept_;  // left as it was (--keep)
  std::size_t settled_ = 0;
  std::string proofFolder_;
  ProgressLine progress_;
};

}  // namespace

// The seals cap the workers: eight asked for three seals gives three, and no seals gives zero. The
// lower bound of one guards the choice before that cap.
int batchWorkers(std::size_t seals, std::optional<int> asked) {
  const int wanted = std::max(1, asked.value_or(usableProcessors()));
  return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(wanted), seals));
}

// The catcher is declared first so that it outlasts the batch, whose removal of the proofs thus
// still runs under it.
int makeSeals(const FontCatalogue& fonts, const std::vector<SealJob>& jobs,
              const SealRecipe& recipe, const BatchOptions& options) {
  const InterruptCatcher catcher;
  return Batch(fonts, jobs, recipe, options).run();
}

}  // namespace velmo
