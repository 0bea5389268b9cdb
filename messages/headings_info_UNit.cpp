/*
 * Stores each visible column's record as a holder object on its caption line and reads it back,
 * giving an all-zero record where none can be found.
 */
#include "messages/headings_info_UNit.h"

#include <memory>

namespace headings_info_UNit {

int32_t TVisibleHeaderInfoList::AddOne(const rtl::String& aHeading, const THeaderInfoRec& aREc) {
    return AddObject(aHeading, std::make_unique<THeaderInfoHolder>(aREc));
}

THeaderInfoRec TVisibleHeaderInfoList::GetAHeaderInfo(int32_t i) const {
    if (i < 0 || i >= Count()) {
        return {};
    }
    // The cast yields null for a line added with no holder or with an object of another class, and
    // that case falls back to the zero record.
    const auto* holder = dynamic_cast<const THeaderInfoHolder*>(GetObject(i).AsObject());
    return holder ? holder->data : THeaderInfoRec{};
}

} // namespace headings_info_UNit
