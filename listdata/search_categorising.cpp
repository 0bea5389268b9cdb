/*
 * Decides which categories of one or two conditions a result-list entry falls into, and streams
 * one category's conditions. ConditionMet tests one condition on values already filled into it.
 * CategConditionsMet joins the two conditions by the link, and AnyCategConditionsMet applies that
 * to every category, counting hits and collecting colours for MeanColourOf to blend. The holder's
 * stream and IdenticalSearchRequirements share the StoreRecord byte form.
 */
#include "listdata/search_categorising.h"

#include <cstdlib>
#include <exception>

#include "foundation/Useful_Classes_base_numeric.h"
#include "foundation/Useful_Classes_base_streamstrings.h"
#include "rtl/bytes.h"
#include "textproc/colour_utils.h"
#include "textproc/my_string_functions_words.h"

namespace search_categorising {

namespace {

using Wdef::TSearchRequirementRec;

// Conditions a category holds; SaveToStream always writes this as the count.
constexpr int32_t kStoredConditions = 2;
constexpr int32_t kNoColour = 0xFFFFFF;

bool StartsWith(const rtl::String& s, const rtl::String& head) {
    return s.size() >= head.size() && s.compare(0, head.size(), head) == 0;
}

// A tail longer than the text fails rather than comparing from before the text's start.
bool EndsWith(const rtl::String& s, const rtl::String& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Whether condition r holds for its filled values.
bool ConditionMet(const TSearchRequirementRec& r) {
    // With Compare_with_OtherDataColumn, the other column's value replaces n_seek_low as the lower
    // bound: actual 5, n_seek_low 100 and other column 4 make GreaterThan true.
    const float low = r.Compare_with_OtherDataColumn ? r.n_other_data_column_actual : r.n_seek_low;
    const auto length = static_cast<float>(r.s_actual.size());
    switch (r.how) {
    case Wdef::ccp_Equals:
        if (r.data_numerical)
            return r.Compare_with_OtherDataColumn ? r.n_actual == r.n_other_data_column_actual
                                                  : r.n_seek_low == r.n_actual;
        return r.s_seek_base == r.s_actual;
    case Wdef::ccp_StartsWith:
        return StartsWith(r.s_actual, r.s_seek_base);
    case Wdef::ccp_EndsWith:
        return EndsWith(r.s_actual, r.s_seek_base);
    case Wdef::ccp_Between:
        if (r.data_numerical)
            return r.n_actual >= low && r.n_actual <= r.n_seek_high;
        // Both text bounds are inclusive: with B..D, D holds but DA, which sorts after D, does
        // not.
        return r.s_seek_base <= r.s_actual && r.s_actual <= r.s_seek_high;
    case Wdef::ccp_GreaterThan:
        return r.data_numerical ? r.n_actual > low : r.s_actual > r.s_seek_base;
    case Wdef::ccp_LessThan:
        return r.data_numerical ? r.n_actual < low : r.s_actual < r.s_seek_base;
    case Wdef::ccp_FoundAnywhereIn:
    case Wdef::ccp_FoundWithinNWordsOfSearchword:
    case Wdef::ccp_FoundWithinNWordsToLeftOfSearchword:
    case Wdef::ccp_FoundWithinNWordsToRightOfSearchword:
    case Wdef::ccp_FoundWithinNWordsOf:
    case Wdef::ccp_FoundWithinNWordsToLeftOf:
    case Wdef::ccp_FoundWithinNWordsToRightOf:
        // Every found-in and within-N-words kind reduces here to whether s_seek_base occurs in
        // s_actual under seek_low_flags.
        return my_string_functions::PosWordFoundIn(r.s_seek_base, r.s_actual, r.seek_low_flags, 1) >
               0;
    case Wdef::ccp_WordLengthEquals:
        return length == r.n_seek_low;
    case Wdef::ccp_WordLengthGreaterThan:
        return length > r.n_seek_low;
    case Wdef::ccp_WordLengthLessThan:
        return length < r.n_seek_low;
    case Wdef::ccp_is_deleted:
        return r.is_deleted;
    case Wdef::ccp_is_joined_head:
        return r.is_joined_head;
    case Wdef::ccp_is_Joined_member:
        return r.is_joined_member;
    case Wdef::ccp_is_matched:
        return r.is_matched;
    case Wdef::ccp_is_marked:
        return r.is_marked != Wdef::marcado_clear;
    default: // ccp_Ignore, ccp_spare4 and values outside the kinds
        return false;
    }
}

// A whole stream string; False when its count or body is cut short. A bad count raises.
bool ReadWholeString(rtl::TStream& S, rtl::String& s) {
    // Peeks the count and rewinds, so ReadAString still reads the count itself.
    const int64_t start = S.Position();
    if (S.Size() - start < 4)
        return false;
    const int32_t n = rtl::ReadInt32(S);
    S.SetPosition(start);
    // Each character takes two bytes, so a count of 2 needs 8 bytes from start. Counts of zero or
    // below are left to ReadAString.
    if (n > 0 && S.Size() - start - 4 < int64_t{2} * n)
        return false;
    s = Useful_Classes_base::ReadAString(S);
    return true;
}

} // namespace

bool TRequirementsArrayHolder::LoadFromStream(rtl::TStream& S) {
    // Resets fields the stream does not carry, such as link_type and s_seek_high.
    data = TDoubleSearchCategoryRec{};
    try {
        uint8_t b[4];
        if (S.Read(b, 4) != 4)
            return false;
        const int32_t count = rtl::GetInt32(b);
        if (count < 0)
            return false;
        for (int32_t k = 0; k < count; ++k) {
            std::array<uint8_t, TSearchRequirementRec::kStoredSize> raw{};
            if (S.Read(raw.data(), TSearchRequirementRec::kStoredSize) !=
                TSearchRequirementRec::kStoredSize)
                return false;
            // Conditions past the two the record holds are read and passed over.
            TSearchRequirementRec spare;
            // The throwaway record still consumes a further condition's bytes and text, leaving
            // the stream after the last one.
            TSearchRequirementRec& r =
                k < kStoredConditions ? data.requirement[static_cast<size_t>(k)] : spare;
            Wdef::LoadRecord(raw.data(), r);
            if (!ReadWholeString(S, r.s_seek_base))
                return false;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TRequirementsArrayHolder::SaveToStream(rtl::TStream& S) const {
    try {
        uint8_t b[4];
        rtl::PutInt32(b, kStoredConditions);
        bool ok = S.Write(b, 4) == 4;
        for (const TSearchRequirementRec& r : data.requirement) {
            std::array<uint8_t, TSearchRequirementRec::kStoredSize> raw{};
            Wdef::StoreRecord(raw.data(), r);
            // Chained with ok, so after a failed write no later write is tried.
            ok = ok && S.Write(raw.data(), TSearchRequirementRec::kStoredSize) ==
                           TSearchRequirementRec::kStoredSize;
            ok = ok && Useful_Classes_base::WriteAString(S, r.s_seek_base);
        }
        return ok;
    } catch (const std::exception&) {
        return false;
    }
}

// Returns as soon as the link decides. An ignored condition is skipped, and opposite applies to
// the first condition only. With the first ignored, and, spare and but-not give false, while or
// follows the second.
bool CategConditionsMet(const TDoubleSearchCategoryRec& cat) {
    const Wdef::TSearchRequirementLinkType link = cat.link_type;
    bool met0 = false;
    for (int k = 0; k < 2; ++k) {
        const TSearchRequirementRec& r = cat.requirement[static_cast<size_t>(k)];
        if (r.how == Wdef::ccp_Ignore)
            continue;
        bool met = ConditionMet(r);
        if (k == 0) {
            if (r.opposite)
                met = !met;
            met0 = met;
            if (met) {
                // For or, or when there is no second condition, a met first decides alone.
                if (link == Wdef::ccl_or || cat.requirement[1].how == Wdef::ccp_Ignore)
                    return true;
            } else if (link == Wdef::ccl_and || link == Wdef::ccl_but_not) {
                return false;
            }
        } else if (met) {
            if (link == Wdef::ccl_but_not)
                return false;
            if (link == Wdef::ccl_or)
                return true;
            // For and and spare, a met second holds only if the first did.
            return met0; // ccl_and, ccl_spare
        } else {
            if (link == Wdef::ccl_and)
                return false;
            // For but-not, a failed second keeps the first's result; or and spare fall through to
            // false.
            if (link == Wdef::ccl_but_not)
                return met0;
        }
    }
    return false;
}

TConditionsMetRecArray AnyCategConditionsMet(TSearchCategoryRecArrayArray& cats) {
    TConditionsMetRecArray a;
    for (TDoubleSearchCategoryRec& c : cats) {
        if (CategConditionsMet(c)) {
            // Colour and count come from requirement[0] even when the second condition decided.
            a.push_back({c.requirement[0].colour});
            ++c.requirement[0].found;
        }
    }
    return a;
}

int32_t MeanColourOf(const TConditionsMetRecArray& colours) {
    if (colours.empty())
        return kNoColour;
    int32_t c = colours.front().colour;
    // Half-weight mixing is not an equal mean: of three colours, the last weighs about half and
    // the first two about a quarter each.
    for (size_t k = 1; k < colours.size(); ++k)
        c = colour_utils::MixColors(c, colours[k].colour, 128);
    return c;
}

rtl::String NearestContextToMidpoint(Wdef::TSearchRequirementSeeks seek, const rtl::String& text,
                                     const rtl::String& neighbour, int32_t word_span,
                                     int32_t midpoint, my_types::TMySearchFlags wordFlags,
                                     my_types::TMySearchFlags contextFlags) {
    const std::unique_ptr<Useful_Classes_base::T1LongintList> at =
        my_string_functions::CharacterPositionsWordFoundIn(neighbour, {}, {}, text, 0, wordFlags,
                                                           contextFlags);
    int32_t best = -1;
    int64_t bestDistance = 0;
    for (int32_t k = 0; k < at->Count(); ++k) {
        const int32_t p = at->GetAValue(k);
        // The distance is taken in 64 bits so midpoint minus a position cannot overflow.
        const int64_t d = std::llabs(int64_t{midpoint} - p);
        // The p < best test keeps the earlier occurrence on a tie, e.g. midpoint 4 between 1 and
        // 7.
        if (best < 0 || d < bestDistance || (d == bestDistance && p < best)) {
            best = p;
            bestDistance = d;
        }
    }
    return best < 0 ? rtl::String()
                    : my_string_functions::NManyWordsContext(seek, text, best, word_span);
}

bool IdenticalSearchRequirements(const Wdef::TSearchRequirementRec& a,
                                 const Wdef::TSearchRequirementRec& b) {
    // The stored bytes cover every stored field, spares included; unstored texts other than
    // s_actual are compared below.
    std::array<uint8_t, TSearchRequirementRec::kStoredSize> ra{};
    std::array<uint8_t, TSearchRequirementRec::kStoredSize> rb{};
    Wdef::StoreRecord(ra.data(), a);
    Wdef::StoreRecord(rb.data(), b);
    return ra == rb && a.s_seek_base == b.s_seek_base && a.s_seek_high == b.s_seek_high &&
           a.neighbour_word == b.neighbour_word;
}

} // namespace search_categorising
