/*
 * Linear look-ups over an identifier map in either direction; each stops at the first match, so a
 * repeated value or name resolves to its earliest entry.
 */
#include "rtl/identmap.h"

namespace rtl {

bool IntToIdent(int32_t Int, String& Ident, std::span<const TIdentMapEntry> Map) {
    for (const TIdentMapEntry& e : Map) {
        if (e.Value == Int) {
            Ident = e.Name;
            return true;
        }
    }
    return false;
}

bool IdentToInt(std::u16string_view Ident, int32_t& Int, std::span<const TIdentMapEntry> Map) {
    for (const TIdentMapEntry& e : Map) {
        if (SameText(e.Name, Ident)) {
            Int = e.Value;
            return true;
        }
    }
    return false;
}

} // namespace rtl
