// The settings INI file of the tools: an in-memory INI file that is always written as UTF-16LE
// with a byte-order mark and a fixed header, backed up before every write, with colours that
// may be given as "red.green.blue" and string lists (with check marks) stored as numbered keys.
#pragma once

#include <cstdint>
#include <limits>

#include "gfx/colors.h"
#include "rtl/inifiles.h"
#include "rtl/stringlist.h"
#include "rtl/strings.h"

namespace IniFileBase {

// When true, the multi-string operations store and read a check mark per line; false at load.
extern bool MEMINI_include_checklistbox_checkeds;
// The hosts' yes and no texts.
extern const rtl::String ident_YES;
extern const rtl::String ident_NO;

// The four header lines UpdateFile puts above the sections.
extern const char16_t* const kIniHeaderLines[4];

class TMyMemIniFile : public rtl::TMemIniFile {
public:
    // Loads the file (any encoding the parent reads) and writes it back as UTF-16.
    explicit TMyMemIniFile(const rtl::String& AFilename);

    // Copies the file over its ".ini.Backup" twin (settings.ini gives settings.ini.Backup);
    // false, and no copy, when the name is empty, the file is missing or the copy fails.
    bool SaveABackup();
    // The header lines not already in the content, an empty line and the sections, written as
    // UTF-16LE with FF FE after a backup; a failed write raises and keeps the old file. No
    // backup is made where the save would be refused (a file the process may not write), so
    // the older backup is kept then.
    void UpdateFile() override;

    // A "red.green.blue" decimal triple (each part modulo 256; a part that is no number gives
    // DefValue), else a colour text with an optional leading "#" removed, which raises
    // rtl::EConvertError when it is no colour.
    gfx::TColor ReadColor(const rtl::String& Key, const rtl::String& ValueName,
                          gfx::TColor DefValue);
    void WriteColor(const rtl::String& Key, const rtl::String& ValueName, gfx::TColor Value);

    // Erases the section, then writes the first maxToWrite items under "[v<i>]" keys, or
    // "[c<i>]" for an item with an assigned object when check marks are kept.
    void WriteMultiString(const rtl::String& section, const rtl::TStrings& Strings);
    void WriteMultiString(const rtl::String& section, const rtl::TStrings& Strings,
                          int32_t maxToWrite);
    void WriteOneStringObj(const rtl::String& section, const rtl::String& s, int32_t n,
                           rtl::TObjectSlot Obj);
    // Replaces Strings by the section's values (a trailing "i=<n>" count line dropped); with
    // check marks kept, an item whose key starts with "[c" gets a non-empty object slot. False
    // (Strings untouched) when the section does not exist.
    bool ReadMultiString(const rtl::String& section, rtl::TStrings& Strings);
};

} // namespace IniFileBase
