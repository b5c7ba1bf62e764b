/*
 * Shows an image that can be zoomed and dragged, under a row of zoom buttons. Two values place the
 * picture: view point = offset + image point * zoom. While the fitting flag is set, a resize fits
 * the image again; a chosen zoom or a drag clears the flag and zoomToFit() sets it. Each new zoom
 * is announced by zoomChanged, from which SealViewer writes its percent label. For zooms below 1 a
 * reduced copy is cached, and it is dropped when the image or the zoom is set.
 */
#include "window/seal_viewer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace velmo::qt {

ZoomView::ZoomView(QWidget* parent) : QWidget(parent) {
  setMinimumSize(200, 200);
  // Tells Qt not to clear the background first. paintEvent must therefore go on filling the whole
  // view, or old pixels would remain around the image.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::OpenHandCursor);
}

void ZoomView::setImage(QImage image) {
  // QImage compares contents, so setting an equal picture again costs no repaint and keeps the
  // reduced copy.
  if (image == image_) {
    return;
  }
  // A new size makes the old offset meaningless, so the view returns to fitting even after a zoom
  // by hand. An image of the same size keeps zoom and position.
  const bool sizeChanged = image.size() != image_.size();
  image_ = std::move(image);
  reduced_ = QImage();
  if (fitting_ || sizeChanged) {
    zoomToFit();
  }
  update();
}

void ZoomView::zoomToFit() {
  fitting_ = true;
  // A null image has width and height 0, which the divisions below could not take.
  if (image_.isNull()) {
    return;
  }
  // The smaller ratio lets both sides fit: a 768 x 768 image in an 800 x 600 view gets 600 / 768 =
  // 0.78 and is shown 600 wide, with offset (100, 0).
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

void ZoomView::zoomAbout(double zoom, QPointF anchor) {
  fitting_ = false;
  zoom = std::clamp(zoom, minimumZoom, maximumZoom);
  // Computed from the old zoom and offset, so it must come before zoom_ changes. The new offset
  // then puts the same image point back under the anchor: from zoom 1 and offset (0, 0), zooming
  // to 2 about (100, 100) gives offset (-100, -100).
  const QPointF held = imagePointAt(anchor);
  zoom_ = zoom;
  offset_ = anchor - held * zoom_;
  reduced_ = QImage();
  update();
  emit zoomChanged(zoom_);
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
    // A dropped copy has an empty size and so is remade here, while drags and plain repaints reuse
    // it. The lower bound of 1 above matters for thin images: 5 pixels at zoom 0.05 would round to
    // 0.
    if (reduced_.size() != size) {
      reduced_ = image_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    painter.drawImage(offset_, reduced_);
  } else {
    // At 1:1 and above every image pixel is a sharp square.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRectF(offset_, shown), image_);
  }
}

void ZoomView::resizeEvent(QResizeEvent*) {
  // After a zoom by hand the offset stays, so the image keeps its place relative to the view's
  // top-left corner.
  if (fitting_) {
    zoomToFit();
  }
}

void ZoomView::wheelEvent(QWheelEvent* event) {
  // Qt reports 120 for one usual wheel notch. One notch up multiplies the zoom by 1.25 and one
  // down by 0.8, so within the limits they cancel out; finer devices give fractions.
  const double notches = event->angleDelta().y() / 120.0;
  // A purely sideways scroll gives 0 and must not reach zoomAbout(), which would end the fitting.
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
    offset_ += event->position() - dragFrom_;
    // The reference point moves along, so each event adds only the step since the last one. The
    // zoom is unchanged, so the reduced copy stays valid.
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
  buttons->addStretch();
  buttons->addWidget(zoomLabel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(view_, 1);
  // The label stays empty until the first zoomChanged, which comes at the latest with the first
  // image; a zoom of 0.78125 then reads "78 %".
  connect(view_, &ZoomView::zoomChanged, this, [this](double zoom) {
    zoomLabel_->setText(QStringLiteral("%1 %").arg(std::lround(zoom * 100)));
  });
  view_->setToolTip(
      QStringLiteral("Колесо мыши: увеличить или уменьшить; перетаскивание: сдвинуть вид"));
  resize(820, 860);
}

// Screen dots per inch over image pixels per inch gives screen pixels per image pixel. At 96 dots
// this is about 0.206, so 768 pixels take about 158 on screen, or 1.65 inches. It is worked out at
// each click, so it follows the window to another screen; 96 stands in when there is no screen.
double SealViewer::trueSizeZoom() const {
  const QScreen* shownOn = screen();
  const double dotsPerInch = shownOn != nullptr ? shownOn->physicalDotsPerInch() : 96.0;
  return dotsPerInch / sealPixelsPerInch;
}

}  // namespace velmo::qt
