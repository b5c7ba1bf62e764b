// Protects the outline editor as the window drives it: the tool buttons pressed in their
// group, the mouse on Image2, the side count, the release point and the read-outs.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/cp1251.h"
#include "platform/number_format.h"
#include "tests/app/form_fixture.h"

namespace velmo {
namespace {

class OutlineEditingTest : public ::testing::Test {
 protected:
  OutlineEditingTest() { form.decimalSeparator = ','; }

  void move(int x, int y) { form.Image2.onMouseMove(x, y); }
  void up(MouseButton button, int x, int y) { form.Image2.onMouseUp(button, x, y); }
  void click(int x, int y) {
    move(x, y);
    up(MouseButton::Left, x, y);
  }

  FormFixture fixture;
  TForm1& form = *fixture.form;
};

// The tool buttons carry their hints and choose their tools through the group.
TEST_F(OutlineEditingTest, ToolButtonsChooseTheirTools) {
  struct Case {
    SpeedButton& button;
    const char8_t* hint;
    int tool;
    const char8_t* firstLine;
  };
  const Case cases[] = {
      {form.SpeedButton1, u8"Ломанная линия(для истинных извращенцев)", 2,
       u8"Левый клик  - поставить линию"},
      {form.SpeedButton2, u8"Правильный многоугольник", 1, u8"Лев. клик - поставить многоуг."},
      {form.SpeedButton3, u8"Эллипс", 4, u8"Левый клик - поставить эллипс"},
      {form.SpeedButton4, u8"Окружность", 5, u8"Левый клик - установить радиус"},
      {form.SpeedButton5, u8"Прямоугольник", 3, u8"Левый клик - поставить прямоуг."},
  };
  EXPECT_EQ(form.editTool, 0);
  EXPECT_TRUE(form.SpeedButton6.down);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button.name);
    EXPECT_EQ(c.button.hint, cp1251(c.hint));
    form.pressSpeedButton(c.button);
    EXPECT_EQ(form.editTool, c.tool);
    EXPECT_EQ(form.Label17.caption, cp1251(c.firstLine));
    EXPECT_TRUE(c.button.down);
    EXPECT_FALSE(form.SpeedButton6.down);
    EXPECT_EQ(form.SpinEdit9.visible, c.tool == 1);
    EXPECT_EQ(form.Label18.visible, c.tool == 1);
  }
  EXPECT_EQ(form.Label19.caption, "");
  form.pressSpeedButton(form.SpeedButton1);
  EXPECT_EQ(form.Label19.caption, cp1251(u8"Прав. клик - утвердить ломанную"));
}

// The mouse on the mock-up: the read-outs in the form's separator, the circle placed, the
// release point recorded.
TEST_F(OutlineEditingTest, CircleThroughTheMouse) {
  form.pressSpeedButton(form.SpeedButton4);
  click(147, 77);
  EXPECT_EQ(form.Label16.caption, cp1251(u8"Тек. координаты от центра:"));
  EXPECT_EQ(form.Label14.caption, cp1251(u8"X=19,08 мм"));
  EXPECT_EQ(form.Label15.caption, cp1251(u8"Y=0,00 мм"));
  EXPECT_EQ(form.Label20.caption, cp1251(u8"Радиус=19,08 мм"));
  EXPECT_EQ(form.outline.semiA, 350);
  EXPECT_EQ(form.outline.shapeKind, 5);
  EXPECT_EQ(form.releaseX, 147);
  EXPECT_EQ(form.releaseY, 77);
  form.decimalSeparator = '.';
  move(77, 7);
  EXPECT_EQ(form.Label15.caption, cp1251(u8"Y=19.08 мм"));
}

// The read-outs start in the user's separator.
TEST_F(OutlineEditingTest, SeparatorComesFromTheLocale) {
  FormFixture fresh;
  EXPECT_EQ(fresh.form->decimalSeparator, systemDecimalSeparator());
}

// "В углах" shows for the rectangle and the polyline, and hides again for the circle.
TEST_F(OutlineEditingTest, CornersOptionFollowsTheOutline) {
  EXPECT_FALSE(form.CheckBox22.visible);
  form.pressSpeedButton(form.SpeedButton5);
  click(27, 47);
  EXPECT_TRUE(form.CheckBox22.visible);
  EXPECT_TRUE(form.Label45.visible);
  form.pressSpeedButton(form.SpeedButton4);
  click(100, 77);
  EXPECT_FALSE(form.CheckBox22.visible);
  EXPECT_FALSE(form.Label45.visible);
  form.pressSpeedButton(form.SpeedButton1);
  click(37, 77);
  click(77, 37);
  up(MouseButton::Right, 77, 37);
  EXPECT_EQ(form.outline.outLast, 424);
  EXPECT_TRUE(form.CheckBox22.visible);
  EXPECT_EQ(form.releaseX, 77);
  EXPECT_EQ(form.releaseY, 37);
}

// A release before any tool records the point and sets shapeKind to 0, nothing else.
TEST_F(OutlineEditingTest, ReleaseBeforeAnyTool) {
  up(MouseButton::Middle, 12, 34);
  EXPECT_EQ(form.releaseX, 12);
  EXPECT_EQ(form.releaseY, 34);
  EXPECT_EQ(form.outline.shapeKind, 0);
  EXPECT_TRUE(form.outline.isRound);
  EXPECT_EQ(form.outline.semiA, 350);
  EXPECT_EQ(form.outline.outLast, 1439);
}

// The side-count arrows wipe the mock-up through SpinEdit9's change handler and keep the
// placed polygon.
TEST_F(OutlineEditingTest, SideCountArrowsWipeTheMockup) {
  form.pressSpeedButton(form.SpeedButton2);
  click(77, 27);
  const int samples = form.outline.outLast;
  EXPECT_EQ(form.Image2.canvas.pixel(77, 27), clBlack);  // the triangle's top
  form.SpinEdit9.stepUp();
  EXPECT_EQ(form.Image2.canvas.pixel(77, 27), clWhite);
  EXPECT_FALSE(form.outlineEditor.rubberShown);
  EXPECT_EQ(form.outline.vertCount, 4);
  EXPECT_EQ(form.outline.outLast, samples);
}

}  // namespace
}  // namespace velmo
