/*
 * Splits a mask text into a list and matches names against it, leaving each single comparison to
 * os::MatchesFileMask. MatchesMask splits on ";" itself, so a mask passed to it directly may still
 * hold several masks.
 */
#include "foundation/WideMasks.h"

#include <string_view>

#include "os/files.h"

namespace WideMasks {

void BuildAMask(TMaskArray& masks, const rtl::String& maskText) {
    masks.clear();
    const rtl::String s =
        rtl::StringReplace(rtl::Trim(maskText), u"\r\n", u";", {rtl::rfReplaceAll});
    size_t start = 0;
    for (;;) {
        const size_t semi = s.find(u';', start);
        if (semi == rtl::String::npos) {
            // A trailing piece is kept only when not empty, so "*.txt;" gives one mask but ";"
            // gives one empty mask.
            if (start < s.size()) {
                masks.push_back(s.substr(start));
            }
            return;
        }
        masks.push_back(s.substr(start, semi - start));
        start = semi + 1;
    }
}

bool MatchesMask(const rtl::String& name, const rtl::String& mask) {
    if (name.empty()) {
        return false;
    }
    size_t start = 0;
    for (;;) {
        const size_t semi = mask.find(u';', start);
        const size_t end = semi == rtl::String::npos ? mask.size() : semi;
        // Blanks around each mask of a list are not part of it.
        const rtl::String one = rtl::Trim(std::u16string_view(mask).substr(start, end - start));
        if (!one.empty() && os::MatchesFileMask(name, one)) {
            return true;
        }
        if (semi == rtl::String::npos) {
            return false;
        }
        start = semi + 1;
    }
}

int32_t WhereInAMask(const rtl::String& name, const TMaskArray& masks) {
    for (size_t i = 0; i < masks.size(); ++i) {
        if (!masks[i].empty() && MatchesMask(name, masks[i])) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

} // namespace WideMasks
