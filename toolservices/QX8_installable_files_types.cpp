/*
 * Maps an extension to an installable-file kind by matching it against the ExeStrs table, and
 * reads a file's size and byte checksum through the os and rtl stream layers.
 */
#include "toolservices/QX8_installable_files_types.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "os/files.h"
#include "rtl/streams.h"

namespace QX8_installable_files_types {

Texetype ExeTypeFromExtension(const rtl::String& ext) {
    rtl::String e = rtl::LowerCase(rtl::Trim(ext));
    // An empty or dotless input gains a leading dot, so "Res" becomes ".res"; an empty one becomes
    // "." and matches no kind.
    if (e.empty() || e[0] != u'.')
        e.insert(e.begin(), u'.');
    for (int32_t i = 0; i < kExeTypeCount; ++i)
        if (ExeStrs[static_cast<size_t>(i)] == e)
            return static_cast<Texetype>(i);
    return kNoExeType;
}

int32_t FileSize(const rtl::String& name) {
    const int64_t size = os::FileSizeOf(name);
    if (size < 0)
        return 0;
    // Sizes beyond the int32 range are clamped: a file of 3 GiB gives 2,147,483,647.
    return static_cast<int32_t>(std::min<int64_t>(size, std::numeric_limits<int32_t>::max()));
}

uint64_t CheckSumOfFile(const rtl::String& name) {
    if (!os::FileExists(name))
        return 0;
    rtl::TFileStream stream(name, rtl::fmOpenRead | rtl::fmShareDenyNone);
    constexpr int32_t kBlock = 64 * 1024;
    std::vector<uint8_t> block(kBlock);
    uint64_t sum = 0;
    for (int64_t left = stream.Size(); left > 0;) {
        const int32_t n = static_cast<int32_t>(std::min<int64_t>(left, kBlock));
        stream.ReadBuffer(block.data(), n);
        for (int32_t i = 0; i < n; ++i)
            sum += block[static_cast<size_t>(i)];
        left -= n;
    }
    return sum;
}

} // namespace QX8_installable_files_types
