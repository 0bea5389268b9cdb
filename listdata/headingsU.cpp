/*
 * Keeps the column headings of a list grid. TGridHeaderList owns one TGridHeaderHolder per heading
 * record. It writes the records to a stream and reads them back. It loads a user's customised
 * heading file or falls back to the catalogue's standard set, and builds the extra file columns of
 * detailed-consistency lists and position columns of collocate lists. CurrentCollocSpan is shared
 * state: SetupCollocHorizons sets it, and counting collocate columns, building them and reading
 * old position headings all use it, so it must be set before those calls. A stream holds a count,
 * the list type byte, the negated version, the count again, then each heading's fixed-size record
 * followed by its hint and heading strings.
 */
#include "listdata/headingsU.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "foundation/Useful_Classes_base_streamstrings.h"
#include "foundation/convert_old_record_types.h"
#include "messages/Base_HeadingsU.h"
#include "messages/base_heading_consts.h"
#include "os/files.h"
#include "rtl/bytes.h"
#include "rtl/encoding.h"
#include "rtl/exceptions.h"
#include "rtl/format.h"
#include "rtl/numbers.h"
#include "textproc/my_FileStreamU.h"
#include "ui/forms.h"

namespace headingsU {

// Read when collocate columns are counted, built or recaptioned from old streams;
// SetupCollocHorizons writes it.
basic_types::Tdouble_colloc_span CurrentCollocSpan;

namespace {

using Wdef::TGrid_head32;
using Wdef::TQuorvexList;

// Written negated by SaveToStream, so ReadHeadings can tell a versioned stream from one whose
// third integer is the count.
constexpr int32_t kCurrentStreamVersion = 8;
// Background given to headings read from streams older than version 2, which store none.
constexpr int32_t kNoColour = 0x1FFFFFFF;
constexpr char16_t kClickToSort[] = u"click to sort";

std::filesystem::path PathOf(const rtl::String& s) {
    return std::filesystem::path(rtl::StringToUtf8(s));
}

bool FileExists(const rtl::String& name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(PathOf(name), ec);
}

// Indexes the catalogue table by list type without a range check, so t must be a valid list type.
int32_t StandardCount(TQuorvexList t) {
    return Base_HeadingsU::OfficialStandardNOfHeaders[t];
}

// A numerical heading captioned "%" holds per-cent data.
void ApplyPercentRule(TGrid_head32& h) {
    if (h.numerical && h.heading == u"%")
        h.percent_data = true;
}

// The catalogue texts of a heading's number.
void FillCatalogueTexts(TGrid_head32& h) {
    // The hint's catalogue number is the heading's number shifted by kHintOffset.
    h.hint =
        base_heading_consts::HStringFromN(h.localization_number + base_heading_consts::kHintOffset);
    h.heading = base_heading_consts::HStringFromN(h.localization_number);
    ApplyPercentRule(h);
}

// Whether a whole short string lies ahead.
bool ShortStringFits(rtl::TStream& s) {
    // Peeks at the length byte and restores the position, so the real read starts at that byte;
    // e.g. a length of 10 needs 11 bytes left.
    const int64_t start = s.Position();
    const int64_t left = s.Size() - start;
    if (left < 1)
        return false;
    uint8_t n = 0;
    s.Read(&n, 1);
    s.SetPosition(start);
    return 1 + static_cast<int64_t>(n) <= left;
}

rtl::String ReadAnsiShortString(rtl::TStream& s) {
    // The short string's bytes are decoded with the ANSI encoding into a wide string.
    const rtl::AnsiString a = my_FileStreamU::ReadShortString(s);
    return rtl::TEncoding::ANSI()->GetString(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(a.data()), a.size()));
}

// The fewest bytes a heading of version V takes in a stream.
int64_t SmallestHeadingSize(int32_t V) {
    // ReadHeadings multiplies this by the count to reject counts that the remaining bytes cannot
    // hold, before reading any heading.
    if (V >= 4)
        return TGrid_head32::kStoredSize + 8;
    const int64_t record = V != 0 ? convert_old_record_types::kOldGridHeadingSize
                                  : convert_old_record_types::kOldGridHeadingShortSize;
    return V >= 2 ? record + 8 : record;
}

bool WriteAll(rtl::TStream& s, const void* p, int32_t n) {
    // A partial write counts as failure.
    return s.Write(p, n) == n;
}

bool WriteInt32Counted(rtl::TStream& s, int32_t v) {
    std::array<uint8_t, 4> b{};
    rtl::PutInt32(b.data(), v);
    return WriteAll(s, b.data(), 4);
}

rtl::String IncludeTrailingDelimiter(const rtl::String& folder) {
    // Appends '/' only when it is missing, so the file name is not built with a doubled delimiter.
    if (!folder.empty() && folder.back() == u'/')
        return folder;
    return folder + u'/';
}

} // namespace

// ---- TGridHeaderHolder

std::unique_ptr<TGridHeaderHolder> TGridHeaderHolder::CreateBlank() {
    // Starts visible; ReadHeadings creates these before filling them from the stream.
    TGrid_head32 blank;
    blank.heading_visible = true;
    return std::make_unique<TGridHeaderHolder>(blank);
}

bool TGridHeaderHolder::ReadFromStream(rtl::TStream& Stream, int32_t V,
                                       const TGridHeaderList& owner) {
    bool ok = false;
    if (V >= 4) {
        std::array<uint8_t, TGrid_head32::kStoredSize> b{};
        ok = Stream.Read(b.data(), TGrid_head32::kStoredSize) == TGrid_head32::kStoredSize;
        Wdef::LoadRecord(b.data(), data);
    } else {
        data = convert_old_record_types::ReadOldGridHeadings(Stream, V, ok);
    }
    // Below version 2, a heading with a catalogue number gets its texts from the catalogue or its
    // position, never from the stream. This branch returns only whether the record read succeeded
    // and reads no strings.
    if (V < 2 && data.localization_number >= 1) {
        // Headings of these versions take their texts from the catalogue.
        const int32_t n = owner.Count();
        switch (data.localization_number) {
        case 505: // the detailed-consistency list's file column
            if (n >= 6) {
                data.hint = kClickToSort;
                // The file column at index n is captioned n-1.
                data.heading = rtl::IntToStr(n - 1);
            }
            break;
        case 606: // the collocate list's position column
            if (n >= 8) {
                const int32_t leftmost = CurrentCollocSpan.leftmost;
                data.hint = kClickToSort;
                // The column's position is the one its caption names: the leftmost plus the
                // position columns before it.
                const int32_t d = basic_types::span_Centre - leftmost - (n - 8);
                data.span = static_cast<basic_types::TConcordance_span>(std::clamp<int32_t>(
                    basic_types::span_Centre - d, basic_types::span_L50, basic_types::span_R51));
                if (d == 0)
                    data.heading = u"Centre";
                else if (d > 0)
                    data.heading = u"L" + rtl::IntToStr(d);
                else
                    data.heading = u"R" + rtl::IntToStr(-d);
            }
            break;
        default:
            data.hint = base_heading_consts::HStringFromN(data.localization_number);
            data.heading = data.hint;
            ApplyPercentRule(data);
            break;
        }
        return ok;
    }
    // From here on a failed record read stops before any string is read.
    if (!ok)
        return false;
    if (V >= 2) {
        using Useful_Classes_base::bad_count_raises_if_whole;
        if (!Useful_Classes_base::ReadWholeAString(Stream, data.hint, bad_count_raises_if_whole) ||
            !Useful_Classes_base::ReadWholeAString(Stream, data.heading, bad_count_raises_if_whole))
            return false;
    } else {
        // The colour is set before the string checks, so it holds even when a check fails.
        data.user_specified_background = kNoColour;
        // Each short string is checked before it is read, and the heading fails when the string's
        // bytes are not all there.
        if (!ShortStringFits(Stream))
            return false;
        data.hint = ReadAnsiShortString(Stream);
        if (!ShortStringFits(Stream))
            return false;
        data.heading = ReadAnsiShortString(Stream);
    }
    // Stream texts also get the "%" rule, as catalogue texts do.
    ApplyPercentRule(data);
    return true;
}

// ---- TGridHeaderList: record access

TGridHeaderList::TGridHeaderList(TQuorvexList x) : rtl::TObjectList(true), flist_type(x) {}

TGridHeaderHolder* TGridHeaderList::Holder(int32_t i) const {
    // No range check: the unchecked accessors below call this directly, so their index must be
    // valid.
    return static_cast<TGridHeaderHolder*>(Get(i));
}

namespace {
bool InRange(const TGridHeaderList& l, int32_t i) {
    return i >= 0 && i < l.Count();
}
} // namespace

// Checked accessors fall back on an out-of-range index: a blank record, right alignment, width 96,
// visible, an empty name, zero colour.
TGrid_head32 TGridHeaderList::GetDatum(int32_t i) const {
    return InRange(*this, i) ? Holder(i)->data : TGrid_head32{};
}
void TGridHeaderList::SetDatum(int32_t i, const TGrid_head32& rec) {
    // Out-of-range writes are dropped silently.
    if (InRange(*this, i))
        Holder(i)->data = rec;
}
void TGridHeaderList::AddOne(const TGrid_head32& rec) {
    Add(std::make_unique<TGridHeaderHolder>(rec));
}
void TGridHeaderList::Delete(int32_t i) {
    rtl::TObjectList::Delete(i);
}

Wdef::TQXAlignment TGridHeaderList::GetAlignment(int32_t i) const {
    return InRange(*this, i) ? Holder(i)->data.alignment : Wdef::right_aligned;
}
void TGridHeaderList::SetAlignment(int32_t i, Wdef::TQXAlignment a) {
    if (InRange(*this, i))
        Holder(i)->data.alignment = a;
}
bool TGridHeaderList::GetANumerical(int32_t i) const {
    return InRange(*this, i) && Holder(i)->data.numerical;
}
void TGridHeaderList::SetANumerical(int32_t i, bool b) {
    if (InRange(*this, i))
        Holder(i)->data.numerical = b;
}
int32_t TGridHeaderList::GetPixelSize(int32_t i) const {
    return InRange(*this, i) ? Holder(i)->data.pixel_width96 : 96;
}
void TGridHeaderList::SetPixelSize(int32_t i, int32_t px) {
    if (InRange(*this, i))
        Holder(i)->data.pixel_width96 = static_cast<int16_t>(px);
}
bool TGridHeaderList::GetVisible(int32_t i) const {
    return !InRange(*this, i) || Holder(i)->data.heading_visible;
}
void TGridHeaderList::SetVisible(int32_t i, bool b) {
    if (InRange(*this, i))
        Holder(i)->data.heading_visible = b;
}
rtl::String TGridHeaderList::GetColumnName(int32_t i) const {
    return InRange(*this, i) ? Holder(i)->data.heading : rtl::String();
}
void TGridHeaderList::SetColumnName(int32_t i, const rtl::String& s) {
    if (InRange(*this, i))
        Holder(i)->data.heading = s;
}
bool TGridHeaderList::GetDatumWordWrap(int32_t i) const {
    return InRange(*this, i) && Holder(i)->data.wordwrap;
}
void TGridHeaderList::SetDatumWordWrap(int32_t i, bool b) {
    if (InRange(*this, i))
        Holder(i)->data.wordwrap = b;
}
int32_t TGridHeaderList::GetDatumShowAsPercentColour(int32_t i) const {
    return InRange(*this, i) ? Holder(i)->data.show_as_percent_colour : 0;
}
void TGridHeaderList::SetDatumShowAsPercentColour(int32_t i, int32_t c) {
    if (InRange(*this, i))
        Holder(i)->data.show_as_percent_colour = c;
}

// From here the accessors do not check i.
rtl::String TGridHeaderList::GetAHeading(int32_t i) const {
    return Holder(i)->data.heading;
}
void TGridHeaderList::SetAHeading(int32_t i, const rtl::String& s) {
    Holder(i)->data.heading = s;
}
uint8_t TGridHeaderList::GetDecimals(int32_t i) const {
    return Holder(i)->data.decimals;
}
void TGridHeaderList::SetDecimals(int32_t i, uint8_t d) {
    Holder(i)->data.decimals = d;
}
uint8_t TGridHeaderList::GetPreviousDecimals(int32_t i) const {
    return Holder(i)->data.previous_decimals;
}
void TGridHeaderList::SetPreviousDecimals(int32_t i, uint8_t d) {
    Holder(i)->data.previous_decimals = d;
}
Wdef::TEditable TGridHeaderList::GetEditable(int32_t i) const {
    return Holder(i)->data.editable;
}
void TGridHeaderList::SetEditable(int32_t i, Wdef::TEditable e) {
    Holder(i)->data.editable = e;
}
Wdef::TOutput_results_case TGridHeaderList::GetOutputCase(int32_t i) const {
    return Holder(i)->data.output_case;
}
void TGridHeaderList::SetOutputCase(int32_t i, Wdef::TOutput_results_case c) {
    Holder(i)->data.output_case = c;
}
bool TGridHeaderList::GetHasSortedThisRun(int32_t i) const {
    return Holder(i)->data.user_has_sorted_this_run;
}
void TGridHeaderList::SetHasSortedThisRun(int32_t i, bool b) {
    Holder(i)->data.user_has_sorted_this_run = b;
}
Wdef::TGridColumnDataRec32 TGridHeaderList::GetColumnData(int32_t i) const {
    return Holder(i)->data.column_data;
}
void TGridHeaderList::SetColumnData(int32_t i, const Wdef::TGridColumnDataRec32& d) {
    Holder(i)->data.column_data = d;
}

// ---- columns

int32_t TGridHeaderList::CurrentColumnNumber(int32_t original_column_number) const {
    // Linear search; -1 when no heading carries that original column.
    for (int32_t i = 0; i < Count(); ++i)
        if (Holder(i)->data.original_column == original_column_number)
            return i;
    return -1;
}

int32_t TGridHeaderList::OriginalColumnNumber(int32_t current_column_number) const {
    return InRange(*this, current_column_number)
               ? Holder(current_column_number)->data.original_column
               : -1;
}

// After columns are inserted this renumbers original columns to current positions, so
// CurrentColumnNumber and OriginalColumnNumber agree again.
void TGridHeaderList::ForceSequentialOriginalColumns() {
    for (int32_t i = 0; i < Count(); ++i)
        Holder(i)->data.original_column = static_cast<int16_t>(i);
}

int32_t TGridHeaderList::VisibleColumnCount() const {
    int32_t n = 0;
    for (int32_t i = 0; i < Count(); ++i)
        if (Holder(i)->data.heading_visible)
            ++n;
    return n;
}

int32_t TGridHeaderList::LastVisibleColumn() const {
    for (int32_t i = Count() - 1; i >= 0; --i)
        if (Holder(i)->data.heading_visible)
            return i;
    // Also 0 when no column is visible, which callers cannot tell from column 0 being the last
    // visible one.
    return 0;
}

std::unique_ptr<headings_info_UNit::TVisibleHeaderInfoList>
TGridHeaderList::CurrentHeadersList() const {
    auto list = std::make_unique<headings_info_UNit::TVisibleHeaderInfoList>();
    // Starts at 1, so column 0 is never listed.
    for (int32_t i = 1; i < Count(); ++i) {
        const TGrid_head32& h = Holder(i)->data;
        if (h.heading_visible) {
            list->AddOne(h.heading,
                         {h.numerical, h.alignment == Wdef::conc_aligned, h.original_column});
        }
    }
    return list;
}

void TGridHeaderList::SetMainSortColumn(int32_t colnumber, Wdef::TtriBool ascending) {
    // Only colnumber keeps a sort direction; every other column goes back to quem_sabe.
    for (int32_t i = 0; i < Count(); ++i)
        Holder(i)->data.SortStateAscending = i == colnumber ? ascending : Wdef::quem_sabe;
}

void TGridHeaderList::SetDatesTimesRounded(bool rounded) {
    for (int32_t i = 0; i < Count(); ++i)
        Holder(i)->data.timelinerounded = rounded;
}

void TGridHeaderList::SetListType(TQuorvexList x) {
    // Changing the type discards all headings; setting the same type keeps them.
    if (x == flist_type)
        return;
    flist_type = x;
    Clear();
}

void TGridHeaderList::CopyFrom(const TGridHeaderList& Another) {
    // Without this guard Clear would empty the source before it is copied.
    if (&Another == this)
        return;
    Clear();
    for (int32_t i = 0; i < Another.Count(); ++i)
        AddOne(Another.Holder(i)->data);
    flist_type = Another.flist_type;
}

int32_t TGridHeaderList::StandardNumberOfColumns() const {
    // Example: a collocate span from five left of centre to five right adds 10 columns to the
    // standard count; detailed-consistency lists add one per file.
    int32_t n = StandardCount(flist_type);
    if (flist_type == Wdef::lt_detailed_consistency_list)
        n += Wdef::global_DetailedConsistency_files;
    if (flist_type == Wdef::lt_collocate_list) {
        if (CurrentCollocSpan.leftmost < basic_types::span_Centre)
            n += basic_types::span_Centre - CurrentCollocSpan.leftmost;
        if (CurrentCollocSpan.rightmost > basic_types::span_Centre)
            n += CurrentCollocSpan.rightmost - basic_types::span_Centre;
    }
    return n;
}

rtl::String TGridHeaderList::ColumnTotalData(int32_t aCol) const {
    const TGrid_head32 h = GetDatum(aCol);
    if (!h.numerical)
        return u"non-numerical";
    rtl::String s;
    // Builds "name = value" pairs joined by "; ", each value fixed with 2 decimals.
    for (int k = 0; k < Wdef::kBaseDescriptivesCount; ++k) {
        rtl::String name = Wdef::TBaseDescriptivesStrings[k]();
        // A segment's label: the segment and the number of segments.
        if (k >= Wdef::gc_1)
            name = rtl::Format(name, {k - Wdef::gc_1 + 1, Wdef::gc_12 - Wdef::gc_1 + 1});
        if (k > 0)
            s += u"; ";
        s += name + u" = " + rtl::FloatToStrF(h.column_data.descriptives[k], rtl::ffFixed, 7, 2);
    }
    return s;
}

void TGridHeaderList::Warn(const rtl::String& s) {
    ui::MessageBox(0, u"Warning", s, ui::MB_ICONEXCLAMATION);
}

// ---- older collocate headings

void TGridHeaderList::EnsureMIHeadingsIncludeAllStats() {
    // A list that already has "Dice" is taken as complete and left alone. Otherwise any "Relation"
    // column is removed, and base headings 3 to 13 are inserted from position 2 on.
    int32_t relation = -1;
    for (int32_t i = 0; i < Count(); ++i) {
        const rtl::String& caption = Holder(i)->data.heading;
        if (caption == u"Dice")
            return;
        if (caption == u"Relation")
            relation = i;
    }
    if (relation >= 0)
        Delete(relation);
    const auto base = CopyOfBaseHeadings(Wdef::lt_collocate_list);
    int32_t at = 2;
    for (int32_t k = 3; k <= 13 && k < base->Count(); ++k, ++at)
        Insert(std::min(at, Count()), std::make_unique<TGridHeaderHolder>(base->Holder(k)->data));
    ForceSequentialOriginalColumns();
}

void TGridHeaderList::EnsureMIHeadingsIncludeWith() {
    int32_t dice = -1;
    for (int32_t i = 0; i < Count(); ++i) {
        const rtl::String& caption = Holder(i)->data.heading;
        if (caption == u"With")
            return;
        if (dice < 0 && caption == u"Dice")
            dice = i;
    }
    // Needs more than three headings and a Dice column to copy the layout from.
    if (Count() <= 3 || dice < 0)
        return;
    TGrid_head32 with = Holder(dice)->data;
    // The first five stored bytes (alignment, typefaces, editable, a spare byte and the first
    // byte of minimum) are cleared, as older lists had them.
    std::array<uint8_t, TGrid_head32::kStoredSize> b{};
    Wdef::StoreRecord(b.data(), with);
    std::fill_n(b.begin(), 5, uint8_t{0});
    Wdef::LoadRecord(b.data(), with);
    with.numerical = false;
    with.heading = u"With";
    with.hint = u"search-word";
    // "With" goes in at column 2, ahead of the columns it shifts.
    Insert(2, std::make_unique<TGridHeaderHolder>(with));
    ForceSequentialOriginalColumns();
}

// ---- standard set, customised file, stream

void TGridHeaderList::AddCatalogueSet(TQuorvexList x) {
    for (const TGrid_head32& h : StandardGridHeaderArray(x))
        AddOne(h);
}

bool TGridHeaderList::LoadStandardSet(TQuorvexList x) {
    // Always returns true. The customised file is used when a user folder is set, the file exists
    // and it reads; otherwise the catalogue set is loaded.
    Clear();
    custom_list_read = false;
    flist_type = x;
    const rtl::String name = CustomisedHeadingsFileName(x);
    if (!name.empty() && FileExists(name) && ReadCustomised(x))
        return true;
    // Clears whatever a failed or fallen-back customised read left behind.
    Clear();
    flist_type = x;
    AddCatalogueSet(x);
    return true;
}

bool TGridHeaderList::ReadCustomised(TQuorvexList x) {
    const rtl::String name = CustomisedHeadingsFileName(x);
    try {
        rtl::TFileStream f(name, rtl::fmOpenRead | rtl::fmShareDenyNone);
        // read_fell_back still returns true here, but custom_list_read stays false because the
        // catalogue set was used.
        const TReadOutcome r = ReadHeadings(f, true);
        if (r == read_failed) {
            Clear();
            Warn(name + u" is faulty");
            return false;
        }
        custom_list_read = r == read_whole;
        return true;
    } catch (const std::exception&) {
        Clear();
        Warn(name + u" is faulty");
        return false;
    }
}

bool TGridHeaderList::SaveAsCustomised(TQuorvexList x) {
    const rtl::String name = CustomisedHeadingsFileName(x);
    // With no user folder there is no file name, and nothing is written.
    if (name.empty())
        return false;
    try {
        if (os::WriteFileReplacingWhen(name, [this](rtl::TStream& f) { return SaveToStream(f); }))
            return true;
    } catch (const std::exception&) {
        // reported below, as a list that cannot be streamed is
    }
    Warn(name + u" is faulty");
    return false;
}

bool TGridHeaderList::SaveToStream(rtl::TStream& Stream) {
    // Every write is attempted even after one fails; ok records whether they all succeeded.
    bool ok = WriteInt32Counted(Stream, Count());
    const auto type = static_cast<uint8_t>(flist_type);
    ok = WriteAll(Stream, &type, 1) && ok;
    // Never writes below the current version; the chosen version is stamped into each heading
    // before it is stored.
    gridHeader_Version = std::max(gridHeader_Version, kCurrentStreamVersion);
    ok = WriteInt32Counted(Stream, -gridHeader_Version) && ok;
    ok = WriteInt32Counted(Stream, Count()) && ok;
    std::array<uint8_t, TGrid_head32::kStoredSize> b{};
    for (int32_t i = 0; i < Count(); ++i) {
        TGrid_head32& h = Holder(i)->data;
        h.version = static_cast<uint8_t>(gridHeader_Version);
        Wdef::StoreRecord(b.data(), h);
        ok = WriteAll(Stream, b.data(), TGrid_head32::kStoredSize) && ok;
        ok = Useful_Classes_base::WriteAString(Stream, h.hint) && ok;
        ok = Useful_Classes_base::WriteAString(Stream, h.heading) && ok;
    }
    return ok;
}

bool TGridHeaderList::ReadFromStream(rtl::TStream& Stream) {
    return ReadHeadings(Stream, false) != read_failed;
}

TGridHeaderList::TReadOutcome TGridHeaderList::ReadHeadings(rtl::TStream& Stream,
                                                            bool fromCustomisedFile) {
    Clear();
    // In a versioned stream the count is read again after the version; in an older one the third
    // integer is itself the count.
    rtl::ReadInt32(Stream); // the first count, repeated below
    const uint8_t type = rtl::ReadUInt8(Stream);
    const int32_t v = rtl::ReadInt32(Stream);
    int32_t count = v;
    if (v < 0) {
        // Negating INT32_MIN would overflow, so it maps to INT32_MAX.
        gridHeader_Version = v == INT32_MIN ? INT32_MAX : -v;
        count = rtl::ReadInt32(Stream);
    } else {
        gridHeader_Version = 0;
    }
    // A bad type byte fails after Clear, leaving an empty list with its old type.
    if (type >= Wdef::kQuorvexListCount)
        return read_failed;
    flist_type = static_cast<TQuorvexList>(type);
    // Example: a count of 1000 is rejected before any heading is created when fewer than 1000
    // smallest headings' worth of bytes remain.
    if (count > 0 && static_cast<int64_t>(count) * SmallestHeadingSize(gridHeader_Version) >
                         Stream.Size() - Stream.Position())
        return read_failed;
    for (int32_t i = 0; i < count; ++i) {
        auto h = TGridHeaderHolder::CreateBlank();
        const bool ok = h->ReadFromStream(Stream, gridHeader_Version, *this);
        // The holder is added before ok is checked, so owner.Count() gives the next heading's
        // index; a failed heading stays in the list.
        Add(std::move(h));
        if (!ok)
            return read_failed;
    }
    // A list with fewer headings than the standard count is replaced by the standard set.
    if (StandardCount(flist_type) > count) {
        // Too few headings: the standard set instead. The customised file's own fallback is
        // the catalogue's set, which does not lead back to that file.
        const TQuorvexList t = flist_type;
        if (fromCustomisedFile) {
            Clear();
            AddCatalogueSet(t);
        } else {
            LoadStandardSet(t);
        }
        return read_fell_back;
    }
    return read_whole;
}

// ---- free routines

rtl::String CustomisedHeadingsFileName(TQuorvexList x) {
    // An empty name means no user folder, and callers treat it as no customised file.
    if (Wdef::Global_user_ReadWrite_folder.empty())
        return {};
    return IncludeTrailingDelimiter(Wdef::Global_user_ReadWrite_folder) +
           Wdef::ListTypeAsString(x) + u" customised.dat";
}

void SetupCollocHorizons(const Wdef::Tdouble_smallint& x) {
    CurrentCollocSpan = Wdef::CollocSpan(x);
}

Wdef::TGrid_header_array StandardGridHeaderArray(TQuorvexList t) {
    // Sized to the standard count; slots beyond the catalogue's rows stay default records.
    Wdef::TGrid_header_array a(static_cast<std::size_t>(StandardCount(t)));
    const auto rows = Base_HeadingsU::StandardRowsFor(t);
    for (std::size_t i = 0; i < rows.size() && i < a.size(); ++i) {
        a[i] = Base_HeadingsU::StandardHeading(rows[i]);
        FillCatalogueTexts(a[i]);
    }
    return a;
}

std::unique_ptr<rtl::TStringList> AllDefaultHeadingsFor(TQuorvexList t) {
    auto l = std::make_unique<rtl::TStringList>();
    for (const TGrid_head32& h : StandardGridHeaderArray(t))
        l->Add(h.heading);
    return l;
}

int32_t HeadingLinesForList(TQuorvexList t) {
    // Statistics lists use four heading lines; every other list uses two.
    return t == Wdef::lt_statistics_list ? 4 : 2;
}

std::unique_ptr<TGridHeaderList> CopyOfBaseHeadings(TQuorvexList t, bool rounded) {
    auto l = std::make_unique<TGridHeaderList>(t);
    l->LoadStandardSet(t);
    // The final standard heading is the template for every column added below.
    const int32_t last = StandardCount(t) - 1;
    if (last >= 0 && last < l->Count()) {
        if (t == Wdef::lt_detailed_consistency_list) {
            // Each file gets a numerical, visible, 72-wide column captioned 1, 2 and so on.
            for (int32_t k = 1; k <= Wdef::global_DetailedConsistency_files; ++k) {
                TGrid_head32 h = l->Holder(last)->data;
                h.HelpContext = 2760;
                h.numerical = true;
                h.heading_visible = true;
                h.pixel_width96 = 72;
                h.heading = rtl::IntToStr(k);
                l->AddOne(h);
            }
        } else if (t == Wdef::lt_collocate_list) {
            TGrid_head32 base = l->Holder(last)->data;
            base.HelpContext = 2150;
            base.hint = kClickToSort;
            base.allow_case_change = true;
            auto position = [&](int32_t k, const rtl::String& caption) {
                TGrid_head32 h = base;
                h.span = static_cast<basic_types::TConcordance_span>(k);
                h.heading = caption;
                return std::make_unique<TGridHeaderHolder>(h);
            };
            const int32_t leftmost = CurrentCollocSpan.leftmost;
            const int32_t rightmost = CurrentCollocSpan.rightmost;
            // Each left position is inserted at last+1, pushing the one before it right, so the
            // final order runs from the leftmost to L1. "Centre" and R1 onwards are then appended.
            for (int32_t k = basic_types::span_Centre - 1; k >= leftmost; --k)
                l->Insert(last + 1,
                          position(k, u"L" + rtl::IntToStr(basic_types::span_Centre - k)));
            l->Add(position(basic_types::span_Centre, u"Centre"));
            for (int32_t k = basic_types::span_Centre + 1; k <= rightmost; ++k)
                l->Add(position(k, u"R" + rtl::IntToStr(k - basic_types::span_Centre)));
        }
        // The added columns' original numbers are set to their positions from last on.
        if (t == Wdef::lt_detailed_consistency_list || t == Wdef::lt_collocate_list)
            for (int32_t i = last; i < l->Count(); ++i)
                l->Holder(i)->data.original_column = static_cast<int16_t>(i);
    }
    l->SetDatesTimesRounded(rounded);
    return l;
}

void CopyGridHeaderListDataToArray(const TGridHeaderList& headings, Wdef::TGrid_header_array& a,
                                   int32_t minWidth) {
    a.clear();
    for (int32_t i = 0; i < headings.Count(); ++i) {
        a.push_back(headings.Holder(i)->data);
        TGrid_head32& h = a.back();
        // minWidth only widens the column whose original number is 1; zero or less leaves every
        // width unchanged.
        if (minWidth > 0 && h.original_column == 1)
            h.pixel_width96 = static_cast<int16_t>(std::max<int32_t>(minWidth, h.pixel_width96));
    }
}

namespace {

template <class Get>
void FillVisible(rtl::TStrings& strings, int32_t count, const Get& get, int32_t current,
                 int32_t& index) {
    strings.Clear();
    index = -1;
    // Column 0 is skipped. Each line carries its column index, and index stays -1 when current is
    // 0, hidden or absent.
    for (int32_t i = 1; i < count; ++i) {
        const TGrid_head32& h = get(i);
        if (!h.heading_visible)
            continue;
        const int32_t line = strings.AddObject(h.heading, rtl::TObjectSlot::FromInt(i));
        if (i == current)
            index = line;
    }
}

} // namespace

void FillStringsWithVisibleHeadings(rtl::TStrings& strings, const TGridHeaderList& headings,
                                    int32_t current, int32_t& index) {
    FillVisible(
        strings, headings.Count(),
        [&](int32_t i) -> const TGrid_head32& { return headings.Holder(i)->data; }, current, index);
}

void FillStringsWithVisibleHeadings(rtl::TStrings& strings,
                                    const Wdef::TGrid_header_array& headings, int32_t current,
                                    int32_t& index) {
    FillVisible(
        strings, static_cast<int32_t>(headings.size()),
        [&](int32_t i) -> const TGrid_head32& { return headings[static_cast<std::size_t>(i)]; },
        current, index);
}

} // namespace headingsU
