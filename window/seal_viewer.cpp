/*
 * Shows the seal in a window of its own, with zooming, dragging and a marked place. ZoomView maps
 * image to widget as offset_ + point * zoom_, and painting, fitting, zooming and dragging all work
 * through that pair. While fitting_ is set the view refits itself on resize; zooming by hand or
 * dragging ends that. SealViewer turns buttons and keys into zoom calls and takes its label text
 * from zoomChanged. For true size it relates the screen's density, measured by the user or
 * reported by the screen, to the seal's.
 */
#include "window/seal_viewer.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace velmo::qt {

namespace {

const QString measuredDotsPerInchKey = QStringLiteral("viewer/measuredDotsPerInch");
constexpr double keyZoomStep = 1.25;
// In screen pixels, so the mark keeps its size at every zoom.
constexpr double markRadius = 14.0;

QSettings userSettings() {
  return QSettings(QStringLiteral("Velmo"), QStringLiteral("velmo"));
}

// The bar the user lays a ruler on, rulerBarPixels screen pixels long.
class RulerBar final : public QWidget {
 public:
  explicit RulerBar(QWidget* parent) : QWidget(parent) {
    // Leaves a white margin of 10 pixels at either end of the bar and 8 above and below it, so its
    // edges stand out under the ruler.
    setFixedSize(SealViewer::rulerBarPixels + 20, 28);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(QRect(10, 8, SealViewer::rulerBarPixels, 12), Qt::black);
  }
};

}  // namespace

ZoomView::ZoomView(QWidget* parent) : QWidget(parent) {
  setMinimumSize(200, 200);
  // Qt skips erasing the background, so paintEvent must cover the whole widget; it does so with
  // its first fill.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::OpenHandCursor);
}

// An equal image changes nothing. A new one of the same size keeps the user's zoom and position,
// while another size goes back to fitting, since the old offset would point at a different place.
void ZoomView::setImage(QImage image) {
  if (image == image_) {
    return;
  }
  const bool sizeChanged = image.size() != image_.size();
  image_ = std::move(image);
  // paintEvent checks the cached reduction by its size only, so new content of the same size must
  // drop it here.
  reduced_ = QImage();
  if (fitting_ || sizeChanged) {
    zoomToFit();
  }
  update();
}

// The smaller of the two ratios lets the whole image in, and the spare room is split evenly. A 768
// x 768 image in a 600 x 900 view gets zoom 0.78125 and offset (0, 150), if the limits allow it.
// Without an image only fitting_ is set, so the next image is fitted when it arrives.
void ZoomView::zoomToFit() {
  fitting_ = true;
  if (image_.isNull()) {
    return;
  }
  const double zoom = std::min(static_cast<double>(width()) / image_.width(),
                               static_cast<double>(height()) / image_.height());
  zoom_ = std::clamp(zoom, minimumZoom, maximumZoom);
  offset_ =
      QPointF((width() - image_.width() * zoom_) / 2, (height() - image_.height() * zoom_) / 2);
  reduced_ = QImage();
  update();
  emit zoomChanged(zoom_);
}

void ZoomView::setZoom(double zoom) {
  zoomAbout(zoom, QPointF(width() / 2.0, height() / 2.0));
}

// Keeps the image point under `anchor` in place. That point must be taken before zoom_ changes.
// With offset (0, 0), zoom 1 and anchor (100, 100), going to zoom 2 gives offset (-100, -100).
void ZoomView::zoomAbout(double zoom, QPointF anchor) {
  fitting_ = false;
  zoom = std::clamp(zoom, minimumZoom, maximumZoom);
  const QPointF held = imagePointAt(anchor);
  zoom_ = zoom;
  offset_ = anchor - held * zoom_;
  reduced_ = QImage();
  update();
  emit zoomChanged(zoom_);
}

// Moves the view only if the mark falls outside it. In a 400 x 400 view a mark shown at (500, 100)
// shifts the offset by (-300, 100) and lands at (200, 200). The zoom stays, so the reduced image
// remains valid. An empty value removes the mark.
void ZoomView::setMark(std::optional<QPointF> imagePoint) {
  mark_ = imagePoint;
  if (mark_) {
    const QPointF shown = offset_ + *mark_ * zoom_;
    if (!rect().contains(shown.toPoint())) {
      // The marked place comes into the middle of the view.
      fitting_ = false;
      offset_ += QPointF(width() / 2.0, height() / 2.0) - shown;
    }
  }
  update();
}

void ZoomView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0x60, 0x60, 0x60));
  if (image_.isNull()) {
    return;
  }
  const QSizeF shown = QSizeF(image_.size()) * zoom_;
  if (zoom_ < 1.0) {
    // Area-averaging reduction: one ink pixel in a white area still tints its screen pixel.
    const QSize size(std::max(1, static_cast<int>(std::lround(shown.width()))),
                     std::max(1, static_cast<int>(std::lround(shown.height()))));
    // Scaling is repeated only when the target size changes; dragging redraws the kept copy at a
    // new offset.
    if (reduced_.size() != size) {
      reduced_ = image_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    painter.drawImage(offset_, reduced_);
  } else {
    // At 1:1 and above every image pixel is a sharp square.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRectF(offset_, shown), image_);
  }
  if (mark_) {
    // Half a pixel is added so that the ring centres on the marked pixel, not on its top left
    // corner.
    const QPointF centre = offset_ + (*mark_ + QPointF(0.5, 0.5)) * zoom_;
    painter.setRenderHint(QPainter::Antialiasing);
    // The wider white stroke goes first and leaves a rim around the red one, which keeps the mark
    // visible on dark and light alike. The four ticks start at the ring and point outwards,
    // leaving the marked place uncovered.
    for (const auto& [colour, width] :
         {std::pair{QColor(Qt::white), 5.0}, {QColor(Qt::red), 2.5}}) {
      painter.setPen(QPen(colour, width));
      painter.drawEllipse(centre, markRadius, markRadius);
      painter.drawLine(centre - QPointF(markRadius * 1.6, 0), centre - QPointF(markRadius, 0));
      painter.drawLine(centre + QPointF(markRadius, 0), centre + QPointF(markRadius * 1.6, 0));
      painter.drawLine(centre - QPointF(0, markRadius * 1.6), centre - QPointF(0, markRadius));
      painter.drawLine(centre + QPointF(0, markRadius), centre + QPointF(0, markRadius * 1.6));
    }
  }
}

void ZoomView::resizeEvent(QResizeEvent*) {
  if (fitting_) {
    zoomToFit();
  }
}

void ZoomView::wheelEvent(QWheelEvent* event) {
  // Qt reports 120 units for one notch of a common wheel. Finer devices send less, and the power
  // scales with it: 60 units zoom by about 1.118, so two such steps equal one notch.
  const double notches = event->angleDelta().y() / 120.0;
  if (notches != 0) {
    zoomAbout(zoom_ * std::pow(1.25, notches), event->position());
  }
  event->accept();
}

void ZoomView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    dragging_ = true;
    dragFrom_ = event->position();
    setCursor(Qt::ClosedHandCursor);
  }
}

void ZoomView::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) {
    fitting_ = false;
    // Each move adds just the distance since the last one, so dragFrom_ has to follow the pointer.
    offset_ += event->position() - dragFrom_;
    dragFrom_ = event->position();
    update();
  }
}

void ZoomView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    dragging_ = false;
    setCursor(Qt::OpenHandCursor);
  }
}

SealViewer::SealViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("sealViewer"));
  setWindowTitle(QStringLiteral("Просмотр"));
  view_ = new ZoomView(this);
  zoomLabel_ = new QLabel(this);
  auto* buttons = new QHBoxLayout;
  // Used only inside the constructor, so capturing locals by reference is fine; connect keeps its
  // own copy of `action`.
  const auto addButton = [&](const char* name, const QString& caption, const QString& hint,
                             const std::function<void()>& action) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, action);
    buttons->addWidget(button);
  };
  addButton("zoomToFit", QStringLiteral("По размеру окна"), QStringLiteral("Вся печать в окне"),
            [this] { view_->zoomToFit(); });
  addButton("zoom1", QStringLiteral("1:1"), QStringLiteral("Точка печати на точку экрана"),
            [this] { view_->setZoom(1.0); });
  addButton("zoom2", QStringLiteral("2:1"), QStringLiteral("Увеличение в 2 раза"),
            [this] { view_->setZoom(2.0); });
  addButton("zoom4", QStringLiteral("4:1"), QStringLiteral("Увеличение в 4 раза"),
            [this] { view_->setZoom(4.0); });
  addButton("trueSize", QStringLiteral("Истинный размер"),
            QStringLiteral("Печать такой величины, какой она выйдет на бумаге"),
            [this] { view_->setZoom(trueSizeZoom()); });
  addButton("measureScreen", QStringLiteral("Размер экрана…"),
            QStringLiteral("Измерить линейкой полосу на экране, если истинный размер не совпадает "
                           "с бумагой"),
            [this] { measureScreen(); });
  buttons->addStretch();
  buttons->addWidget(zoomLabel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(view_, 1);
  connect(view_, &ZoomView::zoomChanged, this, [this](double zoom) {
    zoomLabel_->setText(QStringLiteral("%1 %").arg(std::lround(zoom * 100)));
  });
  view_->setToolTip(QStringLiteral(
      "Колесо мыши или + и -: увеличить или уменьшить; 0: вся печать; 1: 1:1; перетаскивание: "
      "сдвинуть вид; Esc: закрыть"));
  // Lets the view take focus by click or Tab. Keys it does not handle pass up to
  // SealViewer::keyPressEvent.
  view_->setFocusPolicy(Qt::StrongFocus);
  resize(820, 860);
}

// The user's measurement wins over what the screen reports; 96 serves when there is no screen to
// ask.
double SealViewer::screenDotsPerInch() const {
  if (const std::optional<double> measured = measuredDotsPerInch()) {
    return *measured;
  }
  const QScreen* shownOn = screen();
  return shownOn != nullptr ? shownOn->physicalDotsPerInch() : 96.0;
}

// Screen pixels per seal pixel: a screen with half the seal's density gives 0.5. setZoom still
// clamps the result.
double SealViewer::trueSizeZoom() const {
  return screenDotsPerInch() / sealPixelsPerInch;
}

// A missing key, text that is no number, and zero or less all count as not measured, so
// trueSizeZoom never works from them.
std::optional<double> SealViewer::measuredDotsPerInch() {
  bool read = false;
  const double dotsPerInch = userSettings().value(measuredDotsPerInchKey).toDouble(&read);
  return read && dotsPerInch > 0 ? std::optional<double>(dotsPerInch) : std::nullopt;
}

void SealViewer::setMeasuredDotsPerInch(std::optional<double> dotsPerInch) {
  QSettings settings = userSettings();
  if (dotsPerInch) {
    settings.setValue(measuredDotsPerInchKey, *dotsPerInch);
  } else {
    settings.remove(measuredDotsPerInchKey);
  }
}

void SealViewer::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Plus:
    // On many layouts plus shares its key with the equals sign, so it works without Shift too.
    case Qt::Key_Equal:
      view_->setZoom(view_->zoom() * keyZoomStep);
      break;
    case Qt::Key_Minus:
      view_->setZoom(view_->zoom() / keyZoomStep);
      break;
    case Qt::Key_0:
      view_->zoomToFit();
      break;
    case Qt::Key_1:
      view_->setZoom(1.0);
      break;
    case Qt::Key_Escape:
      close();
      break;
    default:
      // Returns before accept(), leaving the base class to decide whether the key travels further.
      QWidget::keyPressEvent(event);
      return;
  }
  event->accept();
}

// Works out the density from the bar's length on the glass. The view keeps its present zoom; the
// new value counts the next time trueSizeZoom is asked.
void SealViewer::measureScreen() {
  QDialog dialog(this);
  dialog.setObjectName(QStringLiteral("measureScreenDialog"));
  dialog.setWindowTitle(QStringLiteral("Размер экрана"));
  auto* hint =
      new QLabel(QStringLiteral("Приложите линейку к чёрной полосе и введите её длину:"), &dialog);
  auto* length = new QDoubleSpinBox(&dialog);
  length->setObjectName(QStringLiteral("barLength"));
  // The lower bound also keeps the division after exec() away from zero.
  length->setRange(20.0, 400.0);
  length->setDecimals(1);
  length->setSuffix(QStringLiteral(" мм"));
  // Proposes the length expected at the present density: at 96 dots to the inch, 100 pixels would
  // be about 26.5 mm.
  length->setValue(rulerBarPixels * 25.4 / screenDotsPerInch());
  auto* buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Reset, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Запомнить"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
  buttons->button(QDialogButtonBox::Reset)->setText(QStringLiteral("Как сообщает экран"));
  buttons->button(QDialogButtonBox::Reset)
      ->setToolTip(QStringLiteral("Забыть измеренное и брать размер, который сообщает экран"));
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // Reset triggers neither accepted nor rejected, so it needs its own handler. Closing by reject()
  // keeps the code after exec() from storing a measurement again.
  connect(buttons->button(QDialogButtonBox::Reset), &QPushButton::clicked, &dialog, [&dialog] {
    setMeasuredDotsPerInch(std::nullopt);
    dialog.reject();
  });
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(hint);
  layout->addWidget(new RulerBar(&dialog));
  layout->addWidget(length);
  layout->addWidget(buttons);
  if (dialog.exec() == QDialog::Accepted) {
    // The proposal's formula turned round: 100 pixels measured as 20 mm would mean 127 dots to the
    // inch.
    setMeasuredDotsPerInch(rulerBarPixels * 25.4 / length->value());
  }
}

}  // namespace velmo::qt
