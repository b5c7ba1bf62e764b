#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "app/output_names.h"
#include "app/seal_saving.h"
#include "check/rules.h"
#include "paint/font_engine.h"
#include "params/design_record.h"
#include "platform/font_catalogue.h"
#include "platform/user_dialogs.h"

// What velmo-cli's commands share: the dialogs of a run without a window, and one seal made
// from a design as the window makes it.
namespace velmo {

inline constexpr int kBadUsage = 1;
inline constexpr int kFailed = 2;
// The checks found something (and, with --check-strict, the seal was not made).
inline constexpr int kFoundFaults = 3;

// Of two seals' statuses the one the run ends with: a failure over findings over success.
int worseStatus(int first, int second);

// There is no one to ask: file dialogs are cancelled, and printing goes ahead only when the
// command is to print. Every message is a failure: it is printed in UTF-8, after the name of
// the seal being made when a run makes several, and counted.
class CommandLineDialogs final : public UserDialogs {
 public:
  explicit CommandLineDialogs(bool printing = false, std::string subject = {})
      : printing_(printing), subject_(std::move(subject)) {}

  std::optional<std::string> openFile(std::string_view, std::string_view) override {
    return std::nullopt;
  }
  std::optional<std::string> saveFile(std::string_view, std::string_view) override {
    return std::nullopt;
  }
  void showMessage(std::string_view text) override;
  bool confirmPrint() override { return printing_; }

  // A message of velmo-cli's own, already in UTF-8.
  void report(std::string_view utf8);
  // A line that tells about the seal without being a failure (what its checks found).
  void note(std::string_view utf8);

  int status() const { return shown_ == 0 ? 0 : kFailed; }
  // Where report writes its lines while a batch shows its progress: standard error otherwise.
  static inline std::function<void(std::string_view line)> lineWriter;

  // The first message shown (UTF-8), or empty.
  const std::string& firstMessage() const { return first_; }

 private:
  bool printing_;
  std::string subject_;
  int shown_ = 0;
  std::string first_;
};

// The effects of the seal page, run in the order given.
enum class Effect { Smear, Scratch, Auto };

// A field set from the command line or a table: NAME=VALUE.
struct FieldSetting {
  std::string name;
  std::string value;
};

// How every seal of a run is made after its design is restored, and how its picture is
// written.
struct SealRecipe {
  std::vector<Effect> effects;
  std::optional<std::uint32_t> seed;
  std::vector<FieldSetting> settings;  // onto each design, before it is restored
  std::optional<int> scale;            // --scale; otherwise the format's own
  Engraving engraving;
  std::optional<RuleSet> checks;  // --check: each seal checked, its findings told
  bool checksStrict = false;      // --check-strict: a seal with findings is not made
  bool warnOverfull = false;      // a merge tells of every row's overfull ring
};

// The picture to write for one seal: the vectors are traced four times finer unless the
// recipe's scale says otherwise, the pictures drawn at the working canvas's size.
SealPictureRequest sealPicture(const std::string& output, SealFormat format,
                               const SealRecipe& recipe);

// Where a seal's design comes from: a design file to restore, a design already read (with
// the file it came from, for the pictures it names), or neither: the start design.
struct DesignSource {
  std::optional<std::string> file;
  std::optional<DesignRecord> design;
};

// The first setting refused (unknown field or bad value), as a message, or nothing.
std::optional<std::string> refusedSetting(const std::vector<FieldSetting>& settings,
                                          bool& unknownField);

// Start-up as the window's on a form of its own, the design restored and the settings
// applied, the seal page shown and "Создать!" pressed: what every command that draws the seal
// begins with. False when the design could not be restored (the message is shown).
bool prepareSeal(TForm1& form, const DesignSource& source, const SealRecipe& recipe);

// What became of one seal: whether its file was written, whether anything was reported (a
// seal whose frame picture could not be loaded is made, and reported), and whether strict
// checks held it back.
struct SealOutcome {
  bool made = false;
  bool reported = false;
  std::string reason;  // the first message, UTF-8
  bool heldBack = false;
  int status() const {
    if (reported) {
      return kFailed;
    }
    return made ? 0 : heldBack ? kFoundFaults : kFailed;
  }
};

// One seal made on a form of its own (the font catalogue shared, so that a batch starts the
// fonts once) and saved as `picture` asks: the form and its random generator start afresh for each
// seal, so a seal made in a batch is the seal a run of its own makes.
// A picture with an empty file name is not written; `proof`, when given, is written besides.
// With checks, the seal's findings are told on one line (and with checksStrict it is not saved).
SealOutcome makeSeal(const FontEngine& fonts, CommandLineDialogs& dialogs,
                     const DesignSource& source, const SealRecipe& recipe,
                     const SealPictureRequest& picture,
                     const std::optional<SealPictureRequest>& proof = std::nullopt);

// One seal of a run that makes many: what names it in messages, its design and its file, or
// why it was refused before anything was made.
struct SealJob {
  std::string subject;
  DesignSource source;
  SealPictureRequest picture;
  std::string refusal;  // UTF-8; not empty: the seal is not made, for this reason
};

// How a batch is run.
struct BatchOptions {
  std::optional<int> jobs;           // --jobs: how many processes make the seals
  bool keep = false;                 // --keep: a seal whose file is there already is left as it is
  bool quiet = false;                // --quiet: no progress line and no last count
  std::optional<std::string> sheet;  // --sheet: the proof sheet's PDF file
};

// How many processes share a batch's seals: as many as asked, else one for each processor
// this process may run on; never more than the seals.
int batchWorkers(std::size_t seals, std::optional<int> asked);

// Makes every job's seal as makeSeal does. The first is made here, so the fonts it needs are
// started once for all; the others are then shared among batchWorkers processes forked from
// this one, each making every n-th seal on its own form, so each seal is still the file its
// own run makes, and the font answers they learn come back to be kept. On a terminal a
// progress line is shown once the run takes longer than a second; at the end the seals not
// made are listed with their reasons, then "Сделано N печатей, не сделано M". An
// interruption stops every worker, removes what they were writing and names the seals not
// made. With a sheet, every seal made (or kept) is also laid at true size on the A4 pages of
// that PDF file, under its file's name. The status: the worst of the seals' (worseStatus), or
// kFailed when the run was interrupted.
int makeSeals(const FontCatalogue& fonts, const std::vector<SealJob>& jobs,
              const SealRecipe& recipe, const BatchOptions& options);

}  // namespace velmo
