/*
 * Sets a file's last-write time from several forms of date, reads its age and size, sums its
 * 32-bit words, and takes file dates from a list file. Every calendar form of SetFileDate passes
 * through SetFileDateChecked, which validates the fields and encodes them into one TDateTime
 * before the call to the operating system. TFileDateUpdater holds three callbacks given at
 * construction. HandleAFileList asks once for the file count, then asks for each file's name by
 * index, and reports the parsed date of every file it finds in the list.
 */
#include "textproc/file_utils_dates.h"

#include <unordered_map>
#include <vector>

#include "foundation/JulianDateRoutines.h"
#include "foundation/bare_assemb.h"
#include "foundation/my_kpSmall.h"
#include "os/files.h"
#include "rtl/ansi_strings.h"
#include "rtl/numbers.h"
#include "rtl/streams.h"
#include "rtl/stringlist.h"

namespace file_utils {

namespace {

bool SetFileDateChecked(const rtl::String& FileName, int32_t Hour, int32_t Day, int32_t Month,
                        int32_t Year) {
    // Fields are rejected by range before encoding. Impossible dates inside these ranges, such as
    // 31/02/2019, are left for TryEncodeDate to catch.
    if (Day < 1 || Day > 31 || Month < 1 || Month > 12 || Year < 1980 || Year > 2106 || Hour < 0 ||
        Hour > 23)
        return false;
    rtl::TDateTime date = 0, time = 0;
    if (!rtl::TryEncodeDate(static_cast<uint16_t>(Year), static_cast<uint16_t>(Month),
                            static_cast<uint16_t>(Day), date) ||
        !rtl::TryEncodeTime(static_cast<uint16_t>(Hour), 0, 0, 0, time))
        return false;
    // The date is whole days and the time is the fraction of a day, so hour 8 adds 8/24, about
    // 0.333.
    return SetFileDate(FileName, date + time);
}

} // namespace

bool SetFileDate(const rtl::String& FileName, rtl::TDateTime DateTime) {
    return os::FileSetDate(FileName, DateTime);
}

bool SetFileDate(const rtl::String& FileName, const basic_types::TYearMonthDay& YMD, int32_t Hour) {
    return SetFileDateChecked(FileName, Hour, YMD.day, YMD.month, YMD.year);
}

bool SetFileDate(const rtl::String& FileName, const basic_types::TYearMonthDay& YMD) {
    // Forms without an hour set the time to noon.
    return SetFileDate(FileName, YMD, 12);
}

bool SetFileDate(const rtl::String& FileName, int32_t Hour, int32_t Day, int32_t Month,
                 int32_t Year) {
    return SetFileDateChecked(FileName, Hour, Day, Month, Year);
}

bool SetFileDate(const rtl::String& FileName, int32_t Day, int32_t Month, int32_t Year) {
    return SetFileDateChecked(FileName, 12, Day, Month, Year);
}

bool SetFileDate(const rtl::String& FileName, const rtl::String& Day, const rtl::String& Month,
                 const rtl::String& Year) {
    int32_t d = 0, m = 0, y = 0;
    // Any part that is not a whole number fails before the range check; "05" reads as 5.
    if (!rtl::TryStrToInt(Day, d) || !rtl::TryStrToInt(Month, m) || !rtl::TryStrToInt(Year, y))
        return false;
    return SetFileDateChecked(FileName, 12, d, m, y);
}

bool SetFileDate(const rtl::String& FileName, const rtl::String& DateText) {
    // Only the length is checked, not the separators. "31/12/2019" gives "31", "12" and "2019",
    // while "1/1/2000" has 8 characters and fails.
    if (DateText.size() != 10)
        return false;
    return SetFileDate(FileName, DateText.substr(0, 2), DateText.substr(3, 2),
                       DateText.substr(6, 4));
}

rtl::TDateTime GetFileAge(const rtl::String& FileName) {
    rtl::TDateTime t = 0;
    // A failed read gives 0, which cannot be told apart from a file dated at TDateTime zero.
    return os::FileAge(FileName, t) ? t : 0;
}

int64_t FileSize(const rtl::String& FileName) {
    return os::FileSizeOf(FileName);
}

uint32_t CheckSumOfAFile(const rtl::String& FileName) {
    if (!os::FileExists(FileName))
        return 0;
    rtl::TFileStream f(FileName, rtl::fmOpenRead | rtl::fmShareDenyNone);
    // Pieces of a multiple of 4 bytes sum to what the whole file sums to.
    std::vector<uint8_t> piece(1 << 20);
    // The sum is taken modulo 2^32, so it may wrap.
    uint32_t sum = 0;
    size_t held = 0;
    for (;;) {
        // Each read fills the space after the bytes carried over from the previous read.
        int32_t got = f.Read(piece.data() + held, static_cast<int32_t>(piece.size() - held));
        if (got <= 0)
            break;
        held += static_cast<size_t>(got);
        // The count is rounded down to whole words: 10 bytes held gives 8 summed, and 2 are
        // carried over.
        size_t whole = held & ~size_t{3};
        sum += bare_assemb::My4Checksum(piece.data(), static_cast<int32_t>(whole));
        // The 1 to 3 trailing bytes move to the front so the next read completes their word; at
        // end of file they are never summed.
        for (size_t i = whole; i < held; ++i)
            piece[i - whole] = piece[i];
        held -= whole;
    }
    return sum;
}

TFileDateUpdater::TFileDateUpdater(TGetFilesCount OnGetFilesCount, TGetFilename OnGetAFile,
                                   TTellFilenameDate OnTellAFileDate)
    : fOnGetFilesCount(std::move(OnGetFilesCount)), fOnGetAFile(std::move(OnGetAFile)),
      fOnTellAFileDate(std::move(OnTellAFileDate)) {}

void TFileDateUpdater::HandleAFileList(const rtl::String& ListFile) {
    // Returns silently when the list file or any callback is missing.
    if (!os::FileExists(ListFile) || !fOnGetFilesCount || !fOnGetAFile || !fOnTellAFileDate)
        return;
    rtl::TStringList list;
    list.LoadFromFile(ListFile);
    // Sorting comes before indexing, so when a name appears twice, "first line" means first in
    // sorted order, not first in the file.
    list.Sort();
    // With the tab as separator, Names(i) is the text before the tab and ValueFromIndex the text
    // after it.
    list.SetNameValueSeparator(u'\t');
    // The first line of each name in the sorted list, found by the name's upper case.
    std::unordered_map<rtl::String, int32_t> lines;
    for (int32_t i = 0; i < list.Count(); ++i)
        lines.emplace(rtl::AnsiUpperCase(list.Names(i)), i);
    auto find = [&](const rtl::String& key, int32_t& index) {
        auto it = lines.find(rtl::AnsiUpperCase(key));
        if (it == lines.end())
            return false;
        index = it->second;
        return true;
    };
    // The count is asked for only once; files added later are not seen.
    const int32_t count = fOnGetFilesCount(this);
    for (int32_t n = 0; n < count; ++n) {
        my_kpSmall::MyYieldProcess();
        const rtl::String name = fOnGetAFile(this, n);
        const rtl::String bare = os::ExtractFileName(name);
        int32_t index = -1;
        // The lookups stop at the first hit. For "/y/c.doc", neither "c.doc" nor the full path
        // matches, but "c" does. "/x/A.TXT" matches "a.txt" through upper-casing.
        if (find(bare, index) || find(name, index) || find(os::ChangeFileExt(bare, u""), index))
            fOnTellAFileDate(
                this, n, JulianDateRoutines::UserStrDateAndTimeParsed(list.ValueFromIndex(index)));
    }
}

} // namespace file_utils
