#include "controls/controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmo {
namespace {

// Protects reading a spin edit: the integer written in the box, not clamped, and the minimum
// for any text that is not a whole 32-bit integer.
TEST(SpinEditControl, ValueIsTheWrittenIntegerOrTheMinimum) {
  const std::pair<const char*, int> cases[] = {
      {"12", 12},
      {"  12", 12},
      {"+7", 7},
      {"-3", -3},
      {"99", 99},
      {"0", 0},
      {"abc", 5},
      {"", 5},
      {"12 ", 5},
      {"1.5", 5},
      {"- 3", 5},
      {"+", 5},
      {"2147483647", 2147483647},
      {"2147483648", 5},
      {"-2147483648", -2147483647 - 1},
      {"12abc", 5},
  };
  for (const auto& [text, value] : cases) {
    SpinEdit box("SpinEdit1");
    box.minValue = 5;
    box.maxValue = 50;
    box.text = text;
    EXPECT_EQ(box.value(), value) << '"' << text << '"';
  }
}

// Protects setting a spin edit: the value is clamped, and the change handler runs only when
// the text changes.
TEST(SpinEditControl, SetValueClampsAndRunsOnChangeOnlyOnChange) {
  struct Case {
    int set;
    const char* text;
    int changes;
  };
  const Case cases[] = {{30, "30", 0}, {31, "31", 1}, {51, "50", 1}, {-4, "5", 1}, {5, "5", 1}};
  for (const Case& c : cases) {
    SpinEdit box("SpinEdit1");
    box.minValue = 5;
    box.maxValue = 50;
    box.text = "30";
    int changes = 0;
    box.onChange = [&changes] { ++changes; };
    box.setValue(c.set);
    EXPECT_EQ(box.text, c.text) << c.set;
    EXPECT_EQ(changes, c.changes) << c.set;
  }
}

// Protects the arrows of a spin edit: one step, held at the limits.
TEST(SpinEditControl, StepsStopAtTheLimits) {
  SpinEdit box("SpinEdit9");
  box.minValue = 3;
  box.maxValue = 99;
  box.text = "98";
  box.stepUp();
  box.stepUp();
  EXPECT_EQ(box.value(), 99);
  box.text = "x";
  box.stepDown();
  EXPECT_EQ(box.value(), 3);
}

// Protects the check box's click rule: a new state runs the handler, the same state not.
TEST(CheckBoxControl, SetCheckedRunsOnClickOnlyOnChange) {
  CheckBox box("CheckBox1");
  std::vector<bool> seen;
  box.onClick = [&] { seen.push_back(box.checked); };
  box.setChecked(false);
  box.setChecked(true);
  box.setChecked(true);
  box.click();
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

// Protects the up-down: one step per click without wrapping, the handler running even at a
// limit; setting the position clamps and runs nothing.
TEST(UpDownControl, ClicksStepWithoutWrapping) {
  UpDown updown("UpDown3");
  updown.minValue = 1;
  updown.maxValue = 4;
  updown.position = 3;
  std::vector<UpDownButton> clicks;
  updown.onClick = [&clicks](UpDownButton button) { clicks.push_back(button); };
  updown.click(UpDownButton::Next);
  updown.click(UpDownButton::Next);
  EXPECT_EQ(updown.position, 4);
  EXPECT_EQ(clicks.size(), 2u);
  updown.setPosition(-100);
  EXPECT_EQ(updown.position, 1);
  updown.setPosition(70000);
  EXPECT_EQ(updown.position, 4);
  EXPECT_EQ(clicks.size(), 2u);
  updown.click(UpDownButton::Previous);
  EXPECT_EQ(updown.position, 3);
  EXPECT_EQ(clicks.back(), UpDownButton::Previous);
}

// Protects track bars and scroll bars: positions held within the range, the handler running
// only when the position changes.
TEST(RangeControls, PositionsClampAndReportChanges) {
  struct Case {
    int set;
    int position;
    int changes;
  };
  const Case cases[] = {{10, 10, 0}, {11, 11, 1}, {300, 255, 1}, {-5, 0, 1}};
  for (const Case& c : cases) {
    TrackBar bar("TrackBar2");
    bar.minValue = 0;
    bar.maxValue = 255;
    bar.position = 10;
    ScrollBar scroll("ScrollBar1");
    scroll.minValue = 0;
    scroll.maxValue = 255;
    scroll.position = 10;
    int changes = 0;
    bar.onChange = [&changes] { ++changes; };
    scroll.onChange = [&changes] { ++changes; };
    bar.setPosition(c.set);
    scroll.setPosition(c.set);
    EXPECT_EQ(bar.position, c.position) << c.set;
    EXPECT_EQ(scroll.position, c.position) << c.set;
    EXPECT_EQ(changes, 2 * c.changes) << c.set;
  }
}

// Protects sorting a combo box: byte order with Latin letters folded, equal names kept in
// their order, and the selected entry still selected.
TEST(ComboBoxControl, SortingFoldsLatinCaseAndKeepsTheSelection) {
  ComboBox box("FontName1");
  box.items = {"b", "Arial", "\xC0rial", "arial", "C", "Z", "_"};
  box.itemIndex = 4;  // "C"
  box.setSorted(true);
  EXPECT_EQ(box.items,
            (std::vector<std::string>{"_", "Arial", "arial", "b", "C", "Z", "\xC0rial"}));
  EXPECT_EQ(box.itemIndex, 4);
}

// Protects picking and typing in a combo box: a pick sets the text and the index, typing
// clears the index, an entry that does not exist is no pick.
TEST(ComboBoxControl, PickAndTypeSetTextAndSelection) {
  ComboBox box("Fontname2");
  box.items = {"Arial", "Symbol"};
  box.text = "Arial";
  int changes = 0;
  box.onChange = [&changes] { ++changes; };
  box.select(1);
  EXPECT_EQ(box.text, "Symbol");
  EXPECT_EQ(box.itemIndex, 1);
  box.select(2);
  box.select(-1);
  EXPECT_EQ(box.itemIndex, 1);
  EXPECT_EQ(changes, 1);
  box.type("Webdings");
  EXPECT_EQ(box.text, "Webdings");
  EXPECT_EQ(box.itemIndex, -1);
  EXPECT_EQ(changes, 2);
}

// Protects the edit box: texts cut to the maximum length, the handler on real changes only.
TEST(EditControl, SetTextCutsAndReportsChanges) {
  Edit edit("Edit1");
  edit.maxLength = 4;
  int changes = 0;
  edit.onChange = [&changes] { ++changes; };
  edit.setText("abcdef");
  EXPECT_EQ(edit.text, "abcd");
  edit.setText("abcdxyz");
  EXPECT_EQ(changes, 1);
  edit.setText("");
  EXPECT_EQ(changes, 2);
}

// Protects the gauge: progress held within its range, the callback on every change of
// progress, maximum or visibility and on nothing else.
TEST(GaugeControl, ReportsEveryChange) {
  Gauge gauge("Gauge2");
  gauge.visible = false;
  std::vector<std::pair<int, bool>> seen;
  gauge.onProgress = [&seen](const Gauge& g) { seen.emplace_back(g.progress, g.visible); };
  gauge.show(true);
  gauge.setProgress(40);
  gauge.setProgress(40);
  gauge.setProgress(500);
  gauge.setMaxValue(30);
  gauge.setMaxValue(30);
  gauge.show(false);
  EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{
                      {0, true}, {40, true}, {100, true}, {30, true}, {30, false}}));
  EXPECT_EQ(gauge.maxValue, 30);
}

}  // namespace
}  // namespace velmo
