/*
 * Checks the form's list of controls and their placement without drawing a window. Each test
 * builds its own form, walks controls() and judges the names, bounds, visibility and parents found
 * there. The expected names are made by numbered, while onScreen and overlap do the geometry on
 * the controls' bounds. A control added to the form therefore has to fit the total count, the
 * split between client area and auxiliary controls, and the layout of each page state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/app/form_fixture.h"

namespace velmo {
namespace {

// Both ends are included: "Edit", 1, 3 gives Edit1, Edit2 and Edit3. The result is empty when last
// is below first.
std::vector<std::string> numbered(const std::string& prefix, int first, int last) {
  std::vector<std::string> names;
  for (int number = first; number <= last; ++number) {
    names.push_back(prefix + std::to_string(number));
  }
  return names;
}

// Looks only at the left and top edges, so an auxiliary control has to be moved out to the right
// or below; a negative position still counts as on screen.
bool onScreen(const Control& control) {
  return control.bounds.left < TForm1::clientWidth && control.bounds.top < TForm1::clientHeight;
}

// The right and bottom edges do not belong to a rectangle, so neighbours may touch: spans 0 to 10
// and 10 to 20 do not overlap.
bool overlap(Rect a, Rect b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Protects the window's list of controls: every named control once, with unique names.
TEST(FormControls, ListHoldsEveryControlOnce) {
  FormFixture fixture;
  std::vector<std::string> expected = {"FontName1",  "Gauge1",     "Gauge2", "PaintBox2",
                                       "Shape1",     "Shape2",     "Panel1", "ScrollBar1",
                                       "ScrollBar2", "CheckBox50", "Label45"};
  for (const auto& group :
       {numbered("Edit", 1, 19), numbered("Fontname", 2, 8), numbered("Fontname", 10, 15),
        numbered("SpinEdit", 1, 19), numbered("UpDown", 1, 7), numbered("TrackBar", 1, 4),
        numbered("CheckBox", 1, 22), numbered("CheckBox", 25, 28), numbered("CheckBox", 33, 48),
        numbered("SpeedButton", 1, 18), numbered("Button", 1, 15), numbered("Image", 2, 9),
        numbered("Label", 14, 20)}) {
    expected.insert(expected.end(), group.begin(), group.end());
  }
  std::set<std::string> names;
  for (const Control* control : fixture.form->controls()) {
    // insert reports false in second when the name is already in the set, which exposes a
    // duplicate.
    EXPECT_TRUE(names.insert(control->name).second) << "listed twice: " << control->name;
  }
  for (const std::string& name : expected) {
    EXPECT_TRUE(names.contains(name)) << "missing: " << name;
  }
  // The expected list has 163 names; the others are covered by this total alone, so adding or
  // removing a control means changing it.
  EXPECT_EQ(names.size(), 200u);  // with "Чётко" (CheckBox51, LabelSharpPrint)
}

// Protects the split between the controls inside the client area and the auxiliary ones,
// which lie outside it so that they never show.
TEST(FormControls, AuxiliaryControlsLieOutsideTheClientArea) {
  FormFixture fixture;
  const std::set<std::string> auxiliary = {"Image4",        "Image5",        "Image7",
                                           "Image9",        "PaintBox2",     "SpeedButton6",
                                           "SpeedButton17", "SpeedButton18", "CheckBox46"};
  for (const Control* control : fixture.form->controls()) {
    SCOPED_TRACE(control->name);
    if (auxiliary.contains(control->name)) {
      // The membership test comes first, so an auxiliary control is checked whether or not it has
      // a parent. Among the rest, those with a parent are left out.
      EXPECT_FALSE(onScreen(*control));
    } else if (control->parent == nullptr) {
      EXPECT_GE(control->bounds.left, 0);
      EXPECT_GE(control->bounds.top, 0);
      EXPECT_LE(control->bounds.right, TForm1::clientWidth);
      EXPECT_LE(control->bounds.bottom, TForm1::clientHeight);
      EXPECT_GT(control->bounds.width(), 0);
      EXPECT_GT(control->bounds.height(), 0);
    }
  }
}

// Protects a readable layout: in every state of the pages, no two controls on screen cover
// each other (the gauges are shown too, as during long work).
TEST(FormControls, NoTwoShownControlsOverlap) {
  struct Case {
    const char* state;
    std::function<void(TForm1&)> reach;
  };
  const Case cases[] = {
      {"settings page, centre picture", [](TForm1&) {}},
      {"settings page, centre lines", [](TForm1& form) { form.CheckBox45.click(); }},
      {"settings page, polygon tool and corners",
       [](TForm1& form) {
         // The fields are set directly, without their usual handlers. Going to the seal page and
         // back makes the form work out again which controls the settings page shows.
         form.outline.isRound = false;
         form.editTool = 1;
         form.Button3Click();
         form.Button2Click();
       }},
      {"seal page, zoomed, perpendicular",
       [](TForm1& form) {
         form.outline.isRound = false;
         form.Button3Click();
         form.SpeedButton16Click();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // A new form for each state, so nothing shown or hidden by one case carries over into the
    // next.
    FormFixture fixture;
    TForm1& form = *fixture.form;
    c.reach(form);
    // Each page has its own gauge, and just the one belonging to the current page is shown.
    form.Gauge1.visible = !form.sealPageShown;
    form.Gauge2.visible = form.sealPageShown;
    std::vector<const Control*> shown;
    for (const Control* control : form.controls()) {
      if (control->visible && control->parent == nullptr && onScreen(*control)) {
        shown.push_back(control);
      }
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
      // Starting at i + 1 compares each pair once and no control with itself: three controls give
      // the pairs 0-1, 0-2 and 1-2.
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        EXPECT_FALSE(overlap(shown[i]->bounds, shown[j]->bounds))
            << shown[i]->name << " and " << shown[j]->name;
      }
    }
  }
}

}  // namespace
}  // namespace velmo
