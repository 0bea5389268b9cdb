// What a caller needs to know of a list's visible columns: caption, kind and true column.
#pragma once

#include <cstdint>

#include "rtl/object.h"
#include "rtl/stringlist.h"

namespace headings_info_UNit {

struct THeaderInfoRec {
    bool is_numerical = false;
    bool is_concordance = false;
    int32_t original_Col_num = 0;
};

class THeaderInfoHolder : public rtl::TObject {
public:
    explicit THeaderInfoHolder(const THeaderInfoRec& rec) : data(rec) {}
    THeaderInfoRec data;
};

// One line per visible column: its caption, with a THeaderInfoHolder as the line's object. The
// list owns the holders: Clear, Delete and the destructor free them.
class TVisibleHeaderInfoList : public rtl::TStringList {
public:
    TVisibleHeaderInfoList() : rtl::TStringList(true) {}
    // Appends aHeading with a new holder of aREc; the new line's index.
    int32_t AddOne(const rtl::String& aHeading, const THeaderInfoRec& aREc);
    // The record of line i; all zero for a bad index or a line without a holder.
    THeaderInfoRec GetAHeaderInfo(int32_t i) const;
};

} // namespace headings_info_UNit
