// Identifier maps: tables that pair an integer value with its name (colour names and the like),
// and the two look-ups over them.
#pragma once

#include <cstdint>
#include <span>

#include "rtl/strings.h"

namespace rtl {

struct TIdentMapEntry {
    int32_t Value = 0;
    String Name;
};

// The name of the first entry whose value is Int. False (Ident unchanged) when there is none.
bool IntToIdent(int32_t Int, String& Ident, std::span<const TIdentMapEntry> Map);
// The value of the first entry whose name equals Ident ignoring ASCII case (SameText). False
// (Int unchanged) when there is none.
bool IdentToInt(std::u16string_view Ident, int32_t& Int, std::span<const TIdentMapEntry> Map);

} // namespace rtl
