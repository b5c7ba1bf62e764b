#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <functional>

#include "platform/qt/control_view.h"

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

// Shows a caption on a label, check box or button.
template <class Widget>
void showCaption(Widget& widget, const QString& caption) {
  if (widget.text() != caption) {
    widget.setText(caption);
  }
}

// Shows a text in a line editor without moving the cursor when the text is already there, so
// that showing the models after each typed character leaves the typing undisturbed.
inline void showText(QLineEdit& editor, const QString& text) {
  if (editor.text() != text) {
    editor.setText(text);
  }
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
