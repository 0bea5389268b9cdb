// Settings files: the platform's in-memory INI file and the tools' settings file read from a
// file of any bytes (a byte-order mark, UTF-8 or ANSI), the first byte picking the class. Every
// section and key is read with each typed reader, and the content taken as lines must parse
// back to the same lines.
#include "fuzz/fuzz_target.h"
#include "rtl/inifiles.h"
#include "rtl/stringlist.h"
#include "textproc/IniFileBase.h"

namespace {

// Each key lookup scans its section, so the typed readers try only so many keys: reading
// every key of a section of many keys would be quadratic in the harness, not in the reader.
constexpr int32_t kKeysRead = 512;

void ReadEverything(rtl::TMemIniFile& ini, IniFileBase::TMyMemIniFile* settings) {
    rtl::TStringList sections, keys, values;
    ini.ReadSections(sections);
    int32_t budget = kKeysRead;
    for (int32_t i = 0; i < sections.Count(); ++i) {
        const rtl::String section = sections.Get(i);
        if (!ini.SectionExists(section))
            fuzz::Fail("a listed section does not exist");
        ini.ReadSection(section, keys);
        ini.ReadSectionValues(section, values);
        for (int32_t k = 0; k < keys.Count() && budget > 0; ++k, --budget) {
            const rtl::String key = keys.Get(k);
            ini.ReadString(section, key, u"");
            ini.ReadInteger(section, key, 0);
            ini.ReadInt64(section, key, 0);
            ini.ReadBool(section, key, false);
            ini.ReadFloat(section, key, 0);
            ini.ReadDateTime(section, key, 0);
            if (settings != nullptr) {
                try {
                    settings->ReadColor(section, key, 0);
                } catch (const rtl::EConvertError&) {
                }
            }
        }
        if (settings != nullptr) {
            rtl::TStringList items;
            for (bool checks : {false, true}) {
                IniFileBase::MEMINI_include_checklistbox_checkeds = checks;
                if (!settings->ReadMultiString(section, items))
                    fuzz::Fail("a listed section reads as no multi-string");
            }
            IniFileBase::MEMINI_include_checklistbox_checkeds = false;
        }
    }
}

} // namespace

int FuzzIniFile(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const bool settingsFile = (data[0] & 1) != 0;
    fuzz::TFuzzFile file(data + 1, size - 1, ".ini");
    std::unique_ptr<rtl::TMemIniFile> ini;
    IniFileBase::TMyMemIniFile* settings = nullptr;
    if (settingsFile) {
        auto s = std::make_unique<IniFileBase::TMyMemIniFile>(file.Name());
        settings = s.get();
        ini = std::move(s);
    } else {
        ini = std::make_unique<rtl::TMemIniFile>(file.Name());
    }
    ReadEverything(*ini, settings);

    rtl::TStringList lines, again;
    ini->GetStrings(lines);
    rtl::TMemIniFile reparsed(u"");
    reparsed.SetStrings(lines);
    reparsed.GetStrings(again);
    if (lines.Text() != again.Text())
        fuzz::Fail("the content as lines parses to other lines");
    return 0;
}
