// File-name masks with "*" and "?": building a list of masks from a ";"-separated text, and
// matching a name against one mask or a list of them.
#pragma once

#include <cstdint>
#include <vector>

#include "rtl/strings.h"

namespace WideMasks {

using TMaskArray = std::vector<rtl::String>;

// Empties masks, then fills it from maskText: trimmed, each CR LF taken as ";", split at ";".
// Every piece before a ";" is kept (empty ones too); the rest after the last ";" only when it
// is not empty.
void BuildAMask(TMaskArray& masks, const rtl::String& maskText);

// False for an empty name; else whether the name matches the mask, which may hold several
// masks separated by ";" (the shell's rules: "*" any run, "?" any one character, letters
// without regard to case, "*.*" also matching a name without a dot).
bool MatchesMask(const rtl::String& name, const rtl::String& mask);

// The index of the first non-empty mask that the name matches; -1 when none.
int32_t WhereInAMask(const rtl::String& name, const TMaskArray& masks);

} // namespace WideMasks
