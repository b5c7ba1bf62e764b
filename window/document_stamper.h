#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "stamp/stamp_place.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace Poppler {
class Document;
}

namespace velmo {
class TForm1;
}

// "На документ…": a PDF document's pages, drawn by poppler, with the seal lying over the page
// at its true size and multiplied as it will print; the user drags it into place, turns it by
// its handle or with Shift and the wheel, picks the page and zooms; "Сохранить документ"
// writes the document stamped by the same code as velmo-cli stamp.
namespace velmo::qt {

// The page and the seal over it. Places are millimetres from the page's top-left corner as
// shown; the zoom is screen pixels per millimetre.
class StampPageView : public QWidget {
  Q_OBJECT
 public:
  explicit StampPageView(QWidget* parent = nullptr);

  // The page as drawn at `pixelsPerMillimetre`.
  void setPage(QImage page, double pixelsPerMillimetre);
  // The seal's picture, ink on white, and its true size across.
  void setSeal(QImage seal, double millimetres);
  void setPlace(const StampPlace& place);
  const StampPlace& place() const { return place_; }
  void setZoom(double pixelsPerMillimetre);
  double zoom() const { return zoom_; }
  double pageWidth() const;   // in millimetres
  double pageHeight() const;  // in millimetres

  // Where a page point lies in the view, and the seal's turning handle.
  QPointF viewPoint(double xMillimetres, double yMillimetres) const;
  QPointF handlePoint() const;

  static constexpr int margin = 12;

 signals:
  void placeChanged(const velmo::StampPlace& place);
  // Ctrl and the wheel asked for another zoom: the page is to be drawn again at it.
  void zoomAsked(double pixelsPerMillimetre);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QPointF pagePoint(QPointF viewPoint) const;
  void moveTo(const StampPlace& place);
  void fitSize();

  QImage page_;
  double pagePixelsPerMillimetre_ = 1;
  QImage seal_;
  double sealMillimetres_ = 0;
  StampPlace place_;
  double zoom_ = 2;
  enum class Drag { None, Move, Turn };
  Drag drag_ = Drag::None;
  QPointF grab_;  // the pointer's offset from the seal's centre, in millimetres
};

class DocumentStamper : public QWidget {
  Q_OBJECT
 public:
  DocumentStamper(TForm1& form, QWidget* parent = nullptr);
  ~DocumentStamper() override;

  // Opens the document and shows its first page, asking for the password of an encrypted one;
  // false when cancelled or (with the message shown) when poppler cannot read it.
  bool openDocument(const QString& fileName);
  // The seal as the working canvas holds it now, in the ink the sliders show.
  void refreshSeal();
  // "Сохранить документ": asks for the file and writes the stamped document.
  void saveDocument();

  StampPageView& view() const { return *view_; }
  int pageNumber() const;

 private:
  void showPage();
  void showPlace(const StampPlace& place);
  void placeTyped();

  TForm1& form_;
  QString fileName_;
  std::optional<std::string> password_;  // the one the document opened with, if it needed one
  std::unique_ptr<Poppler::Document> document_;
  StampPageView* view_;
  QScrollArea* scroll_;
  QSpinBox* page_;
  QLabel* pageCount_;
  QCheckBox* allPages_;
  QDoubleSpinBox* x_;
  QDoubleSpinBox* y_;
  QDoubleSpinBox* angle_;
  QComboBox* zoom_;
  QPushButton* save_;
};

}  // namespace velmo::qt
