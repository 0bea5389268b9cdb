// The readable forms of settings: the tag pairs a list ignores.
#pragma once

#include "foundation/Wdef.h"
#include "rtl/strings.h"

namespace my_string_functions {

// The tag pairs of a readable text such as "<*>,[*]": the text without "*" and without
// characters up to U+0020 is split at ","; each non-empty piece gives one pair, its first
// character opening and its last character closing. At most six pairs: further pieces
// overwrite the sixth. No pieces give an all-zero value.
Wdef::TIgnore_tag StringToIgnoreTag(const rtl::String& s);

// The pairs whose two characters are both set, each as opening character, "*" and closing
// character, joined with ",".
rtl::String IgnoreTagToString(const Wdef::TIgnore_tag& tags);

} // namespace my_string_functions
