#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <functional>

#include "window/control_view.h"

// Pieces shared by the control views.
namespace velmo::qt {

// A view of a model of type Model shown in a widget of type Widget, which it creates as a
// child of the parent (Qt's parent owns the widget).
template <class Model, class Widget>
class BoundView : public ControlView {
 public:
  BoundView(Model& model, Widget* widget)
      : ControlView(model, *widget), model_(model), view_(*widget) {}

 protected:
  Model& model_;
  Widget& view_;
};

// Passes pointer input on to a model's handler, when it has one, through the host.
template <class... Args>
auto forwardTo(const std::function<void(Args...)>& handler, ViewHost& host) {
  return [&handler, &host](Args... args) {
    if (handler) {
      host.run([&] { handler(args...); });
    }
  };
}

// Shows a text on a label, button, check box or line editor. An unchanged text is left alone,
// so that showing the models after each typed character leaves the cursor where it was.
template <class Widget>
void showText(Widget& widget, const QString& text) {
  if (widget.text() != text) {
    widget.setText(text);
  }
}

// An edit box's colours: the box in the control's colour, the text in its font's.
inline void showBoxColors(QWidget& widget, const Control& control) {
  setColor(widget, QPalette::Base, control.color);
  setColor(widget, QPalette::Text, control.font.color);
}

// Selects entry `index` of an editable combo box and shows `text`; the cursor stays where it
// was when the text does not change.
inline void showComboText(QComboBox& box, int index, const QString& text) {
  QLineEdit& editor = *box.lineEdit();
  const QString before = editor.text();
  const int cursor = editor.cursorPosition();
  if (box.currentIndex() != index) {
    box.setCurrentIndex(index);
  }
  showText(editor, text);
  if (text == before) {
    editor.setCursorPosition(cursor);
  }
}

}  // namespace velmo::qt
