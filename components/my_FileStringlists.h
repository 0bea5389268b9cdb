// The source-text string list: loads a text file in any of the system's encodings and keeps
// where each paragraph began in the file, so that file positions found by the search engines
// become character positions of a rich edit; and the routine that finds the file named in a
// line.
//
// File positions are byte offsets past the byte-order mark for UTF-16 files; for every other
// format they count characters of the decoded (UTF-16) text.
#pragma once

#include <cstdint>
#include <vector>

#include "rtl/stringlist.h"
#include "rtl/strings.h"
#include "textproc/file_utils_formats.h"

namespace my_FileStringlists {

class TQXSourceTextFileStringList : public rtl::TStringList {
public:
    explicit TQXSourceTextFileStringList(uint32_t ALanguage);

    // Entry k: the file position at which paragraph k + 1 starts (paragraph 0 starts at 0).
    // 300 entries when a text is set, grown by 100 when full; unused entries are 0.
    std::vector<int32_t> source_text_para_starts;
    uint32_t fLCID = 0;
    bool encrypted = false;      // the file's extension is exactly ".QXencrypted"
    bool windows_format = false; // a line break held CR
    file_utils::TQXFileFormat OriginalTextFormat = file_utils::fc_Unknown;

    // Sets encrypted from the extension, then loads the file (through LoadFromStream).
    void LoadFromFile(const rtl::String& FileName) override;
    void LoadFromFile(const rtl::String& FileName, const rtl::TEncoding* encoding) override;
    // Empties the paragraph table and reads the stream as text in any format (8-bit texts in
    // the language's ANSI code page) into SetTextPW. A non-text format leaves the lines as they
    // were.
    void LoadFromStream(rtl::TStream& Stream) override;
    void LoadFromStream(rtl::TStream& Stream, const rtl::TEncoding* encoding) override;
    // Splits the NUL-terminated text into lines (CR LF, CR and LF each one break; LF CR two) and
    // records the paragraph starts, yielding once per break.
    void SetTextPW(const char16_t* P);
    // The rich-edit position of a file position: halved for UTF-16 texts, less one per
    // CR LF break whose paragraph start is not above it (the rich edit keeps one position per
    // break; a lone CR or LF took one in the file too), less the scrambled
    // header (51, or 102 for other formats) for scrambled files, at least 0.
    int32_t RichedCharacterPosition(int32_t FileByte) const;
    // The file position of character col of line (lines as SetTextPW made them).
    int32_t FilePositionOfLineChar(int32_t line, int32_t col) const;
    void SetLanguage(uint32_t lcid) { fLCID = lcid; }
    // The number of paragraph starts recorded.
    int32_t ParagraphStartCount() const { return paraCount_; }

private:
    bool Utf16() const;
    int32_t paraCount_ = 0;
    std::vector<int32_t> crlfBefore_; // entry k: the CR LF breaks among breaks 0..k
};

// The first TAB-separated field of line that names an existing file; '' when none.
rtl::String FilenamePartOfLine(const rtl::String& line);

} // namespace my_FileStringlists
