#include "listdata/modify_source_texts_basics.h"

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/WinGenOk_characters.h"
#include "foundation/registry_utils.h"
#include "intl/codepages.h"
#include "os/files.h"
#include "os/safe_write.h"
#include "rtl/encoding.h"
#include "rtl/numbers.h"
#include "textproc/file_utils_copies.h"
#include "textproc/file_utils_exist.h"
#include "textproc/file_utils_formats.h"
#include "textproc/file_utils_text.h"
#include "textproc/my_string_functions_codepages.h"

namespace modify_source_texts_basics {

namespace fs = std::filesystem;

const std::array<const char16_t*, 4> modification_effected = {u"", u"SET", u"SEARCHWORD", u"UNDO"};

rtl::String modify_source_texts_logfullfilename;

namespace {

std::span<const uint8_t> AsBytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// A logged field: tabs and line breaks would shift the fields and lines of the log.
rtl::String AsLogField(const rtl::String& s) {
    rtl::String r = s;
    std::replace_if(
        r.begin(), r.end(), [](char16_t c) { return c == u'\t' || c == u'\r' || c == u'\n'; },
        u' ');
    return r;
}

// The initials as a marker can hold them: without "<", ">" and control characters.
rtl::String CleanInitials(const rtl::String& s) {
    rtl::String r;
    for (char16_t c : s) {
        if (c != u'<' && c != u'>' && c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0))
            r += c;
    }
    return r;
}

// The encoding of a file's bytes: its byte-order mark's, else the one sniffing finds, so that
// a UTF-8 or UTF-16 text without a mark is taken for one. Nil for a file that is no text (a
// storage, zip or early Word file).
const rtl::TEncoding* SniffedEncoding(const std::string& bytes) {
    const rtl::TEncoding* marked = nullptr;
    if (rtl::TEncoding::GetBufferEncoding(AsBytes(bytes), marked, nullptr) > 0)
        return marked;
    if (bytes.size() > static_cast<size_t>(INT32_MAX) - 2)
        return nullptr;
    std::vector<uint8_t> buffer(bytes.begin(), bytes.end());
    buffer.resize(bytes.size() + 2, 0); // the sniffer reads up to a terminating zero
    const uint8_t* p = buffer.data();
    file_utils::TQXFileFormatAndSignatureLen found;
    file_utils::FileBufferType(p, static_cast<int32_t>(bytes.size()), found);
    switch (found.fmt) {
    case file_utils::fc_UTF16:
        return rtl::TEncoding::Unicode();
    case file_utils::fc_UTF8:
        return rtl::TEncoding::UTF8();
    case file_utils::fc_early_Word:
    case file_utils::fc_Storage:
    case file_utils::fc_Zip:
        return nullptr;
    default:
        return rtl::TEncoding::ANSI();
    }
}

// The whole text of a file's bytes in the encoding that SniffedEncoding finds, which it gives
// in encoding. False for a file that is no text and when the encoding does not give the bytes
// back.
bool DecodedSniffed(const std::string& bytes, rtl::String& text, const rtl::TEncoding*& encoding) {
    const rtl::TEncoding* sniffed = SniffedEncoding(bytes);
    if (!sniffed)
        return false;
    encoding = nullptr;
    return rtl::DecodeTextLosslessly(AsBytes(bytes), sniffed, encoding, text);
}

bool IsUnicodeEncoding(const rtl::TEncoding* e) {
    return e == rtl::TEncoding::Unicode() || e == rtl::TEncoding::BigEndianUnicode() ||
           e == rtl::TEncoding::UTF8();
}

// The stretch start .. start + len - 1 of the file's text with its blanks outside tags made c,
// saved in out; false with nothing written when that cannot be done faithfully.
bool AlterFile(const rtl::String& filename, char16_t c, uint32_t start, uint32_t len,
               const rtl::TEncoding& out, rtl::String& before) {
    auto alter = [&](std::string& bytes) {
        rtl::String text;
        const rtl::TEncoding* encoding = nullptr;
        if (!DecodedSniffed(bytes, text, encoding))
            return false;
        const int64_t first = std::max<int64_t>(start, 1);
        const int64_t last =
            std::min<int64_t>(first + int64_t{len} - 1, static_cast<int64_t>(text.size()));
        before = first > last ? rtl::String()
                              : text.substr(static_cast<size_t>(first - 1),
                                            static_cast<size_t>(last - first + 1));
        bool in_tag = false;
        for (int64_t p = first; p <= last; ++p) {
            char16_t& x = text[static_cast<size_t>(p - 1)];
            if (x == u'<')
                in_tag = true;
            else if (x == u'>')
                in_tag = false;
            else if (x == u' ' && !in_tag)
                x = c;
        }
        rtl::TBytes encoded;
        if (!rtl::EncodeTextLosslessly(text, out, encoded))
            return false;
        bytes.assign(encoded.begin(), encoded.end());
        return true;
    };
    rtl::String error;
    return os::RewriteFile(filename, alter, error);
}

// The backup of filename: its ".original" name while that is free, or while no other file of
// the folder shares its stem (a backup of this file made earlier); otherwise, so that "a.htm"
// does not take "a.txt"'s "a.original" for its own, the whole name + ".original".
rtl::String BackupNameFor(const rtl::String& filename) {
    const rtl::String stem_name = os::ChangeFileExt(filename, u".original");
    const rtl::String whole_name = filename + u".original";
    if (stem_name == filename)
        return whole_name;
    if (!os::FileExists(stem_name))
        return stem_name;
    const rtl::String stem = os::ExtractFileName(os::ChangeFileExt(filename, u""));
    const rtl::String own = os::ExtractFileName(filename);
    const rtl::String backup = os::ExtractFileName(stem_name);
    std::error_code ec;
    const fs::path folder = fs::path(rtl::StringToUtf8(filename)).parent_path();
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
         !ec && it != end; it.increment(ec)) {
        const rtl::String name = rtl::Utf8ToString(it->path().filename().string());
        std::error_code kind;
        if (name == own || name == backup || it->is_directory(kind))
            continue;
        if (os::ChangeFileExt(name, u"") == stem)
            return whole_name;
    }
    // A folder that cannot be read: the name no other file can share.
    return ec ? whole_name : stem_name;
}

// Whether the two names are one entry (device and inode), links not followed; false where
// either cannot be looked at.
bool SameEntry(const rtl::String& a, const rtl::String& b) {
    os::TFileId ia, ib;
    return os::EntryFileId(a, ia) && os::EntryFileId(b, ib) && ia == ib;
}

} // namespace

rtl::String WithStartAndCloseMarkers(const rtl::String& s) {
    rtl::String r = s;
    if (r.empty() || r.front() != u'<')
        r.insert(0, u"<ut_");
    if (r.back() != u'>')
        r += u"/>";
    return r;
}

rtl::String NowAsInteger() {
    return ThenAsInteger(rtl::Now());
}

rtl::String ThenAsInteger(rtl::TDateTime t) {
    return rtl::FormatDateTime(u"yyyymmddhhnn", t);
}

rtl::TDateTime IntegerStrToDayAndTime(const rtl::String& s) {
    if (s.size() != 12 || s.find(u' ') != rtl::String::npos)
        return rtl::Now();
    const std::u16string_view v(s);
    const int32_t year = rtl::StrToIntDef(v.substr(0, 4), 2006);
    int32_t parts[4];
    for (int i = 0; i < 4; ++i)
        parts[i] = rtl::StrToIntDef(v.substr(4 + 2 * i, 2), 1);
    rtl::TDateTime date = 0, time = 0;
    auto fits = [](int32_t x) { return x >= 0 && x <= 0xFFFF; };
    if (!fits(year) || !fits(parts[0]) || !fits(parts[1]) || !fits(parts[2]) || !fits(parts[3]) ||
        !rtl::TryEncodeDate(static_cast<uint16_t>(year), static_cast<uint16_t>(parts[0]),
                            static_cast<uint16_t>(parts[1]), date) ||
        !rtl::TryEncodeTime(static_cast<uint16_t>(parts[2]), static_cast<uint16_t>(parts[3]), 0, 0,
                            time))
        return rtl::Now();
    return date < 0 ? date - time : date + time;
}

TModifySourceTexts StringToModification(const rtl::String& s) {
    for (size_t i = 0; i < modification_effected.size(); ++i) {
        if (s == modification_effected[i])
            return static_cast<TModifySourceTexts>(i);
    }
    return mst_none;
}

rtl::String LogParameters(const rtl::String& s, const rtl::String& sep, int32_t n) {
    if (n < 1 || sep.empty())
        return {};
    size_t from = 0;
    for (int32_t field = 1; field < n; ++field) {
        const size_t at = s.find(sep, from);
        if (at == rtl::String::npos)
            return {};
        from = at + 1;
    }
    if (from > s.size())
        return {};
    const size_t end = s.find(sep, from);
    return s.substr(from, end == rtl::String::npos ? rtl::String::npos : end - from);
}

bool EnsureBackup(const rtl::String& filename, rtl::TStringList& done) {
    if (filename.empty())
        return false;
    for (int32_t i = 0; i < done.Count(); ++i) {
        if (done.Get(i) == filename)
            return true;
    }
    const rtl::String backup = BackupNameFor(filename);
    // The entry itself, a link not followed: only a regular file there is a backup already; a
    // link, wherever it leads (to the text itself, whose change would then leave its old bytes
    // nowhere), is none, and is left as it is.
    std::error_code ec;
    const fs::file_type kind = fs::symlink_status(fs::path(rtl::StringToUtf8(backup)), ec).type();
    if (kind == fs::file_type::not_found) {
        rtl::String error;
        if (!os::CopyFileNoReplace(filename, backup, error))
            return false;
    } else if (kind != fs::file_type::regular || SameEntry(filename, backup)) {
        // A file system that ignores letter case can give the backup's name to the text's own
        // entry ("A.ORIGINAL" for "A.original"): that is no backup, and the text is left alone.
        return false;
    }
    done.Add(filename);
    return true;
}

uint32_t InsertedIntoSourceText(const rtl::String& filename, rtl::String& s, uint32_t position,
                                uint32_t LCID, bool is_unicode) {
    s = WithStartAndCloseMarkers(s);
    rtl::String error;
    if (is_unicode) {
        // The text decoded as it is (UTF-16 or UTF-8, with or without a byte-order mark) and
        // saved in that same form, so that only the marker's bytes are new.
        auto insert = [&](std::string& bytes) {
            rtl::String text;
            const rtl::TEncoding* encoding = nullptr;
            if (!DecodedSniffed(bytes, text, encoding))
                return false;
            const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char b) {
                return static_cast<unsigned char>(b) < 0x80;
            });
            if (encoding == rtl::TEncoding::ANSI() && ascii)
                encoding = rtl::TEncoding::UTF8(); // the same bytes either way
            else if (!IsUnicodeEncoding(encoding))
                return false; // an 8-bit text
            const bool marked = rtl::TEncoding::GetBufferEncoding(AsBytes(bytes), encoding) > 0;
            rtl::Insert(s, text, static_cast<int32_t>(position / 2));
            rtl::TBytes encoded;
            if (!rtl::EncodeTextLosslessly(text, *encoding, encoded))
                return false;
            const size_t mark = marked ? 0 : encoding->GetPreamble().size();
            bytes.assign(encoded.begin() + static_cast<std::ptrdiff_t>(mark), encoded.end());
            return true;
        };
        return os::RewriteFile(filename, insert, error) ? static_cast<uint32_t>(s.size()) : 0;
    }
    // The marker's bytes in the text's own code page go among the file's bytes as they are.
    const rtl::AnsiString marker = my_string_functions::ConvertedFromString(LCID, s.c_str());
    const int32_t page = WinGenOk::LCIDToCodePage(LCID);
    if (page < 0 || intl::CodePageToUnicode(static_cast<uint32_t>(page), marker) != s)
        return 0;
    auto insert = [&](std::string& bytes) {
        if (SniffedEncoding(bytes) != rtl::TEncoding::ANSI())
            return false; // a UTF-16 or UTF-8 text, or no text
        const size_t at = std::min<size_t>(position > 0 ? position - 1 : 0, bytes.size());
        bytes.insert(at, marker);
        return true;
    };
    return os::RewriteFile(filename, insert, error) ? static_cast<uint32_t>(s.size()) : 0;
}

rtl::String AlterFileW(const rtl::String& filename, char16_t c, uint32_t start, uint32_t len) {
    rtl::String before;
    return AlterFile(filename, c, start, len, *rtl::TEncoding::Unicode(), before) ? before
                                                                                  : rtl::String();
}

rtl::String AlterFileA(const rtl::String& filename, char c, uint32_t start, uint32_t len) {
    const rtl::String wide = rtl::TEncoding::ANSI()->GetString(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(&c), 1));
    if (wide.size() != 1)
        return {};
    rtl::String before;
    return AlterFile(filename, wide[0], start, len, *rtl::TEncoding::ANSI(), before)
               ? before
               : rtl::String();
}

rtl::String LogDateReference(const rtl::String& a, const rtl::String& b,
                             const rtl::String& initials, const rtl::String& d,
                             const rtl::String& e, int32_t n, TModifySourceTexts how) {
    const rtl::String& log = modify_source_texts_logfullfilename;
    if (log.empty() || how >= modification_effected.size())
        return {};
    try {
        // The log as it is now, and what it was, so that a log changed meanwhile is not
        // overwritten.
        std::string old_bytes;
        os::TFileIdentity as_read;
        rtl::String error;
        const bool exists = file_utils::DriveAndFileExist(log);
        const rtl::TEncoding* encoding = rtl::TEncoding::Unicode();
        rtl::String old_text;
        if (exists) {
            if (!os::ReadFileWithIdentity(log, old_bytes, as_read, error) ||
                !rtl::DecodeTextLosslessly(AsBytes(old_bytes), rtl::TEncoding::ANSI(), encoding,
                                           old_text))
                return {};
        } else {
            as_read = os::IdentityOf(log);
            if (as_read.exists)
                return {};
        }
        rtl::TStringList lines;
        lines.SetText(old_text);

        const rtl::String clean = CleanInitials(initials);
        const rtl::String marker = WithStartAndCloseMarkers(
            (clean.empty() ? rtl::String(u"_") : clean) + rtl::IntToStr(lines.Count() + 1));
        const rtl::String user = clean.empty() ? registry_utils::Registry_Current_User() : clean;
        rtl::String line;
        auto field = [&line](const rtl::String& f) { line += AsLogField(f) + u"\t"; };
        field(user);
        field(d);
        field(b);
        field(marker);
        field(modification_effected[how]);
        field(rtl::IntToStr(n));
        if (how == mst_set) {
            field(u"");
            field(u"");
            field(WithStartAndCloseMarkers(a));
        } else if (how == mst_search_word) {
            field(a);
            field(e);
        }
        line += u"\r\n";

        // A log in UTF-16 keeps its bytes and gains the line; any other is written anew in
        // UTF-16. A last line without its break gets one first.
        rtl::String added = line;
        if (!old_text.empty() && old_text.back() != u'\n' && old_text.back() != u'\r')
            added.insert(0, u"\r\n");
        std::string bytes;
        rtl::TBytes encoded;
        if (exists && encoding == rtl::TEncoding::Unicode()) {
            if (!rtl::EncodeTextLosslessly(added, *rtl::TEncoding::Unicode(), encoded))
                return {};
            const size_t preamble = rtl::TEncoding::Unicode()->GetPreamble().size();
            bytes = old_bytes;
            bytes.append(encoded.begin() + static_cast<std::ptrdiff_t>(preamble), encoded.end());
        } else {
            if (!rtl::EncodeTextLosslessly(old_text + added, *rtl::TEncoding::Unicode(), encoded))
                return {};
            bytes.assign(encoded.begin(), encoded.end());
        }
        os::TSafeWrite w;
        w.target = log;
        w.placement = exists ? os::place_replacing : os::place_new;
        w.checked = exists ? log : rtl::String();
        w.as_read = as_read;
        // As a rewrite: the log's owner is kept only where the file read is the very file at
        // the name, not a link's target.
        if (exists)
            w.mode = os::ModeToCopy(as_read, os::IdentityOfEntry(log) == as_read);
        if (!os::WriteFileSafely(w, bytes, error))
            return {};
        return marker;
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace modify_source_texts_basics
