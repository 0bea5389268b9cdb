// A result list's column headings: one TGrid_head32 per display column, in display order,
// each naming its true column (original_column). The set starts from the list type's standard
// columns, or from the user's customised set, and travels inside every saved list as the
// headings stream.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Wdef.h"
#include "messages/headings_info_UNit.h"
#include "rtl/lists.h"
#include "rtl/object.h"
#include "rtl/streams.h"
#include "rtl/stringlist.h"
#include "rtl/strings.h"

namespace headingsU {

class TGridHeaderList;

// One heading of a heading list.
class TGridHeaderHolder : public rtl::TObject {
public:
    explicit TGridHeaderHolder(const Wdef::TGrid_head32& e) : data(e) {}
    // An all-zero heading, visible.
    static std::unique_ptr<TGridHeaderHolder> CreateBlank();

    // Reads one heading of headings-stream version V; owner is the list it is read for (the
    // headings it already holds). True only when the whole heading was read.
    bool ReadFromStream(rtl::TStream& Stream, int32_t V, const TGridHeaderList& owner);

    Wdef::TGrid_head32 data;
};

// The headings of one list; owns its holders.
class TGridHeaderList : public rtl::TObjectList {
public:
    explicit TGridHeaderList(Wdef::TQuorvexList x);

    int32_t gridHeader_Version = 1; // of the headings stream; at least 8 once written
    Wdef::TQuorvexList flist_type;
    bool custom_list_read = false; // the headings came from the customised headings file

    TGridHeaderHolder* Holder(int32_t i) const;

    // Out-of-range indexes give the value in brackets; the setters then do nothing.
    Wdef::TGrid_head32 GetDatum(int32_t i) const; // (all zero)
    void SetDatum(int32_t i, const Wdef::TGrid_head32& rec);
    void AddOne(const Wdef::TGrid_head32& rec);
    void Delete(int32_t i);                           // i must be valid
    Wdef::TQXAlignment GetAlignment(int32_t i) const; // (right_aligned)
    void SetAlignment(int32_t i, Wdef::TQXAlignment a);
    bool GetANumerical(int32_t i) const; // (False)
    void SetANumerical(int32_t i, bool b);
    int32_t GetPixelSize(int32_t i) const; // (96)
    void SetPixelSize(int32_t i, int32_t px);
    bool GetVisible(int32_t i) const; // (True)
    void SetVisible(int32_t i, bool b);
    rtl::String GetColumnName(int32_t i) const; // the caption ('')
    void SetColumnName(int32_t i, const rtl::String& s);
    bool GetDatumWordWrap(int32_t i) const; // (False)
    void SetDatumWordWrap(int32_t i, bool b);
    int32_t GetDatumShowAsPercentColour(int32_t i) const; // (0)
    void SetDatumShowAsPercentColour(int32_t i, int32_t c);

    // i must be valid (a bad index raises rtl::EListError).
    rtl::String GetAHeading(int32_t i) const;
    void SetAHeading(int32_t i, const rtl::String& s);
    uint8_t GetDecimals(int32_t i) const;
    void SetDecimals(int32_t i, uint8_t d);
    uint8_t GetPreviousDecimals(int32_t i) const;
    void SetPreviousDecimals(int32_t i, uint8_t d);
    Wdef::TEditable GetEditable(int32_t i) const;
    void SetEditable(int32_t i, Wdef::TEditable e);
    Wdef::TOutput_results_case GetOutputCase(int32_t i) const;
    void SetOutputCase(int32_t i, Wdef::TOutput_results_case c);
    bool GetHasSortedThisRun(int32_t i) const;
    void SetHasSortedThisRun(int32_t i, bool b);
    Wdef::TGridColumnDataRec32 GetColumnData(int32_t i) const;
    void SetColumnData(int32_t i, const Wdef::TGridColumnDataRec32& d);

    // The first display index showing true column original_column_number, -1 when none.
    int32_t CurrentColumnNumber(int32_t original_column_number) const;
    // The true column of a display index, -1 for a bad index.
    int32_t OriginalColumnNumber(int32_t current_column_number) const;
    void ForceSequentialOriginalColumns();
    int32_t VisibleColumnCount() const;
    int32_t LastVisibleColumn() const; // 0 when none is visible
    // A new list of the visible headings from display index 1 on (the row-number column is
    // left out): each caption with whether it is numerical, whether it is concordance-aligned
    // and its true column.
    std::unique_ptr<headings_info_UNit::TVisibleHeaderInfoList> CurrentHeadersList() const;
    // That heading's sort direction := ascending, every other heading's := quem_sabe.
    void SetMainSortColumn(int32_t colnumber, Wdef::TtriBool ascending);
    void SetDatesTimesRounded(bool rounded);
    // A different type is stored and the headings cleared.
    void SetListType(Wdef::TQuorvexList x);
    // Unless Another is this list: clears, then copies every heading and the list type.
    void CopyFrom(const TGridHeaderList& Another);
    // The standard count of the list type, with the detailed-consistency files or the
    // collocation span's position columns added.
    int32_t StandardNumberOfColumns() const;
    // The seventeen descriptive values of a numerical column ("Total = 12.00; Max = ...");
    // "non-numerical" for other columns.
    rtl::String ColumnTotalData(int32_t aCol) const;

    // A warning message box titled s.
    static void Warn(const rtl::String& s);

    // Older collocate headings: adds the association measures ("Dice" to "DeltaPB") in place
    // of a "Relation" column.
    void EnsureMIHeadingsIncludeAllStats();
    // Older collocate headings: adds the "With" (search-word) column.
    void EnsureMIHeadingsIncludeWith();

    // The customised set of x when one was saved and reads, else the standard set; True.
    bool LoadStandardSet(Wdef::TQuorvexList x);
    // Reads the customised headings file of x; on failure the list is cleared and Warn reports
    // the file as faulty.
    bool ReadCustomised(Wdef::TQuorvexList x);
    // Writes the headings as the customised headings file of x (replacing it only once the
    // new file is complete). False, after a Warn, when the file cannot be written in full or
    // closed; False when no read-write folder is set.
    bool SaveAsCustomised(Wdef::TQuorvexList x);
    // The headings stream. False when a write falls short.
    bool SaveToStream(rtl::TStream& Stream);
    // Reads a headings stream of any version in place of the headings held. A stream with
    // fewer headings than the list type's standard count gives the standard (or customised)
    // set. False when the list type is unknown, a heading is cut short (the headings read
    // until then are kept) or the count exceeds what the stream holds; stream errors raise.
    bool ReadFromStream(rtl::TStream& Stream);

private:
    enum TReadOutcome : uint8_t { read_whole, read_fell_back, read_failed };
    TReadOutcome ReadHeadings(rtl::TStream& Stream, bool fromCustomisedFile);
    void AddCatalogueSet(Wdef::TQuorvexList x);
};

// The customised headings file of list type x: "<read-write folder>/<ListTypeAsString(x)>
// customised.dat"; '' when no read-write folder is set.
rtl::String CustomisedHeadingsFileName(Wdef::TQuorvexList x);

// The collocate list's span (leftmost, rightmost), which its position columns follow.
extern basic_types::Tdouble_colloc_span CurrentCollocSpan;
void SetupCollocHorizons(const Wdef::Tdouble_smallint& x);

// The standard set of list type t, with captions and hints from the catalogue; all-zero rows
// for a type without a table.
Wdef::TGrid_header_array StandardGridHeaderArray(Wdef::TQuorvexList t);
// The captions of that set, in order.
std::unique_ptr<rtl::TStringList> AllDefaultHeadingsFor(Wdef::TQuorvexList t);
// Lines of the grid's heading row: 4 for the statistics list, 2 for the others.
int32_t HeadingLinesForList(Wdef::TQuorvexList t);
// A new heading list of t's standard (or customised) set, with the detailed-consistency file
// columns or the collocation position columns added; every timelinerounded := rounded.
std::unique_ptr<TGridHeaderList> CopyOfBaseHeadings(Wdef::TQuorvexList t, bool rounded = false);
// Copies every heading into a; when minWidth is above 0, the heading of true column 1 gets at
// least that width.
void CopyGridHeaderListDataToArray(const TGridHeaderList& headings, Wdef::TGrid_header_array& a,
                                   int32_t minWidth);
// strings := the visible headings from display index 1 on, each caption with its display index
// as the line's object; index := the line of display column current, -1 when it is not there.
void FillStringsWithVisibleHeadings(rtl::TStrings& strings, const TGridHeaderList& headings,
                                    int32_t current, int32_t& index);
void FillStringsWithVisibleHeadings(rtl::TStrings& strings,
                                    const Wdef::TGrid_header_array& headings, int32_t current,
                                    int32_t& index);

} // namespace headingsU
