#pragma once

#include "app/main_window.h"
#include "render/seal_settings.h"

namespace velmo {

// The design as the render stages read it, taken from the form's controls and variables at
// this moment: the one place where controls become plain settings. Lengths are those of the
// plain 768 x 768 seal.
FrameBandSettings frameBandSettingsOf(const TForm1& form);
RingLayoutSettings ringLayoutSettingsOf(const TForm1& form);
CentreBlockSettings centreBlockSettingsOf(const TForm1& form);
SealSettings sealSettingsOf(const TForm1& form);

}  // namespace velmo
