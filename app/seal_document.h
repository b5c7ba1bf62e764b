#pragma once

#include <string>

#include "platform/result.h"
#include "stamp/document_stamp.h"

// The window's seal on a PDF document: what "Сохранить документ" and velmo-cli's stamp
// command both write.
namespace velmo {

class TForm1;

// The seal now on the working canvas as its own one-page PDF, from the seal drawn four times
// finer, in the ink the sliders show (or black, for a document printed for a film): traced into
// curves, or as an image mask when it is aged (see stamp/seal_mask.h).
Result<std::string> sealPdfForDocument(TForm1& form, bool blackInk = false);

// The document with the seal on it, written to `outputFile`; the failure names the file.
StampFailure stampWithSeal(TForm1& form, const std::string& documentFile,
                           const std::string& outputFile, const StampRequest& request,
                           bool blackInk = false);

}  // namespace velmo
