/*
 * Decides what a file on disk is by reading its leading bytes. A current-generation list file
 * carries a fixed-size header: its version number matches a tool's current version and its type
 * name gives the list type. A pre-32-bit file begins with a length-prefixed type name, and a batch
 * is a zip archive whose comment names a list extension. Each test that takes a rec first resets
 * rec.ListType (for zips, the entry count too), so a failed test leaves no stale result. The three
 * header tests share ReadListFileHeader and pass its type name to DiskFileType; the tool-dependent
 * ones read the global current_tool_var.
 */
#include "foundation/Wdef_list_files.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "foundation/Wdef_list_extensions.h"
#include "foundation/Wdef_stored.h"
#include "foundation/my_types_mini.h"
#include "foundation/my_types_signature.h"
#include "os/files.h"
#include "rtl/streams.h"
#include "textproc/file_utils.h"
#include "zip/archive.h"

namespace Wdef {

using namespace my_types_mini;

// clang-format off
const std::array<const char*, kQuorvexListCount> OldListTypeNames{
    "Word Lister",                // 0
    "Key Word List",              // 1
    "KeyWords Database (v. 2)",   // 2
    "Simple Consistency List",    // 3
    "Detailed Consistency List",  // 4
    "Collocate List",             // 5
    "KeyWords as WordList",       // 6
    "KWDBase as WordList",        // 7
    "Associates as WordList",     // 8
    "Clumps as WordList",         // 9
    "Concordancer",               // 10
    "KeyWords Plot",              // 11
    "Concordance Plot",           // 12
    "Concordance Cluster List",   // 13
    "Concordance Pattern List",   // 14
    "Associate List",             // 15
    "Clump List",                 // 16
    "Filename List",              // 17
    "Link List",                  // 18
    "Statistics List",            // 19
    "Ratio Stats List",           // 20
    "Aligner List",               // 21
    " Text List",                 // 22
    "Wordlist Index List",        // 23
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""  // 24-42
};
// clang-format on

namespace {

// A header test's file holds a header and at least one byte of body.
constexpr int64_t kSmallestListFile = TCheckSignature::kStoredSize + 1;
// The leading bytes an old list file is tested on: a length byte and 40 bytes of name.
constexpr int32_t kOldNameBytes = 41;

// The header of rec's file, when it exists and holds a header and a body.
std::optional<TCheckSignature> ReadListFileHeader(const rtl::String& fileName) {
    if (!file_utils::DriveAndFileExist(fileName)) {
        return std::nullopt;
    }
    rtl::TFileStream f(fileName, rtl::fmOpenRead | rtl::fmShareDenyNone);
    // The size is checked before reading, so ReadRecord only runs on a file that holds a header
    // plus at least one body byte.
    if (f.Size() < kSmallestListFile) {
        return std::nullopt;
    }
    TCheckSignature sig;
    ReadRecord(f, sig);
    return sig;
}

} // namespace

TQuorvexList DiskFileType(const TCheckSignature& Sig) {
    // Ordinals 0 through lt_bol7 are compared in order. The first equal name wins, and the
    // comparison is exact, letter case included.
    for (int t = 0; t <= lt_bol7; ++t) {
        if (Sig.type_of_data == list_signature32[t]) {
            return static_cast<TQuorvexList>(t);
        }
    }
    // Lists of one earlier version named the keywords database by its old name with "32".
    if (Sig.type_of_data == "KeyWords Database (v. 2)32") {
        return lt_KW_database_list;
    }
    return lt_none_in_use;
}

bool IsAQuorvex32BitFileForTool(TQX_MainFile_rec& rec, tool_type tool) {
    rec.ListType = lt_none_in_use;
    // tool indexes CurrentSignature below, so any value above tt_no_tool_at_all is rejected before
    // the file is opened.
    if (tool > tt_no_tool_at_all) {
        return false;
    }
    const std::optional<TCheckSignature> sig = ReadListFileHeader(rec.filename);
    // Only an exact version match counts. The type name is then looked up, but a name that names
    // no type still answers true, with ListType lt_none_in_use.
    if (!sig || sig->signature != my_types::CurrentSignature[tool]) {
        return false;
    }
    rec.ListType = DiskFileType(*sig);
    return true;
}

bool IsAQuorvex32BitFile(TQX_MainFile_rec& rec) {
    return IsAQuorvex32BitFileForTool(rec, current_tool_var);
}

bool WasAQuorvex32BitFile(TQX_MainFile_rec& rec) {
    rec.ListType = lt_none_in_use;
    const std::optional<TCheckSignature> sig = ReadListFileHeader(rec.filename);
    if (!sig) {
        return false;
    }
    const int32_t current = my_types::CurrentSignature[current_tool_var];
    // Versions from 35 up to one below the current tool's version count as older. For example,
    // with a current version of 38, a file of 37 answers true and one of 38 answers false but
    // still gets its ListType. Any other version leaves lt_none_in_use.
    if (sig->signature >= 35 && sig->signature < current) {
        rec.ListType = DiskFileType(*sig);
        return true;
    }
    if (sig->signature == current) {
        rec.ListType = DiskFileType(*sig);
    }
    return false;
}

tool_type WhichToolsQuorvex32BitFile(TQX_MainFile_rec& rec) {
    rec.ListType = lt_none_in_use;
    const std::optional<TCheckSignature> sig = ReadListFileHeader(rec.filename);
    if (!sig) {
        return tt_no_tool_at_all;
    }
    // Tools are tried in ordinal order and the first with an equal current version wins. When two
    // tools share a version, the lower ordinal is reported.
    for (int t = tt_wordlist; t <= tt_shell; ++t) {
        if (my_types::CurrentSignature[t] == sig->signature) {
            rec.ListType = DiskFileType(*sig);
            return static_cast<tool_type>(t);
        }
    }
    return tt_no_tool_at_all;
}

bool IsAnOldQuorvexFile(TQX_MainFile_rec& rec) {
    rec.ListType = lt_none_in_use;
    if (!file_utils::DriveAndFileExist(rec.filename)) {
        return false;
    }
    std::array<uint8_t, kOldNameBytes> bytes{};
    {
        // The stream is scoped so the file is closed before the name is matched.
        rtl::TFileStream f(rec.filename, rtl::fmOpenRead | rtl::fmShareDenyNone);
        // 42 bytes are required, although only 41 are read.
        if (f.Size() < kOldNameBytes + 1) {
            return false;
        }
        f.ReadBuffer(bytes.data(), kOldNameBytes);
    }
    // A zero in byte 1 means the name starts one byte later, at byte 2.
    const size_t start = bytes[1] == 0 ? 2 : 1;
    // The length byte may claim more than the bytes read hold.
    const size_t length = std::min<size_t>(bytes[0], bytes.size() - start);
    // For example, a length byte of 255 with the name starting at byte 1 is clamped to 40, so the
    // name is the 40 bytes that follow and the read stays inside the buffer.
    const rtl::AnsiString name(reinterpret_cast<const char*>(bytes.data() + start), length);
    for (int t = 0; t < kQuorvexListCount; ++t) {
        if (name == OldListTypeNames[t]) {
            rec.ListType = static_cast<TQuorvexList>(t);
            return true;
        }
    }
    return false;
}

bool IsABatchZipFileForListType(TQX_MainFile_rec& rec) {
    // Both results are reset first, so every false answer leaves them at 0 and lt_none_in_use.
    rec.Number_within_Zipfile = 0;
    rec.ListType = lt_none_in_use;
    zip::TZipArchive archive;
    try {
        archive.Open(rec.filename);
    } catch (const zip::EZipError&) {
        // A file that Open rejects with EZipError answers false here.
        return false;
    }
    const rtl::AnsiString comment = archive.Comment();
    const rtl::AnsiString prefix = kBatchZipCommentPrefix;
    bool result = false;
    // The comment must be strictly longer than the prefix, so a comment of the prefix alone is no
    // batch; an archive with no entries is not one either.
    if (archive.FileCount() >= 1 && comment.size() > prefix.size() &&
        comment.compare(0, prefix.size(), prefix) == 0) {
        result = true;
        const rtl::AnsiString rest = comment.substr(prefix.size());
        // Each byte of the comment's remainder becomes one character of the extension.
        const rtl::String ext(rest.begin(), rest.end());
        // The remainder is non-empty, so types whose default extension is empty never match. When
        // no type matches, result stays true, but ListType and Number_within_Zipfile keep their
        // reset values.
        for (int t = 0; t < kQuorvexListCount; ++t) {
            if (ext == DefaultExtFromListType(static_cast<TQuorvexList>(t))) {
                rec.ListType = static_cast<TQuorvexList>(t);
                rec.Number_within_Zipfile = archive.FileCount();
                break;
            }
        }
    }
    archive.Close();
    return result;
}

tool_type ToolTypeFromFileExt(const rtl::String& name) {
    // An argument starting with a dot is used unchanged, without lower-casing, so ".CNC" maps to
    // no tool. A file name has its extension extracted and lower-cased, so "/x/a.CNC" maps to
    // tt_concord.
    const rtl::String ext =
        !name.empty() && name[0] == u'.' ? name : rtl::LowerCase(os::ExtractFileExt(name));
    if (ext == u".cnc") {
        return tt_concord;
    }
    if (ext == u".base_pairs" || ext == u".base_index_cg") {
        return tt_QXconcgram;
    }
    if (ext == u".kws" || ext == u".kdb") {
        return tt_keywords;
    }
    if (ext == u".lst" || ext == u".tokens" || ext == u".types" || ext == u".dcl" ||
        ext == u".mut") {
        return tt_wordlist;
    }
    if (ext == u".ali" || ext == u".txt" || ext == u".vwr") {
        return tt_viewer_aligner;
    }
    if (ext == u".cgr") {
        return tt_Chargrams;
    }
    return tt_no_tool_at_all;
}

} // namespace Wdef
