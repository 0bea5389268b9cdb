// The word finder over a buffer whose character-type entries carry the host's step-over marks
// and section markers. Layout: two option bytes (byte 0: bit 0 UTF-16 buffer, 1 case
// sensitive, 2 bounded left, 3 bounded right, 4 skip punctuation, 5 sentence-end and
// paragraph-end hooks, 6 heading-end and section-end hooks, 7 middle characters in numbers
// with spaces; byte 1: the length told to the finder, 0 for the word's own), a byte with the
// word's length in bytes, the word in UTF-16 (element codes as they are), then per character
// its unit (two bytes, or one for 8-bit text) and one mark byte: $80-$BF step over, $C0-$FF
// a marker whose code is 14 + the low three bits.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/Wdef.h"
#include "foundation/bare_assemb3.h"
#include "fuzz/fuzz_target.h"
#include "intl/casing.h"
#include "intl/chartypes.h"
#include "textproc/my_string_functions_case.h"

namespace {

constexpr int32_t kMostHits = 2000;

} // namespace

int FuzzWordFinder(const uint8_t* data, size_t size) {
    if (size < 3) {
        return 0;
    }
    const uint8_t options = data[0];
    const bool wide = (options & 1) != 0;
    const size_t wordBytes = std::min<size_t>(data[2], size - 3);
    const rtl::String lower = fuzz::Utf16Of(data + 3, wordBytes);
    const int32_t length = data[1] == 0 ? static_cast<int32_t>(lower.size()) : data[1];

    // Copies of 8-bit text hold one byte value per unit.
    rtl::String lo = lower;
    rtl::String up = intl::PlainUpperCased(lower);
    if (!wide) {
        for (rtl::String* s : {&lo, &up}) {
            for (char16_t& c : *s) {
                c &= 0xFF;
            }
        }
    }
    const rtl::String title = up.empty() ? up : up.substr(0, 1) + lo.substr(1);

    const uint8_t* p = data + 3 + wordBytes;
    const size_t rest = size - 3 - wordBytes;
    const size_t step = wide ? 3 : 2;
    const size_t n = rest / step;
    std::vector<char16_t> units(n + 1, 0);
    std::vector<uint8_t> bytes(n + 1, 0);
    std::vector<uint8_t> marks(n);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* c = p + i * step;
        if (wide) {
            units[i] = static_cast<char16_t>(c[0] | (c[1] << 8));
        } else {
            bytes[i] = c[0];
        }
        marks[i] = c[step - 1];
    }
    const void* buffer =
        wide ? static_cast<const void*>(units.data()) : static_cast<const void*>(bytes.data());

    // The classes as the engine fills them, then the host's marks; two zero entries after.
    std::vector<uint16_t> types(n + 2, 0);
    if (n > 0) {
        my_string_functions::GetStringTypeExNT2000(wide, 0x0409, intl::CT_CTYPE1, buffer,
                                                   static_cast<int32_t>(n),
                                                   std::span<uint16_t>(types.data(), n));
    }
    for (size_t i = 0; i < n; ++i) {
        if (marks[i] >= 0xC0) {
            types[i] = static_cast<uint16_t>(0x8000 | (14 + (marks[i] & 7)));
        } else if (marks[i] >= 0x80) {
            types[i] |= 0x0800;
        }
    }
    bare_assemb3::HandleMiddleCharsInNumbers(wide, (options & 128) != 0, buffer, types.data(),
                                             static_cast<int32_t>(n));
    bare_assemb3::HandleMiddleChars(buffer, types.data(), u"'-", 2, static_cast<int32_t>(n), wide,
                                    (options & 2) != 0, (options & 4) != 0);

    Wdef::TSearchStatsRec stats{};
    bool inHeading = false;
    const size_t charSize = wide ? 2 : 1;
    const auto* base = static_cast<const char*>(buffer);
    int32_t i = 0;
    for (int32_t hits = 0; hits < kMostHits; ++hits) {
        const int32_t count = static_cast<int32_t>(n) - i - 1;
        if (count < 1) {
            break;
        }
        int32_t hitLength = 0;
        int32_t exactLength = 0;
        const void* hit = bare_assemb3::NewFindWantedInBuffer(
            base + static_cast<size_t>(i) * charSize, count, types.data() + i, types.data(),
            types.data() + n + 1, up, lo, title, length, (options & 2) != 0, (options & 4) != 0,
            (options & 8) != 0, wide, (options & 16) != 0, true, hitLength, exactLength, stats,
            inHeading, (options & 32) != 0, (options & 32) != 0, (options & 64) != 0,
            (options & 64) != 0);
        if (hit == nullptr) {
            break;
        }
        const ptrdiff_t at =
            (static_cast<const char*>(hit) - base) / static_cast<ptrdiff_t>(charSize);
        if (at < i || at >= static_cast<ptrdiff_t>(n) ||
            at + hitLength > static_cast<ptrdiff_t>(n)) {
            __builtin_trap(); // a hit lies inside what was searched
        }
        i = static_cast<int32_t>(at) + 1;
    }

    // The small in-place routines, on copies.
    std::vector<char16_t> w(units);
    bare_assemb3::RemoveCharW(w.data(), u' ', static_cast<int32_t>(n));
    std::vector<char16_t> r(units);
    bare_assemb3::ReplaceChar1ByChar2W(r.data(), u'a', u'b', static_cast<int32_t>(n));
    std::vector<char> a(bytes.begin(), bytes.end());
    bare_assemb3::RemoveCharA(a.data(), ' ', static_cast<int32_t>(n));
    return 0;
}
