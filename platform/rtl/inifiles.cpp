#include "rtl/inifiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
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

// A section's data is a run of entries, each a length and that many units. A length below
// kLongLength takes one unit; a longer one takes four, the first with kLongLength set.
constexpr char16_t kLongLength = 0x8000;

void AppendLength(String& data, size_t length) {
    if (length < kLongLength) {
        data.push_back(static_cast<char16_t>(length));
        return;
    }
    const uint64_t n = length;
    data.push_back(static_cast<char16_t>(kLongLength | ((n >> 48) & 0x7FFF)));
    data.push_back(static_cast<char16_t>((n >> 32) & 0xFFFF));
    data.push_back(static_cast<char16_t>((n >> 16) & 0xFFFF));
    data.push_back(static_cast<char16_t>(n & 0xFFFF));
}

void AppendEntry(String& data, std::u16string_view text) {
    AppendLength(data, text.size());
    data.append(text);
}

// Appends the entry of the line "key=value".
void AppendValueLine(String& data, std::u16string_view key, std::u16string_view value) {
    AppendLength(data, key.size() + 1 + value.size());
    data.append(key).append(1, u'=').append(value);
}

// The entry at `at`, moving at past it.
std::u16string_view TakeEntry(const String& data, size_t& at) {
    uint64_t n = data[at++];
    if (n >= kLongLength) {
        n = ((n & 0x7FFF) << 48) | (static_cast<uint64_t>(data[at]) << 32) |
            (static_cast<uint64_t>(data[at + 1]) << 16) | data[at + 2];
        at += 3;
    }
    const std::u16string_view text(data.data() + at, static_cast<size_t>(n));
    at += static_cast<size_t>(n);
    return text;
}

// Where the entry after the name starts.
size_t FirstLine(const String& data) {
    size_t at = 0;
    TakeEntry(data, at);
    return at;
}

// Room for this many sections at most is made before a load; a file of more grows the
// sections and their index geometrically, so that lines that only look like headers (or one
// header repeated) cannot ask for memory in proportion to their number.
constexpr size_t kMaxReservedSections = size_t{1} << 16;

// The lines of text that are section headers, counted up to bound.
size_t CountHeaders(std::u16string_view text, size_t bound) {
    size_t n = 0;
    for (size_t p = 0; p < text.size() && n < bound;) {
        const size_t start = p;
        while (p < text.size() && text[p] != u'\r' && text[p] != u'\n')
            ++p;
        n += static_cast<size_t>(IsSectionHeader(Trimmed(text.substr(start, p - start))));
        ++p; // past the break (the LF of a CR LF starts an empty line)
    }
    return n;
}

} // namespace

void (*IniFileParseHook)() = nullptr;

TMemIniFile::TMemIniFile(const String& fileName) : fileName_(fileName) {
    LoadFromFile(fileName_);
}

void TMemIniFile::LoadFromFile(const String& fileName) {
    TBytes bytes;
    if (fileName.empty()) {
        Clear();
        return;
    }
    try {
        TFileStream f(fileName, fmOpenRead | fmShareDenyWrite);
        const int64_t size = f.Size();
        if (size > INT32_MAX)
            throw EReadError(u"Stream read error");
        bytes.resize(static_cast<size_t>(size));
        if (size > 0)
            f.ReadBuffer(bytes.data(), static_cast<int32_t>(size));
    } catch (const EFOpenError&) {
        // Only a missing file gives an empty object: any other failure (no access, too many
        // open files, a folder) raises, so a later UpdateFile cannot replace the real file.
        if (!IsMissingFile(fileName))
            throw;
        Clear();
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
    TBytes().swap(bytes);
    // The text is split into lines as a string list's SetText splits it (up to a NUL; at CR,
    // LF or CR LF), without building the list.
    const std::u16string_view all(text);
    const std::u16string_view view = all.substr(0, all.find(u'\0'));
    // Room for as many sections as there are headers, so that neither the sections nor the
    // index grow while loading a file of up to kMaxReservedSections sections.
    Parsing parsing;
    parsing.content.Reset(CountHeaders(view, kMaxReservedSections));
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
    // Only now, with nothing left to fail, the old content and encoding give way.
    content_ = std::move(parsing.content);
    encoding_ = encoding;
}

void TMemIniFile::ParseLines(const TStrings& lines) {
    Parsing parsing;
    for (int32_t i = 0; i < lines.Count(); ++i)
        ParseLine(lines.Get(i), parsing);
    StorePending(parsing);
    content_ = std::move(parsing.content);
}

void TMemIniFile::StorePending(Parsing& parsing) {
    if (parsing.current == String::npos || parsing.pending.empty())
        return;
    String& data = parsing.content.sections[parsing.current].data;
    if (data.empty())
        data = parsing.pending; // a new section: its name and lines, allocated at their size
    else
        data.append(parsing.pending); // a repeated section grows as strings do
    parsing.pending.clear();
}

void TMemIniFile::ParseLine(std::u16string_view line, Parsing& parsing) {
    const std::u16string_view s = Trimmed(line);
    if (s.empty() || s.front() == u';')
        return;
    if (IsSectionHeader(s)) {
        if (IniFileParseHook != nullptr)
            IniFileParseHook();
        // Stored before the look-up, so that every indexed section's data holds its name.
        StorePending(parsing);
        const std::u16string_view name = Trimmed(s.substr(1, s.size() - 2));
        const uint32_t hash = FoldedHash(name);
        parsing.current = parsing.content.Find(name, hash);
        if (parsing.current == String::npos) {
            parsing.current = parsing.content.Add(name, hash, true);
            AppendEntry(parsing.pending, name);
        }
        return;
    }
    if (parsing.current == String::npos)
        return; // before the first section
    const size_t eq = s.find(u'=');
    if (eq == String::npos) {
        AppendEntry(parsing.pending, s);
        return;
    }
    const std::u16string_view key = Trimmed(s.substr(0, eq));
    const std::u16string_view value = Trimmed(s.substr(eq + 1));
    AppendValueLine(parsing.pending, key, value);
}

uint32_t TMemIniFile::FoldedHash(std::u16string_view name) {
    uint64_t h = 14695981039346656037ull; // FNV-1a over the upper-case units
    for (char16_t c : name)
        h = (h ^ static_cast<uint64_t>((c >= u'a' && c <= u'z') ? c - 32 : c)) * 1099511628211ull;
    // Mixed, so that the low bits that pick the slot depend on every unit.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return static_cast<uint32_t>(h);
}

void TMemIniFile::Content::Reset(size_t count) {
    count = std::min(count, kMaxReservedSections);
    sections.clear();
    sections.reserve(count);
    ResetIndex(count);
}

void TMemIniFile::Content::ResetIndex(size_t count) {
    size_t n = 16;
    while (n < 2 * count)
        n *= 2;
    slots.assign(n, Slot{});
}

void TMemIniFile::Content::Index(uint32_t hash, size_t section) {
    if (2 * (section + 1) > slots.size()) {
        std::vector<Slot> old;
        old.swap(slots);
        ResetIndex(section + 1);
        for (const Slot& s : old) {
            if (s.section != 0)
                Index(s.hash, s.section - 1);
        }
    }
    const size_t mask = slots.size() - 1;
    size_t i = hash & mask;
    while (slots[i].section != 0)
        i = (i + 1) & mask;
    slots[i] = Slot{hash, static_cast<uint32_t>(section + 1)};
}

void TMemIniFile::Content::Unindex(size_t section) {
    const size_t mask = slots.size() - 1;
    size_t i = 0;
    while (slots[i].section != section + 1)
        ++i;
    // Backward-shift deletion: each later slot of the run moves into the gap unless its
    // hash's own slot lies after the gap (then moving it would put it before that slot).
    for (size_t j = (i + 1) & mask; slots[j].section != 0; j = (j + 1) & mask) {
        const size_t home = slots[j].hash & mask;
        if (((j - home) & mask) >= ((j - i) & mask)) {
            slots[i] = slots[j];
            i = j;
        }
    }
    slots[i] = Slot{};
    for (Slot& s : slots) {
        if (s.section > section + 1)
            --s.section;
    }
}

std::u16string_view TMemIniFile::NameOf(const Section& section) {
    size_t at = 0;
    return TakeEntry(section.data, at);
}

size_t TMemIniFile::FindSection(std::u16string_view name) const {
    return content_.Find(name, FoldedHash(name));
}

size_t TMemIniFile::Content::Find(std::u16string_view name, uint32_t hash) const {
    if (slots.empty())
        return String::npos;
    const size_t mask = slots.size() - 1;
    for (size_t i = hash & mask; slots[i].section != 0; i = (i + 1) & mask) {
        const Slot& s = slots[i];
        if (s.hash == hash && SameText(NameOf(sections[s.section - 1]), name))
            return s.section - 1;
    }
    return String::npos;
}

size_t TMemIniFile::Content::Add(std::u16string_view name, uint32_t hash, bool pending) {
    Section& added = sections.emplace_back();
    if (!pending)
        AppendEntry(added.data, name);
    Index(hash, sections.size() - 1);
    return sections.size() - 1;
}

size_t TMemIniFile::FindLine(const Section& section, std::u16string_view ident,
                             std::u16string_view& line) {
    const String& data = section.data;
    for (size_t at = FirstLine(data); at < data.size();) {
        const size_t start = at;
        line = TakeEntry(data, at);
        const size_t eq = line.find(u'=');
        if (eq != String::npos && SameText(line.substr(0, eq), ident))
            return start;
    }
    return String::npos;
}

bool TMemIniFile::SectionExists(const String& section) const {
    return FindSection(section) != String::npos;
}

bool TMemIniFile::ValueExists(const String& section, const String& ident) const {
    const size_t s = FindSection(section);
    std::u16string_view line;
    return s != String::npos && FindLine(content_.sections[s], ident, line) != String::npos;
}

String TMemIniFile::ReadString(const String& section, const String& ident,
                               const String& defaultValue) const {
    const size_t s = FindSection(section);
    std::u16string_view line;
    if (s == String::npos || FindLine(content_.sections[s], ident, line) == String::npos)
        return defaultValue;
    return String(line.substr(line.find(u'=') + 1));
}

void TMemIniFile::WriteString(const String& section, const String& ident, const String& value) {
    const uint32_t hash = FoldedHash(section);
    size_t s = content_.Find(section, hash);
    if (s == String::npos)
        s = content_.Add(section, hash);
    String& data = content_.sections[s].data;
    std::u16string_view old;
    const size_t at = FindLine(content_.sections[s], ident, old);
    if (at == String::npos) {
        AppendValueLine(data, ident, value);
        return;
    }
    const size_t oldLength = static_cast<size_t>(old.data() - data.data()) + old.size() - at;
    String entry;
    AppendValueLine(entry, ident, value);
    data.replace(at, oldLength, entry);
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
    const size_t s = FindSection(section);
    if (s != String::npos) {
        const String& data = content_.sections[s].data;
        for (size_t at = FirstLine(data); at < data.size();) {
            const std::u16string_view line = TakeEntry(data, at);
            strings.Add(String(line.substr(0, line.find(u'='))));
        }
    }
    strings.EndUpdate();
}

void TMemIniFile::ReadSectionValues(const String& section, TStrings& strings) const {
    strings.BeginUpdate();
    strings.Clear();
    const size_t s = FindSection(section);
    if (s != String::npos) {
        const String& data = content_.sections[s].data;
        for (size_t at = FirstLine(data); at < data.size();)
            strings.Add(String(TakeEntry(data, at)));
    }
    strings.EndUpdate();
}

void TMemIniFile::ReadSections(TStrings& strings) const {
    strings.BeginUpdate();
    strings.Clear();
    for (const Section& s : content_.sections)
        strings.Add(String(NameOf(s)));
    strings.EndUpdate();
}

void TMemIniFile::EraseSection(const String& section) {
    const size_t s = FindSection(section);
    if (s == String::npos)
        return;
    content_.Unindex(s);
    content_.sections.erase(content_.sections.begin() + static_cast<std::ptrdiff_t>(s));
}

void TMemIniFile::DeleteKey(const String& section, const String& ident) {
    const size_t s = FindSection(section);
    if (s == String::npos)
        return;
    String& data = content_.sections[s].data;
    std::u16string_view line;
    const size_t at = FindLine(content_.sections[s], ident, line);
    if (at != String::npos)
        data.erase(at, static_cast<size_t>(line.data() - data.data()) + line.size() - at);
}

void TMemIniFile::GetStrings(TStrings& list) const {
    list.BeginUpdate();
    try {
        for (const Section& s : content_.sections) {
            const std::u16string_view name = NameOf(s);
            String header;
            header.reserve(name.size() + 2);
            header.append(1, u'[').append(name).append(1, u']');
            list.Add(header);
            for (size_t at = FirstLine(s.data); at < s.data.size();)
                list.Add(String(TakeEntry(s.data, at)));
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
    content_ = Content{};
}

void TMemIniFile::Rename(const String& fileName, bool reload) {
    String name = fileName;
    // A file that exists but cannot be read or parsed raises before anything changes, so the
    // object keeps its settings under its old name and a later UpdateFile cannot replace that
    // file with them.
    if (reload)
        LoadFromFile(name);
    fileName_.swap(name);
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
