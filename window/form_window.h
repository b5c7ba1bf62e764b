#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "window/control_view.h"

// The window over a form's control models: one widget per control at its bounds, user input
// written into the models, and every model shown again after every handler.
namespace velmo::qt {

// What the window shows of a form.
struct FormDescription {
  std::string caption;  // Windows-1251
  int clientWidth = 0;
  int clientHeight = 0;
  Color color = clBlack;  // the client area's background
  // Every control, in creation order: a later control lies on top of an earlier one. A
  // control with a parent shows inside the parent's widget.
  std::vector<Control*> controls;
  // The form's rule for a click on a speed button (groups, then the click handler).
  std::function<void(SpeedButton&)> pressSpeedButton;
  // What the window adds around the controls (commands, questions, views), set up once the
  // controls are shown.
  std::function<void(class FormWindow&)> extend;
};

class FormWindow : public QWidget, public ViewHost {
  Q_OBJECT
 public:
  explicit FormWindow(FormDescription form, QWidget* parent = nullptr);
  ~FormWindow() override;

  void run(const std::function<void()>& change) override;
  void runTyped(const Control& control, const std::function<void()>& change) override;
  void pressSpeedButton(SpeedButton& button) override;
  // Shows every model in its widget.
  void syncAll();
  // The widget that shows `control`, or null for a control of another form.
  QWidget* widgetFor(const Control& control) const;
  // Places the window in the middle of its screen's available area.
  void centreOnScreen();
  // The view of `control`, or null.
  ControlView* viewFor(const Control& control) const;

 signals:
  // Before a change runs: `typed` is the control typed into, or null for any other input.
  void aboutToChange(const velmo::Control* typed);
  // After a change ran and every model was shown again.
  void changed(const velmo::Control* typed);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void runChange(const std::function<void()>& change);

  FormDescription form_;
  std::vector<std::unique_ptr<ControlView>> views_;
  bool syncing_ = false;
};

}  // namespace velmo::qt
