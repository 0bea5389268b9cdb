/*
 * Keeps the one-line file that records a tool's last file name: reading returns the whole text
 * trimmed, or '' when file_utils::DriveAndFileExist rejects the name, and writing stores a single
 * line through os::WriteFileReplacing.
 */
#include "toolservices/quorvex_filenamesU.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "os/files.h"
#include "rtl/encoding.h"
#include "rtl/exceptions.h"
#include "rtl/stringlist.h"
#include "textproc/file_utils_exist.h"

namespace quorvex_filenamesU {

rtl::String OneLineContentsOfFile(const rtl::String& FileName) {
    if (!file_utils::DriveAndFileExist(FileName)) {
        return {};
    }
    rtl::TStringList lines;
    lines.LoadFromFile(FileName);
    // Text() ends each line with a line break, so Trim also strips the final CR LF.
    return rtl::Trim(lines.Text());
}

void SaveRecordOfLastfilenameIn(const rtl::String& LastFilename, const rtl::String& FileName) {
    rtl::TStringList lines;
    lines.Add(LastFilename);
    os::WriteFileReplacing(
        FileName, [&lines](rtl::TStream& f) { lines.SaveToStream(f, rtl::TEncoding::Unicode()); });
}

} // namespace quorvex_filenamesU
