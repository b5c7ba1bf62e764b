// Start-up: the design's start state, shown on the settings page.
#include <chrono>

#include "app/main_window.h"

namespace velmo {

void TForm1::FormCreate() {
  sealPageShown = false;
  framePicFile = "r1.bmp";
  centrePicFile = "rusgerb.bmp";
  showscrolls();
  zoomed = false;
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  seedRandom(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
  smearDX = 0;
  smearDY = 0;
  hide2(false);
  pickedColor = Color(static_cast<std::uint32_t>(TrackBar2.position + 256 * TrackBar3.position +
                                                 65536 * TrackBar4.position));
  Shape1.brushColor = pickedColor;
  inkColor = pickedColor;
  loadbmp2({});
  starIndex = 1;
  changestar(starTable[0].font, starTable[0].code);
  fillfontlists();
  outline.initcs();
  outline.circling(70, 70);
  outline.shapeKind = 5;
  Image2.canvas.ellipse(7, 7, 147, 147);
  editTool = 0;
  hidebmp(false);
  loadbmp("rusgerb.bmp");
  // Closing without a change asks nothing; a design restored next is the one saved.
  history.markSaved();
  restoreFromCommandLine(firstArgument_);
}

void TForm1::restoreFromCommandLine(const std::string& firstArgument) {
  if (!firstArgument.empty()) {
    loadparams(firstArgument);
  }
}

}  // namespace velmo
