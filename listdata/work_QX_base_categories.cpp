/*
 * Reads and writes the per-entry category text and background colour of TQXBaseDataClass, keeps
 * the count of marked entries, and runs the condition pass that tests entries against search
 * categories. The category accessors go through the entry at an index and its GetCategory or
 * SetCategory, and writes flag ListModified first. CheckAllForCondition walks grid positions from
 * a clamped start and calls EntryMeetsConditions, which maps each position to a data row, fills
 * the requirements from that entry with FillCondition, and then marks, deletes or colours the
 * entry according to the action tag. MarcacoesExistentes is shared by the mark paths and moves
 * only when an entry's mark changes between clear and set.
 */
#include "listdata/work_QX_base_categories.h"

#include <algorithm>

#include "foundation/Useful_Classes_base.h"
#include "foundation/my_kpSmall.h"
#include "messages/Base_HeadingsU.h"
#include "rtl/ansi_strings.h"
#include "rtl/keep_value.h"
#include "rtl/numbers.h"
#include "textproc/my_string_functions_words.h"

namespace work_QX_base {

using basic_types::TStringTrueColumnAndColourRec;

TStringTrueColumnAndColourRec TQXBaseDataClass::GetACategoryAndColour(int32_t index,
                                                                      int32_t true_column) const {
    // The whole record is read from the entry. The tests expect an entry with no category to read
    // back as column 0, empty text and colour 0xFFFFFF, without creating private data.
    return Get(index)->GetCategory(true_column);
}

int32_t TQXBaseDataClass::GetACategoryColour(int32_t index, int32_t true_column) const {
    // Each of these single-field readers fetches the whole record again.
    return GetACategoryAndColour(index, true_column).background_colour;
}

rtl::String TQXBaseDataClass::GetACategoryString(int32_t index, int32_t true_column) const {
    return GetACategoryAndColour(index, true_column).s;
}

rtl::String TQXBaseDataClass::CategoryWithColourAsString(int32_t index, int32_t true_column) const {
    // The result is the text followed by the colour in decimal, with nothing between them: "noun"
    // with 255 gives "noun255", and "12" with 1 gives "121".
    const TStringTrueColumnAndColourRec r = GetACategoryAndColour(index, true_column);
    return r.s + rtl::IntToStr(r.background_colour);
}

void TQXBaseDataClass::SetACategoryAndColour(int32_t index,
                                             const TStringTrueColumnAndColourRec& Value) {
    // Setting a category with its colour counts as a computed change (mod_computation), while
    // SetACategoryString counts as an edit.
    ListModified.Include(Wdef::mod_computation);
    Get(index)->SetCategory(Value);
}

void TQXBaseDataClass::SetACategoryAndColourAndTagnumber(
    int32_t index, int32_t aTag_number_1Based, const TStringTrueColumnAndColourRec& Value) {
    SetACategoryAndColour(index, Value);
    // The argument is one-based but is stored one less, so 4 is stored as 3. The category is
    // written through SetACategoryAndColour before the tag number is written.
    Get(index)->privateobj->fdetails.tag_number_1Based = aTag_number_1Based - 1;
}

void TQXBaseDataClass::SetACategoryString(int32_t index, int32_t true_column,
                                          const rtl::String& Value) {
    ListModified.Include(Wdef::mod_edited);
    Get(index)->SetCategoryString(Value, true_column);
}

void TQXBaseDataClass::ClearACategory(int32_t index, int32_t true_column) {
    // The stored item decides: a missing one reads back with the standard colour.
    const TQXBaseListObject* e = Get(index);
    // An entry with no private data, or with no item for this true column, gives -1 and nothing is
    // written, so clearing never creates private data.
    const int32_t i =
        e->privateobj ? e->privateobj->annotations->IndexOfTrueColumn(true_column) : -1;
    if (i < 0)
        return;
    const TStringTrueColumnAndColourRec r =
        e->privateobj->annotations->GetAStringColumnAndColour(i);
    // An item is rewritten only when it has a positive colour or some text. It is rewritten as
    // colour 0 with empty text, and colour 0 counts as no colour of its own.
    if (r.background_colour > 0 || !r.s.empty())
        SetACategoryAndColour(index, {true_column, 0, rtl::String()});
}

void TQXBaseDataClass::ClearCategories(int32_t col) {
    for (int32_t i = 0; i < Count(); ++i) {
        ClearACategory(i, col);
        // The loop yields once per entry and re-reads Count on each test.
        my_kpSmall::MyYieldProcess();
    }
}

int32_t TQXBaseDataClass::ClearColourCategoryColours() {
    for (int32_t i = 0; i < Count(); ++i) {
        // Passes -1 as the column to every entry's ClearCategoryColour. Category texts stay, and
        // the result is always 0.
        Get(i)->ClearCategoryColour(-1);
        my_kpSmall::MyYieldProcess();
    }
    return 0;
}

int32_t TQXBaseDataClass::EmptySetColumnCount(bool include_colours) {
    int32_t n = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        // include_colours is passed through, so when it is set an entry holding only a colour does
        // not count as empty.
        if (SetColumnIsEmptyInItem(i, include_colours))
            ++n;
    }
    return n;
}

int32_t TQXBaseDataClass::CheckedTrueColumnNumber(int32_t current) const {
    // A non-zero column is used as it stands. A column of 0 selects the predefined Set column of
    // the list type, and a type past the end of that table gives -1.
    if (current != 0)
        return current;
    const auto t = static_cast<size_t>(ListType());
    return t < Base_HeadingsU::PredefinedSetColumnNumber.size()
               ? Base_HeadingsU::PredefinedSetColumnNumber[t]
               : -1;
}

int32_t TQXBaseDataClass::CopiedMatchesToSetColumn(const Useful_Classes_base::T1LongintList& temp) {
    int32_t n = 0;
    for (int32_t k = 0; k < temp.Count(); ++k) {
        // The values in temp are row indices. Indices outside 0 .. Count-1 are skipped, and only
        // entries whose main word was copied to the Set column are counted.
        const int32_t i = temp.GetAValue(k);
        if (i >= 0 && i < Count() && Get(i)->MainWordCopiedToSetColumn())
            ++n;
        my_kpSmall::MyYieldProcess();
    }
    return n;
}

// ---- the condition pass ----

namespace {

using search_categorising::TDoubleSearchCategoryRec;
using search_categorising::TSearchCategoryRecArrayArray;

// These are the action tags for EntryMeetsConditions: kTagMark marks, kTagDelete deletes and
// kTagColour colours each accepted entry. Any other tag only counts.
constexpr int32_t kTagMark = 18;
constexpr int32_t kTagDelete = 85;
constexpr int32_t kTagColour = 194;

// These requirements have their text cut to word_span words of context around the search word at
// the concordance midpoint.
bool WithinNWordsOfSearchword(Wdef::TSearchRequirementSeeks how) {
    return how == Wdef::ccp_FoundWithinNWordsOfSearchword ||
           how == Wdef::ccp_FoundWithinNWordsToLeftOfSearchword ||
           how == Wdef::ccp_FoundWithinNWordsToRightOfSearchword;
}

// These requirements have their text cut to the context around the neighbour_word nearest the
// midpoint.
bool WithinNWordsOfNeighbour(Wdef::TSearchRequirementSeeks how) {
    return how == Wdef::ccp_FoundWithinNWordsOf || how == Wdef::ccp_FoundWithinNWordsToLeftOf ||
           how == Wdef::ccp_FoundWithinNWordsToRightOf;
}

// Fills condition r with the values of entry e in data row row.
void FillCondition(Wdef::TSearchRequirementRec& r, TQXBaseListObject& e, int32_t row) {
    // Only the flag matching r.how is filled; the other flags keep what they held before.
    switch (r.how) {
    case Wdef::ccp_is_deleted:
        r.is_deleted = e.IsDeleted();
        break;
    case Wdef::ccp_is_joined_head:
        r.is_joined_head = e.HasJoined();
        break;
    case Wdef::ccp_is_Joined_member:
        r.is_joined_member = e.JoinedElsewhere();
        break;
    case Wdef::ccp_is_marked:
        r.is_marked = e.IsMarked();
        break;
    case Wdef::ccp_is_matched:
        r.is_matched = e.IsMatched();
        break;
    default:
        break;
    }
    // The other column's value is read only when a numeric comparison with a column numbered 1 or
    // higher is asked for.
    if (r.Compare_with_OtherDataColumn && r.other_data_column >= 1 && r.other_data_numerical)
        r.n_other_data_column_actual = e.GetAValueAsSingle(row, r.other_data_column).computed_value;
    if (r.data_numerical) {
        // A numeric requirement reads this row's value and returns before any text is built.
        r.n_actual = e.GetAValueAsSingle(row, r.original_data_column).computed_value;
        return;
    }
    r.s_actual = e.GetAWordPlusAffixesAsString(row, r.original_data_column);
    // Without myCaseIsSensitive the entry text is upper-cased, so "banana" can start with the
    // test's seek text "B".
    if (!r.seek_low_flags.Contains(my_types::myCaseIsSensitive))
        r.s_actual = rtl::AnsiUpperCase(r.s_actual);
    const int32_t m = e.ThisListsConcordanceMidpoint();
    // NManyWordsContext is given the midpoint plus one, while NearestContextToMidpoint is given
    // the midpoint itself.
    if (WithinNWordsOfSearchword(r.how))
        r.s_actual = my_string_functions::NManyWordsContext(r.how, r.s_actual, m + 1, r.word_span);
    else if (WithinNWordsOfNeighbour(r.how))
        r.s_actual = search_categorising::NearestContextToMidpoint(
            r.how, r.s_actual, r.neighbour_word, r.word_span, m, r.neighbour_flags, {});
}

} // namespace

bool TQXBaseDataClass::EntryMeetsConditions(TSearchCategoryRecArrayArray& All_condits, int32_t i,
                                            int32_t action_tag) {
    // i is a grid position. Converted_Freq_Overall maps it to the data row, and every read and
    // write below uses that row.
    const int32_t row = Converted_Freq_Overall(i, BaseGridKind);
    if (row < 0 || row >= Count() || !Get(row))
        return false;
    TQXBaseListObject& e = *Get(row);
    const int32_t setColumn = CheckedTrueColumnNumber(0);
    // Colouring first clears the entry's Set-column colour, so an entry that meets no category
    // loses its colour but keeps its text.
    if (action_tag == kTagColour)
        e.ClearCategoryColour(setColumn);
    search_categorising::TConditionsMetRecArray colours;
    bool accepted = false;
    for (TDoubleSearchCategoryRec& c : All_condits) {
        for (Wdef::TSearchRequirementRec& r : c.requirement) {
            // Requirements set to ccp_Ignore are left unfilled.
            if (r.how != Wdef::ccp_Ignore)
                FillCondition(r, e, row);
        }
        if (!search_categorising::CategConditionsMet(c))
            continue;
        accepted = true;
        // Each category that is met adds one to its own found count, so an entry meeting two
        // categories adds two to the pass total.
        ++c.requirement[0].found;
        switch (action_tag) {
        case kTagMark:
            // An entry marked already keeps its mark and is not counted again.
            if (e.IsMarked() == Wdef::marcado_clear) {
                // The first entry marked while no marks exist becomes the boss, and every later
                // one becomes a subordinate.
                e.SetMarked(MarcacoesExistentes == 0 ? Wdef::marcado_boss
                                                     : Wdef::marcado_subordinate);
                ++MarcacoesExistentes;
            }
            break;
        case kTagDelete:
            ListModified.Include(Wdef::mod_deleting);
            // Private data is created if needed before the deleted flag is written.
            e.EnsurePrivateObjExists();
            e.privateobj->fdetails.deleted = true;
            break;
        case kTagColour:
            ListModified.Include(Wdef::mod_display);
            colours.push_back({c.requirement[0].colour});
            break;
        default:
            break;
        }
    }
    if (action_tag == kTagColour && !colours.empty())
        e.SetCategoryColour(search_categorising::MeanColourOf(colours), setColumn);
    return accepted;
}

TIntegerAndTotalRec
TQXBaseDataClass::CheckAllForCondition(TSearchCategoryRecArrayArray& All_condits, int32_t start_row,
                                       int32_t action_tag, bool stop_atFind,
                                       bool update_FindFromRow, bool search_upwards) {
    // n stays -1 unless stop_atFind ends the scan on a hit.
    TIntegerAndTotalRec result{-1, 0};
    const int32_t count = Count();
    for (TDoubleSearchCategoryRec& c : All_condits)
        c.requirement[0].found = 0;
    if (count > 0) {
        // allow_freq_conversion is bound to stop_atFind for the scan, and it is set true after the
        // scan on every return.
        rtl::TKeepValue<bool> conversion(allow_freq_conversion, stop_atFind);
        // The start is clamped into the list in either direction: with 4 entries, 100 becomes 3
        // and -5 becomes 0.
        const int32_t start = std::clamp(start_row, 0, count - 1);
        const int32_t step = search_upwards ? -1 : 1;
        for (int32_t i = start; i >= 0 && i < Count(); i += step) {
            my_kpSmall::MyYieldProcess();
            // A panic state ends the scan before the next entry is tested.
            if (Useful_Classes_base::global_panic_state != basic_types::panic_no_panic)
                break;
            if (i >= Count()) // the yield may have shortened the list
                break;
            if (EntryMeetsConditions(All_condits, i, action_tag)) {
                // FindFromRow keeps the latest grid position found, so a whole pass leaves the
                // last hit there.
                if (update_FindFromRow)
                    FindFromRow = i;
                if (stop_atFind) {
                    result.n = i;
                    break;
                }
            }
        }
    }
    for (TDoubleSearchCategoryRec& c : All_condits) {
        // total adds up the found counts of all categories. For each category, 2 found among 4
        // entries gives a found_percent of 50.
        result.total += c.requirement[0].found;
        // An empty list finds nothing: no division by its count.
        c.requirement[0].found_percent =
            count > 0 ? static_cast<float>(c.requirement[0].found) * 100.0f / count : 0.0f;
    }
    allow_freq_conversion = true;
    return result;
}

Wdef::TMarkedF5Item TQXBaseDataClass::GetMarcacao(int32_t i) const {
    return Get(i)->IsMarked();
}

void TQXBaseDataClass::SetMarcacao(int32_t index, Wdef::TMarkedF5Item Value) {
    // An index outside the list changes nothing, not even ListModified.
    if (index < 0 || index >= Count())
        return;
    ListModified.Include(Wdef::mod_edited);
    TQXBaseListObject* e = Get(index);
    const bool was_marked = e->IsMarked() != Wdef::marcado_clear;
    e->SetMarked(Value);
    // Counted on the change only: marking a marked entry again or clearing a clear one must
    // not move the count away from the number of marked entries.
    const bool is_marked = Value != Wdef::marcado_clear;
    if (is_marked && !was_marked)
        ++MarcacoesExistentes;
    else if (!is_marked && was_marked)
        --MarcacoesExistentes;
}

void TQXBaseDataClass::ClearMarcacao() {
    for (int32_t i = 0; i < Count(); ++i) {
        TQXBaseListObject* e = Get(i);
        // Entries without private data are skipped, so clearing creates none. The count is then
        // set to 0 whatever it held.
        if (e->PrivateObjExists())
            e->SetMarked(Wdef::marcado_clear);
        my_kpSmall::MyYieldProcess();
    }
    MarcacoesExistentes = 0;
}

std::unique_ptr<Useful_Classes_base::T1LongintList>
TQXBaseDataClass::ComputedListOfMarkedRows() const {
    auto l = std::make_unique<Useful_Classes_base::T1LongintList>();
    for (int32_t i = 0; i < Count(); ++i) {
        // The boss is inserted at the front and subordinates are appended in row order. If there
        // are several bosses, the last one found ends up first.
        const Wdef::TMarkedF5Item m = Get(i)->IsMarked();
        if (m == Wdef::marcado_subordinate)
            l->AddOne(i);
        else if (m == Wdef::marcado_boss)
            l->InsertOne(0, i);
    }
    return l;
}

} // namespace work_QX_base
