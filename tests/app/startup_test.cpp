#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/cp1251.h"
#include "tests/app/form_fixture.h"

namespace velmo {
namespace {

class StartupTest : public ::testing::Test {
 protected:
  FormFixture fixture;
  TForm1& form = *fixture.form;
};

bool allPixels(const Canvas& canvas, Color color) {
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (canvas.pixel(x, y) != color) {
        return false;
      }
    }
  }
  return true;
}

// Protects the design variables' start values and the ink composed from the sliders.
TEST_F(StartupTest, DesignVariablesStartAtTheirDefaults) {
  EXPECT_FALSE(form.sealPageShown);
  EXPECT_FALSE(form.zoomed);
  EXPECT_EQ(form.starIndex, 1);
  EXPECT_EQ(form.outline.shapeKind, 5);
  EXPECT_EQ(form.editTool, 0);
  EXPECT_EQ(form.framePicFile, "r1.bmp");
  EXPECT_EQ(form.centrePicFile, "rusgerb.bmp");
  EXPECT_EQ(form.inkColor, Color(0x00FF0000));
  EXPECT_EQ(form.pickedColor, Color(0x00FF0000));
  EXPECT_EQ(form.Shape1.brushColor, Color(0x00FF0000));
  EXPECT_EQ(form.smearDX, 0);
  EXPECT_EQ(form.smearDY, 0);
  EXPECT_EQ(form.releaseX, 0);
  EXPECT_EQ(form.releaseY, 0);
  EXPECT_TRUE(form.outline.isRound);
}

// Protects the star shown at start: character 0x2A in "Symbol", 16 pixels, read-only.
TEST_F(StartupTest, StarOneIsShownInEdit9) {
  EXPECT_EQ(form.Edit9.text, "\x2A");
  EXPECT_EQ(form.Edit9.font.name, "Symbol");
  EXPECT_EQ(form.Edit9.font.size, 12);
  EXPECT_TRUE(form.Edit9.readOnly);
}

// Protects the fourteen text lines' defaults: texts with their spaces, fonts, sizes, ranges.
TEST_F(StartupTest, TextLinesStartWithTheirDefaults) {
  struct Case {
    const char* edit;
    const char8_t* text;
    const char* font;
    const char* size;
    int minSize;
  };
  const Case cases[] = {
      {"Edit1", u8"*  Строка 1  *", "FontName1", "SpinEdit1", 1},
      {"Edit2", u8"*  Строка 2  *", "Fontname2", "SpinEdit2", 1},
      {"Edit3", u8"*  Строка 3  *", "Fontname3", "SpinEdit3", 1},
      {"Edit4", u8"*  Строка 4  *", "Fontname4", "SpinEdit4", 1},
      {"Edit5", u8"  Строка 1  ", "Fontname5", "SpinEdit5", 0},
      {"Edit6", u8"  Строка 2  ", "Fontname6", "SpinEdit6", 0},
      {"Edit7", u8"  Строка 3  ", "Fontname7", "SpinEdit7", 0},
      {"Edit8", u8"  Строка 4  ", "Fontname8", "SpinEdit8", 0},
      {"Edit10", u8"Строка 1", "Fontname10", "SpinEdit10", 0},
      {"Edit11", u8"Строка 2", "Fontname11", "SpinEdit11", 0},
      {"Edit12", u8"Строка 3", "Fontname12", "SpinEdit12", 0},
      {"Edit13", u8"Строка 4", "Fontname13", "SpinEdit13", 0},
      {"Edit14", u8"Строка 5", "Fontname14", "SpinEdit14", 0},
      {"Edit15", u8"Строка 6", "Fontname15", "SpinEdit15", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    const auto& edit = controlNamed<Edit>(form, c.edit);
    EXPECT_EQ(edit.text, cp1251(c.text));
    EXPECT_EQ(edit.font.name, "Arial");
    EXPECT_EQ(edit.font.size, 8);
    EXPECT_EQ(edit.font.style, 0);
    EXPECT_EQ(edit.color, clWindow);
    EXPECT_EQ(edit.font.color, std::string(c.edit) == "Edit1" ? clBlack : clWindowText);
    EXPECT_EQ(edit.maxLength, 255u);
    EXPECT_FALSE(edit.readOnly);
    EXPECT_EQ(controlNamed<ComboBox>(form, c.font).text, "Arial");
    const auto& size = controlNamed<SpinEdit>(form, c.size);
    EXPECT_EQ(size.value(), 30);
    EXPECT_EQ(size.minValue, c.minSize);
    EXPECT_EQ(size.maxValue, 100);
  }
  // The first line as bytes: an asterisk, two spaces, "Строка 1", two spaces, an asterisk.
  EXPECT_EQ(form.Edit1.text, "\x2A\x20\x20\xD1\xF2\xF0\xEE\xEA\xE0\x20\x31\x20\x20\x2A");
}

// Protects which check boxes start checked: the border, the centre picture, black-and-white
// and upside-down stars; every other one starts unchecked.
TEST_F(StartupTest, OnlyFourCheckBoxesStartChecked) {
  const std::set<std::string> checked = {"CheckBox21", "CheckBox45", "CheckBox46", "CheckBox50"};
  int count = 0;
  for (Control* control : form.controls()) {
    if (control->kind == ControlKind::CheckBox) {
      ++count;
      EXPECT_EQ(static_cast<CheckBox*>(control)->checked, checked.contains(control->name))
          << control->name;
    }
  }
  EXPECT_EQ(count, 44);  // with "Чётко", which starts unchecked in the core
}

// Protects the ranges and start values of the spin edits outside the text lines.
TEST_F(StartupTest, OtherSpinEditsStartWithTheirRanges) {
  struct Case {
    const char* name;
    int minValue, maxValue, value;
  };
  const Case cases[] = {{"SpinEdit9", 3, 99, 3},
                        {"SpinEdit16", 1, 100, 40},
                        {"SpinEdit17", 1, 2880, 360},
                        {"SpinEdit18", 1, 5000, 2000},
                        {"SpinEdit19", 1, 9, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& box = controlNamed<SpinEdit>(form, c.name);
    EXPECT_EQ(box.minValue, c.minValue);
    EXPECT_EQ(box.maxValue, c.maxValue);
    EXPECT_EQ(box.value(), c.value);
  }
  EXPECT_FALSE(form.SpinEdit9.editorEnabled);
}

// Protects the up-down buttons' and track bars' ranges and positions, and the read-outs.
TEST_F(StartupTest, UpDownsAndTrackBarsStartWithTheirRanges) {
  struct Case {
    const char* name;
    int minValue, maxValue, position;
  };
  const Case upDowns[] = {{"UpDown1", 0, 100, 0}, {"UpDown2", 1, 50, 10},  {"UpDown3", 1, 4, 1},
                          {"UpDown4", 0, 100, 5}, {"UpDown5", 0, 200, 90}, {"UpDown6", 0, 200, 90},
                          {"UpDown7", 0, 100, 0}};
  for (const Case& c : upDowns) {
    SCOPED_TRACE(c.name);
    const auto& updown = controlNamed<UpDown>(form, c.name);
    EXPECT_EQ(updown.minValue, c.minValue);
    EXPECT_EQ(updown.maxValue, c.maxValue);
    EXPECT_EQ(updown.position, c.position);
  }
  const Case trackBars[] = {{"TrackBar1", -384, 383, 0},
                            {"TrackBar2", 0, 255, 0},
                            {"TrackBar3", 0, 255, 0},
                            {"TrackBar4", 0, 255, 255}};
  for (const Case& c : trackBars) {
    SCOPED_TRACE(c.name);
    const auto& bar = controlNamed<TrackBar>(form, c.name);
    EXPECT_EQ(bar.minValue, c.minValue);
    EXPECT_EQ(bar.maxValue, c.maxValue);
    EXPECT_EQ(bar.position, c.position);
  }
  const std::pair<const char*, const char8_t*> readOuts[] = {
      {"Edit16", u8"1 мм"}, {"Edit17", u8"0,5 мм"}, {"Edit18", u8"90%"}, {"Edit19", u8"90%"}};
  for (const auto& [name, text] : readOuts) {
    const auto& edit = controlNamed<Edit>(form, name);
    EXPECT_EQ(edit.text, cp1251(text)) << name;
    EXPECT_TRUE(edit.readOnly) << name;
  }
}

// Protects the preview scroll bars: hidden, at 284 in 0..567 with steps 25 and 50.
TEST_F(StartupTest, ScrollBarsStartHiddenAtTheCentre) {
  for (const ScrollBar* bar : {&form.ScrollBar1, &form.ScrollBar2}) {
    SCOPED_TRACE(bar->name);
    EXPECT_FALSE(bar->visible);
    EXPECT_EQ(bar->position, 284);
    EXPECT_EQ(bar->minValue, 0);
    EXPECT_EQ(bar->maxValue, 567);
    EXPECT_EQ(bar->smallChange, 25);
    EXPECT_EQ(bar->largeChange, 50);
  }
  EXPECT_TRUE(form.ScrollBar1.vertical);
  EXPECT_FALSE(form.ScrollBar2.vertical);
}

// Protects the surfaces' sizes and their white start (nothing is drawn at start), and the
// built-in frame picture: 7 black, 9 white and 4 black pixels in one column.
TEST_F(StartupTest, SurfacesStartWhiteAtTheirSizes) {
  struct Case {
    const Image* image;
    int width, height;
  };
  const Case cases[] = {
      {&form.Image5, 768, 768}, {&form.Image9, 768, 768}, {&form.Image6, 200, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image->name);
    EXPECT_EQ(c.image->canvas.width(), c.width);
    EXPECT_EQ(c.image->canvas.height(), c.height);
    EXPECT_TRUE(allPixels(c.image->canvas, clWhite));
    EXPECT_EQ(c.image->canvas.fontEngine(), &fixture.fonts);
  }
  ASSERT_EQ(form.Image7.canvas.width(), 1);
  ASSERT_EQ(form.Image7.canvas.height(), 20);
  for (int y = 0; y < 20; ++y) {
    EXPECT_EQ(form.Image7.canvas.pixel(0, y), (y <= 6 || y >= 16) ? clBlack : clWhite) << y;
  }
}

// Protects the start outline: a circle of radius 350 in 1440 samples, drawn on the mock-up
// as the black ring in the box (7, 7)-(147, 147) on white.
TEST_F(StartupTest, StartOutlineIsTheCircleOfRadius350) {
  EXPECT_EQ(form.outline.semiA, 350);
  EXPECT_EQ(form.outline.semiB, 350);
  EXPECT_EQ(form.outline.outLast, 1439);
  EXPECT_EQ(form.outline.outX[0], 0);
  EXPECT_EQ(form.outline.outY[0], 350);
  const Canvas& mockup = form.Image2.canvas;
  ASSERT_EQ(mockup.width(), 154);
  ASSERT_EQ(mockup.height(), 154);
  const Point ring[] = {{77, 7}, {7, 77}, {146, 77}, {77, 146}};
  for (const Point p : ring) {
    EXPECT_EQ(mockup.pixel(p.x, p.y), clBlack) << p.x << "," << p.y;
  }
  const Point paper[] = {{77, 77}, {77, 6}, {6, 77}, {20, 20}, {150, 150}};
  for (const Point p : paper) {
    EXPECT_EQ(mockup.pixel(p.x, p.y), clWhite) << p.x << "," << p.y;
  }
}

// Protects the grouped speed buttons: the hidden sixth tool and the centre arrow are down,
// and the zoom button starts with the unzoomed picture.
TEST_F(StartupTest, SpeedButtonGroupsStartWithTheirDefaults) {
  for (int number = 1; number <= 15; ++number) {
    const auto& button = controlNamed<SpeedButton>(form, "SpeedButton" + std::to_string(number));
    SCOPED_TRACE(button.name);
    EXPECT_EQ(button.groupIndex, number <= 6 ? 1 : 2);
    EXPECT_EQ(button.down, number == 6 || number == 11);
  }
  EXPECT_FALSE(form.SpeedButton6.visible);
  EXPECT_EQ(form.SpeedButton16.glyph, form.SpeedButton18.glyph);
  EXPECT_NE(form.SpeedButton17.glyph, form.SpeedButton18.glyph);
  EXPECT_EQ(form.SpeedButton17.glyph.width(), 15);
  EXPECT_EQ(form.SpeedButton18.glyph.height(), 15);
}

// Protects the sheet mock-up: a 70 x 99 panel "лист A4" holding a 14 x 14 marker at (40, 64).
TEST_F(StartupTest, SheetMarkerStartsAt40And64) {
  EXPECT_EQ(form.Shape2.parent, &form.Panel1);
  EXPECT_EQ(form.Shape2.bounds, (Rect{40, 64, 54, 78}));
  EXPECT_TRUE(form.Shape2.circle);
  EXPECT_EQ(form.Panel1.bounds.width(), 70);
  EXPECT_EQ(form.Panel1.bounds.height(), 99);
  EXPECT_EQ(form.Panel1.caption, cp1251(u8"лист A4"));
  EXPECT_EQ(form.Panel1.hint, cp1251(u8"Расположение печати на листе"));
}

// Protects the buttons' captions and hints, which are the program's own texts.
TEST_F(StartupTest, ButtonsCarryTheirCaptionsAndHints) {
  struct Case {
    const char* name;
    const char8_t* caption;
    const char8_t* hint;
  };
  const Case cases[] = {
      {"Button1", u8"Отчистка", u8"Отчищает тексты строк"},
      {"Button2", u8"Установки", u8"Установки параметров печати"},
      {"Button3", u8"Печать", u8"Создание и редактирование печати"},
      {"Button4", u8"Загрузить", u8""},
      {"Button5", u8"Ok", u8"Установить яркость"},
      {"Button6", u8"Создать!", u8"Создание печати"},
      {"Button7", u8"Тушь", u8"Установить цвет"},
      {"Button8", u8"Сохранить", u8"Сохранить печать"},
      {"Button9", u8"Загрузить", u8"Загрузить рамку"},
      {"Button10", u8"Печатать", u8"Вывод печати на принтер"},
      {"Button11", u8"Авто", u8"Автоматическая коррекция"},
      {"Button12", u8"Размазать", u8"Размазать печать"},
      {"Button13", u8"Неточность", u8"Придать неточность печати"},
      {"Button14", u8"Загрузить", u8"Загрузка параметров"},
      {"Button15", u8"Сохранить", u8"Сохранение параметров"},
  };
  for (const Case& c : cases) {
    const auto& button = controlNamed<Button>(form, c.name);
    EXPECT_EQ(button.caption, cp1251(c.caption)) << c.name;
    EXPECT_EQ(button.hint, cp1251(c.hint)) << c.name;
  }
}

// Protects the hints of the other controls that carry one.
TEST_F(StartupTest, OtherControlsCarryTheirHints) {
  const std::pair<const char*, const char8_t*> cases[] = {
      {"UpDown1", u8"Переключение \"звёздочек\""},
      {"UpDown3", u8"Переключение рамок"},
      {"TrackBar1", u8"Изменение яркости картинки"},
      {"Image2", u8"Макет формы печати"},
      {"Image3", u8"Картинка для центра печати"},
      {"SpeedButton1", u8"Ломанная линия(для истинных извращенцев)"},
      {"SpeedButton2", u8"Правильный многоугольник"},
      {"SpeedButton3", u8"Эллипс"},
      {"SpeedButton4", u8"Окружность"},
      {"SpeedButton5", u8"Прямоугольник"},
      {"SpeedButton16", u8"Увеличить/уменьшить вид"},
  };
  for (const auto& [name, hint] : cases) {
    EXPECT_EQ(controlNamed(form, name).hint, cp1251(hint)) << name;
  }
}

// Protects the labels' texts and the window's look: the red title and green labels.
TEST_F(StartupTest, LabelsCarryTheirCaptionsAndFonts) {
  const std::pair<const char*, const char8_t*> cases[] = {
      {"LabelRingsClockwise", u8"Строки печати по час. стрелки:"},
      {"LabelRingsCounterClockwise", u8"Строки печати против час. стрелки:"},
      {"LabelFont", u8"Шрифт:"},
      {"LabelSize", u8"Размер:"},
      {"LabelBold", u8"Bold:"},
      {"LabelItalic", u8"Italic:"},
      {"LabelInvert", u8"Инверт.:"},
      {"LabelUnderline", u8"U-line:"},
      {"LabelStar", u8"\"Звезда\":"},
      {"LabelOutline", u8"Настройка формы печати:"},
      {"Label18", u8"Кол-во сторон"},
      {"Label45", u8"В углах"},
      {"LabelUpsideDown", u8"Перевёрнутая"},
      {"LabelBorder", u8"Обвод"},
      {"LabelCentrePicture", u8"Картинка"},
      {"LabelInCentre", u8"в центре"},
      {"LabelCentreLines1", u8"Строки для"},
      {"LabelCentreLines2", u8"центра печати"},
      {"LabelBrightness", u8"Яркость"},
      {"LabelPictureSize", u8"Размер:"},
      {"LabelPictureX", u8"X:"},
      {"LabelPictureY", u8"Y:"},
      {"LabelFrame", u8"Рамка"},
      {"LabelFrameCount", u8"Кол-во картинок:"},
      {"LabelConvexity", u8"Выпуклость"},
      {"LabelPerpendicular", u8"Перпенд."},
      {"LabelFrameThickness", u8"Толщина рамки:"},
      {"LabelTextIndent", u8"Отступ текстов:"},
      {"LabelRed", u8"R"},
      {"LabelGreen", u8"G"},
      {"LabelBlue", u8"B"},
      {"LabelDotsPerInch", u8"Кол-во точек на дюйм:"},
      {"LabelCorrection", u8"Коррекция"},
      {"LabelTolerance", u8"Допуск:"},
      {"LabelLineCount", u8"Кол-во линий:"},
      {"LabelParameters", u8"Параметры"},
  };
  for (const auto& [name, caption] : cases) {
    const Control& label = controlNamed<Label>(form, name);
    EXPECT_EQ(label.caption, cp1251(caption)) << name;
    EXPECT_EQ(label.font.name, "Times New Roman") << name;
    EXPECT_EQ(label.font.color, clGreen) << name;
  }
  EXPECT_EQ(form.LabelTitle.caption, "Velmo 0.62 for Windows 95/98/2000/NT");
  EXPECT_EQ(form.LabelTitle.font,
            (Font{"Times New Roman", 22, static_cast<std::uint8_t>(fsBold | fsItalic), clRed}));
  EXPECT_EQ(form.Label16.caption, "");  // the pointer heading appears on the first move
  EXPECT_EQ(form.color, clBlack);
}

// Protects the font lists: every family in each of the fourteen lists, sorted without
// regard to Latin case; the boxes' texts stay "Arial" and nothing is selected.
TEST(StartupFontLists, FourteenListsHoldTheSortedFamilies) {
  FormFixture fixture({"Wingdings", "arial", "Symbol", "Arial Black", "Courier New"});
  for (const TextLineControls& line : fixture.form->textLines) {
    SCOPED_TRACE(line.font.name);
    EXPECT_EQ(line.font.items, (std::vector<std::string>{"arial", "Arial Black", "Courier New",
                                                         "Symbol", "Wingdings"}));
    EXPECT_TRUE(line.font.sorted);
    EXPECT_EQ(line.font.text, "Arial");
    EXPECT_EQ(line.font.itemIndex, -1);
  }
}

// Protects the one random generator: a set seed repeats its sequence, within the range.
TEST_F(StartupTest, RandomGeneratorRepeatsForASeed) {
  form.seedRandom(12345);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) {
    first.push_back(form.randomBelow(3));
  }
  form.seedRandom(12345);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(form.randomBelow(3), first[i]);
  }
  EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](int v) { return v >= 0 && v < 3; }));
  EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), 3u);
}

// Protects the generator's seeding from the clock at start: two starts draw different
// sequences, and neither is the sequence of a generator that was never seeded.
TEST(StartupSeeding, EachStartSeedsTheGeneratorFromTheClock) {
  StandInFontEngine fonts;
  ScriptedDialogs dialogs;
  const auto firstDraws = [](TForm1& form) {
    std::vector<int> draws;
    for (int i = 0; i < 16; ++i) {
      draws.push_back(form.randomBelow(1 << 30));
    }
    return draws;
  };
  TForm1 first(fonts, dialogs);
  TForm1 second(fonts, dialogs);
  TForm1 unseeded(fonts, dialogs);
  unseeded.seedRandom(std::mt19937::default_seed);
  const std::vector<int> one = firstDraws(first);
  const std::vector<int> other = firstDraws(second);
  const std::vector<int> fixed = firstDraws(unseeded);
  EXPECT_NE(one, other);
  EXPECT_NE(one, fixed);
  EXPECT_NE(other, fixed);
}

}  // namespace
}  // namespace velmo
