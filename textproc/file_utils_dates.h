// File dates, sizes and checksums, and the updater that takes file dates from a list file.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/basic_types.h"
#include "rtl/dates.h"
#include "rtl/object.h"
#include "rtl/strings.h"

namespace file_utils {

// Each sets the file's last-write time and answers whether it did; none raises.
bool SetFileDate(const rtl::String& FileName, rtl::TDateTime DateTime);
// Day 1..31, month 1..12, year 1980..2106 and a real calendar date, at Hour:00:00.
bool SetFileDate(const rtl::String& FileName, const basic_types::TYearMonthDay& YMD, int32_t Hour);
// The same at 12:00.
bool SetFileDate(const rtl::String& FileName, const basic_types::TYearMonthDay& YMD);
bool SetFileDate(const rtl::String& FileName, int32_t Hour, int32_t Day, int32_t Month,
                 int32_t Year);
bool SetFileDate(const rtl::String& FileName, int32_t Day, int32_t Month, int32_t Year);
// Each text read as a whole number; false when one is not.
bool SetFileDate(const rtl::String& FileName, const rtl::String& Day, const rtl::String& Month,
                 const rtl::String& Year);
// Exactly 10 characters: day from characters 1-2, month from 4-5, year from the last 4, with
// any separators ("31/12/2019").
bool SetFileDate(const rtl::String& FileName, const rtl::String& DateText);

// The last-write time; 0 when it cannot be read.
rtl::TDateTime GetFileAge(const rtl::String& FileName);
// The size in bytes; -1 when the file does not exist.
int64_t FileSize(const rtl::String& FileName);
// 0 when the file does not exist; else the wrap-around sum of the file's little-endian 32-bit
// words (a last 1 to 3 bytes left out), read in pieces. A file that cannot be opened raises
// rtl::EFOpenError.
uint32_t CheckSumOfAFile(const rtl::String& FileName);

// The updater's callbacks: the number of files, the name of file n (0-based), and the date
// found for file n as a timeline date.
using TGetFilesCount = std::function<int32_t(rtl::TObject* sender)>;
using TGetFilename = std::function<rtl::String(rtl::TObject* sender, int32_t n)>;
using TTellFilenameDate = std::function<void(rtl::TObject* sender, int32_t n, double AJulianDate)>;

// Takes the dates of files from a list file of lines "name" TAB "date", the name with or
// without its folder and extension, the date as a user types it (a year, or year/month/day).
class TFileDateUpdater : public rtl::TObject {
public:
    TFileDateUpdater(TGetFilesCount OnGetFilesCount, TGetFilename OnGetAFile,
                     TTellFilenameDate OnTellAFileDate);

    // Nothing unless ListFile exists and all three callbacks are set. For each file (yielding
    // per file), the first line found under, in turn, the file's name without folder, its
    // full name and its name without folder or extension (names compared without regard to
    // case) gives its date; files not found are skipped.
    void HandleAFileList(const rtl::String& ListFile);

private:
    TGetFilesCount fOnGetFilesCount;
    TGetFilename fOnGetAFile;
    TTellFilenameDate fOnTellAFileDate;
};

} // namespace file_utils
