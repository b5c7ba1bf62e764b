// Every control a render stage reads becomes a plain setting here, and nowhere else.
#include "app/seal_settings.h"

#include "paint/arith.h"

namespace velmo {

namespace {

// The two flags are combined as bits: bold and italic together give fsBold | fsItalic, and neither
// gives 0.
std::uint8_t styleOf(const TextLineControls& line) {
  return static_cast<std::uint8_t>((line.bold.checked ? fsBold : 0) |
                                   (line.italic.checked ? fsItalic : 0));
}

TextLineSettings lineOf(const TextLineControls& line) {
  return {line.text.text, line.font.text, line.size.value(), styleOf(line)};
}

StarSettings starOf(const TForm1& form) {
  // starIndex counts from 1, so 1 takes starTable[0]; an index of 0 would read before the table.
  const StarGlyph& star = starTable[form.starIndex - 1];
  return {std::string(star.font), static_cast<char>(star.code)};
}

}  // namespace

FrameBandSettings frameBandSettingsOf(const TForm1& form) {
  // The picture is a pointer to the form's own bitmap, not a copy, so the form must outlive these
  // settings. The thickness control counts tenths of a millimetre and is converted to pixels of
  // the plain seal, which is why scale is 1.
  return {.scale = 1,
          .thickness = tenthsMmToPixels(form.UpDown2.position),
          .convex = form.CheckBox47.checked,
          .pictureCount = form.SpinEdit16.value(),
          .perpendicular = form.CheckBox48.checked,
          .picture = &form.Image7.canvas.bitmap(),
          .swatch = form.Shape1.brushColor};
}

RingLayoutSettings ringLayoutSettingsOf(const TForm1& form) {
  RingLayoutSettings settings;
  // Rings are numbered 1 to 4 for the form's line lookups but stored from 0: ring 1 reads
  // ringOptions[0] and fills rings[0].
  for (int ring = 1; ring <= 4; ++ring) {
    const RingOptionControls& options = form.ringOptions[ring - 1];
    settings.rings[ring - 1] = {lineOf(form.clockwiseLine(ring)),
                                lineOf(form.counterClockwiseLine(ring)), options.underlined.checked,
                                options.inverted.checked};
  }
  settings.border = form.CheckBox21.checked;
  settings.upsideDownStars = form.CheckBox50.checked;
  settings.cornerStars = form.CheckBox22.checked;
  settings.textIndent = tenthsMmToPixels(form.UpDown4.position);
  settings.star = starOf(form);
  return settings;
}

CentreBlockSettings centreBlockSettingsOf(const TForm1& form) {
  CentreBlockSettings settings;
  settings.pictureInCentre = form.CheckBox45.checked;
  settings.picture = &form.Image4.canvas.bitmap();
  // Percentages and brightness are passed on as the controls hold them; unlike lengths, they need
  // no conversion to pixels.
  settings.widthPercent = form.UpDown6.position;
  settings.heightPercent = form.UpDown5.position;
  settings.brightness = form.TrackBar1.position;
  for (int line = 1; line <= 6; ++line) {
    settings.lines[line - 1] = lineOf(form.centreLine(line));
  }
  // Taken from the same starIndex as the rings' star, so one set of settings has the same star in
  // both places.
  settings.star = starOf(form);
  settings.inkColor = form.inkColor;
  return settings;
}

// The parts are read in one call, so they describe the same moment. Later changes to the controls
// do not reach the result, but a change to either picture's bitmap does, through the pointers.
SealSettings sealSettingsOf(const TForm1& form) {
  return {.scale = 1,
          .inkColor = form.inkColor,
          .frameBand = frameBandSettingsOf(form),
          .rings = ringLayoutSettingsOf(form),
          .centre = centreBlockSettingsOf(form)};
}

}  // namespace velmo
