#include "toolservices/quorvex_filenamesU.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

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
    return rtl::Trim(lines.Text());
}

void SaveRecordOfLastfilenameIn(const rtl::String& LastFilename, const rtl::String& FileName) {
    const rtl::String temporary = FileName + u".tmp";
    rtl::TStringList lines;
    lines.Add(LastFilename);
    lines.SaveToFile(temporary, rtl::TEncoding::Unicode());
    if (std::rename(rtl::StringToUtf8(temporary).c_str(), rtl::StringToUtf8(FileName).c_str()) !=
        0) {
        const int error = errno;
        std::remove(rtl::StringToUtf8(temporary).c_str());
        rtl::RaiseLastOSError(error);
    }
}

} // namespace quorvex_filenamesU
