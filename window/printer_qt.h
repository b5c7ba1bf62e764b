#pragma once

#include <memory>

#include "platform/printer.h"

class QPainter;
class QPrinter;

namespace velmo::qt {

// The seal's printer through Qt: the printer the print dialog set up, either a real printer at
// its own resolution or a PDF file, which is made at the resolution the job states with the
// whole page as its printable area, so the seal comes out at its true size.
class QtPrinter final : public Printer {
 public:
  // The printer must outlive this object.
  explicit QtPrinter(QPrinter& printer);
  ~QtPrinter() override;

  Result<void> beginDoc(int dotsPerInch) override;
  void drawImage(Point origin, const Bitmap& image) override;
  Result<void> endDoc() override;

 private:
  QPrinter& printer_;
  std::unique_ptr<QPainter> painter_;  // while a job runs
};

}  // namespace velmo::qt
