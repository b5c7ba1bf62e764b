// The text rings of a render pass in real fonts: the four default rings and their border on
// the default circle, on an ellipse and on the editor's 99-sided polygon.
#include <benchmark/benchmark.h>

#include <utility>

#include "controls/controls.h"
#include "outline/editor.h"
#include "platform/font_catalogue.h"
#include "render/ring_layout.h"
#include "tests/render/ring_rig.h"

namespace velmo {
namespace {

enum class Outline { Circle, Ellipse, Polygon99 };

// The editor's regular polygon of 99 sides in the largest circle of the mock-up.
void useEditorPolygon(RingRig& rig) {
  Label heading{"Label16"}, pointerX{"Label14"}, pointerY{"Label15"}, radius{"Label20"},
      hintFirst{"Label17"}, hintSecond{"Label19"}, sideCountCaption{"Label18"},
      cornersCaption{"Label45"};
  SpinEdit sideCount{"SpinEdit9"};
  CheckBox corners{"CheckBox22"};
  std::uint8_t editTool = 1;
  OutlineEditor editor(
      rig.outline, rig.mockup, editTool,
      {heading.caption, pointerX.caption, pointerY.caption, radius.caption, hintFirst.caption,
       hintSecond.caption, [&] { return sideCount.value(); }, sideCount.visible,
       sideCountCaption.visible, corners.visible, cornersCaption.visible});
  editor.Mrect(70, 70, 99);
  rig.outline.shapeKind = 1;
  static_cast<void>(rig.outline.buildClosedPolygon());
}

void BM_Cirall(benchmark::State& state, Outline outline) {
  const FontCatalogue fonts;
  RingRig rig{fonts};
  const RingRowsRig rows;
  if (outline == Outline::Ellipse) {
    rig.outline.circling(70, 50);
  } else if (outline == Outline::Polygon99) {
    useEditorPolygon(rig);
  }
  // The first run fills the font caches, as the first render of a session does.
  rig.state.ringOffset = -18;
  cirall(rig.context(), rows.controls());
  for (auto _ : state) {
    rig.state.ringOffset = -18;
    cirall(rig.context(), rows.controls());
    benchmark::DoNotOptimize(std::as_const(rig.working).bitmap().pixels().data());
  }
}
BENCHMARK_CAPTURE(BM_Cirall, DefaultCircle, Outline::Circle)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Cirall, Ellipse, Outline::Ellipse)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Cirall, Polygon99, Outline::Polygon99)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmo
