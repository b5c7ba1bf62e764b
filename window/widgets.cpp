/*
 * Implements small Qt widgets that paint the look they were last given and hand input on through
 * std::function members, without knowing the models behind them. Where a widget stores a look, its
 * setter compares the new values with the stored ones and calls update() only on a difference, so
 * setting the same look again costs no repaint. The paint handlers then draw from those stored
 * fields. A callback may be empty and is tested before it is called.
 */
#include "window/widgets.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <cstdlib>

namespace velmo::qt {
namespace {

// Shared by the bitmap and the panel. Coordinates are rounded to whole pixels and relative to the
// widget; a button without a toolkit counterpart is dropped.
void reportRelease(const std::function<void(MouseButton, int, int)>& onRelease,
                   const QMouseEvent& event) {
  const auto button = toMouseButton(event.button());
  if (onRelease && button) {
    const QPoint at = event.position().toPoint();
    onRelease(*button, at.x(), at.y());
  }
}

}  // namespace

TextSpinBox::TextSpinBox(QWidget* parent) : QAbstractSpinBox(parent) {
  setButtonSymbols(UpDownArrows);
  // A held arrow repeats at a steady rate instead of speeding up.
  setAccelerated(false);
}

// Steps are negative for down. The editor's text is not touched here: it changes only when the
// owner of the callback writes it back.
void TextSpinBox::stepBy(int steps) {
  if (onStep) {
    onStep(steps);
  }
}

UpDownWidget::UpDownWidget(QWidget* parent)
    : QWidget(parent), next_(new QToolButton(this)), previous_(new QToolButton(this)) {
  const auto setUp = [this](QToolButton* button, Qt::ArrowType arrow, UpDownButton which) {
    button->setArrowType(arrow);
    // A button held down emits clicked repeatedly, so onClick runs once for each repeat.
    button->setAutoRepeat(true);
    // Reached with Tab; a click leaves the focus where it was, in the box the arrows step.
    button->setFocusPolicy(Qt::TabFocus);
    // onClick is looked up at the click, not captured here, so it can be set after construction.
    QObject::connect(button, &QToolButton::clicked, this, [this, which] {
      if (onClick) {
        onClick(which);
      }
    });
  };
  setUp(next_, Qt::UpArrow, UpDownButton::Next);
  setUp(previous_, Qt::DownArrow, UpDownButton::Previous);
}

QToolButton& UpDownWidget::button(UpDownButton which) const {
  return which == UpDownButton::Next ? *next_ : *previous_;
}

// The lower button takes the odd pixel: a height of 21 gives 10 above and 11 below, leaving no
// gap.
void UpDownWidget::resizeEvent(QResizeEvent*) {
  const int upper = height() / 2;
  next_->setGeometry(0, 0, width(), upper);
  previous_->setGeometry(0, upper, width(), height() - upper);
}

BitmapWidget::BitmapWidget(QWidget* parent) : QWidget(parent) {
  // Without tracking, Qt sends move events only while a mouse button is held.
  setMouseTracking(true);
  // Qt no longer clears the background, so paintEvent must cover the whole rectangle itself; it
  // fills before drawing because the image may be smaller than the widget.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void BitmapWidget::setImage(QImage image) {
  if (image != image_) {
    image_ = std::move(image);
    update();
  }
}

void BitmapWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  painter.drawImage(0, 0, image_);
}

void BitmapWidget::mouseMoveEvent(QMouseEvent* event) {
  if (onMove) {
    const QPoint at = event->position().toPoint();
    onMove(at.x(), at.y());
  }
}

void BitmapWidget::mouseReleaseEvent(QMouseEvent* event) {
  reportRelease(onRelease, *event);
}

ShapeWidget::ShapeWidget(QWidget* parent) : QWidget(parent) {
  // The marker sits on a panel that takes the clicks meant for it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::setLook(bool circle, QColor brush, QColor pen) {
  if (circle != circle_ || brush != brush_ || pen != pen_) {
    circle_ = circle;
    brush_ = brush;
    pen_ = pen;
    update();
  }
}

void ShapeWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(pen_);
  painter.setBrush(brush_);
  // A one-pixel pen outlines width + 1 pixels, so the figure is one pixel smaller.
  if (circle_) {
    // In a widget of 30 by 20 the diameter is 20, so the circle starts at x = 5, y = 0.
    const int diameter = std::min(width(), height());
    painter.drawEllipse((width() - diameter) / 2, (height() - diameter) / 2, diameter - 1,
                        diameter - 1);
  } else {
    painter.drawRect(0, 0, width() - 1, height() - 1);
  }
}

PanelWidget::PanelWidget(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
}

void PanelWidget::setLook(const QString& caption, QColor background, QColor text) {
  if (caption != caption_ || background != background_ || text != text_) {
    caption_ = caption;
    background_ = background;
    text_ = text;
    update();
  }
}

void PanelWidget::paintEvent(QPaintEvent* event) {
  {
    // The inner block ends this painter before QFrame::paintEvent opens its own, as a widget takes
    // one active painter at a time. The frame comes last so that the fill does not cover it.
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    painter.setPen(text_);
    painter.drawText(rect(), Qt::AlignCenter, caption_);
  }
  QFrame::paintEvent(event);
}

void PanelWidget::mouseReleaseEvent(QMouseEvent* event) {
  reportRelease(onRelease, *event);
}

std::optional<MouseButton> toMouseButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return MouseButton::Left;
    case Qt::RightButton:
      return MouseButton::Right;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    default:
      return std::nullopt;
  }
}

}  // namespace velmo::qt
