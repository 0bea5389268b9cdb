#include "rtl/inifiles.h"

#include <sys/stat.h>
#include <unistd.h>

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

bool IsSectionHeader(const String& line) {
    if (line.size() < 2 || line.front() != u'[')
        return false;
    return line.find(u']') == line.size() - 1;
}

} // namespace

String TempSaveNameFor(const String& fileName) {
    return fileName + u".~" + Utf8ToString(std::to_string(::getpid())) + u".tmp";
}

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
    TStringList lines;
    lines.SetText(text);
    ParseLines(lines);
}

void TMemIniFile::ParseLines(const TStrings& lines) {
    Clear();
    Section* current = nullptr;
    for (int32_t i = 0; i < lines.Count(); ++i) {
        const String s = Trim(lines.Get(i));
        if (s.empty() || s.front() == u';')
            continue;
        if (IsSectionHeader(s)) {
            const String name = Trim(std::u16string_view(s).substr(1, s.size() - 2));
            current = FindSection(name);
            if (current == nullptr)
                current = &AddSection(name);
            continue;
        }
        if (current == nullptr)
            continue; // before the first section
        const size_t eq = s.find(u'=');
        if (eq == String::npos) {
            current->lines.push_back(s);
        } else {
            current->lines.push_back(Trim(std::u16string_view(s).substr(0, eq)) + u"=" +
                                     Trim(std::u16string_view(s).substr(eq + 1)));
        }
    }
}

const TMemIniFile::Section* TMemIniFile::FindSection(const String& name) const {
    const auto it = index_.find(UpperCase(name));
    return it == index_.end() ? nullptr : &sections_[it->second];
}

TMemIniFile::Section* TMemIniFile::FindSection(const String& name) {
    const auto it = index_.find(UpperCase(name));
    return it == index_.end() ? nullptr : &sections_[it->second];
}

TMemIniFile::Section& TMemIniFile::AddSection(const String& name) {
    index_.emplace(UpperCase(name), sections_.size());
    sections_.push_back(Section{name, {}});
    return sections_.back();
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
    const auto it = index_.find(UpperCase(section));
    if (it == index_.end())
        return;
    const size_t erased = it->second;
    index_.erase(it);
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(erased));
    for (auto& entry : index_) {
        if (entry.second > erased)
            --entry.second;
    }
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
