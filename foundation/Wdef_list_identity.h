// The display names of the list types and the word-list likeness tests.
#pragma once

#include "foundation/Wdef_list_types.h"
#include "rtl/strings.h"

namespace Wdef {

// The display name of a list type from the message table ("Word list", "Keywords Database",
// "KWDB Timeline List"); '' for the spare ordinals.
rtl::String ListTypeAsString(TQuorvexList list);

// list is the word-list index.
bool IsLikeWordList(TQuorvexList list);
// list is the word-list index or the word list.
bool IsOrIsLikeWordList(TQuorvexList list);

} // namespace Wdef
