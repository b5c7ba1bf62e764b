/*
 * Builds a window from a form description and keeps its widgets in step with the control models.
 * User input reaches run or runTyped from the views; each announces the change, runs it, shows
 * every model again and then announces that it is done. The syncing_ flag is raised while models
 * are being shown, so input caused by the showing itself is dropped.
 */
#include "window/form_window.h"

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <exception>

#include "window/convert.h"
#include "window/keyboard.h"

namespace velmo::qt {

FormWindow::FormWindow(FormDescription form, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      form_(std::move(form)) {
  setWindowTitle(toQString(form_.caption));
  setFixedSize(form_.clientWidth, form_.clientHeight);
  views_.reserve(form_.controls.size());
  for (Control* control : form_.controls) {
    views_.push_back(makeControlView(*control, *this, *this));
  }
  // A second pass, because a parent's widget can be looked up only once its view exists, whatever
  // the order of the controls. Qt hides a widget that changes parent; syncAll below sets its
  // visibility again.
  for (const auto& view : views_) {
    const Control* parentControl = view->control().parent;
    QWidget* container = parentControl != nullptr ? widgetFor(*parentControl) : nullptr;
    if (container != nullptr) {
      view->widget().setParent(container);
    }
  }
  syncAll();
  // After the first showing, which puts every widget in its place.
  std::vector<QWidget*> widgets;
  widgets.reserve(views_.size());
  for (const auto& view : views_) {
    widgets.push_back(&view->widget());
  }
  setUpKeyboard(*this, widgets);
  centreOnScreen();
  if (form_.extend) {
    form_.extend(*this);
  }
}

// The widgets go first, while the views and this window that their signals reach still exist.
FormWindow::~FormWindow() {
  // Direct children only: each deletes its own children, so listing those too would delete them
  // twice.
  qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void FormWindow::run(const std::function<void()>& change) {
  if (syncing_) {
    return;
  }
  emit aboutToChange(nullptr);
  runChange(change);
  emit changed(nullptr);
}

void FormWindow::runTyped(const Control& control, const std::function<void()>& change) {
  if (syncing_) {
    return;
  }
  emit aboutToChange(&control);
  runChange(change);
  emit changed(&control);
}

void FormWindow::runChange(const std::function<void()>& change) {
  try {
    change();
  } catch (const std::exception& error) {
    // The handlers report their own failures; this only keeps an unexpected one from leaving
    // the event loop, which Qt cannot unwind through.
    QMessageBox::critical(this, windowTitle(), toQString(error.what()));
  }
  // Also runs after a failure, so the widgets show whatever the handler had changed before it
  // threw.
  syncAll();
}

// A form without a rule ignores the click.
void FormWindow::pressSpeedButton(SpeedButton& button) {
  if (form_.pressSpeedButton) {
    form_.pressSpeedButton(button);
  }
}

void FormWindow::syncAll() {
  syncing_ = true;
  for (const auto& view : views_) {
    view->sync();
  }
  syncing_ = false;
}

QWidget* FormWindow::widgetFor(const Control& control) const {
  ControlView* view = viewFor(control);
  return view != nullptr ? &view->widget() : nullptr;
}

ControlView* FormWindow::viewFor(const Control& control) const {
  for (const auto& view : views_) {
    // Controls are matched by address, so a copy of a model finds no view.
    if (&view->control() == &control) {
      return view.get();
    }
  }
  return nullptr;
}

void FormWindow::centreOnScreen() {
  const QRect area = screen()->availableGeometry();
  // Lines up the two centres: a 400 by 300 window in a 1920 by 1040 area at the origin moves to
  // (760, 370).
  move(area.center() - rect().center());
}

void FormWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), toQColor(form_.color, QApplication::palette()));
}

}  // namespace velmo::qt
