/*
 * Converts character codes written in a text, does small UTF-16 chores, and wraps canvas text
 * measuring. MyFormatValidNumberStr runs the "{CHR(n)}" pass first, then passes the text and the
 * last code it replaced to the "#n" pass. Both passes share DecimalNumber and keep the low 16 bits
 * of n. Initialize and Finalize set and clear the replaceable extent routine, but only when the
 * load counter's Enter or Leave returns true.
 */
#include "foundation/my_Unicodenew.h"

#include <algorithm>
#include <string_view>

#include "foundation/logging_utilities.h"
#include "foundation/my_kpSmall.h"
#include "gfx/canvas.h"
#include "rtl/units.h"

namespace my_Unicodenew {

// Null until Initialize runs; callers must not call it before then or after Finalize.
TGetTextExtentExPointW MyGetTextExtentExPointW = nullptr;

namespace {

rtl::LoadCounter load_counter;

constexpr std::u16string_view kChrOpen = u"{CHR(";
constexpr std::u16string_view kChrClose = u")}";
constexpr std::u16string_view kHash = u"#";

// ASCII-only uppercasing. kChrOpen's letters are uppercase, so comparing Upper(s[i]) matches any
// letter case.
char16_t Upper(char16_t c) {
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
}

// The 0-based index of the first "{CHR(" at or after from, compared without regard to case.
size_t FindChrOpen(const rtl::String& s, size_t from) {
    if (s.size() < kChrOpen.size()) {
        return rtl::String::npos;
    }
    // The bound keeps the comparison of all five units inside s.
    for (size_t i = from; i + kChrOpen.size() <= s.size(); ++i) {
        size_t k = 0;
        while (k < kChrOpen.size() && Upper(s[i + k]) == kChrOpen[k]) {
            ++k;
        }
        if (k == kChrOpen.size()) {
            return i;
        }
    }
    return rtl::String::npos;
}

// A decimal number of ASCII digits only, within Int32; false for anything else.
bool DecimalNumber(std::u16string_view digits, int32_t& n) {
    // Ten digits at most always fits in int64 before the range check. "99999999999" has 11 digits
    // and is rejected here.
    if (digits.empty() || digits.size() > 10) {
        return false;
    }
    int64_t v = 0;
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9') {
            return false;
        }
        v = v * 10 + (c - u'0');
    }
    // For example, 4294967295 has ten digits but is above INT32_MAX.
    if (v > INT32_MAX) {
        return false;
    }
    n = static_cast<int32_t>(v);
    return true;
}

// Each "#" followed by a decimal number becomes the unit of that number.
int32_t ConvertHashNumberNotation(rtl::String& s, std::u16string_view marker, int32_t last) {
    size_t start = 0;
    for (;;) {
        my_kpSmall::MyYieldProcess();
        const size_t at = s.find(marker, start);
        if (at == rtl::String::npos) {
            return last;
        }
        const size_t first = at + marker.size();
        size_t end = first;
        // When there are no digits, the empty run fails DecimalNumber and the "#" stays.
        while (end < s.size() && s[end] >= u'0' && s[end] <= u'9') {
            ++end;
        }
        int32_t n = 0;
        if (DecimalNumber(std::u16string_view(s).substr(first, end - first), n)) {
            // Keeps the low 16 bits of n: 65601 & 0xFFFF = 65, which is 'A'.
            const char16_t unit = static_cast<char16_t>(n & 0xFFFF);
            s.replace(at, end - at, 1, unit);
            last = unit;
            // The search goes on from the same place: the unit may itself be a "#".
            start = at;
        } else {
            start = at + 1;
        }
    }
}

} // namespace

int32_t StrScanIndex(const rtl::String& s, char16_t c, int32_t start) {
    if (start < 1) {
        start = 1;
    }
    // A start equal to the size still finds the last unit; only a start past it returns 0.
    if (static_cast<size_t>(start) > s.size()) {
        return 0;
    }
    const size_t at = s.find(c, static_cast<size_t>(start - 1));
    return at == rtl::String::npos ? 0 : static_cast<int32_t>(at + 1);
}

rtl::String ExpandTabbedWideString(const rtl::String& s, int32_t tabWidth) {
    // With no tabs, s is returned as is.
    const size_t tabs = static_cast<size_t>(std::count(s.begin(), s.end(), u'\t'));
    if (tabs == 0) {
        return s;
    }
    const size_t width = tabWidth > 0 ? static_cast<size_t>(tabWidth) : 0;
    rtl::String out;
    // Reserves the exact length: "a\tb\t" at width 2 gives 4 - 2 + 2 × 2 = 6.
    out.reserve(s.size() - tabs + tabs * width);
    for (char16_t c : s) {
        if (c == u'\t') {
            out.append(width, u' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

Search_word_type32 StringToSearch_word_type32(const rtl::String& s) {
    Search_word_type32 buf{};
    // Copies at most 80 units, so buf[80] stays as the zero from buf{}.
    std::copy_n(s.begin(), std::min<size_t>(s.size(), buf.size() - 1), buf.begin());
    return buf;
}

rtl::String Search_word_type32ToString(const Search_word_type32& p) {
    const auto end = std::find(p.begin(), p.end(), u'\0');
    return rtl::String(p.begin(), end);
}

bool IsHashSymbol(char16_t c) {
    return c == 0x1B;
}

bool IsHashOrBrace(char16_t c) {
    return c == u'#' || c == u'{';
}

int32_t MyFormatValidNumberStr(rtl::String& s) {
    int32_t last = -1;
    size_t from = 0;
    for (;;) {
        my_kpSmall::MyYieldProcess();
        const size_t open = FindChrOpen(s, from);
        if (open == rtl::String::npos) {
            break;
        }
        const size_t first = open + kChrOpen.size();
        // The search starts after "(", so a ")}" before the opener is ignored. If no close is
        // found, the whole CHR pass ends.
        const size_t close = s.find(kChrClose, first);
        if (close == rtl::String::npos) {
            break;
        }
        int32_t n = 0;
        if (DecimalNumber(std::u16string_view(s).substr(first, close - first), n)) {
            const char16_t unit = static_cast<char16_t>(n & 0xFFFF);
            s.replace(open, close + kChrClose.size() - open, 1, unit);
            last = unit;
            // The scan resumes just after the inserted unit, so that unit is never taken as the
            // start of a new "{CHR(".
            from = open + 1;
        } else {
            // Not a code: it stays in the text and the scan steps past its "{".
            from = open + 1;
        }
    }
    // The hash pass starts from this pass's last code and returns its own last code if it replaces
    // any.
    return ConvertHashNumberNotation(s, kHash, last);
}

void FillWChar(char16_t* p, uint32_t byteCount, char16_t c) {
    if (p != nullptr) {
        // An odd byteCount rounds down: 5 bytes fill 2 units.
        std::fill_n(p, byteCount / 2, c);
    }
}

void GetTextExtentW(gfx::TCanvas* dc, const char16_t* p, int32_t length, gfx::TSize& size) {
    // Zeroing first means every early return leaves an empty size.
    size = gfx::TSize{};
    if (dc == nullptr || p == nullptr || length <= 0) {
        return;
    }
    if (!dc->GetTextExtentPoint(std::u16string_view(p, static_cast<size_t>(length)), size)) {
        size = gfx::TSize{};
    }
}

int32_t DefaultGetTextExtentExPointW(gfx::TCanvas* dc, const char16_t* text, int32_t length,
                                     int32_t maxExtent, int32_t* fit, std::vector<int32_t>* extents,
                                     gfx::TSize& size) {
    size = gfx::TSize{};
    // A null text is accepted only with length 0.
    if (dc == nullptr || length < 0 || (text == nullptr && length > 0)) {
        return 0;
    }
    const std::u16string_view view(text == nullptr ? u"" : text, static_cast<size_t>(length));
    // The canvas's bool result becomes 1 or 0, matching the non-zero-on-success contract.
    return dc->GetTextExtentExPoint(view, maxExtent, fit, extents, size) ? 1 : 0;
}

void Initialize() {
    if (!load_counter.Enter()) {
        return;
    }
    MyGetTextExtentExPointW = &DefaultGetTextExtentExPointW;
}

void Finalize() {
    if (!load_counter.Leave()) {
        return;
    }
    MyGetTextExtentExPointW = nullptr;
    // The unload is logged only while logging is on.
    if (logging_utilities::global_keeping_log) {
        logging_utilities::AddToLogFile(u"quit myUnicodeNew, ", false);
    }
}

} // namespace my_Unicodenew
