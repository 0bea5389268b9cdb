// Categories of result-list entries by conditions: a category is one or two conditions joined
// by a link, evaluated on the values a condition pass has filled into them.
//
// Stream of TRequirementsArrayHolder (little-endian):
// - Int32 count of conditions (2 when written);
// - per condition: its 104 stored bytes (Wdef::StoreRecord: the fields, then the zero slot of
//   its text), then s_seek_base as a stream string.
// s_seek_high, neighbour_word, s_actual, text_version and link_type are not stored. A reader
// keeps the first two conditions and passes over any further ones.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/Wdef_search_records.h"
#include "foundation/my_types_search_flags.h"
#include "rtl/object.h"
#include "rtl/streams.h"
#include "rtl/strings.h"

namespace search_categorising {

// One category: a first and a second condition, their readable forms, and how the second
// joins the first. Its colour and counts are those of requirement[0].
struct TDoubleSearchCategoryRec {
    std::array<Wdef::TSearchRequirementRec, 2> requirement{};
    std::array<rtl::String, 2> text_version;
    Wdef::TSearchRequirementLinkType link_type = Wdef::ccl_and;
};
using TSearchCategoryRecArrayArray = std::vector<TDoubleSearchCategoryRec>;

struct TConditionsMetRec {
    int32_t colour = 0;
};
using TConditionsMetRecArray = std::vector<TConditionsMetRec>;

// One category's conditions, kept by a host.
class TRequirementsArrayHolder : public rtl::TObject {
public:
    TRequirementsArrayHolder() = default;
    explicit TRequirementsArrayHolder(const TDoubleSearchCategoryRec& e) : data(e) {}

    TDoubleSearchCategoryRec data;

    // Zeroes data, then reads the stream form (top of this file). False when the count or a
    // condition is cut short or the count is negative; the conditions read so far are kept.
    bool LoadFromStream(rtl::TStream& S);
    // Writes both conditions. False when a write fails.
    bool SaveToStream(rtl::TStream& S) const;
};

// Whether the category holds for the values already filled into its conditions.
bool CategConditionsMet(const TDoubleSearchCategoryRec& cat);
// The colours of the categories that hold, in order; each such category's found + 1.
TConditionsMetRecArray AnyCategConditionsMet(TSearchCategoryRecArrayArray& cats);
// $FFFFFF for none; else the first colour with each further one mixed in at half weight.
int32_t MeanColourOf(const TConditionsMetRecArray& colours);
// The context (NManyWordsContext of seek, word_span) of the occurrence of neighbour in text
// nearest to character position midpoint, the earlier on a tie; '' when neighbour does not
// occur.
rtl::String NearestContextToMidpoint(Wdef::TSearchRequirementSeeks seek, const rtl::String& text,
                                     const rtl::String& neighbour, int32_t word_span,
                                     int32_t midpoint, my_types::TMySearchFlags wordFlags,
                                     my_types::TMySearchFlags contextFlags);
// The stored fields are equal byte for byte and so are s_seek_base, s_seek_high and
// neighbour_word; s_actual is not compared.
bool IdenticalSearchRequirements(const Wdef::TSearchRequirementRec& a,
                                 const Wdef::TSearchRequirementRec& b);

} // namespace search_categorising
