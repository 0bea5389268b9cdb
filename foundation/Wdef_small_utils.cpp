/*
 * Small helpers for settings code: copying 8-bit text into a shared global buffer, export index
 * lookups, finding set flags, fixed NUL-padded UTF-16 arrays, string removal, marker bits in
 * character-type words, division lookup and score threshold tests. The only shared state is
 * Global_arrchar255, which each 8-bit call overwrites, so a returned pointer holds only until the
 * next such call.
 */
#include "foundation/Wdef_small_utils.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "foundation/Wdef_arrchar.h"
#include "rtl/exceptions.h"

namespace Wdef {

// strnlen caps the read at one less than the buffer size, which leaves room for the NUL; a null p
// yields an empty string.
const char* PointerConvertedForUTF16(const char* p) {
    if (p == nullptr) {
        CopyAnsiStringToGlobalArrchar({});
    } else {
        // Only what the buffer can hold is read.
        CopyAnsiStringToGlobalArrchar(rtl::AnsiString(p, strnlen(p, Global_arrchar255.size() - 1)));
    }
    return Global_arrchar255.data();
}

const void* GetPCharPtr(const void* p, bool isUnicode) {
    if (isUnicode) {
        return p;
    }
    return PointerConvertedForUTF16(static_cast<const char*>(p));
}

int32_t ExportValueFromExportArray(const std::vector<int32_t>& arr, int32_t i) {
    return std::find(arr.begin(), arr.end(), i) != arr.end() ? i : -1;
}

int32_t ExportColOrRowValue(int32_t i, bool specified, const std::vector<int32_t>& arr) {
    return specified ? ExportValueFromExportArray(arr, i) : i;
}

int32_t FirstChosenInArrayOfBoolean(const std::vector<bool>& a) {
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i]) {
            return static_cast<int32_t>(i);
        }
    }
    return 0;
}

// Counting down from the size and reading i - 1 stops before the unsigned index could wrap below
// zero.
int32_t LastChosenInArrayOfBoolean(const std::vector<bool>& a) {
    for (size_t i = a.size(); i > 0; --i) {
        if (a[i - 1]) {
            return static_cast<int32_t>(i - 1);
        }
    }
    return 0;
}

namespace {

// Filling with zero first clears earlier content, and copying at most N - 1 units keeps the last
// element NUL; for example, 40 units into a 31-unit array copies 30.
template <size_t N> void CopyCut(const rtl::String& s, std::array<char16_t, N>& a) {
    a.fill(0);
    std::copy_n(s.begin(), std::min(s.size(), N - 1), a.begin());
}

} // namespace

void StringToTenWidechar(const rtl::String& s, tenwidechar& a) {
    CopyCut(s, a);
}

void StringToThirtyWideChar(const rtl::String& s, thirtywidechar& a) {
    CopyCut(s, a);
}

rtl::String TenWideCharTostring(const tenwidechar& a) {
    return rtl::String(a.begin(), std::find(a.begin(), a.end(), char16_t(0)));
}

void ExchangeTwoTTypeRecs(uint32_t& a, uint32_t& b) {
    std::swap(a, b);
}

void ExchangeTwoHeadings(int32_t i, int32_t j, TGrid_header_array& headings) {
    const auto valid = [&headings](int32_t k) {
        return k >= 0 && static_cast<size_t>(k) < headings.size();
    };
    if (valid(i) && valid(j)) {
        std::swap(headings[static_cast<size_t>(i)], headings[static_cast<size_t>(j)]);
    }
}

rtl::String ChrClearedFromString(char16_t c, const rtl::String& s) {
    rtl::String r;
    r.reserve(s.size());
    for (char16_t x : s) {
        if (x != c) {
            r += x;
        }
    }
    return r;
}

rtl::String SubStrClearedFromString(const rtl::String& sub, const rtl::String& s) {
    // An empty sub-string is found everywhere and removing it changes nothing, so the loop
    // below would never end.
    if (sub.empty()) {
        return s;
    }
    rtl::String r = s;
    // The search restarts from the beginning after each removal because a removal can join a new
    // occurrence: removing ab from aabb leaves ab, which is removed in turn, giving an empty
    // string.
    for (size_t at = r.find(sub); at != rtl::String::npos; at = r.find(sub)) {
        r.erase(at, sub.size());
    }
    return r;
}

bool TypeRecIsTextEnd(uint32_t x) {
    return (x & 0x80000000u) != 0;
}

bool TypeRecIsParaHeadEnd(uint32_t x) {
    return (x & 0x40000000u) != 0;
}

bool TypeRecIsSentEnd(uint32_t x) {
    return (x & 0x20000000u) != 0;
}

bool TypeRecIsPunctEnd(uint32_t x) {
    return (x & 0x10000000u) != 0;
}

bool TypeRecIsUnmarked(uint32_t x) {
    return (x & 0xF0000000u) == 0;
}

uint32_t TypeRecWithoutTextMarker(uint32_t x) {
    return x & 0x0FFFFFFFu;
}

// Example: with divisions {10, 20}, x = 5 gives 0, x = 10 gives 1 and x = 25 gives -1.
int32_t CorrectDivision(int64_t x, const std::vector<int64_t>& divisions) {
    for (size_t i = 0; i < divisions.size(); ++i) {
        if (divisions[i] > x) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

bool PassesRelationshipThresholdTests(const TConcgramMutualChecks& checks,
                                      const TRelationshipArray& scores) {
    if (checks.test_all_procedures) {
        for (size_t s = 0; s < scores.size(); ++s) {
            const TBoolAndSingleSettings& test = checks.proc_settings[s];
            if (test.do_it && scores[s] < test.threshold) {
                return false;
            }
        }
        return true;
    }
    // Without test_all_words, the first measure with do_it decides: below its threshold it sets
    // tried and breaks, giving false.
    bool tried = false;
    for (size_t s = 0; s < scores.size(); ++s) {
        const TBoolAndSingleSettings& test = checks.proc_settings[s];
        if (!test.do_it) {
            continue;
        }
        if (scores[s] >= test.threshold) {
            return true;
        }
        tried = true;
        if (!checks.test_all_words) {
            break;
        }
    }
    // tried stays false only when no measure has do_it set, so an empty set of tests passes.
    return !tried;
}

void Unfinished() {}

void Yikes() {}

void Yikes(int32_t) {}

bool testing() {
    return true;
}

void CauseADivisionCrash() {
    throw rtl::EDivByZero(u"Division by zero");
}

void CauseAPointerCrash() {
    throw rtl::EAccessViolation(u"Access violation at address 00000000. Read of address 00000000");
}

} // namespace Wdef
