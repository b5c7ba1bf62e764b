#include "window/printer_qt.h"

#include <QPainter>
#include <QPrinter>

#include "platform/cp1251.h"
#include "window/convert.h"

namespace velmo::qt {

QtPrinter::QtPrinter(QPrinter& printer) : printer_(printer) {}

QtPrinter::~QtPrinter() = default;

Result<void> QtPrinter::beginDoc(int dotsPerInch) {
  if (painter_) {
    return Error{cp1251(u8"Печать уже идёт.")};
  }
  if (printer_.outputFormat() == QPrinter::PdfFormat) {
    printer_.setResolution(dotsPerInch);
    printer_.setFullPage(true);
  }
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(&printer_)) {
    painter_.reset();
    return Error{cp1251(u8"Выбранный принтер не годится для печати.")};
  }
  // Unless told otherwise Qt stores images in a PDF as JPEG, which would blur the dots.
  painter_->setRenderHint(QPainter::LosslessImageRendering);
  return {};
}

void QtPrinter::drawImage(Point origin, const Bitmap& image) {
  if (painter_) {
    // The painter counts in printer dots, so the image lands one pixel per dot.
    painter_->drawImage(QPoint(origin.x, origin.y), toQImage(image));
  }
}

Result<void> QtPrinter::endDoc() {
  if (!painter_) {
    return Error{cp1251(u8"Принтер сейчас не печатает.")};
  }
  const bool ended = painter_->end();
  painter_.reset();
  if (!ended) {
    return Error{cp1251(u8"Принтер не смог напечатать страницу.")};
  }
  return {};
}

}  // namespace velmo::qt
