#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "paint/canvas.h"
#include "paint/color.h"
#include "paint/font.h"
#include "paint/geometry.h"
#include "platform/progress.h"

// Models of the window's controls. The design lives in them: renderers, the design file and
// the window all read and write these values, and the Qt layer only shows them. Texts are
// Windows-1251 bytes. Handlers are set by the form; a model runs its handler the way the
// toolkit would (a check box whose state changes runs its click handler, a spin edit whose
// text changes runs its change handler ...).
namespace velmo {

enum class ControlKind {
  Label,
  Edit,
  SpinEdit,
  UpDown,
  TrackBar,
  CheckBox,
  ComboBox,
  SpeedButton,
  Button,
  Gauge,
  Image,
  PaintBox,
  Shape,
  Panel,
  ScrollBar,
};

struct Control {
  Control(ControlKind kind, std::string name) : kind(kind), name(std::move(name)) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const ControlKind kind;
  const std::string name;           // the control's name in the form: "Edit1", "SpinEdit17"
  Rect bounds;                      // place in the parent's client area (the window's), in pixels
  const Control* parent = nullptr;  // the control that holds this one; none: the window
  bool visible = true;
  bool enabled = true;
  std::string caption;
  std::string hint;
  Font font;               // the control's own font (labels, buttons, edit boxes)
  Color color = clWindow;  // background colour (edit boxes: the box colour)
};

struct Label : Control {
  explicit Label(std::string name) : Control(ControlKind::Label, std::move(name)) {}
};

struct Edit : Control {
  explicit Edit(std::string name) : Control(ControlKind::Edit, std::move(name)) {}
  std::string text;
  bool readOnly = false;
  std::size_t maxLength = 255;  // bytes; typing beyond it is refused
  std::function<void()> onChange;
  // Sets the text (cut to maxLength bytes) and runs onChange when it changed.
  void setText(std::string value);
};

struct SpinEdit : Control {
  explicit SpinEdit(std::string name) : Control(ControlKind::SpinEdit, std::move(name)) {}
  std::string text = "0";
  int minValue = 0;
  int maxValue = 100;
  bool editorEnabled = true;  // false: only the arrows change it
  std::function<void()> onChange;
  // The integer written in the box, or minValue when the text is not an integer.
  int value() const;
  // Stores value clamped to minValue..maxValue; a changed text runs onChange.
  void setValue(int value);
  void setText(std::string value);
  void stepUp() { setValue(value() + 1); }
  void stepDown() { setValue(value() - 1); }
};

enum class UpDownButton { Next, Previous };  // upper (next) and lower (previous) half

struct UpDown : Control {
  explicit UpDown(std::string name) : Control(ControlKind::UpDown, std::move(name)) {}
  std::int16_t position = 0;
  std::int16_t minValue = 0;
  std::int16_t maxValue = 100;
  std::function<void(UpDownButton)> onClick;
  // Sets the position within minValue..maxValue; runs no handler.
  void setPosition(int value);
  // A click on one half: moves the position one step (no wrap) and runs onClick, even at a limit.
  void click(UpDownButton button);
};

struct TrackBar : Control {
  explicit TrackBar(std::string name) : Control(ControlKind::TrackBar, std::move(name)) {}
  int position = 0;
  int minValue = 0;
  int maxValue = 10;
  bool vertical = false;
  std::function<void()> onChange;
  // Keeps the position within the range; a changed position runs onChange.
  void setPosition(int value);
};

struct CheckBox : Control {
  explicit CheckBox(std::string name) : Control(ControlKind::CheckBox, std::move(name)) {}
  bool checked = false;
  std::function<void()> onClick;
  // A new state runs onClick, as the toolkit does; the same state runs nothing.
  void setChecked(bool value);
  void click() { setChecked(!checked); }
};

struct ComboBox : Control {
  explicit ComboBox(std::string name) : Control(ControlKind::ComboBox, std::move(name)) {}
  std::vector<std::string> items;
  int itemIndex = -1;  // the selected entry, -1 when none
  std::string text;
  // bytes, as an edit box: the most a design file's text can store; typing beyond is refused
  std::size_t maxLength = 255;
  bool sorted = false;
  std::function<void()> onChange;
  // Switching to sorted sorts the items (byte order, case-insensitive for Latin letters).
  void setSorted(bool value);
  // The user picks entry `index`: it becomes the text; runs onChange.
  void select(int index);
  // The user types a text (cut to maxLength bytes): no entry is selected any more; runs
  // onChange.
  void type(std::string value);
};

struct SpeedButton : Control {
  explicit SpeedButton(std::string name) : Control(ControlKind::SpeedButton, std::move(name)) {}
  int groupIndex = 0;  // buttons of one group (non-zero) are down one at a time
  bool down = false;
  Bitmap glyph;  // the button's picture
  std::function<void()> onClick;
};

struct Button : Control {
  explicit Button(std::string name) : Control(ControlKind::Button, std::move(name)) {}
  std::function<void()> onClick;
  void click() {
    if (onClick) {
      onClick();
    }
  }
};

// A progress gauge; it is the window's progress sink for the work it shows.
struct Gauge : Control, ProgressSink {
  explicit Gauge(std::string name) : Control(ControlKind::Gauge, std::move(name)) {}
  int minValue = 0;
  int maxValue = 100;
  int progress = 0;
  // Called on every change of progress or visibility, so that long work can show it.
  std::function<void(const Gauge&)> onProgress;
  void setProgress(int value) override;
  void setMaxValue(int value) override;
  void show(bool value) override;
};

enum class MouseButton { Left, Right, Middle };

// An image control: a canvas with its bitmap.
struct Image : Control {
  explicit Image(std::string name) : Control(ControlKind::Image, std::move(name)) {}
  Canvas canvas;
  std::function<void(int x, int y)> onMouseMove;
  std::function<void(MouseButton, int x, int y)> onMouseUp;
};

struct PaintBox : Control {
  explicit PaintBox(std::string name) : Control(ControlKind::PaintBox, std::move(name)) {}
};

struct Shape : Control {
  explicit Shape(std::string name) : Control(ControlKind::Shape, std::move(name)) {}
  bool circle = true;
  Color brushColor = clWhite;
  Color penColor = clBlack;
};

struct Panel : Control {
  explicit Panel(std::string name) : Control(ControlKind::Panel, std::move(name)) {}
  std::function<void(MouseButton, int x, int y)> onMouseUp;  // x, y inside the panel
};

struct ScrollBar : Control {
  explicit ScrollBar(std::string name) : Control(ControlKind::ScrollBar, std::move(name)) {}
  bool vertical = false;
  int position = 0;
  int minValue = 0;
  int maxValue = 100;
  int smallChange = 1;
  int largeChange = 1;
  std::function<void()> onChange;
  // Keeps the position within the range; a changed position runs onChange.
  void setPosition(int value);
};

}  // namespace velmo
