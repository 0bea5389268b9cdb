// A category's two conditions as a list stores them: the reader answers False for a cut or
// negative count, a cut condition or a bad text count, keeping what it read whole. What it
// reads whole saves and reads back to the same bytes.
#include "fuzz/fuzz_target.h"
#include "listdata/search_categorising.h"

using search_categorising::TRequirementsArrayHolder;

int FuzzConditionStream(const uint8_t* data, size_t size) {
    std::unique_ptr<rtl::TMemoryStream> s = fuzz::MemoryStreamOf(data, size);
    TRequirementsArrayHolder h;
    if (!h.LoadFromStream(*s))
        return 0;
    fuzz::CheckSavesAsRead(
        h, [] { return std::make_unique<TRequirementsArrayHolder>(); },
        [](const TRequirementsArrayHolder& x, rtl::TStream& out) { return x.SaveToStream(out); },
        [](TRequirementsArrayHolder& x, rtl::TStream& in) { return x.LoadFromStream(in); });
    return 0;
}
