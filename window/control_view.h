#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "controls/controls.h"

// A control view shows one control model in one widget and turns the user's input on that
// widget into writes to the model, whose handlers then run.
namespace velmo::qt {

// What a view needs of the window that holds it.
class ViewHost {
 public:
  virtual ~ViewHost() = default;
  // Runs the model change that user input asked for (the handlers run inside it), then
  // shows every model again. Input that arrives while the models are being shown is dropped.
  virtual void run(const std::function<void()>& change) = 0;
  // The same for text typed into `control`: typing is one change per pause, not per letter.
  virtual void runTyped(const Control& control, const std::function<void()>& change) {
    (void)control;
    run(change);
  }
  // A click on a speed button, by the form's rule for groups; runs inside run().
  virtual void pressSpeedButton(SpeedButton& button) = 0;
};

class ControlView {
 public:
  ControlView(Control& control, QWidget& widget);
  virtual ~ControlView() = default;
  ControlView(const ControlView&) = delete;
  ControlView& operator=(const ControlView&) = delete;

  const Control& control() const { return control_; }
  QWidget& widget() const { return widget_; }

  // Shows the model: place, visibility, enabled state, hint and font, then the kind's own
  // content. Showing never runs a handler: the widget's signals are blocked meanwhile, and
  // the signals of its inner parts that the views use come only from user input.
  void sync();
  // Keys that reach the control's command from anywhere in the window, named in its tool tip.
  void setShortcutText(const QString& keys) { shortcutText_ = keys; }

 protected:
  virtual void syncContent() = 0;

 private:
  Control& control_;
  QWidget& widget_;
  QString shortcutText_;
};

// The view of a control, by its kind; the widget is created as a child of `parent`.
std::unique_ptr<ControlView> makeControlView(Control& control, ViewHost& host, QWidget& parent);

// The views of each kind.
std::unique_ptr<ControlView> makeLabelView(Label& model, QWidget& parent);
std::unique_ptr<ControlView> makeEditView(Edit& model, ViewHost& host, QWidget& parent);
std::unique_ptr<ControlView> makeComboBoxView(ComboBox& model, ViewHost& host, QWidget& parent);
std::unique_ptr<ControlView> makeCheckBoxView(CheckBox& model, ViewHost& host, QWidget& parent);
std::unique_ptr<ControlView> makeButtonView(Button& model, ViewHost& host, QWidget& parent);
std::unique_ptr<ControlView> makeSpinEditView(SpinEdit& model, ViewHost& host, QWidget& parent);
std::unique_ptr<ControlView> makeUpDownView(UpDown& model, ViewHost& host, QWidget& parent);
std::unique_ptr<ControlView> makeTrackBarView(TrackBar& model, ViewHost& host, QWidget& parent);
std::unique_ptr<ControlView> makeScrollBarView(ScrollBar& model, ViewHost& host, QWidget& parent);
std::unique_ptr<ControlView> makeGaugeView(Gauge& model, QWidget& parent);
std::unique_ptr<ControlView> makeImageView(Image& model, ViewHost& host, QWidget& parent);
std::unique_ptr<ControlView> makePaintBoxView(PaintBox& model, QWidget& parent);
std::unique_ptr<ControlView> makeShapeView(Shape& model, QWidget& parent);
std::unique_ptr<ControlView> makePanelView(Panel& model, ViewHost& host, QWidget& parent);
std::unique_ptr<ControlView> makeSpeedButtonView(SpeedButton& model, ViewHost& host,
                                                 QWidget& parent);

// Gives `role` of the widget's palette the model's colour; system colours are taken from the
// application palette.
void setColor(QWidget& widget, QPalette::ColorRole role, Color color);

}  // namespace velmo::qt
