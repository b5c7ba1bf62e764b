#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <optional>

class QLabel;

// The large view of the working canvas: a resizable window "Просмотр" that zooms and pans
// (also with the keys +, -, 0 for the whole seal and 1 for 1:1; Escape closes it), reduces
// smoothly below 1:1 so that thin texts and white scratches stay visible, and marks the place
// of a finding of the checks.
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
  // A ring round an image point, kept in view; nothing takes the mark away.
  void setMark(std::optional<QPointF> imagePoint);
  const std::optional<QPointF>& mark() const { return mark_; }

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
  std::optional<QPointF> mark_;
};

class SealViewer : public QWidget {
  Q_OBJECT
 public:
  explicit SealViewer(QWidget* parent = nullptr);

  ZoomView& view() const { return *view_; }
  void setImage(QImage image) { view_->setImage(std::move(image)); }
  // The zoom at which the seal shows at its true size on this screen: by the resolution the
  // user measured with a ruler (kept in the user's settings), or else the one the screen reports.
  double trueSizeZoom() const;
  // The measured resolution, dots per inch; nothing until the user measured one.
  static std::optional<double> measuredDotsPerInch();
  static void setMeasuredDotsPerInch(std::optional<double> dotsPerInch);
  // The screen's resolution as true size uses it.
  double screenDotsPerInch() const;

  // The length in millimetres the user measures on a bar of this many screen pixels.
  static constexpr int rulerBarPixels = 400;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // "Размер экрана…": the user measures a bar on the screen with a ruler.
  void measureScreen();

  ZoomView* view_;
  QLabel* zoomLabel_;
};

}  // namespace velmo::qt
