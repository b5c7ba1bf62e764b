/*
 * Copies the state of a control model into its widget and picks the view class for each kind of
 * control. The window builds its views through makeControlView and then calls sync on each of them
 * after every change. Data flows only from model to widget here; the way back runs through the
 * ViewHost that the input-taking views receive.
 */
#include "window/control_view.h"

#include <QApplication>
#include <QSignalBlocker>

#include "window/convert.h"

namespace velmo::qt {

ControlView::ControlView(Control& control, QWidget& widget) : control_(control), widget_(widget) {
  widget_.setObjectName(QString::fromStdString(control_.name));
}

// Runs for every control after every change, so place, tool tip and font are compared first and
// set only when they differ.
void ControlView::sync() {
  const QSignalBlocker blocker(widget_);
  const Rect& bounds = control_.bounds;
  const QRect geometry(bounds.left, bounds.top, bounds.width(), bounds.height());
  if (widget_.geometry() != geometry) {
    widget_.setGeometry(geometry);
  }
  QString hint = toQString(control_.hint);
  // With the shortcut text "Ctrl+O", the hint "Open" becomes "Open (Ctrl+O)", and an empty hint
  // becomes "Ctrl+O" alone.
  if (!shortcutText_.isEmpty()) {
    hint +=
        hint.isEmpty() ? shortcutText_ : QStringLiteral(" (") + shortcutText_ + QLatin1Char(')');
  }
  if (widget_.toolTip() != hint) {
    widget_.setToolTip(hint);
  }
  const QFont font = toQFont(control_.font, QApplication::font());
  if (widget_.font() != font) {
    widget_.setFont(font);
  }
  widget_.setEnabled(control_.enabled);
  syncContent();
  // Comes last, so that a control that turns visible appears with its new place and content.
  widget_.setVisible(control_.visible);
}

// The casts are unchecked: `kind` must match the model's real class.
std::unique_ptr<ControlView> makeControlView(Control& control, ViewHost& host, QWidget& parent) {
  switch (control.kind) {
    case ControlKind::Label:
      return makeLabelView(static_cast<Label&>(control), parent);
    case ControlKind::Edit:
      return makeEditView(static_cast<Edit&>(control), host, parent);
    case ControlKind::SpinEdit:
      return makeSpinEditView(static_cast<SpinEdit&>(control), host, parent);
    case ControlKind::UpDown:
      return makeUpDownView(static_cast<UpDown&>(control), host, parent);
    case ControlKind::TrackBar:
      return makeTrackBarView(static_cast<TrackBar&>(control), host, parent);
    case ControlKind::CheckBox:
      return makeCheckBoxView(static_cast<CheckBox&>(control), host, parent);
    case ControlKind::ComboBox:
      return makeComboBoxView(static_cast<ComboBox&>(control), host, parent);
    case ControlKind::SpeedButton:
      return makeSpeedButtonView(static_cast<SpeedButton&>(control), host, parent);
    case ControlKind::Button:
      return makeButtonView(static_cast<Button&>(control), host, parent);
    case ControlKind::Gauge:
      return makeGaugeView(static_cast<Gauge&>(control), parent);
    case ControlKind::Image:
      return makeImageView(static_cast<Image&>(control), host, parent);
    case ControlKind::PaintBox:
      return makePaintBoxView(static_cast<PaintBox&>(control), parent);
    case ControlKind::Shape:
      return makeShapeView(static_cast<Shape&>(control), parent);
    case ControlKind::Panel:
      return makePanelView(static_cast<Panel&>(control), host, parent);
    case ControlKind::ScrollBar:
      return makeScrollBarView(static_cast<ScrollBar&>(control), host, parent);
  }
  // A new kind needs its own case above, because FormWindow uses the returned view without testing
  // for null.
  return nullptr;
}

// The widget's palette is copied and changed in one role, which leaves its other colours as they
// were.
void setColor(QWidget& widget, QPalette::ColorRole role, Color color) {
  const QColor shown = toQColor(color, QApplication::palette());
  if (widget.palette().color(role) != shown) {
    QPalette palette = widget.palette();
    palette.setColor(role, shown);
    widget.setPalette(palette);
  }
}

}  // namespace velmo::qt
