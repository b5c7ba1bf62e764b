#include "app/cli_seals.h"

#include <iostream>

#include "params/design_file.h"
#include "params/design_values.h"
#include "platform/cp1251.h"

namespace velmo {

void CommandLineDialogs::showMessage(std::string_view text) {
  report(cp1251ToUtf8(text));
}

void CommandLineDialogs::report(std::string_view utf8) {
  std::cerr << "velmo-cli: ";
  if (!subject_.empty()) {
    std::cerr << subject_ << ": ";
  }
  std::cerr << utf8 << '\n';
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
      form.dialogs().showMessage(loaded.error());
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
    form.restoreDesign(*design, source.file.value_or(""));
  }
  if (recipe.seed) {
    form.seedRandom(*recipe.seed);
  }
  form.Button3Click();
  form.Button6Click();
  return true;
}

int makeSeal(const FontEngine& fonts, CommandLineDialogs& dialogs, const DesignSource& source,
             const SealRecipe& recipe, const std::string& output) {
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
  form.savebmp(output);
  return dialogs.status();
}

}  // namespace velmo
