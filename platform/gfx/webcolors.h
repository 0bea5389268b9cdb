// The platform's table of web colour names: 138 entries, each a TColor ($00BBGGRR) and its name
// "clWeb" followed by the colour's name.
//
// The entries are the CSS colour keywords of level 3 in their alphabetical order, each colour
// once: of the keywords that name the same colour, the "gray" spellings are kept and the "grey"
// ones left out (darkgrey, darkslategrey, dimgrey, grey, lightgrey, lightslategrey, slategrey),
// aqua is kept and cyan left out, fuchsia kept and magenta left out. No two entries share a
// value.
#pragma once

#include <span>

#include "rtl/identmap.h"

namespace gfx {

// Built on first use; lives for the process.
std::span<const rtl::TIdentMapEntry> WebNamedColors();

} // namespace gfx
