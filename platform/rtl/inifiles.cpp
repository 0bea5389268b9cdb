#include "rtl/inifiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#include "os/files.h"
#include "rtl/exceptions.h"
#include "rtl/format_settings.h"
#include "rtl/numbers.h"
#include "rtl/streams.h"

namespace rtl {

namespace {

bool HasHighByte(const TBytes& bytes) {
    for (uint8_t b : bytes) {
        if (b >= 0x80)
            return true;
    }
    return false;
}

// Whether nothing stands at the name (or a folder on its way is missing or no folder).
bool IsMissingFile(const String& fileName) {
    struct stat st {};
    if (::stat(StringToUtf8(fileName).c_str(), &st) == 0)
        return false;
    return errno == ENOENT || errno == ENOTDIR;
}

std::u16string_view Trimmed(std::u16string_view s) {
    size_t from = 0, to = s.size();
    while (from < to && s[from] <= u' ')
        ++from;
    while (to > from && s[to - 1] <= u' ')
        --to;
    return s.substr(from, to - from);
}

bool IsSectionHeader(std::u16string_view line) {
    if (line.size() < 2 || line.front() != u'[')
        return false;
    return line.find(u']') == line.size() - 1;
}

} // namespace

TMemIniFile::TMemIniFile(const String& fileName) : fileName_(fileName) {
    LoadFromFile();
}

void TMemIniFile::LoadFromFile() {
    TBytes bytes;
    if (fileName_.empty()) {
        Clear();
        encoding_ = nullptr;
        return;
    }
    try {
        TFileStream f(fileName_, fmOpenRead | fmShareDenyWrite);
        const int64_t size = f.Size();
        if (size > INT32_MAX)
            throw EReadError(u"Stream read error");
        bytes.resize(static_cast<size_t>(size));
        if (size > 0)
            f.ReadBuffer(bytes.data(), static_cast<int32_t>(size));
    } catch (const EFOpenError&) {
        // Only a missing file gives an empty object: any other failure (no access, too many
        // open files, a folder) raises, so a later UpdateFile cannot replace the real file.
        if (!IsMissingFile(fileName_))
            throw;
        Clear();
        encoding_ = nullptr;
        return;
    }
    const TEncoding* encoding = nullptr;
    const int32_t bom = TEncoding::GetBufferEncoding(bytes, encoding, nullptr);
    std::span<const uint8_t> body(bytes.data() + bom, bytes.size() - static_cast<size_t>(bom));
    String text;
    if (encoding == nullptr) {
        if (HasHighByte(bytes)) {
            text = TEncoding::UTF8()->GetString(body);
            if (!text.empty())
                encoding = TEncoding::UTF8();
        }
        if (encoding == nullptr) {
            encoding = TEncoding::ANSI();
            text = encoding->GetString(body);
        }
    } else {
        text = encoding->GetString(body);
    }
    encoding_ = encoding;
    TBytes().swap(bytes);
    // The text is split into lines as a string list's SetText splits it (up to a NUL; at CR,
    // LF or CR LF), without building the list.
    const std::u16string_view all(text);
    const std::u16string_view view = all.substr(0, all.find(u'\0'));
    Clear();
    // Room in the index for as many sections as there are "[" (at most), so that it is never
    // rebuilt while loading.
    index_.reserve(static_cast<size_t>(std::count(view.begin(), view.end(), u'[')));
    Parsing parsing;
    size_t p = 0;
    while (p < view.size()) {
        const size_t start = p;
        while (p < view.size() && view[p] != u'\r' && view[p] != u'\n')
            ++p;
        ParseLine(view.substr(start, p - start), parsing);
        if (p < view.size() && view[p] == u'\r')
            ++p;
        if (p < view.size() && view[p] == u'\n')
            ++p;
    }
    StorePending(parsing);
}

void TMemIniFile::ParseLines(const TStrings& lines) {
    Clear();
    Parsing parsing;
    for (int32_t i = 0; i < lines.Count(); ++i)
        ParseLine(lines.Get(i), parsing);
    StorePending(parsing);
}

void TMemIniFile::StorePending(Parsing& parsing) {
    if (parsing.current == nullptr || parsing.pending.empty())
        return;
    std::vector<String>& lines = parsing.current->lines;
    if (lines.empty())
        lines.reserve(parsing.pending.size()); // a repeated section grows as vectors do
    for (String& line : parsing.pending)
        lines.push_back(std::move(line));
    parsing.pending.clear();
}

void TMemIniFile::ParseLine(std::u16string_view line, Parsing& parsing) {
    const std::u16string_view s = Trimmed(line);
    if (s.empty() || s.front() == u';')
        return;
    if (IsSectionHeader(s)) {
        StorePending(parsing);
        const std::u16string_view name = Trimmed(s.substr(1, s.size() - 2));
        const auto it = index_.find(name);
        if (it != index_.end()) {
            parsing.current = &sections_[it->second];
        } else {
            parsing.current = &sections_.emplace_back(Section{String(name), {}});
            index_.emplace(parsing.current->name, sections_.size() - 1);
        }
        return;
    }
    if (parsing.current == nullptr)
        return; // before the first section
    const size_t eq = s.find(u'=');
    if (eq == String::npos) {
        parsing.pending.emplace_back(s);
        return;
    }
    const std::u16string_view key = Trimmed(s.substr(0, eq));
    const std::u16string_view value = Trimmed(s.substr(eq + 1));
    String kept;
    kept.reserve(key.size() + 1 + value.size());
    kept.append(key).append(1, u'=').append(value);
    parsing.pending.push_back(std::move(kept));
}

size_t TMemIniFile::FoldedHash::operator()(std::u16string_view s) const {
    uint64_t h = 14695981039346656037ull; // FNV-1a over the upper-case units
    for (char16_t c : s) {
        h = (h ^ static_cast<uint64_t>((c >= u'a' && c <= u'z') ? c - 32 : c)) * 1099511628211ull;
    }
    return static_cast<size_t>(h);
}

bool TMemIniFile::FoldedEqual::operator()(std::u16string_view a, std::u16string_view b) const {
    return SameText(a, b);
}

const TMemIniFile::Section* TMemIniFile::FindSection(const String& name) const {
    const auto it = index_.find(name);
    return it == index_.end() ? nullptr : &sections_[it->second];
}

TMemIniFile::Section* TMemIniFile::FindSection(const String& name) {
    const auto it = index_.find(name);
    return it == index_.end() ? nullptr : &sections_[it->second];
}

TMemIniFile::Section& TMemIniFile::AddSection(const String& name) {
    Section& added = sections_.emplace_back(Section{name, {}});
    index_.emplace(added.name, sections_.size() - 1);
    return added;
}

void TMemIniFile::RebuildIndex() {
    index_.clear();
    for (size_t i = 0; i < sections_.size(); ++i)
        index_.emplace(sections_[i].name, i);
}

int32_t TMemIniFile::IndexOfName(const Section& section, const String& ident) {
    for (size_t i = 0; i < section.lines.size(); ++i) {
        const String& line = section.lines[i];
        const size_t eq = line.find(u'=');
        const std::u16string_view name =
            std::u16string_view(line).substr(0, eq == String::npos ? line.size() : eq);
        if (eq != String::npos && SameText(name, ident))
            return static_cast<int32_t>(i);
    }
    return -1;
}

bool TMemIniFile::SectionExists(const String& section) const {
    return FindSection(section) != nullptr;
}

bool TMemIniFile::ValueExists(const String& section, const String& ident) const {
    const Section* s = FindSection(section);
    return s != nullptr && IndexOfName(*s, ident) >= 0;
}

String TMemIniFile::ReadString(const String& section, const String& ident,
                               const String& defaultValue) const {
    const Section* s = FindSection(section);
    if (s == nullptr)
        return defaultValue;
    const int32_t i = IndexOfName(*s, ident);
    if (i < 0)
        return defaultValue;
    const String& line = s->lines[static_cast<size_t>(i)];
    return line.substr(line.find(u'=') + 1);
}

void TMemIniFile::WriteString(const String& section, const String& ident, const String& value) {
    Section* s = FindSection(section);
    if (s == nullptr)
        s = &AddSection(section);
    const int32_t i = IndexOfName(*s, ident);
    String line = ident + u"=" + value;
    if (i >= 0)
        s->lines[static_cast<size_t>(i)] = std::move(line);
    else
        s->lines.push_back(std::move(line));
}

int32_t TMemIniFile::ReadInteger(const String& section, const String& ident,
                                 int32_t defaultValue) const {
    return StrToIntDef(ReadString(section, ident, u""), defaultValue);
}

void TMemIniFile::WriteInteger(const String& section, const String& ident, int32_t value) {
    WriteString(section, ident, IntToStr(value));
}

int64_t TMemIniFile::ReadInt64(const String& section, const String& ident,
                               int64_t defaultValue) const {
    int64_t v = 0;
    return TryStrToInt64(ReadString(section, ident, u""), v) ? v : defaultValue;
}

void TMemIniFile::WriteInt64(const String& section, const String& ident, int64_t value) {
    WriteString(section, ident, IntToStr(value));
}

bool TMemIniFile::ReadBool(const String& section, const String& ident, bool defaultValue) const {
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TMemIniFile::WriteBool(const String& section, const String& ident, bool value) {
    WriteString(section, ident, value ? u"1" : u"0");
}

double TMemIniFile::ReadFloat(const String& section, const String& ident,
                              double defaultValue) const {
    double v = 0;
    return TryStrToFloat(ReadString(section, ident, u""), v) ? v : defaultValue;
}

void TMemIniFile::WriteFloat(const String& section, const String& ident, double value) {
    WriteString(section, ident, FloatToStr(value));
}

TDateTime TMemIniFile::ReadDateTime(const String& section, const String& ident,
                                    TDateTime defaultValue) const {
    TDateTime v = 0;
    return TryStrToDateTime(ReadString(section, ident, u""), v, FormatSettings()) ? v
                                                                                  : defaultValue;
}

void TMemIniFile::WriteDateTime(const String& section, const String& ident, TDateTime value) {
    WriteString(section, ident, DateTimeToStr(value));
}

void TMemIniFile::ReadSection(const String& section, TStrings& strings) const {
    strings.BeginUpdate();
    strings.Clear();
    if (const Section* s = FindSection(section)) {
        for (const String& line : s->lines) {
            const size_t eq = line.find(u'=');
            strings.Add(eq == String::npos ? line : line.substr(0, eq));
        }
    }
    strings.EndUpdate();
}

void TMemIniFile::ReadSectionValues(const String& section, TStrings& strings) const {
    strings.BeginUpdate();
    strings.Clear();
    if (const Section* s = FindSection(section)) {
        for (const String& line : s->lines)
            strings.Add(line);
    }
    strings.EndUpdate();
}

void TMemIniFile::ReadSections(TStrings& strings) const {
    strings.BeginUpdate();
    strings.Clear();
    for (const Section& s : sections_)
        strings.Add(s.name);
    strings.EndUpdate();
}

void TMemIniFile::EraseSection(const String& section) {
    const auto it = index_.find(section);
    if (it == index_.end())
        return;
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(it->second));
    RebuildIndex(); // the names of the later sections have moved
}

void TMemIniFile::DeleteKey(const String& section, const String& ident) {
    Section* s = FindSection(section);
    if (s == nullptr)
        return;
    const int32_t i = IndexOfName(*s, ident);
    if (i >= 0)
        s->lines.erase(s->lines.begin() + i);
}

void TMemIniFile::GetStrings(TStrings& list) const {
    list.BeginUpdate();
    try {
        for (const Section& s : sections_) {
            list.Add(u"[" + s.name + u"]");
            for (const String& line : s.lines)
                list.Add(line);
            list.Add(u"");
        }
    } catch (...) {
        list.EndUpdate();
        throw;
    }
    list.EndUpdate();
}

void TMemIniFile::SetStrings(const TStrings& list) {
    ParseLines(list);
}

void TMemIniFile::Clear() {
    sections_.clear();
    index_.clear();
}

void TMemIniFile::Rename(const String& fileName, bool reload) {
    fileName_ = fileName;
    if (reload) {
        const TEncoding* keep = encoding_;
        LoadFromFile();
        if (encoding_ == nullptr)
            encoding_ = keep;
    }
}

void TMemIniFile::SaveLinesReplacing(const TStrings& lines, const TEncoding* encoding) const {
    os::WriteFileReplacing(fileName_, [&](TStream& f) {
        lines.SaveToStream(f, encoding != nullptr ? encoding : TEncoding::ANSI());
    });
}

void TMemIniFile::UpdateFile() {
    TStringList lines;
    GetStrings(lines);
    SaveLinesReplacing(lines, encoding_);
}

} // namespace rtl
