#include "listdata/work_QX_base_cells.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "foundation/GeneralRuntime1Const.h"
#include "foundation/GeneralRuntime2Const.h"
#include "foundation/JulianDateRoutines.h"
#include "foundation/WinGenOk_state.h"
#include "foundation/my_kpSmall.h"
#include "foundation/registry_utils.h"
#include "listdata/grid_utilities.h"
#include "listdata/work_QX_base_container.h"
#include "messages/maths_routines.h"
#include "rtl/dates.h"
#include "rtl/format.h"
#include "rtl/numbers.h"
#include "textproc/my_string_functions_numbers.h"
#include "textproc/my_string_functions_tabs.h"

namespace work_QX_base {

namespace {

// A statistic is kept only strictly between these (the Single range), so that zero and
// negative values show as 0.
constexpr long double kSmallestStat = 1.5e-45L;
// Besides bounding what kept lets through, these are the starting maximum and minimum in
// ComputeColumnTotals, so a column whose values never rise above kSmallestStat keeps that maximum,
// and kept then turns it into 0.
constexpr long double kLargestStat = 3.4e38L;
// Segment values of the column data.
constexpr int32_t kMaxDivisions = Wdef::kBaseDescriptivesCount - Wdef::gc_1;
// Column-total rows before the segment rows: total, maximum, minimum, mean, deviation.
constexpr int32_t kStatisticRows = Wdef::gc_1;

// The checkpoints' block of rows for a list of count entries.
int32_t BlockOf(int32_t count) {
    // Row block of the running-total checkpoints: 1000 entries give blocks of 10 and 250 give 2;
    // any count below 300 gives 2 because the lower bound wins, 199 / 100 being 1.
    return std::max(count / 100, 2);
}

// Entry i of l; nil outside 0 .. Count - 1.
TQXBaseListObject* EntryAt(const TQXBaseDataClass& l, int32_t i) {
    return i >= 0 && i < l.Count() ? l.Get(i) : nullptr;
}

// Cell (c, r) of l through its OnNumericalData; 0 while it has none.
long double CellValue(TQXBaseDataClass& l, int32_t c, int32_t r) {
    return l.OnNumericalData ? l.OnNumericalData(c, r).computed_value : 0.0L;
}

// Whether an entry's cells show heading h's column: visible and at least 3 pixels wide.
bool IsShown(const Wdef::TGrid_head32& h) {
    return h.heading_visible && h.pixel_width96 >= 3;
}

} // namespace

// ---- the formulas' value class ----

long double TGeneralValue::GetValueElsewhere(rtl::TObject* list, bool cumulative) {
    // Only a TQXBaseDataClass is read here; any other object is left to
    // TValuNode::GetValueElsewhere.
    auto* l = dynamic_cast<TQXBaseDataClass*>(list);
    if (!l)
        return TValuNode::GetValueElsewhere(list, cumulative);
    // RelC reads take this branch; RunningTotal clamps a row past the list to the last row and
    // gives 0 for a negative row, so RelC(1;2) over values 1, 2, 3 in column 1 gives 1 + 2 + 3 =
    // 6.
    if (cumulative)
        return l->RunningTotal(col, row);
    // A typed row beyond the list names no cell: the host is not asked for it.
    return row >= 0 && row < l->Count() ? CellValue(*l, col, row) : 0.0L;
}

// Factory handed to GetComputedValue so that each number leaf of a formula is a TGeneralValue able
// to read this list; e and r go unchanged to the inherited TValuNode constructor.
std::unique_ptr<Parser::TValuNode> NewGeneralValue(long double e, int32_t r) {
    return std::make_unique<TGeneralValue>(e, r);
}

// ---- cell records ----

rtl::String TQXBaseDataClass::CheckedPPMFormatHeading(int32_t, const Wdef::TGrid_data_rec& d) {
    // GetTopRowDataRec routes numerical headings here; as written it returns the heading text
    // unchanged and ignores the column.
    return d.GridHeading.heading;
}

// Heading-row cell; DataOK set here is recomputed by DrawgridDataRec from the decremented row,
// which is -1 for the heading row, so the record it returns has DataOK false.
void TQXBaseDataClass::GetTopRowDataRec(int32_t ACol, Wdef::TGrid_data_rec& d) {
    d.DataOK = true;
    d.IsEdgeData = true;
    d.show_word = true;
    d.data_type = Wdef::ddt_string;
    d.word_details[my_types::dgso_main] =
        d.GridHeading.numerical ? CheckedPPMFormatHeading(ACol, d) : d.GridHeading.heading;
}

// Row-number cell: an integer shown right-aligned with no decimals or typefaces; aRow is stored as
// given, so 7 shows 7.
void TQXBaseDataClass::LeftmostColumnDataRec(int32_t aRow, Wdef::TGrid_data_rec& d) {
    d.IsEdgeData = true;
    d.data_type = Wdef::ddt_number;
    d.n_and_disp.number_display = Wdef::gdd_as_integer;
    d.GridHeading.typefaces = {};
    d.GridHeading.alignment = Wdef::right_aligned;
    d.GridHeading.decimals = 0;
    d.n_and_disp.computed_value = static_cast<float>(aRow);
}

// Builds the record for grid cell (ACurrentCol, aRow) and leaves aRow holding the data row: the
// caller's variable is decremented, so grid row 2 comes back as 1 and the heading row as -1.
Wdef::TGrid_data_rec TQXBaseDataClass::DrawgridDataRec(int32_t ACurrentCol, int32_t& aRow,
                                                       Wdef::TGrid_alternatives aGridKInd) {
    Wdef::TGrid_data_rec d;
    d.TrueRow = aRow - 1;
    d.show_word = true;
    // The heading is fetched by display position, while TrueColumn is its original column; every
    // branch below tests TrueColumn, not ACurrentCol.
    d.GridHeading = OneGridHeading(ACurrentCol, aGridKInd);
    if (d.GridHeading.numerical)
        d.data_type = Wdef::ddt_number;
    d.TrueColumn = d.GridHeading.original_column;
    if (aRow == 0 && d.TrueColumn == 0) { // the corner cell
        d.IsEdgeData = true;
        d.GridHeading.alignment = Wdef::right_aligned;
        d.data_type = Wdef::ddt_string;
        d.word_details[my_types::dgso_main] = GeneralRuntime1Const::_QXN();
    } else if (aRow == 0 && d.TrueColumn > 0) {
        GetTopRowDataRec(d.TrueColumn, d);
    } else if (aRow <= 0 || d.TrueColumn <= 0) {
        // Data cells are the tool's; any other cell shows its row.
        d.n_and_disp.computed_value = static_cast<float>(aRow);
    }
    // Compared by original column, so a word column moved to another position is still recognised.
    d.IsMainWordColumn = MainWordColumn() == d.TrueColumn;
    --aRow;
    // Valid data rows cover the grid kind's OverallCount rows plus the entries: with OverallCount
    // 0 and 2 entries, grid row 3 becomes data row 2 and fails.
    d.DataOK = aRow >= 0 && aRow < OverallCount(BaseGridKind) + Count();
    if (d.DataOK)
        AddSpecialFeaturesToDrawGridDataRec(Converted_Freq_Overall(aRow, aGridKInd), d);
    return d;
}

// Reads the entry's marks from its private object; an index outside the list, or an entry with no
// private object, has none.
work_base_elements::TSpecialFeaturesSet TQXBaseDataClass::GetSpecialFeatures(int32_t i) const {
    using namespace work_base_elements;
    TSpecialFeaturesSet r;
    const TQXBaseListObject* e = EntryAt(*this, i);
    if (!e || !e->privateobj)
        return r;
    const TPrivateObj& po = *e->privateobj;
    const TPrivateDetailsRec3& d = po.fdetails;
    // has_joined needs a non-empty joinlist; an allocated but empty one does not count, and the
    // same holds for ExtraFontList below.
    if (po.joinlist && po.joinlist->Count() > 0)
        r.Include(has_joined);
    if (d.joined_elsewhere)
        r.Include(sf_joinedElsewhere);
    if (d.deleted)
        r.Include(sf_deleted);
    if (d.matched)
        r.Include(sf_matched);
    if (po.ExtraFontList && po.ExtraFontList->Count() > 0)
        r.Include(has_extraFontInfo);
    // marcacao holds a single state, so at most one of sf_marked and sf_first_marked is set.
    if (d.marcacao == Wdef::marcado_subordinate)
        r.Include(sf_marked);
    if (d.marcacao == Wdef::marcado_boss)
        r.Include(sf_first_marked);
    // One annotation with a non-zero background colour is enough; the loop stops at the first.
    if (po.annotations) {
        for (int32_t k = 0; k < po.annotations->Count(); ++k) {
            if (po.annotations->GetABackgroundColour(k) != 0) {
                r.Include(sf_category_coloured);
                break;
            }
        }
    }
    if (d.not_for_saving)
        r.Include(sf_not_for_saving);
    // Tag numbers are 1-based, so 0 means no tag; a bookmark likewise counts only above 0.
    if (d.tag_number_1Based > 0)
        r.Include(sf_has_tag_info);
    if (d.bookmark > 0)
        r.Include(sf_Bookmarked);
    return r;
}

// Copies the entry's marks into d; with no marks it returns before touching d, so every mark field
// keeps the record's defaults.
void TQXBaseDataClass::AddSpecialFeaturesToDrawGridDataRec(int32_t i, Wdef::TGrid_data_rec& d) {
    using namespace work_base_elements;
    // No marks also for an index outside the list.
    const TSpecialFeaturesSet f = GetSpecialFeatures(i);
    if (f.Empty())
        return;
    // Bookmark and tag numbers are fetched through their own getters only when the set says they
    // are present.
    if (f.Contains(sf_Bookmarked))
        d.bookmark = GetBookMarkNumber(i);
    if (f.Contains(sf_has_tag_info))
        d.tag_number1Based = GetTagNumber1Based(i);
    // A category colour applies only in Set columns; other columns keep their heading's colours
    // even for a coloured entry.
    if (f.Contains(sf_category_coloured) && IsASetColumnColumn(d.TrueColumn)) {
        const int32_t colour = GetACategoryColour(i, d.TrueColumn);
        d.GridHeading.user_specified_background = colour;
        // has_custom_colours follows IsOKColour, so a colour it rejects is stored in the heading
        // yet not flagged for use.
        d.GridHeading.has_custom_colours = Wdef::IsOKColour(colour, true);
    }
    // From here the boolean marks are assigned outright, overwriting what d held, while marcacao
    // is left alone when neither marking is set.
    d.deleted = f.Contains(sf_deleted);
    if (f.Contains(sf_first_marked))
        d.marcacao = Wdef::marcado_boss;
    else if (f.Contains(sf_marked))
        d.marcacao = Wdef::marcado_subordinate;
    d.matched = f.Contains(sf_matched);
    d.hasjoined = f.Contains(has_joined);
    d.joined_elsewhere = f.Contains(sf_joinedElsewhere);
    // d receives the entry's own list, not a copy; GetExtraFontInfo gives null for an empty list.
    if (f.Contains(has_extraFontInfo))
        d.colourfontList = GetExtraFontInfo(i);
}

// 0 when the entry or its private object is missing.
int32_t TQXBaseDataClass::GetTagNumber1Based(int32_t i) const {
    const TQXBaseListObject* e = Get(i);
    return e && e->privateobj ? e->privateobj->fdetails.tag_number_1Based : 0;
}

// Sets main, prefix and suffix for one treatment of tags; the main word is always refreshed first,
// and an unlisted treatment leaves prefix, suffix and their show flags as they were.
void TQXBaseDataClass::FormatDrawGridDataRecPrefixEtcForTagTreatment(
    Wdef::TGrid_data_rec& ddr, int32_t aRow, Wdef::TWordListTagVisibility treatment) {
    using my_types::dgso_main;
    using my_types::dgso_prefix;
    using my_types::dgso_suffix;
    ddr.word_details[dgso_main] = GetSomeWordAsString(aRow, ddr.TrueColumn);
    // An entry's tags are held as its prefix.
    const rtl::String tag = GetPrefixAsWString(aRow, ddr.TrueColumn);
    // Tag text counts as showing tags only if it contains '<': with tags "x", wltd_tags_as_prefix
    // stores "x" as prefix but hides it.
    const bool tagged = tag.find(u'<') != rtl::String::npos;
    switch (treatment) {
    case Wdef::wltd_no_tags:
        ddr.word_details[dgso_prefix].clear();
        ddr.word_details[dgso_suffix].clear();
        ddr.Show_prefix = false;
        ddr.show_suffix = false;
        break;
    case Wdef::wltd_tags_as_prefix:
        ddr.word_details[dgso_prefix] = tag;
        ddr.Show_prefix = tagged;
        // The suffix already in the record is kept, and shown when not empty.
        ddr.show_suffix = !ddr.word_details[dgso_suffix].empty();
        break;
    case Wdef::wltd_tags_as_suffix:
        ddr.word_details[dgso_prefix].clear();
        ddr.Show_prefix = false;
        ddr.word_details[dgso_suffix] = tag;
        ddr.show_suffix = tagged;
        break;
    case Wdef::wltd_only_tags:
        ddr.word_details[dgso_prefix] = tag;
        // With any tag text the word itself is hidden and cleared; an entry without tags keeps its
        // word shown.
        ddr.Show_prefix = !tag.empty();
        if (ddr.Show_prefix) {
            ddr.show_word = false;
            ddr.word_details[dgso_main].clear();
        }
        ddr.word_details[dgso_suffix].clear();
        ddr.show_suffix = false;
        break;
    default:
        break;
    }
}

// Evaluates formula n for row R and column ATrueCol, with TGeneralValue leaves reading this list;
// an index outside the translated strings gives 1 rather than an error, and errors raised during
// evaluation are not caught here.
Wdef::TNumberDisplayAndSinglesRec TQXBaseDataClass::GetParsedValue(int32_t n, int32_t R,
                                                                   int32_t ATrueCol) {
    if (n >= 0 && n < fParseFormulaHandler->Translated_Strings().Count())
        return fParseFormulaHandler->GetComputedValue(n, this, NewGeneralValue, R, ATrueCol);
    Wdef::TNumberDisplayAndSinglesRec r;
    r.computed_value = 1.0f;
    return r;
}

// Translates s against the current headings and returns the handler's success flag; the tests show
// each new formula taking the next index for GetParsedValue.
bool TQXBaseDataClass::NewParseStringAdded(const rtl::String& s) {
    return fParseFormulaHandler->Translate_A_String(fGridHeadings.get(), s);
}

// The heading queries below rest on GetDatum's record for an index without a heading: not
// editable, not numerical, no case change, upper-case output, sort state unknown.

bool TQXBaseDataClass::CanEdit(int32_t ACol) {
    // fColumnBeingEdited records the outcome, -1 when editing is refused, and
    // GetColumnBeingEditedIsNumerical reads it later.
    const bool ok = fGridHeadings && fGridHeadings->GetDatum(ACol).editable != Wdef::nao_pode;
    fColumnBeingEdited = ok ? ACol : -1;
    return ok;
}

bool TQXBaseDataClass::GetColumnBeingEditedIsNumerical() const {
    return fGridHeadings && fGridHeadings->GetANumerical(fColumnBeingEdited);
}

Wdef::TQXColumnType TQXBaseDataClass::ExtraColumnType(int32_t AOriginalOrderCol) const {
    // AOriginalOrderCol is an original column number, mapped to the heading's current position; -1
    // means no such heading.
    const int32_t i = fGridHeadings ? fGridHeadings->CurrentColumnNumber(AOriginalOrderCol) : -1;
    if (i < 0)
        return Wdef::tnc_other;
    const Wdef::TGrid_head32 h = fGridHeadings->GetDatum(i);
    return h.extra_computed ? h.extra_column_type : Wdef::tnc_other;
}

bool TQXBaseDataClass::GetAllowCaseChange() const {
    // Both case queries read the heading at cloudData.word_column; a word column with no heading
    // gets the default record, so false and upper case.
    return fGridHeadings && fGridHeadings->GetDatum(cloudData.word_column).allow_case_change;
}

Wdef::TOutput_results_case TQXBaseDataClass::GetOutputCase() const {
    return fGridHeadings ? fGridHeadings->GetDatum(cloudData.word_column).output_case
                         : Wdef::upper_case_output;
}

Wdef::TtriBool TQXBaseDataClass::GetColumnSortStateAscending(int32_t col) const {
    // While the list is busy with any action, or has no headings, the sort state is reported
    // unknown.
    if (fListBusy != Wdef::no_action || !fGridHeadings)
        return Wdef::quem_sabe;
    return fGridHeadings->GetDatum(col).SortStateAscending;
}

void TQXBaseDataClass::SetColumnSortStateAscending(int32_t col, Wdef::TtriBool v) {
    // SetMainSortColumn makes col the main sort column; the tests show other columns reporting
    // unknown afterwards.
    if (fGridHeadings)
        fGridHeadings->SetMainSortColumn(col, v);
}

// ---- column totals ----

void TQXBaseDataClass::ComputeColumnTotals(int32_t divisions) {
    // Zero or negative divisions only clear the flag and leave the headings' column data
    // untouched.
    fColumnTotalsComputed = divisions > 0;
    if (divisions <= 0)
        return;
    // The column data has room for twelve segments only.
    divisions = std::min(divisions, kMaxDivisions);
    // Shown rows are the statistic rows plus one per segment: 4 divisions give 9, and 40 divisions
    // are cut to 12 and give 17.
    ColumnTotalRowsToShow = divisions + kStatisticRows;
    const int32_t nh = fGridHeadings ? fGridHeadings->Count() : 0;
    // Per-column statistics gathered in one pass; m2 is the sum of squared deviations from the
    // running mean.
    struct TAccumulator {
        long double total = 0, mean = 0, m2 = 0;
        long double maximum = kSmallestStat, minimum = kLargestStat;
        std::array<long double, kMaxDivisions> segments{};
    };
    std::vector<TAccumulator> acc(static_cast<size_t>(std::max(nh, 0)));
    std::vector<bool> numerical(acc.size());
    for (int32_t c = 0; c < nh; ++c) {
        // Every column's data is cleared first, column 0 included, which the loops below never
        // write again.
        fGridHeadings->SetColumnData(c, {});
        numerical[c] = fGridHeadings->GetDatum(c).numerical;
    }
    // step is rows per segment and may be fractional: 10 rows in 4 segments give 2.5, so rows 0-2,
    // 3-4, 5-7 and 8-9.
    const long double step = static_cast<long double>(fCount) / divisions;
    for (int32_t i = 0; i < fCount; ++i) {
        // i / step is below divisions; the clamp guards against rounding at the last row.
        const int32_t seg =
            std::min(static_cast<int32_t>(static_cast<long double>(i) / step), divisions - 1);
        // n counts the values so far, this one included.
        const long double n = static_cast<long double>(i) + 1;
        // Column 0 is never accumulated; non-numerical columns are skipped here and later get an
        // empty record.
        for (int32_t c = 1; c < nh; ++c) {
            if (!numerical[c])
                continue;
            TAccumulator& a = acc[c];
            const long double x = NumericalData(c, i).computed_value;
            if (x > a.maximum)
                a.maximum = x;
            if (x < a.minimum)
                a.minimum = x;
            a.segments[seg] += x;
            a.total += x;
            // Updated before the mean moves: adding x to i earlier values raises m2 by (x -
            // mean)^2 * i / (i + 1), then mean becomes the average of all n; values 1 .. 10 end
            // with m2 82.5 and mean 5.5.
            a.m2 += (x - a.mean) * (x - a.mean) * i / n;
            a.mean = (i * a.mean + x) / n;
        }
        my_kpSmall::MyYieldProcess();
    }
    // Narrows to float only inside the kept range; zero, negatives and huge values become 0, so a
    // column of -1, -2, -3 shows 0 for total, maximum, minimum and mean.
    const auto kept = [](long double v) {
        return v > kSmallestStat && v < kLargestStat ? static_cast<float>(v) : 0.0f;
    };
    for (int32_t c = 1; c < nh; ++c) {
        Wdef::TGridColumnDataRec32 cd;
        if (numerical[c]) {
            const TAccumulator& a = acc[c];
            // Sample deviation over fCount - 1: sqrt(82.5 / 9) is about 3.0277 for values 1 .. 10;
            // a single row gets 0 instead of a division by zero.
            const long double sd = fCount > 1 ? std::sqrt(a.m2 / (fCount - 1)) : 0.0L;
            cd.descriptives[Wdef::gc_total] = kept(a.total);
            cd.descriptives[Wdef::gc_max] = kept(a.maximum);
            cd.descriptives[Wdef::gc_min] = kept(a.minimum);
            cd.descriptives[Wdef::gc_mean] = kept(a.mean);
            cd.descriptives[Wdef::gc_sd] = kept(sd);
            // Segment shares are percentages of the total when it is positive, else raw sums, and
            // kept does not filter them: for 1 .. 10 the first segment 6 becomes 6 * 100 / 55; for
            // -1, -2, -3 in two segments it holds -3. Segments past divisions stay 0.
            for (int32_t k = 0; k < kMaxDivisions; ++k)
                cd.descriptives[Wdef::gc_1 + k] =
                    static_cast<float>(a.total > 0 ? a.segments[k] * 100 / a.total : a.segments[k]);
        }
        fGridHeadings->SetColumnData(c, cd);
    }
}

// Record for one totals cell: aRow's sign is dropped and row r reads descriptives[r - 1]; rows
// outside 1 .. ColumnTotalRowsToShow, or past the descriptives, come back with only show_word set.
Wdef::TGrid_data_rec TQXBaseDataClass::GetColumnTotalDataForGrid(int32_t ACol, int32_t aRow) {
    Wdef::TGrid_data_rec d;
    d.show_word = true;
    const int32_t r = std::abs(aRow);
    const int32_t k = r - 1;
    // Only the rows shown, and only as many as the column data has values for.
    if (r < 1 || r > ColumnTotalRowsToShow || k >= Wdef::kBaseDescriptivesCount)
        return d;
    d.GridHeading = OneGridHeading(ACol, BaseGridKind);
    // Column 0 holds the labels: statistic names, then for segment rows a label built from the
    // segment number and the segment count.
    if (ACol == 0) {
        d.data_type = Wdef::ddt_string;
        rtl::String label = Wdef::TBaseDescriptivesStrings[static_cast<size_t>(k)]();
        if (label == GeneralRuntime1Const::_QXSegmentN()) {
            // With 4 segments shown (9 rows), row 6 is segment 1 of 4 and row 9 segment 4 of 4.
            const int32_t segment = r - kStatisticRows;
            const int32_t segments = ColumnTotalRowsToShow - kStatisticRows;
            label = rtl::Format(my_string_functions::OrdinalFormatOf(segment) + u" " +
                                    my_string_functions::OrdinalFormatOf(segments),
                                {segment, segments});
        }
        d.word_details[my_types::dgso_main] = label;
    } else if (d.GridHeading.numerical) {
        d.n_and_disp.computed_value =
            d.GridHeading.column_data.descriptives[static_cast<size_t>(k)];
        d.data_type = Wdef::ddt_number;
        d.n_and_disp.number_display = Wdef::gdd_only_as_float;
        // The totals cell widens the heading's limits: minimum -99999 and at least one decimal, so
        // integer columns show their statistics with a fraction.
        d.GridHeading.minimum = -99999.0f;
        d.GridHeading.decimals = std::max<uint8_t>(d.GridHeading.decimals, 1);
        // Segment rows become text with two decimals: 6 * 100 / 55 = 10.909... shows as 10.91.
        if (k >= Wdef::gc_1) {
            d.word_details[my_types::dgso_main] =
                my_string_functions::FormattedWithDecimals(d.n_and_disp, 2, false);
            d.data_type = Wdef::ddt_string;
        }
    }
    return d;
}

// ---- entry views ----

TQXEntryDetailsRec TQXBaseDataClass::AnEntryDetails(int32_t n) {
    // The data row n is first mapped by Converted_Freq_Overall for the base grid; with no entry
    // there the record stays default.
    TQXEntryDetailsRec r;
    TQXBaseListObject* e = EntryAt(*this, Converted_Freq_Overall(n, BaseGridKind));
    if (!e)
        return r;
    r.main_word = e->MainWordPlusPrefixAndSuffix();
    r.main_freq = e->MainWordFrequency();
    r.main_n_texts = e->MainNTexts();
    // Only four of the private details are copied; bookmark and tag stay default in the result.
    const work_base_elements::TPrivateDetailsRec3 det = e->PrivateDetails();
    r.main_details.joined_elsewhere = det.joined_elsewhere;
    r.main_details.matched = det.matched;
    r.main_details.deleted = det.deleted;
    r.main_details.marcacao = det.marcacao;
    return r;
}

Wdef::TGridDataArrayRec TQXBaseDataClass::EntryDetailsAsGridDataRecs(int32_t index) {
    // Shown columns only, as the grid shows them.
    return EntryDetailsAsGridDataRecs(index, false);
}

Wdef::TGridDataArrayRec TQXBaseDataClass::EntryDetailsAsGridDataRecs(int32_t index,
                                                                     bool data_interchange) {
    Wdef::TGridDataArrayRec result;
    const int32_t nh = fGridHeadings ? fGridHeadings->Count() : 0;
    // One slot per heading; a hidden column leaves its slot default (TrueColumn 0), so indexes
    // still match heading positions.
    result.data_array.resize(static_cast<size_t>(nh));
    for (int32_t c = 0; c < nh; ++c) {
        // data_interchange includes hidden columns; otherwise a heading not visible or under 3
        // pixels wide is skipped.
        if (!data_interchange && !IsShown(fGridHeadings->GetDatum(c)))
            continue;
        int32_t row = index;
        // row is reset for each column because DrawgridDataRec decrements it; index is a grid row,
        // so 1 is the first entry.
        Wdef::TGrid_data_rec rec = DrawgridDataRec(c, row, BaseGridKind);
        // Displays placed after gdd_per_cent replace the heading with the name of their number
        // type, such as per 1000 words.
        if (rec.n_and_disp.number_display > Wdef::gdd_per_cent)
            rec.GridHeading.heading =
                grid_utilities::HeadingFromNumberType(rec.n_and_disp.number_display);
        // A data cell outside the rows empties the whole result; edge cells such as row numbers do
        // not.
        if (!rec.IsEdgeData && !rec.DataOK) {
            result.data_array.clear();
            return result;
        }
        result.data_array[static_cast<size_t>(c)] = std::move(rec);
    }
    // The line counts as deleted or lemma-variant when any cell carries that mark; skipped slots
    // add nothing.
    for (const Wdef::TGrid_data_rec& rec : result.data_array) {
        result.is_deleted_line = result.is_deleted_line || rec.deleted;
        result.is_lemma_variant_line = result.is_lemma_variant_line || rec.joined_elsewhere;
    }
    return result;
}

// Joins "heading: value" for each shown column with tabs, the value formatted by the record's data
// type; other types add only the heading.
rtl::String TQXBaseDataClass::EntryDetailsAsString(int32_t index) {
    rtl::String result;
    const int32_t nh = fGridHeadings ? fGridHeadings->Count() : 0;
    for (int32_t c = 0; c < nh; ++c) {
        if (!IsShown(fGridHeadings->GetDatum(c)))
            continue;
        int32_t row = index;
        const Wdef::TGrid_data_rec rec = DrawgridDataRec(c, row, BaseGridKind);
        rtl::String part = rec.GridHeading.heading + u": ";
        switch (rec.data_type) {
        case Wdef::ddt_string:
            part += Wdef::RelevantAffixesOfStringData(rec);
            break;
        case Wdef::ddt_number:
            // The pattern has a grouping comma and as many zeros after the point as the heading's
            // decimals, in the user's default format settings; decimals 0 leaves no fractional
            // digits.
            part += rtl::FormatFloat(u"###0,." + rtl::String(rec.GridHeading.decimals, u'0'),
                                     rec.n_and_disp.computed_value,
                                     WinGenOk::UserDefaultFormatSettings());
            break;
        case Wdef::ddt_julian_date:
            part += rec.textual_date == 0
                        ? rtl::String(u"??")
                        : JulianDateRoutines::JulianToStringRemovingConst(
                              rec.textual_date, GetTimelineSettings().basis, false);
            break;
        default:
            break;
        }
        result = my_string_functions::AddWithTab(result, part);
    }
    return result;
}

// The headword line, when wanted and the entry exists, carries the entry's frequency as an integer
// object; the gatherer is then called with the same row even without such an entry or with a null
// list.
void TQXBaseDataClass::PopulateAStringlistWithLemmaInfo(rtl::TStringList* aList, int32_t aRow,
                                                        bool include_headword,
                                                        const TLemmaDataGatherer& ADataGatherer) {
    TQXBaseListObject* e = EntryAt(*this, aRow);
    if (include_headword && aList && e)
        aList->AddObject(GetSomeWordPlusAffixesAsString(aRow, MainWordColumn()),
                         rtl::TObjectSlot::FromInt(e->MainWordFrequency()));
    if (ADataGatherer)
        ADataGatherer(aRow, aList);
}

// Returns four lines in a new list whose ownership passes to the caller through the raw pointer;
// the boolean is always false.
Useful_Classes_base::TStringListAndBoolean
TQXBaseDataClass::SelectedStatsFilenames(int32_t OfADataRow) {
    auto sl = std::make_unique<rtl::TStringList>();
    sl->Add(Wdef::ListTypeAsString(fList_type));
    // Second line: the current time and Registry_Current_User between asterisks.
    sl->Add(rtl::Format(u"*** %s: (%s) ***",
                        {rtl::DateTimeToStr(rtl::Now(), WinGenOk::UserDefaultFormatSettings()),
                         registry_utils::Registry_Current_User()}));
    if (OfADataRow >= 0) {
        // Rows are printed 1-based: data row 1 reads as row 2.
        rtl::String line = rtl::Format(GeneralRuntime2Const::_QXRowNumber() + u": ",
                                       {static_cast<double>(OfADataRow) + 1});
        // A row beyond the entries has no word to name.
        if (OfADataRow < fCount)
            line += GetMainWordAsString(OfADataRow);
        sl->Add(line);
    } else {
        // Without a row, the whole range 1 .. fCount.
        sl->Add(
            rtl::Format(GeneralRuntime2Const::_QXLineNtoN(), {1.0, static_cast<double>(fCount)}));
    }
    sl->Add(u"");
    return {sl.release(), false};
}

// ---- statistics ----

float TQXBaseDataClass::ComputeRelativeEntropyOfValues(int32_t basis) {
    // Every entry's main-word frequency, 0 for a missing entry.
    std::vector<int32_t> values(static_cast<size_t>(Count()));
    for (int32_t i = 0; i < Count(); ++i)
        values[static_cast<size_t>(i)] = Get(i) ? Get(i)->MainWordFrequency() : 0;
    // Only with more entries than basis are the values sorted and cut to the first basis, which
    // the tests show are the largest; basis 0 or below cuts to none, and the empty list gives 0.
    if (Count() > basis) {
        maths_routines::SortAnArrayOfIntegers(values, true);
        values.resize(static_cast<size_t>(std::max(basis, 0)));
    }
    return maths_routines::RelativeEntropy(values);
}

// ---- selections and export ----

std::unique_ptr<Useful_Classes_base::T1LongintList>
TQXBaseDataClass::CopyOfTheSelectedRows(const ui::TGridRect& CorrectedSelection,
                                        Wdef::TGrid_alternatives grid_type) {
    // Each grid row Top .. Bottom, inclusive, is mapped to its entry; a rectangle with Bottom
    // above Top gives an empty list.
    auto l = std::make_unique<Useful_Classes_base::T1LongintList>();
    for (int32_t r = CorrectedSelection.Top; r <= CorrectedSelection.Bottom; ++r)
        l->AddOne(Converted_Freq_Overall(r, grid_type));
    return l;
}

std::unique_ptr<Useful_Classes_base::T1LongintList>
TQXBaseDataClass::CopyOfTheSelectedRows(const ui::TIntList* aList, const ui::TGridRect& Selection,
                                        Wdef::TGrid_alternatives grid_type) {
    // An absent or empty pick list falls back to the rectangle.
    if (!aList || aList->Count() == 0)
        return CopyOfTheSelectedRows(Selection, grid_type);
    auto l = std::make_unique<Useful_Classes_base::T1LongintList>();
    const int32_t overall = OverallCount(grid_type);
    for (int32_t k = 0; k < aList->Count(); ++k)
        l->AddOne(Converted_Freq_Overall(aList->Items(k) - 1 - overall, grid_type));
    return l;
}

bool TQXBaseDataClass::IsAnExportableGridRow(int32_t gr) {
    // Without a holder, a default TQXExportRec, built once and shared by every call, decides.
    static const wdef_mini::TQXExportRec kNoExport;
    const wdef_mini::TQXExportRec& x = Patroa ? Patroa->ExportRec : kNoExport;
    // Set-column mode applies only to list types with a Set column and decides alone: heading row
    // 0 always, rows 1 .. Count when entry gr - 1 has Set data, anything else never.
    if (x.settings.only_if_has_SET_col_data && ListHasASetColumn(fList_type)) {
        if (gr == 0)
            return true;
        if (gr < 0 || gr > Count())
            return false;
        return !SetColumnIsEmptyInItem(gr - 1, false);
    }
    // Otherwise a data-interchange export or an export of all rows takes every row; else only the
    // rows named in Export_Rows_specified.
    if (x.data_interchange_export || x.settings.export_all_rows)
        return true;
    return std::find(x.Export_Rows_specified.begin(), x.Export_Rows_specified.end(), gr) !=
           x.Export_Rows_specified.end();
}

// ---- the current row ----

int32_t TQXBaseDataClass::FindCurrentGridRow() {
    // Returns the first flagged entry, or 0 when none is flagged, so 0 stands both for a flag on
    // entry 0 and for no flag at all.
    for (int32_t i = 0; i < Count(); ++i) {
        const bool current = Get(i) && Get(i)->IsCurrentGridRow();
        my_kpSmall::MyYieldProcess();
        if (current)
            return i;
    }
    return 0;
}

void TQXBaseDataClass::SetCurrentGridRow(int32_t n, bool whether) {
    // A negative n means the row found by the scan, which is 0 when no entry is flagged.
    if (n < 0)
        n = FindCurrentGridRow();
    TQXBaseListObject* e = EntryAt(*this, n);
    if (!e)
        return;
    e->SetCurrentGridRow(whether);
    // current_grid_row follows only the last call: clearing any row sets it to -1.
    current_grid_row = whether ? n : -1;
}

void TQXBaseDataClass::TryToFindAndSetCurrentGridRow(int32_t r) {
    // The previous current row is unflagged before the new one is set.
    if (current_grid_row >= 0)
        SetCurrentGridRow(current_grid_row, false);
    SetCurrentGridRow(r, true);
}

int32_t TQXBaseDataClass::RestoredDefaultGridDataRow(bool return_to_current_gridrow) {
    // Rescans the entries rather than trusting current_grid_row, and gives 0 when no current row
    // is recorded or no return is wanted.
    return current_grid_row >= 0 && return_to_current_gridrow ? FindCurrentGridRow() : 0;
}

// ---- extra fonts of an entry ----

Wdef::TExtraFontList* TQXBaseDataClass::GetExtraFontInfo(int32_t i) const {
    // Pointer into the entry's own list, held by its private object; null unless that list exists
    // and is non-empty.
    const TQXBaseListObject* e = EntryAt(*this, i);
    if (!e || !e->privateobj || !e->privateobj->ExtraFontList ||
        e->privateobj->ExtraFontList->Count() == 0)
        return nullptr;
    return e->privateobj->ExtraFontList.get();
}

int32_t TQXBaseDataClass::GetExtraFontInfoCount(int32_t i) const {
    const Wdef::TExtraFontList* l = GetExtraFontInfo(i);
    return l ? l->Count() : 0;
}

void TQXBaseDataClass::SetExtraFontInfo(int32_t i, std::unique_ptr<Wdef::TExtraFontList> list) {
    // The display is marked modified even when nothing is stored.
    ListModified.Include(Wdef::mod_display);
    TQXBaseListObject* e = EntryAt(*this, i);
    // A null list or a missing entry stores nothing and creates no private object.
    if (!list || !e)
        return;
    e->EnsurePrivateObjExists();
    e->privateobj->ExtraFontList = std::move(list);
}

// ---- running totals ----

TQXBaseDataClass::TRunningTotalCache& TQXBaseDataClass::CheckIntermediateValues(long double key) {
    // Cache for one key, reused only when it was built for the current Count and holds at least
    // one checkpoint; otherwise emptied and sized anew.
    TRunningTotalCache& cache = intermediate_values[key];
    if (cache.count == Count() && cache.filled > 0)
        return cache;
    cache.count = Count();
    cache.filled = 0;
    // One checkpoint per block, the last one partly filled.
    const int32_t n = Count() > 0 ? (Count() - 1) / BlockOf(Count()) + 1 : 0;
    cache.values.assign(static_cast<size_t>(n), 0.0L);
    return cache;
}

long double TQXBaseDataClass::RunningTotal(int32_t c, int32_t r) {
    // Negative rows and empty lists total 0; rows past the list are clamped to the last row.
    if (r < 0 || Count() == 0)
        return 0;
    r = std::min(r, Count() - 1);
    // A cell read below may itself be the running total of another column, which fills that
    // column's own cache; this one stays as it is (map nodes do not move).
    TRunningTotalCache& cache =
        CheckIntermediateValues(Cumulative_distinguisher() * c * Parser::unused_c);
    const int32_t block = BlockOf(Count());
    // b is the checkpoint at or before r: with blocks of 10, row 994 uses checkpoint 99.
    const int32_t b = r / block;
    // Checkpoint j holds the total of rows 0 .. j * block; those not yet computed follow on
    // from the last one that is.
    long double running =
        cache.filled > 0 ? cache.values[static_cast<size_t>(cache.filled - 1)] : 0;
    // Missing checkpoints are filled in order up to b: checkpoint 0 is row 0 alone, and checkpoint
    // j adds rows (j - 1) * block + 1 .. j * block to checkpoint j - 1.
    for (int32_t j = cache.filled; j <= b; ++j) {
        for (int32_t row = std::max((j - 1) * block + 1, 0); row <= j * block && row < Count();
             ++row)
            running += CellValue(*this, c, row);
        // filled advances after each checkpoint, so a later call resumes where this one stopped.
        cache.values[static_cast<size_t>(j)] = running;
        cache.filled = j + 1;
    }
    running = cache.values[static_cast<size_t>(b)];
    // Rows after the checkpoint up to r are read directly, fewer than block of them: row 994 with
    // blocks of 10 reads rows 991 .. 994.
    for (int32_t row = b * block + 1; row <= r; ++row)
        running += CellValue(*this, c, row);
    return running;
}

} // namespace work_QX_base
