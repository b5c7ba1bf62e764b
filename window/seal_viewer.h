#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>

class QLabel;

// The large view of the working canvas: a resizable window "Просмотр" that zooms and pans,
// and reduces smoothly below 1:1 so that thin texts and white scratches stay visible.
namespace velmo::qt {

// The seal's own resolution: 768 pixels make the seal at 466 pixels per inch.
inline constexpr double sealPixelsPerInch = 466.0;

// The zoomable picture inside the viewer.
class ZoomView : public QWidget {
  Q_OBJECT
 public:
  explicit ZoomView(QWidget* parent = nullptr);

  void setImage(QImage image);
  const QImage& image() const { return image_; }
  // Screen pixels per image pixel.
  double zoom() const { return zoom_; }
  bool fitting() const { return fitting_; }
  // Where the image's top-left corner lies in the view.
  QPointF offset() const { return offset_; }
  // The image point shown at a view point.
  QPointF imagePointAt(QPointF viewPoint) const { return (viewPoint - offset_) / zoom_; }

  // The whole image in the view, centred; it follows the view's size until zoomed by hand.
  void zoomToFit();
  // A fixed zoom about the view's centre.
  void setZoom(double zoom);
  // A zoom that keeps the image point under `anchor` where it is.
  void zoomAbout(double zoom, QPointF anchor);

  static constexpr double minimumZoom = 0.05;
  static constexpr double maximumZoom = 32.0;

 signals:
  void zoomChanged(double zoom);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage image_;
  // The image reduced smoothly to the present zoom, made when first painted at it.
  QImage reduced_;
  double zoom_ = 1.0;
  bool fitting_ = true;
  QPointF offset_;
  QPointF dragFrom_;
  bool dragging_ = false;
};

class SealViewer : public QWidget {
  Q_OBJECT
 public:
  explicit SealViewer(QWidget* parent = nullptr);

  ZoomView& view() const { return *view_; }
  void setImage(QImage image) { view_->setImage(std::move(image)); }
  // The zoom at which the seal shows at its true size on this screen.
  double trueSizeZoom() const;

 private:
  ZoomView* view_;
  QLabel* zoomLabel_;
};

}  // namespace velmo::qt
