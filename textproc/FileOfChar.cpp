/*
 * Appends text to a file as UTF-16 code units, low byte first, putting the FF FE mark in front
 * only when the file did not exist before the call; the bytes are built in memory, then written at
 * the file's end in blocks of at most 1 MiB and flushed.
 */
#include "textproc/FileOfChar.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "rtl/bytes.h"
#include "rtl/streams.h"

namespace FileOfChar {

void AddToFileOfChar(const rtl::String& fileName, const rtl::String& text) {
    if (fileName.empty()) {
        return;
    }
    std::error_code ec;
    // When the existence check itself fails, ec takes the error and exists is false, so the file
    // is opened with fmCreate and gets the mark.
    const bool exists =
        std::filesystem::exists(std::filesystem::path(rtl::StringToUtf8(fileName)), ec);
    std::vector<uint8_t> bytes;
    bytes.reserve(2 + 2 * text.size());
    if (!exists) {
        bytes.push_back(0xFF);
        bytes.push_back(0xFE);
    }
    for (char16_t c : text) {
        // Low byte first: U+0410 gives 10 04 and "A" gives 41 00.
        bytes.push_back(static_cast<uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    rtl::TFileStream f(fileName, exists ? rtl::fmOpenReadWrite : rtl::fmCreate);
    f.Seek(0, rtl::soEnd);
    // The block size keeps each length passed to WriteBuffer within its int32_t parameter.
    constexpr size_t kBlock = size_t{1} << 20;
    for (size_t at = 0; at < bytes.size(); at += kBlock) {
        f.WriteBuffer(bytes.data() + at, static_cast<int32_t>(std::min(kBlock, bytes.size() - at)));
    }
    f.Flush();
}

} // namespace FileOfChar
