#include "app/undo_history.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/seal_saving.h"
#include "app/sharp_seal.h"
#include "output/seal_formats.h"
#include "platform/cp1251.h"
#include "tests/app/design_files_fixture.h"
#include "tests/app/drawn_part.h"
#include "tests/app/form_fixture.h"
#include "tests/temporary_folder.h"

namespace velmo {
namespace {

class UndoHistoryTest : public ::testing::Test {
 protected:
  // What a user can see of the form's state: the design as its file holds it and the seal as
  // "Сохранить" exports it.
  // "Тушь" also changes the ink the seal was drawn in, which later recolouring starts from.
  struct Seen {
    DesignRecord design;
    std::string bmp;
    Color pickedColor;

    bool operator==(const Seen& other) const {
      return design == other.design && bmp == other.bmp && pickedColor == other.pickedColor;
    }
  };

  Seen seen() {
    const std::string path = folder.file("seal.bmp");
    form.savebmp(path);
    return {form.designRecord(), readBytes(path), form.pickedColor};
  }

  void clickMockUp(int x, int y) {
    form.Image2MouseMove(x, y);
    form.Image2MouseUp(MouseButton::Left, x, y);
  }

  TemporaryFolder folder;
  FormFixture fixture;
  TForm1& form = *fixture.form;
};

// Protects undo and redo over every kind of step: each control the design file stores, the
// outline editor, "Отчистка", a loaded design and each action on the seal come back exactly
// (design and exported BMP), backwards and forwards.
TEST_F(UndoHistoryTest, EveryStepComesBackExactly) {
  const std::string saved = folder.file("saved.v61");
  form.CheckBox45.setChecked(false);
  form.Edit10.setText(cp1251(u8"Центр"));
  ASSERT_TRUE(form.saveparams(saved));
  form.CheckBox45.setChecked(true);
  form.seedRandom(7);
  form.history.reset();
  struct Step {
    const char* name;
    std::function<void()> change;
  };
  const std::vector<Step> steps = {
      {"text", [&] { form.Edit1.setText(cp1251(u8"ОБЩЕСТВО")); }},
      {"bold", [&] { form.CheckBox1.setChecked(true); }},
      {"size", [&] { form.SpinEdit1.setValue(44); }},
      {"font", [&] { form.Fontname2.type("Symbol"); }},
      {"invert", [&] { form.CheckBox18.setChecked(true); }},
      {"star", [&] { form.UpDown1Click(UpDownButton::Next); }},
      {"rectangle",
       [&] {
         form.pressSpeedButton(form.SpeedButton5);
         clickMockUp(27, 47);
       }},
      {"clear", [&] { form.Button1.click(); }},
      {"render",
       [&] {
         form.Button3Click();
         form.Button6Click();
       }},
      {"auto", [&] { form.Button11Click(); }},
      {"smear", [&] { form.Button12Click(); }},
      {"scratch", [&] { form.Button13Click(); }},
      {"ink slider", [&] { form.TrackBar3.setPosition(180); }},
      {"ink", [&] { form.Button7Click(); }},
      {"frame count", [&] { form.SpinEdit16.setValue(12); }},
      {"load", [&] { ASSERT_TRUE(form.loadparams(saved)); }},
  };
  std::vector<Seen> states{seen()};
  for (const Step& step : steps) {
    step.change();
    ASSERT_TRUE(form.history.record()) << step.name;
    states.push_back(seen());
    ASSERT_FALSE(states.back() == states[states.size() - 2]) << step.name << " changed nothing";
  }
  EXPECT_FALSE(form.history.record());
  for (std::size_t i = steps.size(); i-- > 0;) {
    ASSERT_TRUE(form.history.undo()) << steps[i].name;
    const Seen now = seen();
    EXPECT_TRUE(now.design == states[i].design) << "undo " << steps[i].name;
    EXPECT_EQ(now.bmp, states[i].bmp) << "undo " << steps[i].name;
    EXPECT_EQ(now.pickedColor, states[i].pickedColor) << "undo " << steps[i].name;
  }
  EXPECT_FALSE(form.history.undo());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    ASSERT_TRUE(form.history.redo()) << steps[i].name;
    const Seen now = seen();
    EXPECT_TRUE(now.design == states[i + 1].design) << "redo " << steps[i].name;
    EXPECT_EQ(now.bmp, states[i + 1].bmp) << "redo " << steps[i].name;
    EXPECT_EQ(now.pickedColor, states[i + 1].pickedColor) << "redo " << steps[i].name;
  }
  EXPECT_FALSE(form.history.redo());
}

// Protects the line of steps: a change after undo drops what could be redone, and a change
// not recorded yet is undone first.
TEST_F(UndoHistoryTest, ChangeAfterUndoDropsRedo) {
  form.history.reset();
  form.Edit1.setText("a");
  form.history.record();
  form.Edit1.setText("b");
  form.history.record();
  ASSERT_TRUE(form.history.undo());
  EXPECT_EQ(form.Edit1.text, "a");
  EXPECT_TRUE(form.history.canRedo());
  form.Edit2.setText("c");
  EXPECT_TRUE(form.history.record());
  EXPECT_FALSE(form.history.canRedo());
  form.Edit3.setText("unrecorded");
  ASSERT_TRUE(form.history.undo());
  EXPECT_EQ(form.Edit3.text, cp1251(u8"*  Строка 3  *"));
  EXPECT_EQ(form.Edit2.text, "c");
  ASSERT_TRUE(form.history.undo());
  EXPECT_EQ(form.Edit2.text, cp1251(u8"*  Строка 2  *"));
  EXPECT_EQ(form.Edit1.text, "a");
}

// Protects the bound on memory: far more than a hundred seal and design steps keep the last
// hundred, in less than 64 MB, and the oldest of them still comes back.
TEST_F(UndoHistoryTest, HundredStepsStayUnderTheBound) {
  form.Button3Click();
  form.Button6Click();
  form.seedRandom(3);
  form.history.reset();
  std::vector<std::string> bmps;
  for (int i = 0; i < 130; ++i) {
    if (i % 2 == 0) {
      form.Button11Click();
    } else {
      form.Edit1.setText("step " + std::to_string(i));
    }
    ASSERT_TRUE(form.history.record());
    bmps.push_back(seen().bmp);
  }
  EXPECT_EQ(form.history.undoSteps(), UndoHistory::stepLimit);
  EXPECT_LT(form.history.memoryBytes(), 64u << 20);
  while (form.history.undo()) {
  }
  // The oldest state kept is the one after step 30.
  EXPECT_EQ(seen().bmp, bmps[29]);
  EXPECT_EQ(form.Edit1.text, "step 29");
}

// Protects the question before closing: only a design changed since the start, the last save
// or the last load counts, and undoing back to the saved design counts as unchanged.
TEST_F(UndoHistoryTest, DesignChangedSinceSaveOrLoad) {
  EXPECT_FALSE(form.history.designChanged());
  form.Button3Click();
  form.Button6Click();
  form.Button11Click();
  EXPECT_FALSE(form.history.designChanged()) << "the seal is no part of the design file";
  form.history.reset();
  form.CheckBox2.setChecked(true);
  EXPECT_TRUE(form.history.designChanged());
  const std::string path = folder.file("d.v61");
  ASSERT_TRUE(form.saveparams(path));
  EXPECT_FALSE(form.history.designChanged());
  form.history.record();
  form.Edit4.setText("x");
  EXPECT_TRUE(form.history.designChanged());
  form.history.undo();
  EXPECT_FALSE(form.history.designChanged());

  // Started with a design: unchanged until the user changes it.
  ScriptedDialogs dialogs;
  TForm1 started(fixture.fonts, dialogs, path);
  EXPECT_TRUE(started.CheckBox2.checked);
  EXPECT_FALSE(started.history.designChanged());
  started.SpinEdit3.setValue(50);
  EXPECT_TRUE(started.history.designChanged());
}

// Protects the stale mark's rule: fresh after "Создать!", stale after a design change, fresh
// again after undoing it; an effect on the seal leaves it fresh.
TEST_F(UndoHistoryTest, PreviewStaleAfterDesignChange) {
  EXPECT_FALSE(form.history.previewStale()) << "nothing drawn yet";
  form.Button3Click();
  form.Button6Click();
  form.history.reset();
  EXPECT_FALSE(form.history.previewStale());
  form.Button11Click();
  form.history.record();
  EXPECT_FALSE(form.history.previewStale());
  form.CheckBox21.setChecked(!form.CheckBox21.checked);
  EXPECT_TRUE(form.history.previewStale());
  form.history.record();
  form.history.undo();
  EXPECT_FALSE(form.history.previewStale());
  form.history.redo();
  EXPECT_TRUE(form.history.previewStale());
  form.Button6Click();
  EXPECT_FALSE(form.history.previewStale());
}

// Protects one seal, one truth: after each sequence of effects, undos, redos, "Сразу" redraws
// and new texts, the K = 1 BMP, the K = 4 PNG and the SVG equal those of a seal made directly
// in the state the sequence ends in, and the seal drawn again from the record at K = 1 is the
// one on screen. Each effect runs on its own seed, which the direct seal repeats.
TEST(OneSeal, EveryOutputAfterUndoAndRedoIsTheSealMadeDirectly) {
  // What a seal made directly needs: the text it was drawn with, the effects (by the seed
  // each ran on) and the text the design holds now.
  struct Direct {
    std::string drawnText = "A";
    std::vector<std::pair<char, std::uint32_t>> effects;
    std::string text = "A";
  };
  const auto applyEffect = [](TForm1& form, char effect, std::uint32_t seed) {
    form.seedRandom(seed);
    if (effect == 'a') {
      form.Button11Click();  // "Авто"
    } else if (effect == 's') {
      form.Button12Click();  // "Размазать"
    } else {
      form.Button13Click();  // "Неточность"
    }
  };
  const auto outputs = [](TForm1& form) {
    Gauge gauge{"Gauge"};
    const Color ink = form.inkColor;
    std::map<std::string, std::string> made;
    for (const auto& [name, format, scale] : {std::tuple{"bmp", SealFormat::Bmp, 1},
                                              {"png", SealFormat::Png, 4},
                                              {"svg", SealFormat::Svg, kDefaultTraceScale}}) {
      Result<std::string> bytes = encodeSeal(
          format, scale == 1 ? std::as_const(form.Image5.canvas).bitmap() : sharpSeal(form, scale),
          scale, ink, {}, gauge);
      made[name] = bytes ? drawnPart(bytes.value()) : std::string("failed");
    }
    return made;
  };
  // a, s, r: "Авто", "Размазать", "Неточность"; u, y: undo, redo; t: a new text; n: a new
  // text with "Сразу" on, which draws the seal again.
  const char* const sequences[] = {"au",   "auy", "aau",  "asuuy", "aua",  "tu",
                                   "atuy", "anu", "anuy", "auyru", "antau"};
  for (const char* sequence : sequences) {
    SCOPED_TRACE(sequence);
    FormFixture fixture;
    TForm1& form = *fixture.form;
    form.SpinEdit18.setValue(300);
    form.Edit1.setText("A");
    form.Button3Click();
    form.Button6Click();
    form.history.reset();
    std::vector<Direct> states{Direct{}};
    std::size_t present = 0;
    std::uint32_t seed = 11;
    for (const char* step = sequence; *step != '\0'; ++step) {
      Direct next = states[present];
      switch (*step) {
        case 'u':
          ASSERT_TRUE(form.history.undo());
          --present;
          continue;
        case 'y':
          ASSERT_TRUE(form.history.redo());
          ++present;
          continue;
        case 't':
        case 'n':
          next.text += *step;
          form.Edit1.setText(next.text);
          if (*step == 'n') {
            form.Button6Click();
            next.drawnText = next.text;
            next.effects.clear();
          }
          break;
        default:
          applyEffect(form, *step, ++seed);
          next.effects.push_back({*step, seed});
      }
      ASSERT_TRUE(form.history.record());
      states.resize(present + 1);
      states.push_back(next);
      ++present;
    }
    EXPECT_TRUE(sharpSeal(form, 1) == std::as_const(form.Image5.canvas).bitmap());
    const Direct& state = states[present];
    FormFixture direct;
    TForm1& made = *direct.form;
    made.SpinEdit18.setValue(300);
    made.Edit1.setText(state.drawnText);
    made.Button3Click();
    made.Button6Click();
    for (const auto& [effect, effectSeed] : state.effects) {
      applyEffect(made, effect, effectSeed);
    }
    made.Edit1.setText(state.text);
    EXPECT_EQ(form.Edit1.text, state.text);
    const std::map<std::string, std::string> got = outputs(form);
    for (const auto& [name, bytes] : outputs(made)) {
      EXPECT_TRUE(got.at(name) == bytes) << name;  // not EXPECT_EQ: megabytes of bytes
    }
  }
}

// Protects the page shown after undo and redo: on either page, undoing and redoing a change
// of "Картинка в центре" leaves the controls shown exactly as switching to that page shows
// them (the centre-picture group never over the print controls).
TEST_F(UndoHistoryTest, UndoShowsThePageThatIsShowing) {
  const auto shown = [&] {
    std::vector<std::string> visible;
    for (const Control* control : form.controls()) {
      if (control->visible) {
        visible.push_back(control->name);
      }
    }
    return visible;
  };
  for (const bool sealPage : {false, true}) {
    SCOPED_TRACE(sealPage);
    form.Button2Click();
    form.CheckBox45.setChecked(true);
    form.history.reset();
    form.CheckBox45.setChecked(false);
    ASSERT_TRUE(form.history.record());
    sealPage ? form.Button3Click() : form.Button2Click();
    for (const bool undo : {true, false}) {
      ASSERT_TRUE(undo ? form.history.undo() : form.history.redo());
      const std::vector<std::string> afterUndo = shown();
      sealPage ? form.Button3Click() : form.Button2Click();
      EXPECT_EQ(afterUndo, shown()) << (undo ? "undo" : "redo");
    }
  }
}

// Protects a change that the seal does not read: the ageing parameters, the print resolution
// and the sheet marker leave the preview current and ask no redraw of "Сразу", yet each is an
// undo step and an unsaved change; a text the seal reads does both.
TEST(OnlyTheSeal, AChangeTheSealDoesNotReadLeavesThePreviewCurrent) {
  const struct {
    const char* name;
    std::function<void(TForm1&)> change;
    bool sealReads;
  } cases[] = {
      {"tolerance", [](TForm1& form) { form.SpinEdit19.setValue(7); }, false},
      {"line count", [](TForm1& form) { form.SpinEdit18.setValue(123); }, false},
      {"print resolution", [](TForm1& form) { form.SpinEdit17.setValue(361); }, false},
      {"sheet marker", [](TForm1& form) { form.Panel1MouseUp(MouseButton::Left, 40, 60); }, false},
      {"ring text", [](TForm1& form) { form.Edit1.setText("other"); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FormFixture fixture;
    TForm1& form = *fixture.form;
    form.Button3Click();
    form.Button6Click();
    form.history.reset();
    c.change(form);
    EXPECT_EQ(form.history.previewStale(), c.sealReads);
    EXPECT_EQ(form.history.sealDesignDiffersFromPresent(), c.sealReads);
    EXPECT_TRUE(form.history.designChanged());
    EXPECT_TRUE(form.history.record());
  }
}

}  // namespace
}  // namespace velmo
