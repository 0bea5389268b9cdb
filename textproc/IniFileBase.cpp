/*
 * Settings INI file kept in memory and saved as UTF-16. UpdateFile puts the missing header lines
 * and an empty line above the content, backs up the current file when the save may replace it,
 * then saves. Colours are read either as a dotted decimal triple or as a colour text. String lists
 * are written as numbered keys whose "[c" or "[v" prefix carries a check mark. Both the writer and
 * the reader consult MEMINI_include_checklistbox_checkeds, so check marks survive only when it has
 * the same value at both times.
 */
#include "textproc/IniFileBase.h"

#include <algorithm>

#include "os/files.h"
#include "os/safe_write.h"
#include "rtl/numbers.h"

namespace IniFileBase {

bool MEMINI_include_checklistbox_checkeds = false;
const rtl::String ident_YES = u"YES";
const rtl::String ident_NO = u"NO";

// UpdateFile adds each of these lines unless the content already holds it as an exact line.
const char16_t* const kIniHeaderLines[4] = {
    u"Automatically generated file. CAREFUL!!!",
    u"A program from Brenvale created this settings file.",
    u"; Delete it if you want.",
    u"; Modify it at your own risk!",
};

namespace {

bool StartsWith(const rtl::String& s, std::u16string_view prefix) {
    return s.size() >= prefix.size() && std::u16string_view(s).substr(0, prefix.size()) == prefix;
}

} // namespace

TMyMemIniFile::TMyMemIniFile(const rtl::String& AFilename) : rtl::TMemIniFile(AFilename) {
    SetEncoding(rtl::TEncoding::Unicode());
}

bool TMyMemIniFile::SaveABackup() {
    if (FileName().empty() || !os::FileExists(FileName()))
        return false;
    // The backup name replaces the extension, so settings.ini gives settings.ini.Backup.
    return os::CopyFileTo(FileName(), os::ChangeFileExt(FileName(), u".ini.Backup"), false);
}

void TMyMemIniFile::UpdateFile() {
    rtl::TStringList lines;
    GetStrings(lines);
    lines.Insert(0, u"");
    // Each line is inserted at index 0, from the last down to the first, so the headers end up in
    // order above the empty line inserted before them.
    for (int i = 3; i >= 0; --i) {
        if (lines.IndexOf(kIniHeaderLines[i]) < 0)
            lines.Insert(0, kIniHeaderLines[i]);
    }
    // The backup is made only where the save may replace the file, so that a refused save keeps
    // the older backup; the save then raises its refusal.
    int code = 0;
    if (os::MayReplace(rtl::StringToUtf8(FileName()), code))
        SaveABackup();
    SaveLinesReplacing(lines, rtl::TEncoding::Unicode());
}

gfx::TColor TMyMemIniFile::ReadColor(const rtl::String& Key, const rtl::String& ValueName,
                                     gfx::TColor DefValue) {
    rtl::String s = ReadString(Key, ValueName, gfx::ColorToString(DefValue));
    // A dot means a triple: "10.20.300" gives 10 + 20*256 + (300 & 0xFF)*65536 = 10 + 5120 +
    // 44*65536 = 2888714.
    const size_t dot1 = s.find(u'.');
    if (dot1 != rtl::String::npos) {
        const size_t dot2 = s.find(u'.', dot1 + 1);
        // A single dot, as in "1.2", is no triple and gives DefValue.
        if (dot2 == rtl::String::npos)
            return DefValue;
        int32_t r = 0, g = 0, b = 0;
        const std::u16string_view v(s);
        if (!rtl::TryStrToInt(v.substr(0, dot1), r) ||
            !rtl::TryStrToInt(v.substr(dot1 + 1, dot2 - dot1 - 1), g) ||
            !rtl::TryStrToInt(v.substr(dot2 + 1), b))
            return DefValue;
        // Masking keeps each part within 0..255, so -1 becomes 255.
        return (r & 0xFF) + (g & 0xFF) * 256 + (b & 0xFF) * 65536;
    }
    if (!s.empty() && s.front() == u'#')
        s.erase(0, 1);
    return gfx::StringToColor(s);
}

void TMyMemIniFile::WriteColor(const rtl::String& Key, const rtl::String& ValueName,
                               gfx::TColor Value) {
    WriteString(Key, ValueName, gfx::ColorToString(Value));
}

void TMyMemIniFile::WriteMultiString(const rtl::String& section, const rtl::TStrings& Strings) {
    WriteMultiString(section, Strings, std::numeric_limits<int32_t>::max());
}

void TMyMemIniFile::WriteMultiString(const rtl::String& section, const rtl::TStrings& Strings,
                                     int32_t maxToWrite) {
    EraseSection(section);
    // Zero or a negative maxToWrite writes no items, but the section has already been erased.
    const int32_t n = std::min(maxToWrite, Strings.Count());
    for (int32_t i = 0; i < n; ++i)
        WriteOneStringObj(section, Strings.Get(i), i, Strings.GetObject(i));
}

void TMyMemIniFile::WriteOneStringObj(const rtl::String& section, const rtl::String& s, int32_t n,
                                      rtl::TObjectSlot Obj) {
    const bool checked = MEMINI_include_checklistbox_checkeds && Obj.Assigned();
    // The item at index 3 is stored under the key "[v3]", or "[c3]" when it carries a check mark.
    WriteString(section, (checked ? u"[c" : u"[v") + rtl::IntToStr(n) + u"]", s);
}

bool TMyMemIniFile::ReadMultiString(const rtl::String& section, rtl::TStrings& Strings) {
    if (!SectionExists(section))
        return false;
    ReadSectionValues(section, Strings);
    // Only the last line is tested for the count line, and it is dropped only when the text after
    // "i=" is a number.
    const int32_t last = Strings.Count() - 1;
    if (last >= 0) {
        const rtl::String line = Strings.Get(last);
        int32_t count = 0;
        if (StartsWith(line, u"i=") && rtl::TryStrToInt(std::u16string_view(line).substr(2), count))
            Strings.Delete(last);
    }
    for (int32_t i = 0; i < Strings.Count(); ++i) {
        const rtl::String line = Strings.Get(i);
        // ReadSectionValues gives "key=value" lines; a line without '=' is kept unchanged.
        const size_t eq = line.find(u'=');
        if (eq == rtl::String::npos)
            continue;
        if (MEMINI_include_checklistbox_checkeds && StartsWith(line.substr(0, eq), u"[c"))
            Strings.PutObject(i, rtl::TObjectSlot::FromInt(1));
        // Everything after the first '=' is kept, so a value that itself holds '=' survives.
        Strings.Put(i, line.substr(eq + 1));
    }
    return true;
}

} // namespace IniFileBase
