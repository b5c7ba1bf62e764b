#pragma once

#include <QAbstractSpinBox>
#include <QFrame>
#include <QImage>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <optional>

#include "controls/controls.h"

class QLineEdit;

// The few widgets Qt lacks for the toolkit's controls. Each only paints what it is given and
// reports input through its callbacks; the control views connect them to the models.
namespace velmo::qt {

// A spin box over free text: the text is the model's, the arrows only step.
class TextSpinBox : public QAbstractSpinBox {
  Q_OBJECT
 public:
  explicit TextSpinBox(QWidget* parent);
  QLineEdit* editor() const { return lineEdit(); }
  void stepBy(int steps) override;

  std::function<void(int steps)> onStep;

 protected:
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

// Two arrow buttons stacked: the upper one steps to the next position, the lower one back.
class UpDownWidget : public QWidget {
  Q_OBJECT
 public:
  explicit UpDownWidget(QWidget* parent);
  QToolButton& button(UpDownButton which) const;

  std::function<void(UpDownButton)> onClick;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QToolButton* next_;
  QToolButton* previous_;
};

// Shows an image one to one from its top-left corner and reports the pointer over it.
class BitmapWidget : public QWidget {
  Q_OBJECT
 public:
  explicit BitmapWidget(QWidget* parent);
  const QImage& image() const { return image_; }
  void setImage(QImage image);

  std::function<void(int x, int y)> onMove;
  std::function<void(MouseButton, int x, int y)> onRelease;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage image_;
};

// A circle (the largest that fits, centred) or a rectangle, filled and outlined.
class ShapeWidget : public QWidget {
  Q_OBJECT
 public:
  explicit ShapeWidget(QWidget* parent);
  void setLook(bool circle, QColor brush, QColor pen);
  QColor brush() const { return brush_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool circle_ = true;
  QColor brush_ = Qt::white;
  QColor pen_ = Qt::black;
};

// A raised panel with a centred caption; releases are reported in panel coordinates.
class PanelWidget : public QFrame {
  Q_OBJECT
 public:
  explicit PanelWidget(QWidget* parent);
  void setLook(const QString& caption, QColor background, QColor text);
  const QString& caption() const { return caption_; }

  std::function<void(MouseButton, int x, int y)> onRelease;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString caption_;
  QColor background_ = Qt::white;
  QColor text_ = Qt::black;
};

// The toolkit's button of a mouse event; none for buttons it does not know.
std::optional<MouseButton> toMouseButton(Qt::MouseButton button);

}  // namespace velmo::qt
