#include "app/seal_document.h"

#include "app/main_window.h"
#include "app/seal_saving.h"
#include "output/seal_formats.h"
#include "platform/failure_message.h"

namespace velmo {

Result<std::string> sealPdfForDocument(TForm1& form) {
  const Result<std::string> pdf =
      encodeSeal(SealFormat::Pdf, sealAtScale(form, kDefaultTraceScale), kDefaultTraceScale,
                 sliderInk(form), Engraving{}, form.Gauge2);
  form.Gauge2.show(false);
  return pdf;
}

StampFailure stampWithSeal(TForm1& form, const std::string& documentFile,
                           const std::string& outputFile, const StampRequest& request) {
  const Result<std::string> seal = sealPdfForDocument(form);
  if (!seal) {
    return {StampRefusal::Unwritten,
            failureMessage(kStampFailed, shownFileName(documentFile), seal.error())};
  }
  return stampFile(documentFile, outputFile, seal.value(), request);
}

}  // namespace velmo
