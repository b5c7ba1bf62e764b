#include "app/cli_seals.h"

#include <algorithm>
#include <iostream>
#include <thread>

#include "params/design_file.h"
#include "params/design_values.h"
#include "platform/cp1251.h"
#include "platform/failure_message.h"
#include "platform/worker_processes.h"

namespace velmo {

void CommandLineDialogs::showMessage(std::string_view text) {
  report(cp1251ToUtf8(text));
}

void CommandLineDialogs::report(std::string_view utf8) {
  // One write for the whole line, so that the lines of processes sharing a batch stay whole.
  std::string line = "velmo-cli: ";
  if (!subject_.empty()) {
    line.append(subject_).append(": ");
  }
  line.append(utf8).append("\n");
  std::cerr.write(line.data(), static_cast<std::streamsize>(line.size()));
  ++shown_;
}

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
  if (!recipe.settings.empty() && !design) {
    design = form.designRecord();
  }
  if (design) {
    for (const FieldSetting& setting : recipe.settings) {
      // Checked when the command was read; a refusal here cannot happen.
      (void)setDesignField(*design, setting.name, setting.value);
    }
    if (const std::optional<std::string> refusal = TForm1::designRefusal(*design)) {
      form.dialogs().showMessage(failureMessage(whatFailed::loadDesign,
                                                shownFileName(source.file.value_or("")), *refusal));
      return false;
    }
    form.restoreLoadedDesign(*design, source.file.value_or(""));
  }
  if (recipe.seed) {
    form.seedRandom(*recipe.seed);
  }
  form.Button3Click();
  form.Button6Click();
  return true;
}

SealPictureRequest sealPicture(const std::string& output, SealFormat format,
                               const SealRecipe& recipe) {
  const bool vector = format == SealFormat::Svg || format == SealFormat::Pdf;
  return {output, format, recipe.scale.value_or(vector ? kDefaultTraceScale : 1), recipe.engraving};
}

int makeSeal(const FontEngine& fonts, CommandLineDialogs& dialogs, const DesignSource& source,
             const SealRecipe& recipe, const SealPictureRequest& picture) {
  TForm1 form(fonts, dialogs);
  if (!prepareSeal(form, source, recipe)) {
    return kFailed;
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
  saveSealPicture(form, picture);
  return dialogs.status();
}

namespace {

int makeEvery(const FontEngine& fonts, const std::vector<SealJob>& jobs, const SealRecipe& recipe,
              std::size_t first, std::size_t step) {
  int status = 0;
  for (std::size_t i = first; i < jobs.size(); i += step) {
    CommandLineDialogs dialogs(false, jobs[i].subject);
    if (makeSeal(fonts, dialogs, jobs[i].source, recipe, jobs[i].picture) != 0) {
      status = kFailed;
    }
  }
  return status;
}

}  // namespace

int batchWorkers(std::size_t jobs) {
  const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
  return static_cast<int>(
      std::min<std::size_t>({processors, 8, std::max<std::size_t>(jobs, 2) - 1}));
}

int makeSeals(const FontEngine& fonts, const std::vector<SealJob>& jobs, const SealRecipe& recipe,
              int workers) {
  if (jobs.empty()) {
    return 0;
  }
  int status = makeEvery(fonts, jobs, recipe, 0, jobs.size());
  if (workers <= 1) {
    return std::max(status, makeEvery(fonts, jobs, recipe, 1, 1));
  }
  const auto share = [&](int worker) {
    return makeEvery(fonts, jobs, recipe, 1 + static_cast<std::size_t>(worker),
                     static_cast<std::size_t>(workers));
  };
  const auto stopped = [](int signal) {
    CommandLineDialogs(false).report(
        "часть печатей не сделана: процесс, который их делал, "
        "остановлен сигналом " +
        std::to_string(signal));
  };
  return std::max(status, runShares(workers, share, kFailed, stopped));
}

}  // namespace velmo
