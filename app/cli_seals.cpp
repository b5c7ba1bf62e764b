/*
 * Makes one seal picture from a design and a recipe by driving a TForm1. makeSeal creates the
 * form, has prepareSeal fill it, applies the recipe's effects, runs the checks and then saves the
 * picture and an optional proof. What goes wrong on the way reaches the CommandLineDialogs given
 * to the form, and the outcome's reason is normally the first message kept there. The dialogs
 * therefore have to outlive the form and be read after the last save.
 */
#include "app/cli_seals.h"

#include <algorithm>
#include <iostream>

#include "app/seal_check.h"
#include "params/design_file.h"
#include "params/design_values.h"
#include "platform/cp1251.h"
#include "platform/failure_message.h"

namespace velmo {

void CommandLineDialogs::showMessage(std::string_view text) {
  report(cp1251ToUtf8(text));
}

// Unlike note, this counts the message and keeps the first one; later messages are written out but
// never replace it.
void CommandLineDialogs::report(std::string_view utf8) {
  note(utf8);
  if (shown_++ == 0) {
    first_ = utf8;
  }
}

void CommandLineDialogs::note(std::string_view utf8) {
  // One write for the whole line, so that the lines of processes sharing a batch stay whole.
  std::string line = "velmo-cli: ";
  if (!subject_.empty()) {
    line.append(subject_).append(": ");
  }
  line.append(utf8).append("\n");
  if (lineWriter) {
    lineWriter(line);
  } else {
    std::cerr.write(line.data(), static_cast<std::streamsize>(line.size()));
  }
}

// Ranks 0 lowest, kFoundFaults next and any other status highest. On a tie the first stays, so of
// two different failures the earlier is kept.
int worseStatus(int first, int second) {
  const auto rank = [](int status) { return status == 0 ? 0 : status == kFoundFaults ? 1 : 2; };
  return rank(second) > rank(first) ? second : first;
}

// Applies the settings in order to one default design and stops at the first refusal. unknownField
// is written only then, so the caller must initialise it.
std::optional<std::string> refusedSetting(const std::vector<FieldSetting>& settings,
                                          bool& unknownField) {
  DesignRecord scratch;
  for (const FieldSetting& setting : settings) {
    if (const std::optional<FieldRefusal> refusal =
            setDesignField(scratch, setting.name, setting.value)) {
      unknownField = refusal->unknownField;
      return "--set " + setting.name + ": " + refusal->message;
    }
  }
  return std::nullopt;
}

bool prepareSeal(TForm1& form, const DesignSource& source, const SealRecipe& recipe) {
  // A design already in memory wins over the file, whose name then serves only for messages and
  // the form.
  std::optional<DesignRecord> design = source.design;
  if (!design && source.file) {
    Result<DesignRecord> loaded = loadDesignFile(*source.file);
    if (!loaded) {
      form.dialogs().showMessage(
          failureMessage(whatFailed::loadDesign, shownFileName(*source.file), loaded.error()));
      return false;
    }
    design = std::move(loaded.value());
  }
  // Settings need a record to change, so without a design they start from the form's own. With
  // neither, the form is left as constructed.
  if (!recipe.settings.empty() && !design) {
    design = form.designRecord();
  }
  if (design) {
    for (const FieldSetting& setting : recipe.settings) {
      // Checked when the command was read; a refusal here cannot happen.
      (void)setDesignField(*design, setting.name, setting.value);
    }
    // Judges the design as a whole with the settings applied, before the form takes it over.
    if (const std::optional<std::string> refusal = TForm1::designRefusal(*design)) {
      form.dialogs().showMessage(failureMessage(whatFailed::loadDesign,
                                                shownFileName(source.file.value_or("")), *refusal));
      return false;
    }
    form.restoreLoadedDesign(*design, source.file.value_or(""));
  }
  // Has to precede the clicks and the effects, so that any random draws they make follow the seed.
  if (recipe.seed) {
    form.seedRandom(*recipe.seed);
  }
  form.Button3Click();
  form.Button6Click();
  return true;
}

namespace {

// Tells on one line what the recipe's checks found on the seal (and a merge's overfull rings);
// false when they found anything.
bool toldChecks(TForm1& form, CommandLineDialogs& dialogs, const SealRecipe& recipe) {
  std::vector<Finding> found;
  std::string heading;
  if (recipe.checks) {
    found = checkFormSeal(form, *recipe.checks);
    heading = "проверка " + recipe.checks->name + ": ";
  } else if (recipe.warnOverfull) {
    // Reached only when no checks were chosen, so the two never run together.
    RuleSet overfull;
    overfull[Rule::RingOverfull] = Limits{};
    found = checkFormRings(form, overfull);
    heading = "предупреждение: ";
  }
  if (found.empty()) {
    return true;
  }
  std::string line = heading;
  for (std::size_t i = 0; i < found.size(); ++i) {
    line.append(i == 0 ? "" : "; ").append(findingLine(found[i]));
  }
  // Findings go through note, so they do not become the first message; makeSeal supplies its own
  // reason for a held seal.
  dialogs.note(line);
  return false;
}

}  // namespace

SealPictureRequest sealPicture(const std::string& output, SealFormat format,
                               const SealRecipe& recipe) {
  // An explicit scale wins for every format; otherwise vector formats get kDefaultTraceScale and
  // the others 1.
  const bool vector =
      format == SealFormat::Svg || format == SealFormat::Pdf || format == SealFormat::Eps;
  return {output, format, recipe.scale.value_or(vector ? kDefaultTraceScale : 1), recipe.engraving};
}

SealOutcome makeSeal(const FontEngine& fonts, CommandLineDialogs& dialogs,
                     const DesignSource& source, const SealRecipe& recipe,
                     const SealPictureRequest& picture,
                     const std::optional<SealPictureRequest>& proof) {
  TForm1 form(fonts, dialogs);
  if (!prepareSeal(form, source, recipe)) {
    return {false, true, dialogs.firstMessage()};
  }
  for (Effect effect : recipe.effects) {
    switch (effect) {
      case Effect::Smear:
        form.Button12Click();
        break;
      case Effect::Scratch:
        form.Button13Click();
        break;
      case Effect::Auto:
        form.Button11Click();
        break;
    }
  }
  // toldChecks stands first so that findings are printed even when the recipe is not strict.
  if (!toldChecks(form, dialogs, recipe) && recipe.checksStrict) {
    SealOutcome held{false, dialogs.status() != 0, dialogs.firstMessage()};
    held.heldBack = true;
    if (held.reason.empty()) {
      held.reason = "не сделана: проверка нашла нарушения";
    }
    return held;
  }
  // An empty file name means no picture is wanted and counts as made, so a proof can still be
  // saved alone.
  const bool made = picture.fileName.empty() || saveSealPicture(form, picture);
  if (made && proof) {
    saveSealPicture(form, *proof);
  }
  return {made, dialogs.status() != 0, dialogs.firstMessage()};
}

}  // namespace velmo
