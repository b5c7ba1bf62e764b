/*
 * Checks which controls a form shows as its two pages are switched, and how the page, zoom and
 * grouped speed buttons change its state. The name lists at the top are building blocks: a table
 * test joins them into the expected set for each sequence of actions, runs that sequence on a new
 * form and compares the set with the controls whose visible flag is on. Since the comparison is
 * exact, a control missing from the lists fails a case as surely as one wrongly hidden. The
 * remaining tests follow flags, glyphs and scroll positions through successive presses on one
 * form.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/app/form_fixture.h"

namespace velmo {
namespace {

using Names = std::vector<std::string>;

// Both ends are included: prefix "Edit" with 1 and 8 gives Edit1 to Edit8, eight names. A first
// above last gives an empty list.
Names numbered(const std::string& prefix, int first, int last) {
  Names names;
  for (int number = first; number <= last; ++number) {
    names.push_back(prefix + std::to_string(number));
  }
  return names;
}

// Keeps order and duplicates; neither matters to the table test, which turns the result into a set
// before comparing.
Names join(std::initializer_list<Names> groups) {
  Names all;
  for (const Names& group : groups) {
    all.insert(all.end(), group.begin(), group.end());
  }
  return all;
}

// The groups of controls that the pages switch together.
const Names always = {"LabelTitle",      "Button2",  "Button3",
                      "LabelParameters", "Button14", "Button15"};
// Names are compared exactly, so FontName1, with its capital N, stands apart from Fontname2 to
// Fontname8. The check box ranges skip 21 and 22 because those belong to textOptions and corners,
// which follow other conditions.
const Names ringLines =
    join({numbered("Edit", 1, 8),
          {"FontName1"},
          numbered("Fontname", 2, 8),
          numbered("SpinEdit", 1, 8),
          numbered("CheckBox", 1, 20),
          numbered("CheckBox", 25, 28),
          {"LabelRingsClockwise", "LabelFont", "LabelSize", "LabelBold", "LabelItalic",
           "LabelRingsCounterClockwise", "LabelInvert", "LabelUnderline", "Button1"}});
const Names star = {"LabelStar", "Edit9", "UpDown1"};
// The range stops at SpeedButton5: SpeedButton6 is in no group, so every case expects it to be
// hidden.
const Names editor = join(
    {{"Image2", "LabelOutline", "Label14", "Label15", "Label16", "Label17", "Label19", "Label20"},
     numbered("SpeedButton", 1, 5)});
const Names sideCount = {"SpinEdit9", "Label18"};
const Names corners = {"CheckBox22", "Label45"};
const Names textOptions = {"CheckBox50", "LabelUpsideDown", "CheckBox21", "LabelBorder"};
const Names centreSwitch = {"CheckBox45", "LabelCentrePicture", "LabelInCentre"};
// The alternative to centrePicture: the cases expect these while CheckBox45 is unchecked and the
// picture controls while it is checked, never both.
const Names centreLines = join({numbered("Edit", 10, 15),
                                numbered("Fontname", 10, 15),
                                numbered("SpinEdit", 10, 15),
                                numbered("CheckBox", 33, 44),
                                {"LabelCentreLines1", "LabelCentreLines2"}});
const Names centrePicture = {"Image3",    "Button4",       "TrackBar1",     "LabelBrightness",
                             "UpDown5",   "UpDown6",       "UpDown7",       "Edit18",
                             "Edit19",    "LabelPictureX", "LabelPictureY", "LabelPictureSize",
                             "CheckBox46"};
// Kept apart from centrePicture because Button5 can be hidden while the other picture controls
// show, as in the case that unchecks CheckBox46.
const Names brightnessOk = {"Button5"};
const Names sealPage = join({{"UpDown3",    "LabelFrame",       "Image8",
                              "Button9",    "LabelFrameCount",  "SpinEdit16",
                              "CheckBox47", "LabelConvexity",   "LabelFrameThickness",
                              "Edit16",     "UpDown2",          "LabelTextIndent",
                              "Edit17",     "UpDown4",          "Button6",
                              "Button8",    "Button7",          "LabelRed",
                              "LabelGreen", "LabelBlue",        "TrackBar2",
                              "TrackBar3",  "TrackBar4",        "Shape1",
                              "Image6",     "SpeedButton16",    "Panel1",
                              "Shape2",     "LabelDotsPerInch", "SpinEdit17",
                              "Button10",   "LabelCorrection",  "Button11",
                              "Button12",   "Button13",         "LabelTolerance",
                              "SpinEdit19", "LabelLineCount",   "SpinEdit18"},
                             numbered("SpeedButton", 7, 15),
                             {"CheckBox51", "LabelSharpPrint"}});
const Names perpendicular = {"CheckBox48", "LabelPerpendicular"};
const Names scrolls = {"ScrollBar1", "ScrollBar2"};

// Must stay below the groups it joins: globals in one source file are initialised from top to
// bottom, so a group defined later would still be empty here.
const Names settingsWithPicture =
    join({always, ringLines, star, editor, textOptions, centreSwitch, centrePicture, brightnessOk});

// Reads each control's own flag only. The set makes the order of form.controls() irrelevant.
std::set<std::string> visibleNames(TForm1& form) {
  std::set<std::string> names;
  for (const Control* control : form.controls()) {
    if (control->visible) {
      names.insert(control->name);
    }
  }
  return names;
}

// Protects the visibility rules of both pages: for each sequence of actions from start, the
// exact set of visible controls.
TEST(Pages, ActionsLeaveExactlyTheirControlsVisible) {
  struct Case {
    const char* actions;
    std::function<void(TForm1&)> run;
    Names visible;
  };
  const Case cases[] = {
      {"start", [](TForm1&) {}, settingsWithPicture},
      {"Печать", [](TForm1& form) { form.Button3Click(); }, join({always, sealPage})},
      {"Печать twice",
       [](TForm1& form) {
         form.Button3Click();
         form.Button3Click();
       },
       join({always, sealPage})},
      {"Печать, Установки",
       [](TForm1& form) {
         form.Button3Click();
         form.Button2Click();
       },
       settingsWithPicture},
      {"uncheck CheckBox45", [](TForm1& form) { form.CheckBox45.setChecked(false); },
       join({always, ringLines, star, editor, textOptions, centreSwitch, centreLines})},
      {"uncheck CheckBox45, Печать, Установки",
       [](TForm1& form) {
         // The unchecked state has to survive the trip to the other page, so the return must bring
         // back centreLines and not the start layout.
         form.CheckBox45.setChecked(false);
         form.Button3Click();
         form.Button2Click();
       },
       join({always, ringLines, star, editor, textOptions, centreSwitch, centreLines})},
      {"uncheck CheckBox45 and CheckBox46, check CheckBox45",
       [](TForm1& form) {
         form.CheckBox45.setChecked(false);
         form.CheckBox46.setChecked(false);
         // Checking CheckBox45 again brings back the picture controls, but Button5 stays out
         // because CheckBox46 is still unchecked.
         form.CheckBox45.setChecked(true);
       },
       join({always, ringLines, star, editor, textOptions, centreSwitch, centrePicture})},
      {"outline with corners, Печать",
       [](TForm1& form) {
         // Sets the field directly, so the page switch that follows is what has to pick up the new
         // outline.
         form.outline.isRound = false;
         form.Button3Click();
       },
       join({always, sealPage, perpendicular})},
      {"outline with corners, Печать, Установки",
       [](TForm1& form) {
         form.outline.isRound = false;
         form.Button3Click();
         form.Button2Click();
       },
       join({settingsWithPicture, corners})},
      {"corners, then round again, Печать, Установки",
       [](TForm1& form) {
         form.outline.isRound = false;
         form.Button3Click();
         form.Button2Click();
         // The second round trip proves that corners is hidden again, not merely left unshown: the
         // first trip had made it visible.
         form.outline.isRound = true;
         form.Button3Click();
         form.Button2Click();
       },
       settingsWithPicture},
      {"polygon tool, Печать, Установки",
       [](TForm1& form) {
         form.editTool = 1;
         form.Button3Click();
         form.Button2Click();
       },
       join({settingsWithPicture, sideCount})},
      {"zoom, Печать",
       [](TForm1& form) {
         // Zooming comes before the page is opened, so the scroll bars must appear on arrival
         // because of the remembered zoom.
         form.SpeedButton16Click();
         form.Button3Click();
       },
       join({always, sealPage, scrolls})},
      {"Печать, zoom, Установки",
       [](TForm1& form) {
         form.Button3Click();
         form.SpeedButton16Click();
         // Leaving while zoomed must hide the scroll bars too, although the zoom was not switched
         // off.
         form.Button2Click();
       },
       settingsWithPicture},
      {"Печать, zoom twice",
       [](TForm1& form) {
         form.Button3Click();
         form.SpeedButton16Click();
         form.SpeedButton16Click();
       },
       join({always, sealPage})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.actions);
    // A new form for each case, so no flag or check box carries over from the case before.
    FormFixture fixture;
    c.run(*fixture.form);
    EXPECT_EQ(visibleNames(*fixture.form),
              std::set<std::string>(c.visible.begin(), c.visible.end()));
  }
}

// Protects the page flag: "Печать" sets it, "Установки" clears it; no design value changes.
TEST(Pages, PageButtonsSetTheSealPageFlagOnly) {
  FormFixture fixture;
  TForm1& form = *fixture.form;
  // Goes through the button's click, so the link from button to handler is tested too; the table
  // above calls the handlers directly.
  form.Button3.click();
  EXPECT_TRUE(form.sealPageShown);
  form.Button2.click();
  EXPECT_FALSE(form.sealPageShown);
  EXPECT_TRUE(form.CheckBox45.checked);
  EXPECT_EQ(form.starIndex, 1);
}

// Protects the zoom button: it flips the zoom, swaps its picture and keeps the scroll bars'
// positions from one zoom to the next.
TEST(Pages, ZoomTogglesPictureAndScrollBars) {
  FormFixture fixture;
  TForm1& form = *fixture.form;
  // The scroll bars show only on this page, so it has to be opened before their visibility can be
  // checked.
  form.Button3Click();
  form.pressSpeedButton(form.SpeedButton16);
  EXPECT_TRUE(form.zoomed);
  EXPECT_EQ(form.SpeedButton16.glyph, form.SpeedButton17.glyph);
  EXPECT_TRUE(form.ScrollBar1.visible && form.ScrollBar2.visible);
  // Two different values, so that swapped or reset positions would show up after the next two
  // presses.
  form.ScrollBar1.setPosition(100);
  form.ScrollBar2.setPosition(400);
  form.pressSpeedButton(form.SpeedButton16);
  EXPECT_FALSE(form.zoomed);
  EXPECT_EQ(form.SpeedButton16.glyph, form.SpeedButton18.glyph);
  // Requires both bars to be hidden, just as the check after the first press requires both to be
  // visible.
  EXPECT_FALSE(form.ScrollBar1.visible || form.ScrollBar2.visible);
  form.pressSpeedButton(form.SpeedButton16);
  EXPECT_EQ(form.ScrollBar1.position, 100);
  EXPECT_EQ(form.ScrollBar2.position, 400);
}

// Protects a grouped speed button press: it goes down, the rest of its group comes up, and
// the other group is left alone.
TEST(Pages, PressingAGroupedButtonReleasesItsGroup) {
  FormFixture fixture;
  TForm1& form = *fixture.form;
  form.pressSpeedButton(form.SpeedButton3);
  EXPECT_TRUE(form.SpeedButton3.down);
  EXPECT_FALSE(form.SpeedButton6.down);
  // SpeedButton11 has not been pressed here, so this also relies on it being down from the start.
  EXPECT_TRUE(form.SpeedButton11.down);
  // Now the other way round: SpeedButton7 releases SpeedButton11, while SpeedButton3 from the
  // first press must stay down.
  form.pressSpeedButton(form.SpeedButton7);
  EXPECT_TRUE(form.SpeedButton7.down);
  EXPECT_FALSE(form.SpeedButton11.down);
  EXPECT_TRUE(form.SpeedButton3.down);
}

}  // namespace
}  // namespace velmo
