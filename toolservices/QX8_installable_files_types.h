// The kinds of installable file of the suite, the record the installable-files catalogue keeps
// for each file, and the file routines an installer needs: a kind from an extension, a file's
// size and a simple byte checksum.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "rtl/dates.h"
#include "rtl/object.h"
#include "rtl/set.h"
#include "rtl/strings.h"

namespace QX8_installable_files_types {

enum Texetype : uint8_t {
    exe,
    dll,
    bpl,
    dat,
    zipped,
    hlp,
    cnt,
    pdf,
    ini,
    txt,
    stp,
    xml,
    tag,
    rtf,
    chm,
    els,
    res
};

// The number of kinds; as a Texetype it stands for "no kind" in results.
constexpr int32_t kExeTypeCount = 17;
constexpr Texetype kNoExeType = static_cast<Texetype>(kExeTypeCount);

// Each kind's extension, indexed by its ordinal.
constexpr std::array<std::u16string_view, kExeTypeCount> ExeStrs{
    u".exe", u".dll", u".bpl", u".dat", u".zip", u".hlp", u".cnt", u".pdf", u".ini",
    u".txt", u".stp", u".xml", u".tag", u".rtf", u".chm", u".els", u".res"};

using TExetypeSet = rtl::Set<Texetype>;

// The kinds that carry a version resource.
constexpr TExetypeSet versioned_file_set{exe, dll, bpl};
// The kinds that belong in the user's documents folder; every other kind belongs in the
// program folder.
constexpr TExetypeSet MyDocumentsQvex_file_set{dat, hlp, cnt, pdf, ini, txt,
                                               stp, xml, tag, rtf, chm, els};

// One installable file: its name without extension, the zip collection it comes in, its kind,
// and the size (-1 until set) and last-write time (0 until set) found on disk.
struct download_rec {
    rtl::String nome;
    rtl::String collection;
    Texetype exetype = exe;
    int32_t size = -1;
    rtl::TDateTime filedate = 0;
};

// One Int64, as an object payload for string lists.
class TInt64Holder : public rtl::TObject {
public:
    explicit TInt64Holder(int64_t e) : data(e) {}
    int64_t data;
};

// The kind whose extension equals ext, trimmed, lower-cased and given a leading "." when it
// has none; kNoExeType when no kind has it.
Texetype ExeTypeFromExtension(const rtl::String& ext);

// The size in bytes of a file; 0 when there is no such file or it is a folder. A file of 2 GB
// or more gives 2,147,483,647.
int32_t FileSize(const rtl::String& name);

// The unsigned 64-bit sum of all the bytes of a file, read in blocks while others may read and
// write it; 0 when the file does not exist. A file that exists but cannot be opened or read
// raises the stream's error.
uint64_t CheckSumOfFile(const rtl::String& name);

} // namespace QX8_installable_files_types
