// A string list that belongs to one language.
#pragma once

#include <cstdint>

#include "rtl/stringlist.h"

namespace WinGenOk {

class TLanguageStringlist : public rtl::TStringList {
public:
    // Language := aLanguage; SaveUnicode := true.
    explicit TLanguageStringlist(uint32_t aLanguage);

    uint32_t Language; // an LCID
    bool SaveUnicode;
};

} // namespace WinGenOk
