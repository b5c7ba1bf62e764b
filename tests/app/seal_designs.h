#pragma once

#include <string>
#include <vector>

#include "params/default_design.h"
#include "params/design_record.h"
#include "platform/cp1251.h"

namespace velmo {

// A design of the seal tests and what velmo-cli runs on it after "Создать!".
struct SealDesign {
  std::string name;
  DesignRecord design;
  std::vector<std::string> effects;  // velmo-cli's --smear, --scratch, --auto, in order
  unsigned seed = 0;
};

inline void setCheck(DesignRecord& design, int number, bool checked) {
  design.checkFlags[static_cast<std::size_t>(checkFlagIndex(number))] = checked;
}

// The designs every shape of outline and every kind of ring and centre is drawn from: the
// start circle, an ellipse, a regular hexagon with corner stars, a rectangle with an outward
// frame laid along the edges' normals, a free polyline, inverted and underlined rings, the
// centre lines instead of the picture, and the start design aged by every effect.
inline std::vector<SealDesign> sealDesigns() {
  std::vector<SealDesign> designs;
  designs.push_back({"round", defaultDesign(), {}, 0});

  DesignRecord ellipse = defaultDesign();
  ellipse.shapeKind = 4;
  ellipse.semiA = 350;
  ellipse.semiB = 250;
  designs.push_back({"ellipse", ellipse, {}, 0});

  DesignRecord hexagon = defaultDesign();
  hexagon.shapeKind = 1;
  hexagon.semiA = 340;
  hexagon.semiB = 340;
  hexagon.vertices = {{0, -340},   {294, -170},  {294, 170}, {0, 340},
                      {-294, 170}, {-294, -170}, {0, -340}};
  hexagon.vertCount = static_cast<std::int32_t>(hexagon.vertices.size());
  hexagon.checkBox22 = true;
  designs.push_back({"polygon", hexagon, {}, 0});

  DesignRecord rectangle = defaultDesign();
  rectangle.shapeKind = 3;
  rectangle.semiA = 330;
  rectangle.semiB = 240;
  rectangle.vertices = {{-330, -240}, {330, -240}, {330, 240}, {-330, 240}, {-330, -240}};
  rectangle.vertCount = static_cast<std::int32_t>(rectangle.vertices.size());
  setCheck(rectangle, 47, true);  // "Выпуклость"
  setCheck(rectangle, 48, true);  // "Перпенд."
  designs.push_back({"rectangle", rectangle, {}, 0});

  DesignRecord polyline = defaultDesign();
  polyline.shapeKind = 2;
  polyline.vertices = {{-300, -200}, {0, -340}, {300, -200}, {330, 150}, {0, 320}, {-330, 150}};
  polyline.vertCount = static_cast<std::int32_t>(polyline.vertices.size());
  designs.push_back({"polyline", polyline, {}, 0});

  DesignRecord inverted = defaultDesign();
  setCheck(inverted, 17, true);
  setCheck(inverted, 18, true);
  setCheck(inverted, 25, true);
  setCheck(inverted, 26, true);
  designs.push_back({"inverted", inverted, {}, 0});

  DesignRecord lines = defaultDesign();
  setCheck(lines, 45, false);
  lines.texts[8] = cp1251(u8"ОФИС");
  lines.texts[9] = cp1251(u8"для");
  lines.texts[10] = cp1251(u8"документов *");
  designs.push_back({"centre-lines", lines, {}, 0});

  designs.push_back({"effects", defaultDesign(), {"--smear", "--scratch", "--auto"}, 42});
  return designs;
}

}  // namespace velmo
