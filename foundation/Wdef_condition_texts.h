// The readable text of one condition of a category or a search requirement.
#pragma once

#include <cstdint>

#include "foundation/Wdef_search_records.h"
#include "rtl/strings.h"

namespace Wdef {

// The text of a condition: the tested column (X) and what it is compared with (Y: the text
// sought, or the other column), joined by the wording of the test; "NOT ..." when opposite.
rtl::String SearchRequirementToText(TSearchRequirementSeeks how, const rtl::String& sought,
                                    const rtl::String& otherColumnName, const rtl::String& highText,
                                    const rtl::String& neighbourWord, const rtl::String& columnName,
                                    int32_t columnNumber, int32_t otherColumnNumber, int32_t N,
                                    bool numerical, bool compareWithOtherColumn, bool opposite);

// The text of a condition as offered in a drop-down list, with the placeholders "!C" (the
// column), "!X" (the value sought), "!Y" (the high value) and "!W" (the neighbouring word);
// '' for a condition that does not suit the column.
rtl::String ConditionDropdownOption(TSearchRequirementSeeks how, bool WithSearchWord,
                                    bool numerical);

} // namespace Wdef
