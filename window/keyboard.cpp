#include "window/keyboard.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeyEvent>

namespace velmo::qt {
namespace {

// Clicks the button it watches on Enter or Return. A held key repeats the click only on
// buttons that repeat while held down (the up-down's arrows), as the mouse does.
class ClickOnEnter : public QObject {
 public:
  explicit ClickOnEnter(QObject* parent) : QObject(parent) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) {
      return false;
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (!enter || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
      return false;
    }
    auto& button = static_cast<QAbstractButton&>(*watched);
    if (!key.isAutoRepeat() || button.autoRepeat()) {
      button.click();
    }
    return true;
  }
};

// The widgets that Tab stops at for one control's widget.
std::vector<QWidget*> tabStops(QWidget& widget) {
  if (widget.focusPolicy() & Qt::TabFocus) {
    return {&widget};
  }
  std::vector<QWidget*> stops;
  for (QAbstractButton* part :
       widget.findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (part->focusPolicy() & Qt::TabFocus) {
      stops.push_back(part);
    }
  }
  return stops;
}

}  // namespace

void setUpKeyboard(QWidget& window, const std::vector<QWidget*>& widgetsInOrder) {
  auto* clickOnEnter = new ClickOnEnter(&window);
  QWidget* previous = nullptr;
  for (QWidget* widget : widgetsInOrder) {
    if (!window.rect().intersects(widget->geometry())) {
      widget->setFocusPolicy(Qt::NoFocus);
      continue;
    }
    for (QWidget* stop : tabStops(*widget)) {
      if (previous != nullptr) {
        QWidget::setTabOrder(previous, stop);
      }
      previous = stop;
      // A check box keeps Enter for the window, as check boxes do; Space ticks it.
      if (qobject_cast<QAbstractButton*>(stop) != nullptr &&
          qobject_cast<QCheckBox*>(stop) == nullptr) {
        stop->installEventFilter(clickOnEnter);
      }
    }
  }
}

}  // namespace velmo::qt
