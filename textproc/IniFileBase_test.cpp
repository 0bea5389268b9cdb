/*
 * Tests how TMyMemIniFile saves, backs up and reads its settings. Saving writes an exact UTF-16LE
 * layout and renames the old file to ".Backup". A save that fails or is refused leaves the old
 * file and the older backup in place. Reading accepts several colour forms. Multi-string sections
 * are stored as "[vN]"/"[cN]" keys. The fixture gives each test its own temporary folder and
 * resets the global check-mark switch afterwards.
 */
#include "textproc/IniFileBase.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "os/safe_write_testing.h"
#include "os/temp_folder_testing.h"
#include "rtl/exceptions.h"
#include "rtl/streams.h"

namespace {

using IniFileBase::TMyMemIniFile;

// Tests read and write files through Path, Read, Write, Exists and Native, all relative to the
// fixture's temporary folder dir_.
class IniFileBaseTest : public qx_testing::TempFolderTest {
protected:
    void TearDown() override {
        // MEMINI_include_checklistbox_checkeds is a global, so a test that sets it must not leave
        // it set for the tests after it.
        IniFileBase::MEMINI_include_checklistbox_checkeds = false;
        TempFolderTest::TearDown();
    }
};

// FF FE, the four header lines, an empty line, then the sections, every line ending in CR LF.
const std::string kExpectedText = "Automatically generated file. CAREFUL!!!\r\n"
                                  "A program from Brenvale created this settings file.\r\n"
                                  "; Delete it if you want.\r\n"
                                  "; Modify it at your own risk!\r\n"
                                  "\r\n"
                                  "[Colours]\r\n"
                                  "Back=clRed\r\n"
                                  "Fore=$00123456\r\n"
                                  "\r\n"
                                  "[Main]\r\n"
                                  "Size=12\r\n"
                                  "\r\n";

// The file as saved: the UTF-16LE byte-order mark FF FE, then each character of kExpectedText as
// two bytes, low byte first.
qx_testing::Bytes ExpectedBytes() {
    qx_testing::Bytes b{0xFF, 0xFE};
    const auto body = qx_testing::AsciiToUtf16LE(kExpectedText);
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

TEST_F(IniFileBaseTest, WritesTheLayoutByteForByteAndKeepsOneHeader) {
    {
        // The block closes the object before the file is read back, so the comparison sees only
        // what UpdateFile wrote.
        TMyMemIniFile ini(Path("settings.ini"));
        ini.WriteColor(u"Colours", u"Back", gfx::clRed);
        // A colour with no name is written as "$" and eight hex digits, as "Fore=$00123456" in
        // kExpectedText shows.
        ini.WriteColor(u"Colours", u"Fore", 0x123456);
        ini.WriteInteger(u"Main", u"Size", 12);
        ini.UpdateFile();
    }
    EXPECT_EQ(Read("settings.ini"), ExpectedBytes());
    EXPECT_FALSE(Exists("settings.ini.Backup")); // nothing to back up the first time
    // Two load-and-save rounds must give the same bytes, so loading does not take the header lines
    // for settings and write them a second time; after the second round the backup is the first
    // round's file.
    for (int round = 0; round < 2; ++round) {
        TMyMemIniFile ini(Path("settings.ini"));
        EXPECT_EQ(ini.ReadInteger(u"Main", u"Size", 0), 12);
        ini.UpdateFile();
    }
    EXPECT_EQ(Read("settings.ini"), ExpectedBytes());
    EXPECT_EQ(Read("settings.ini.Backup"), ExpectedBytes());
}

TEST_F(IniFileBaseTest, BackupHoldsThePreviousContent) {
    // Write puts plain single-byte text with no byte-order mark, and loading still finds the
    // section; the backup keeps those bytes unchanged.
    Write("s.ini", "[A]\r\nx=old\r\n");
    TMyMemIniFile ini(Path("s.ini"));
    ini.WriteString(u"A", u"x", u"new");
    ini.UpdateFile();
    const auto backup = Read("s.ini.Backup");
    EXPECT_EQ(std::string(backup.begin(), backup.end()), "[A]\r\nx=old\r\n");
    EXPECT_EQ(TMyMemIniFile(Path("s.ini")).ReadString(u"A", u"x", u""), u"new");
    TMyMemIniFile none(Path("missing.ini"));
    // SaveABackup returns false when there is no file to copy.
    EXPECT_FALSE(none.SaveABackup());
}

TEST_F(IniFileBaseTest, FailedSaveKeepsTheOldFile) {
    Write("s.ini", "[A]\r\nx=old\r\n");
    TMyMemIniFile ini(Path("s.ini"));
    ini.WriteString(u"A", u"x", u"new");
    {
        // The backup is placed first; the save's own placing fails.
        rtl::TIoFaults failing;
        // Counting from the first rename, the second one fails, so the backup is in place when the
        // save's own rename raises EFCreateError.
        failing.fail_rename = 2;
        rtl::TIoFaultScope scope(failing);
        EXPECT_THROW(ini.UpdateFile(), rtl::EFCreateError);
    }
    const auto kept = Read("s.ini");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "[A]\r\nx=old\r\n");
}

// The backup is made only where the save may go ahead: as nobody, the save of a settings file
// its owner made read-only raises, and the backup keeps the older settings.
TEST_F(IniFileBaseTest, ARefusedSaveKeepsTheOlderBackup) {
    // Changing owners with chown and switching users in the child both need root.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run as nobody";
    // Mode 0755 lets the unprivileged child reach the folder "f" inside the temporary folder.
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    Write("f/s.ini", "[A]\r\nx=current\r\n");
    Write("f/s.ini.Backup", "[A]\r\nx=older\r\n");
    for (const char* name : {"f", "f/s.ini", "f/s.ini.Backup"})
        ASSERT_EQ(::chown(Native(name).c_str(), 65534, 65534), 0);
    // Mode 0444 leaves even the owner without write permission on s.ini.
    ASSERT_EQ(::chmod(Native("f/s.ini").c_str(), 0444), 0);
    const rtl::String file = Path("f/s.ini");
    // InChild runs the lambda in a child process and gives back its wait status. The lambda's
    // return value is the exit code: 0 means the expected EFCreateError, 1 means the save went
    // through, and 2 means any other exception.
    const int status = safe_write_testing::InChild([&] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            return 77;
        try {
            TMyMemIniFile ini(file);
            ini.WriteString(u"A", u"x", u"new");
            ini.UpdateFile();
            return 1;
        } catch (const rtl::EFCreateError&) {
            return 0;
        } catch (...) {
            return 2;
        }
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    ASSERT_NE(WEXITSTATUS(status), 77) << "cannot run as nobody";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const auto kept = Read("f/s.ini");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "[A]\r\nx=current\r\n");
    const auto backup = Read("f/s.ini.Backup");
    // The unchanged backup shows that no backup was taken for a save that was then refused.
    EXPECT_EQ(std::string(backup.begin(), backup.end()), "[A]\r\nx=older\r\n");
}

// The backup made before a save takes its name without opening it: a link there is replaced by
// the backup, and the file it leads to is left as it was.
TEST_F(IniFileBaseTest, TheBackupReplacesALinkAtItsName) {
    Write("s.ini", "[A]\r\nx=old\r\n");
    Write("else/other.txt", "other");
    // The backup name is a link to a file outside the settings, so the test can see whether that
    // file gets written through the link.
    std::filesystem::create_symlink(dir_ / "else/other.txt", dir_ / "s.ini.Backup");
    TMyMemIniFile ini(Path("s.ini"));
    ini.WriteString(u"A", u"x", u"new");
    ini.UpdateFile();
    EXPECT_FALSE(std::filesystem::is_symlink(dir_ / "s.ini.Backup"));
    const auto backup = Read("s.ini.Backup");
    EXPECT_EQ(std::string(backup.begin(), backup.end()), "[A]\r\nx=old\r\n");
    const auto other = Read("else/other.txt");
    EXPECT_EQ(std::string(other.begin(), other.end()), "other");
}

// The forms ReadColor accepts. Three dotted decimals are red.green.blue in the low, middle and
// high bytes, and each part keeps only its low byte: "1.258.3" gives 1 + 2*256 + 3*65536. Two
// parts, or a part that is not a number, give the default. A named colour and a "#" form are
// decoded. A missing key gives the default, while a bare "#" or an unknown word raises
// EConvertError.
TEST_F(IniFileBaseTest, ReadColorForms) {
    Write("c.ini", "[C]\r\nred=255.0.0\r\nmixed=1.258.3\r\ntwo=10.20\r\nbadpart=1.x.3\r\n"
                   "blue=clBlue\r\nhashhex=#$0000FF00\r\nhash=#\r\ngarbage=nonsense\r\n");
    TMyMemIniFile ini(Path("c.ini"));
    const gfx::TColor def = gfx::clGray;
    EXPECT_EQ(ini.ReadColor(u"C", u"red", def), 0x0000FF);
    EXPECT_EQ(ini.ReadColor(u"C", u"mixed", def), 1 + 2 * 256 + 3 * 65536);
    EXPECT_EQ(ini.ReadColor(u"C", u"two", def), def);
    EXPECT_EQ(ini.ReadColor(u"C", u"badpart", def), def);
    EXPECT_EQ(ini.ReadColor(u"C", u"blue", def), gfx::clBlue);
    EXPECT_EQ(ini.ReadColor(u"C", u"hashhex", def), gfx::clLime);
    EXPECT_EQ(ini.ReadColor(u"C", u"missing", gfx::clTeal), gfx::clTeal);
    EXPECT_THROW(ini.ReadColor(u"C", u"hash", def), rtl::EConvertError);
    EXPECT_THROW(ini.ReadColor(u"C", u"garbage", def), rtl::EConvertError);
}

TEST_F(IniFileBaseTest, MultiStringsKeepTextsAndCheckMarks) {
    // With this switch on, an item whose object slot is assigned is written under a "[cN]" key and
    // the others under "[vN]"; the key number is the item's index.
    IniFileBase::MEMINI_include_checklistbox_checkeds = true;
    rtl::TStringList items;
    items.Add(u"plain [c0] inside");
    items.AddObject(u"checked", rtl::TObjectSlot::FromInt(1));
    items.Add(u"ends in ]");
    {
        TMyMemIniFile ini(Path("m.ini"));
        // The stale key is gone from the section values below, so WriteMultiString replaces the
        // whole section rather than adding to it.
        ini.WriteString(u"List", u"stale", u"x");
        ini.WriteMultiString(u"List", items);
        rtl::TStringList lines;
        ini.ReadSectionValues(u"List", lines);
        EXPECT_EQ(lines.Text(), u"[v0]=plain [c0] inside\r\n[c1]=checked\r\n[v2]=ends in ]\r\n");
        ini.UpdateFile();
    }
    TMyMemIniFile ini(Path("m.ini"));
    rtl::TStringList back;
    // The "old" entry is absent from the result, so ReadMultiString replaces the list's contents.
    back.Add(u"old");
    ASSERT_TRUE(ini.ReadMultiString(u"List", back));
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back.Text(), u"plain [c0] inside\r\nchecked\r\nends in ]\r\n");
    EXPECT_FALSE(back.Objects(0).Assigned());
    EXPECT_TRUE(back.Objects(1).Assigned());
    EXPECT_FALSE(back.Objects(2).Assigned());

    rtl::TStringList untouched;
    untouched.Add(u"keep");
    // A section that does not exist returns false and leaves the list unchanged.
    EXPECT_FALSE(ini.ReadMultiString(u"Nothing", untouched));
    EXPECT_EQ(untouched.Text(), u"keep\r\n");

    IniFileBase::MEMINI_include_checklistbox_checkeds = false;
    // The third argument limits how many items are written, here 2. With the switch off, every key
    // is "[vN]" even for the checked item.
    ini.WriteMultiString(u"Few", items, 2);
    rtl::TStringList lines;
    ini.ReadSectionValues(u"Few", lines);
    EXPECT_EQ(lines.Text(), u"[v0]=plain [c0] inside\r\n[v1]=checked\r\n");
}

// In section L, values are trimmed (" b " reads as "b") and the final line "i=3", holding the
// count 3, is left out. In section M, "i=n" holds no number and is read as the item "n".
TEST_F(IniFileBaseTest, TrailingCountLineIsDropped) {
    Write("i.ini", "[L]\r\n[v0]=a\r\n[v1]= b \r\n[v2]=c\r\ni=3\r\n[M]\r\n[v0]=x\r\ni=n\r\n");
    TMyMemIniFile ini(Path("i.ini"));
    rtl::TStringList l;
    ASSERT_TRUE(ini.ReadMultiString(u"L", l));
    EXPECT_EQ(l.Text(), u"a\r\nb\r\nc\r\n");
    ASSERT_TRUE(ini.ReadMultiString(u"M", l));
    EXPECT_EQ(l.Text(), u"x\r\nn\r\n");
}

} // namespace
