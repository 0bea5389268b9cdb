#include "rtl/inifiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "os/safe_write_testing.h"
#include "os/temp_folder_testing.h"
#include "rtl/exceptions.h"
#include "rtl/numbers.h"

namespace {

namespace fs = std::filesystem;
using qx_testing::Bytes;

using IniFiles = qx_testing::TempFolderTest;

Bytes Utf16(const std::u16string& s, bool bigEndian) {
    Bytes b = bigEndian ? Bytes{0xFE, 0xFF} : Bytes{0xFF, 0xFE};
    for (char16_t c : s) {
        const uint8_t lo = static_cast<uint8_t>(c & 0xFF), hi = static_cast<uint8_t>(c >> 8);
        b.push_back(bigEndian ? hi : lo);
        b.push_back(bigEndian ? lo : hi);
    }
    return b;
}

// The same settings in each encoding the loader recognises, with comments, blanks and lines
// before the first section.
TEST_F(IniFiles, LoadsEachEncoding) {
    const std::u16string text =
        u"stray=1\r\n; comment\r\n[Main]\r\n  Name  =  Caf\u00e9 au lait \r\n"
        u";Name=other\r\n\r\n[ Other ]\nx=1\rnot a pair\n";
    const std::string ansi = "stray=1\r\n; comment\r\n[Main]\r\n  Name  =  Caf\xe9 au lait \r\n"
                             ";Name=other\r\n\r\n[ Other ]\nx=1\rnot a pair\n";
    std::string utf8 = rtl::StringToUtf8(text);
    struct Case {
        const char* leaf;
        Bytes bytes;
        uint32_t codePage;
    } cases[] = {
        {"le.ini", Utf16(text, false), 1200},
        {"be.ini", Utf16(text, true), 1201},
        {"bom8.ini",
         [&] {
             Bytes b{0xEF, 0xBB, 0xBF};
             b.insert(b.end(), utf8.begin(), utf8.end());
             return b;
         }(),
         65001},
        {"plain8.ini", Bytes(utf8.begin(), utf8.end()), 65001},
        {"ansi.ini", Bytes(ansi.begin(), ansi.end()), 1252},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaf);
        Write(c.leaf, c.bytes);
        rtl::TMemIniFile ini(Path(c.leaf));
        ASSERT_NE(ini.Encoding(), nullptr);
        EXPECT_EQ(ini.Encoding()->CodePage(), c.codePage);
        EXPECT_EQ(ini.ReadString(u"main", u"NAME", u"?"), u"Caf\u00e9 au lait");
        EXPECT_EQ(ini.ReadInteger(u"Other", u"x", 0), 1);
        EXPECT_FALSE(ini.ValueExists(u"Main", u"stray"));
        rtl::TStringList sections;
        ini.ReadSections(sections);
        EXPECT_EQ(sections.Text(), u"Main\r\nOther\r\n");
        rtl::TStringList values;
        ini.ReadSectionValues(u"Other", values);
        EXPECT_EQ(values.Text(), u"x=1\r\nnot a pair\r\n");
    }
}

// A value that ends in "]" after a "[" key stays a value: only a line whose first "]" is its
// last character opens a section.
TEST_F(IniFiles, SectionHeaderNeedsItsOnlyClosingBracketAtTheEnd) {
    Write("a.ini", "[List]\r\n[v0]=see [note]\r\n[v1]=b\r\n[Next]\r\nk=v\r\n");
    rtl::TMemIniFile ini(Path("a.ini"));
    rtl::TStringList values;
    ini.ReadSectionValues(u"List", values);
    EXPECT_EQ(values.Text(), u"[v0]=see [note]\r\n[v1]=b\r\n");
    EXPECT_EQ(ini.ReadString(u"Next", u"k", u""), u"v");
    EXPECT_FALSE(ini.SectionExists(u"v0"));
}

TEST_F(IniFiles, TypedValuesRoundTripThroughTheFile) {
    rtl::TMemIniFile ini(Path("t.ini"));
    EXPECT_EQ(ini.Encoding(), nullptr);
    ini.SetEncoding(rtl::TEncoding::UTF8());
    ini.WriteString(u"S", u"text", u"a=b");
    ini.WriteInteger(u"S", u"int", -42);
    ini.WriteInt64(u"S", u"big", int64_t{5} << 32);
    ini.WriteBool(u"S", u"flag", true);
    ini.WriteFloat(u"S", u"half", 0.5);
    ini.WriteDateTime(u"S", u"when", 45000.25);
    ini.WriteString(u"s", u"TEXT", u"replaced");
    ini.UpdateFile();
    const Bytes bytes = Read("t.ini");
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 3), (Bytes{0xEF, 0xBB, 0xBF}));

    rtl::TMemIniFile back(Path("t.ini"));
    EXPECT_EQ(back.ReadString(u"S", u"text", u""), u"replaced");
    EXPECT_EQ(back.ReadInteger(u"S", u"int", 0), -42);
    EXPECT_EQ(back.ReadInt64(u"S", u"big", 0), int64_t{5} << 32);
    EXPECT_TRUE(back.ReadBool(u"S", u"flag", false));
    EXPECT_DOUBLE_EQ(back.ReadFloat(u"S", u"half", 0), 0.5);
    EXPECT_NEAR(back.ReadDateTime(u"S", u"when", 0), 45000.25, 1e-6);
    EXPECT_EQ(back.ReadInteger(u"S", u"text", 7), 7);
    EXPECT_EQ(back.ReadInteger(u"S", u"missing", 7), 7);
    back.DeleteKey(u"S", u"int");
    EXPECT_FALSE(back.ValueExists(u"S", u"int"));
    back.EraseSection(u"s");
    EXPECT_FALSE(back.SectionExists(u"S"));
}

TEST_F(IniFiles, GetStringsListsEachSectionWithAnEmptyLineAfterIt) {
    rtl::TMemIniFile ini(u"");
    ini.WriteString(u"A", u"x", u"1");
    ini.WriteString(u"B", u"y", u"");
    rtl::TStringList lines;
    ini.GetStrings(lines);
    EXPECT_EQ(lines.Text(), u"[A]\r\nx=1\r\n\r\n[B]\r\ny=\r\n\r\n");
    rtl::TStringList back;
    back.SetText(u"[C]\r\n z = 2 \r\n");
    ini.SetStrings(back);
    EXPECT_FALSE(ini.SectionExists(u"A"));
    EXPECT_EQ(ini.ReadString(u"C", u"z", u""), u"2");
}

// A write whose new file cannot be put in place raises and leaves the old file as it was.
TEST_F(IniFiles, FailedUpdateKeepsTheOldFile) {
    Write("k.ini", "[A]\r\nx=1\r\n");
    rtl::TMemIniFile ini(Path("k.ini"));
    ini.WriteString(u"A", u"x", u"2");
    {
        rtl::TIoFaults failing;
        failing.fail_rename = 1;
        rtl::TIoFaultScope scope(failing);
        EXPECT_THROW(ini.UpdateFile(), rtl::EFCreateError);
    }
    const Bytes old = Read("k.ini");
    EXPECT_EQ(std::string(old.begin(), old.end()), "[A]\r\nx=1\r\n");
}

TEST_F(IniFiles, EveryFailedWriteCloseOrRenameKeepsTheOldFile) {
    Write("k.ini", "[A]\r\nx=1\r\n");
    rtl::TMemIniFile ini(Path("k.ini"));
    ini.WriteString(u"A", u"x", u"2");
    EXPECT_EQ(safe_write_testing::ExpectEveryFaultKeepsTheOldFile(safe_write_testing::Unsynced(
                  {Native("k.ini"), "[A]\r\nx=1\r\n", [&] { return ini.UpdateFile(), true; }})),
              "[A]\r\nx=2\r\n\r\n");
}

// Only a missing file gives empty settings; a file that is there but cannot be opened raises,
// so that the next UpdateFile cannot replace it with empty settings.
TEST_F(IniFiles, OnlyAMissingFileGivesEmptySettings) {
    Write("k.ini", "[A]\r\nx=1\r\n");
    fs::create_directory(Native("folder.ini"));
    fs::create_symlink(Native("loop.ini"), Native("loop.ini"));
    fs::create_symlink(Native("none.ini"), Native("dangling.ini"));
    // Every descriptor taken, so that opening the file fails with EMFILE.
    auto withoutDescriptors = [](const std::function<void()>& open) {
        std::vector<int> taken;
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            taken.push_back(fd);
        try {
            open();
        } catch (...) {
            for (int fd : taken)
                ::close(fd);
            throw;
        }
        for (int fd : taken)
            ::close(fd);
    };
    struct Case {
        const char* what;
        std::string leaf;
        bool raises;
        bool noDescriptors = false;
    } cases[] = {
        {"missing file", "none.ini", false},
        {"missing folder on the way", "nofolder/k.ini", false},
        {"dangling link", "dangling.ini", false},
        {"a folder", "folder.ini", true},
        {"a link loop", "loop.ini", true},
        {"no descriptor left", "k.ini", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto load = [&] {
            rtl::TMemIniFile ini(Path(c.leaf));
            rtl::TStringList sections;
            ini.ReadSections(sections);
            EXPECT_EQ(sections.Count(), 0);
            EXPECT_EQ(ini.Encoding(), nullptr);
        };
        if (c.raises && c.noDescriptors)
            EXPECT_THROW(withoutDescriptors(load), rtl::EFOpenError);
        else if (c.raises)
            EXPECT_THROW(load(), rtl::EFOpenError);
        else
            EXPECT_NO_THROW(load());
    }
    rtl::TMemIniFile ini(Path("k.ini"));
    EXPECT_EQ(ini.ReadString(u"a", u"X", u""), u"1") << "read once descriptors are back";
    // A reload that fails keeps what was read.
    EXPECT_THROW(ini.Rename(Path("folder.ini"), true), rtl::EFOpenError);
    EXPECT_EQ(ini.ReadString(u"A", u"x", u""), u"1");
    EXPECT_EQ(ini.FileName(), Path("k.ini")) << "under its old name, so no save replaces the other";
}

// While it lives, the parse of a file or of lines raises std::bad_alloc when it reaches the
// header numbered failAt (from 1), as an allocation failing part-way through a load would.
class FailingParse {
public:
    explicit FailingParse(int failAt) {
        headersLeft = failAt;
        rtl::IniFileParseHook = [] {
            if (--headersLeft == 0)
                throw std::bad_alloc();
        };
    }
    ~FailingParse() { rtl::IniFileParseHook = nullptr; }
    FailingParse(const FailingParse&) = delete;
    FailingParse& operator=(const FailingParse&) = delete;

private:
    static inline int headersLeft = 0;
};

// A reload or a SetStrings that fails part-way keeps the content, encoding and name, so that
// the next UpdateFile writes the settings back as they were read.
TEST_F(IniFiles, ALoadThatFailsPartWayKeepsTheSettings) {
    // UTF-8 with its mark, in the form UpdateFile writes.
    const std::string kept = "\xEF\xBB\xBF[A]\r\nx=Caf\xC3\xA9\r\n\r\n[B]\r\ny=2\r\n\r\n";
    Write("other.ini", "[C]\r\nz=3\r\n[D]\r\nw=4\r\n[E]\r\n");
    const rtl::String other = Path("other.ini");
    rtl::TStringList lines;
    lines.SetText(u"[C]\r\nz=3\r\n[D]\r\nw=4\r\n");
    const struct {
        const char* what;
        int failAt;
        std::function<void(rtl::TMemIniFile&)> load;
    } cases[] = {
        {"reload, first header", 1, [&](rtl::TMemIniFile& ini) { ini.Rename(other, true); }},
        {"reload, third header", 3, [&](rtl::TMemIniFile& ini) { ini.Rename(other, true); }},
        {"lines, second header", 2, [&](rtl::TMemIniFile& ini) { ini.SetStrings(lines); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write("k.ini", kept);
        rtl::TMemIniFile ini(Path("k.ini"));
        {
            FailingParse failing(c.failAt);
            EXPECT_THROW(c.load(ini), std::bad_alloc);
        }
        EXPECT_EQ(ini.FileName(), Path("k.ini"));
        ASSERT_NE(ini.Encoding(), nullptr);
        EXPECT_EQ(ini.Encoding()->CodePage(), 65001u);
        rtl::TStringList sections;
        ini.ReadSections(sections);
        EXPECT_EQ(sections.Text(), u"A\r\nB\r\n");
        EXPECT_EQ(ini.ReadString(u"a", u"x", u""), u"Caf\u00e9");
        ini.UpdateFile();
        const Bytes saved = Read("k.ini");
        EXPECT_EQ(std::string(saved.begin(), saved.end()), kept);
        // Without the failure the same load replaces the settings.
        c.load(ini);
        EXPECT_EQ(ini.ReadString(u"D", u"w", u""), u"4");
        EXPECT_FALSE(ini.SectionExists(u"A"));
    }
}

// Sections are found by name without regard to letter case, also after one is erased.
TEST_F(IniFiles, SectionsAreFoundByNameAfterEveryChange) {
    rtl::TStringList lines;
    lines.SetText(u"[One]\r\na=1\r\n[two]\r\nb=2\r\n[ONE]\r\nc=3\r\n[Three]\r\nd=4\r\n");
    rtl::TMemIniFile ini(u"");
    ini.SetStrings(lines);
    // A file of the same lines gives the same content.
    Write("r.ini", "[One]\na=1\r[two]\r\nb=2\n[ONE]\nc=3\n[Three]\nd=4");
    rtl::TMemIniFile fromFile(Path("r.ini"));
    rtl::TStringList fileContent, listContent;
    fromFile.GetStrings(fileContent);
    ini.GetStrings(listContent);
    EXPECT_EQ(fileContent.Text(), listContent.Text());
    EXPECT_EQ(listContent.Text(),
              u"[One]\r\na=1\r\nc=3\r\n\r\n[two]\r\nb=2\r\n\r\n[Three]\r\nd=4\r\n\r\n");
    rtl::TStringList names;
    ini.ReadSections(names);
    EXPECT_EQ(names.Text(), u"One\r\ntwo\r\nThree\r\n");
    EXPECT_EQ(ini.ReadString(u"one", u"C", u""), u"3") << "a repeated header joins its section";
    ini.EraseSection(u"TWO");
    EXPECT_FALSE(ini.SectionExists(u"two"));
    EXPECT_EQ(ini.ReadString(u"three", u"d", u""), u"4") << "a later section after an erase";
    ini.WriteString(u"Four", u"e", u"5");
    ini.WriteString(u"FOUR", u"f", u"6");
    ini.ReadSections(names);
    EXPECT_EQ(names.Text(), u"One\r\nThree\r\nFour\r\n");
    EXPECT_EQ(ini.ReadString(u"four", u"F", u""), u"6");
    ini.Clear();
    EXPECT_FALSE(ini.SectionExists(u"one"));
}

// Replacing and deleting a line in the middle of a section keeps the others and their order,
// for lines short and long (a line of 40,000 units, also read from the file).
TEST_F(IniFiles, EditsInTheMiddleOfASectionKeepTheOtherLines) {
    const std::u16string longValue(40000, u'v');
    const std::string longText(40000, 'v');
    Write("m.ini", "[S]\r\na=1\r\nlone line\r\nb=" + longText + "\r\nc=3\r\n[T]\r\nd=4\r\n");
    rtl::TMemIniFile ini(Path("m.ini"));
    EXPECT_EQ(ini.ReadString(u"s", u"B", u""), longValue);
    const std::u16string rest = u"\r\n\r\n[T]\r\nd=4\r\n\r\n";
    struct Step {
        const char16_t* key;
        std::u16string value; // empty: the key is deleted
        std::u16string content;
    } steps[] = {
        {u"A", u"x", u"[S]\r\nA=x\r\nlone line\r\nb=" + longValue + u"\r\nc=3" + rest},
        {u"b", u"2", u"[S]\r\nA=x\r\nlone line\r\nb=2\r\nc=3" + rest},
        {u"A", longValue, u"[S]\r\nA=" + longValue + u"\r\nlone line\r\nb=2\r\nc=3" + rest},
        {u"lone line", u"", u"[S]\r\nA=" + longValue + u"\r\nlone line\r\nb=2\r\nc=3" + rest},
        {u"A", u"", u"[S]\r\nlone line\r\nb=2\r\nc=3" + rest},
        {u"C", u"", u"[S]\r\nlone line\r\nb=2" + rest},
        {u"e", longValue, u"[S]\r\nlone line\r\nb=2\r\ne=" + longValue + rest},
        {u"b", u"", u"[S]\r\nlone line\r\ne=" + longValue + rest},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(rtl::StringToUtf8(step.key));
        if (step.value.empty())
            ini.DeleteKey(u"S", step.key);
        else
            ini.WriteString(u"S", step.key, step.value);
        rtl::TStringList lines;
        ini.GetStrings(lines);
        EXPECT_EQ(lines.Text(), step.content);
    }
    rtl::TStringList keys;
    ini.ReadSection(u"S", keys);
    EXPECT_EQ(keys.Text(), u"lone line\r\ne\r\n");
}

// Many sections (the index grows several times), erased in a scattered order: after each
// erase every other section is still found with its value, in the order they were added.
TEST_F(IniFiles, EverySectionIsFoundWhileManyAreErased) {
    constexpr int kCount = 300;
    rtl::TMemIniFile ini(u"");
    auto name = [](int i) { return u"Sec" + rtl::IntToStr(i); };
    for (int i = 0; i < kCount; ++i)
        ini.WriteInteger(name(i), u"n", i);
    std::vector<bool> erased(kCount, false);
    for (int k = 0; k < kCount; k += 2) {
        const int gone = (k * 7) % kCount;
        ini.EraseSection(u"SEC" + rtl::IntToStr(gone));
        erased[static_cast<size_t>(gone)] = true;
        for (int i = 0; i < kCount; ++i) {
            if (ini.ReadInteger(name(i), u"N", -1) != (erased[static_cast<size_t>(i)] ? -1 : i))
                FAIL() << "section " << i << " after erasing " << gone;
        }
    }
    rtl::TStringList names;
    ini.ReadSections(names);
    std::u16string expected;
    for (int i = 0; i < kCount; ++i) {
        if (!erased[static_cast<size_t>(i)])
            expected += name(i) + u"\r\n";
    }
    EXPECT_EQ(names.Text(), expected);
}

} // namespace
