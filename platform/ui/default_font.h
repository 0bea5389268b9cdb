// The application's default font: what new forms and controls start with unless they are told
// otherwise ("Tahoma", 8 points, until the host changes it).
#pragma once

#include "gfx/fonts.h"

namespace ui {

gfx::TFont& DefaultFont();

} // namespace ui
