/*
 * Draws the window's seal anew at kDefaultTraceScale, encodes it as a PDF and stamps that on a
 * document, reaching stampFile only when the encoding succeeded.
 */
#include "app/seal_document.h"

#include "app/main_window.h"
#include "app/seal_saving.h"
#include "app/sharp_seal.h"
#include "output/seal_formats.h"
#include "platform/failure_message.h"
#include "stamp/seal_mask.h"

#include <algorithm>

namespace velmo {

namespace {

// Recolouring alone does not count as ageing: the effects Ink, Ink give false, while Ink, Scratch
// give true.
bool aged(const SealRecord& seal) {
  return std::any_of(seal.effects.begin(), seal.effects.end(),
                     [](const SealEffect& effect) { return effect.kind != SealEffect::Kind::Ink; });
}

}  // namespace

Result<std::string> sealPdfForDocument(TForm1& form, bool blackInk) {
  const Bitmap seal = sharpSeal(form, kDefaultTraceScale);
  const Color ink = blackInk ? clBlack : sliderInk(form);
  if (aged(form.sealRecord)) {
    return sealMaskPdf(seal, kDefaultTraceScale, ink);
  }
  const Result<std::string> pdf =
      encodeSeal(SealFormat::Pdf, seal, kDefaultTraceScale, ink, Engraving{}, form.Gauge2);
  // Hidden before the result is returned, so a failed encoding does not leave it showing. The mask
  // branch is given no gauge and returns earlier.
  form.Gauge2.show(false);
  return pdf;
}

StampFailure stampWithSeal(TForm1& form, const std::string& documentFile,
                           const std::string& outputFile, const StampRequest& request,
                           bool blackInk) {
  const Result<std::string> seal = sealPdfForDocument(form, blackInk);
  if (!seal) {
    return {StampRefusal::Unwritten,
            failureMessage(kStampFailed, shownFileName(documentFile), seal.error())};
  }
  return stampFile(documentFile, outputFile, seal.value(), request);
}

}  // namespace velmo
