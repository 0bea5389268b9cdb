/*
 * Checks the language list through its file format, its lookups and setters, ALangString, and the
 * start-up globals. LanguageFileTest writes UTF-16LE inputs into a temporary folder, loads them
 * through LoadedFromFile and compares the saved bytes with the expected ones. It pins the user
 * locale to English (United States) so that names supplied by the system are predictable, and
 * afterwards restores the locale and clears any message overlay. StartUpState expects Initialize
 * to have run before the tests.
 */
#include "toolservices/LinguasNoSistemaU.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/GeneralRuntime1Const.h"
#include "intl/locales.h"
#include "os/files.h"
#include "os/safe_write_testing.h"
#include "os/temp_folder_testing.h"
#include "rtl/exceptions.h"

namespace LinguasNoSistemaU {
namespace {

using Wdef::Tfixed_lang_details32;
namespace fs = std::filesystem;

// Reads up to the first NUL of the name field.
rtl::String Name(const Tfixed_lang_details32& d) {
    return rtl::String(d.nome.data());
}

// The preference defaults to lang_instalada, which reads and saves as "available language".
Tfixed_lang_details32 Lang(const rtl::String& name, uint32_t lcid,
                           Wdef::Tlang_preference p = Wdef::lang_instalada) {
    Tfixed_lang_details32 d;
    std::copy(name.begin(), name.end(), d.nome.begin());
    d.lcid = lcid;
    d.preference = p;
    return d;
}

// The bytes of a UTF-16LE file with its byte-order mark, for ASCII text.
std::string Utf16File(const std::string& text) {
    // FF FE is the UTF-16LE byte-order mark, and each ASCII byte followed by a zero byte is its
    // UTF-16LE code unit.
    std::string b = "\xFF\xFE";
    for (char c : text) {
        b += c;
        b += '\0';
    }
    return b;
}

// Two languages as the file holds them, the main one first.
const std::string kFileText = "[English (United States)]\r\n"
                              "language name=English (United States)\r\n"
                              "sort as in=1033\r\n"
                              "preference=main language\r\n"
                              "hyphen breaks word=NO\r\n"
                              "Windows codepage=1252\r\n"
                              "Dos codepage=437\r\n"
                              "font name=DejaVu Sans\r\n"
                              "font character set=0\r\n"
                              "font size=12\r\n"
                              "extra ANSI symbols within a word='-\r\n"
                              "allow extra symbols at start of word=NO\r\n"
                              "allow extra symbols at end of word=YES\r\n"
                              "\r\n"
                              "[Old Norse]\r\n"
                              "language name=Old Norse\r\n"
                              "sort as in=99999\r\n"
                              "preference=available language\r\n"
                              "hyphen breaks word=YES\r\n"
                              "Windows codepage=0\r\n"
                              "Dos codepage=850\r\n"
                              "font name=DejaVu Serif\r\n"
                              "font character set=1\r\n"
                              "font size=200\r\n"
                              "extra ANSI symbols within a word= &\r\n"
                              "allow extra symbols at start of word=YES\r\n"
                              "allow extra symbols at end of word=NO\r\n"
                              "\r\n";

class LanguageFileTest : public ::testing::Test {
protected:
    // Each test gets its own folder, and the system names expected below are the English ones.
    void SetUp() override {
        folder_ = qx_testing::MakeTempFolder("qxlinguas_");
        oldLCID_ = intl::UserDefaultLCID();
        intl::SetUserDefaultLCID(intl::LCID_EN_US); // system names in English
    }
    void TearDown() override {
        // Undoes the translated Yes set by the YES test so later tests see the normal text.
        GeneralRuntime1Const::Messages().ClearOverlay();
        intl::SetUserDefaultLCID(oldLCID_);
        fs::remove_all(folder_);
    }
    rtl::String Write(const std::string& name, const std::string& bytes) {
        // Binary mode writes the bytes exactly, zero bytes and CR LF included.
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        return Path(name);
    }
    rtl::String Path(const std::string& name) const {
        return rtl::Utf8ToString((folder_ / name).string());
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(folder_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A list read from a file of text (UTF-16LE).
    std::unique_ptr<TLinguaQvex> Load(const std::string& text) {
        auto l = std::make_unique<TLinguaQvex>();
        // Every load overwrites the same in.txt.
        EXPECT_TRUE(l->LoadedFromFile(Write("in.txt", Utf16File(text))));
        return l;
    }

    fs::path folder_;
    uint32_t oldLCID_ = 0;
};

TEST_F(LanguageFileTest, ReadsTheFileAndWritesItBackByteForByte) {
    // The expected names depend on the system naming 1033 this way; otherwise this assertion stops
    // the test early.
    ASSERT_EQ(intl::GetLocaleInfo(1033, intl::LOCALE_SLANGUAGE), u"English (United States)");
    // Stored out of order: the main language is sorted first.
    const std::string second = kFileText.substr(kFileText.find("[Old Norse]"));
    // The Old Norse block comes first and the English block second.
    auto l = Load(second + kFileText.substr(0, kFileText.find("[Old Norse]")));
    ASSERT_EQ(l->Count(), 2);
    const Tfixed_lang_details32 en = l->GetALingua(0);
    const Tfixed_lang_details32 no = l->GetALingua(1);
    EXPECT_EQ(Name(en), u"English (United States)");
    EXPECT_EQ(en.lcid, 1033u);
    EXPECT_EQ(en.preference, Wdef::lang_a_preferida);
    EXPECT_EQ(en.dos_codepage, 437);
    // 1252 comes from the lcid, which the load and GetALingua both use to set it.
    EXPECT_EQ(en.win_codepage, 1252);
    EXPECT_EQ(rtl::String(en.new_win_font.fontname.data()), u"DejaVu Sans");
    EXPECT_EQ(en.new_win_font.fontsize, 12);
    EXPECT_EQ(rtl::String(en.allowable_middle_letters.data()), u"'-");
    EXPECT_FALSE(en.hyphen_breaks_word);
    EXPECT_FALSE(en.allow_middles_at_left);
    EXPECT_TRUE(en.allow_middles_at_right);
    EXPECT_EQ(Name(no), u"Old Norse"); // an lcid the system does not know keeps the name
    EXPECT_EQ(no.lcid, 99999u);
    // "available language" is read as lang_instalada.
    EXPECT_EQ(no.preference, Wdef::lang_instalada);
    EXPECT_TRUE(no.hyphen_breaks_word);
    EXPECT_EQ(no.new_win_font.charset, 1);
    EXPECT_EQ(no.new_win_font.fontsize, 200);
    EXPECT_EQ(rtl::String(no.allowable_middle_letters.data()), u" &"); // space after "=" kept
    EXPECT_TRUE(no.allow_middles_at_left);

    ASSERT_TRUE(l->SavedToFile(Path("out.txt")));
    // The match also needs the code page written for lcid 99999 to be the file's 0, because saving
    // derives it from the lcid.
    EXPECT_EQ(Read("out.txt"), Utf16File(kFileText));
    EXPECT_EQ(l->GetNamesOfALLLanguages(), u"English (United States)\tOld Norse");
}

TEST_F(LanguageFileTest, SavesYesNoAlwaysAndReadsTheTranslatedYesToo) {
    // Makes the translated Yes "Ja", so "ja" reads as yes ignoring case.
    ASSERT_TRUE(GeneralRuntime1Const::Messages().SetOverlayText("_QXYes", u"Ja"));
    auto l = Load("[a]\r\nlanguage name=A\r\nhyphen breaks word=ja\r\n"
                  "allow extra symbols at start of word=yes\r\n"
                  "allow extra symbols at end of word=Nein\r\n");
    const Tfixed_lang_details32 a = l->GetALingua(0);
    EXPECT_TRUE(a.hyphen_breaks_word);
    EXPECT_TRUE(a.allow_middles_at_left);
    EXPECT_FALSE(a.allow_middles_at_right);
    rtl::TStringList out;
    ASSERT_TRUE(l->SavedToText(out));
    // Index 4 comes after the section, name, sort-as and preference lines; index 12 is the last
    // key line.
    EXPECT_EQ(out.Get(4), u"hyphen breaks word=YES");
    // "Nein" is neither YES nor the translated Yes, so it reads as false and is saved as NO.
    EXPECT_EQ(out.Get(12), u"allow extra symbols at end of word=NO");
}

TEST_F(LanguageFileTest, OddValuesLeaveTheirFieldAndTheRestLoads) {
    // The cases cover values out of range (4294967296 is one past the largest uint32; 300 and 256
    // exceed a byte; 70000 exceeds 65535), text that is not a number, an empty value, an unknown
    // preference text and an unknown key.
    const struct {
        const char* line;
        const char* what;
    } cases[] = {
        {"font size=300", "size"},
        {"font size=-1", "size"},
        {"font character set=256", "charset"},
        {"Dos codepage=70000", "dos"},
        {"Dos codepage=abc", "dos"},
        {"sort as in=4294967296", "lcid"},
        {"sort as in=", "lcid"},
        {"preference=favourite", "preference"},
        {"colour=red", "none"},
    };
    for (const auto& c : cases) {
        // The odd line follows valid values for the same fields, and "font name=Kept" after it
        // shows that parsing goes on.
        auto l = Load(std::string("[x]\r\nlanguage name=X\r\nsort as in=99999\r\n"
                                  "Dos codepage=850\r\nfont character set=2\r\nfont size=10\r\n") +
                      c.line + "\r\nfont name=Kept\r\n");
        ASSERT_EQ(l->Count(), 1) << c.line;
        const Tfixed_lang_details32 x = l->GetALingua(0);
        EXPECT_EQ(x.new_win_font.fontsize, 10) << c.line;
        EXPECT_EQ(x.new_win_font.charset, 2) << c.line;
        EXPECT_EQ(x.dos_codepage, 850) << c.line;
        EXPECT_EQ(x.lcid, 99999u) << c.line;
        // No preference line was read, so the zero-filled starting preference stays.
        EXPECT_EQ(x.preference, Wdef::lang_nao_instalada) << c.line;
        EXPECT_EQ(rtl::String(x.new_win_font.fontname.data()), u"Kept") << c.line;
    }
}

TEST_F(LanguageFileTest, SectionsNamesAndCuts) {
    const std::string sixty(60, 'n');
    // The [whatever] name has a blank after "=" that is kept, so the 60 n become one blank plus 49
    // n once cut to fit the field.
    auto l = Load("language name=Before\r\n" // before any section: ignored
                  "[whatever]\r\n  language name = " +
                  sixty +
                  "\r\n"
                  "[b]\r\nlanguage name=english\r\nfont name=" +
                  std::string(120, 'f') +
                  "\r\nextra ANSI symbols within a word=" + std::string(12, '-') +
                  "\r\n"
                  "[c]\r\nlanguage name=English\r\nsort as in=1033\r\n");
    // The line before the first section adds no record.
    ASSERT_EQ(l->Count(), 3);
    // Equal preferences in name order ignoring case (the blank kept after "=" sorts first);
    // "sort as in" takes the system's name.
    EXPECT_EQ(Name(l->GetALingua(0)), rtl::Utf8ToString(" " + std::string(49, 'n')));
    // "english" sorts before "English (United States)" ignoring case because it is a prefix of it.
    EXPECT_EQ(Name(l->GetALingua(1)), u"english");
    // "English" with lcid 1033 took the system's name.
    EXPECT_EQ(Name(l->GetALingua(2)), u"English (United States)");
    // 120 characters are cut to 100, and below, 12 mid-word characters are cut to 10.
    EXPECT_EQ(rtl::String(l->GetALingua(1).new_win_font.fontname.data()).size(), 100u);
    EXPECT_EQ(rtl::String(l->GetALingua(1).allowable_middle_letters.data()).size(), 10u);
    // The name from before the first section was never stored.
    EXPECT_EQ(l->IndexOfLanguageName(u"before"), -1);
}

TEST_F(LanguageFileTest, AMissingOrOddFileKeepsOrReplacesTheListSafely) {
    TLinguaQvex l;
    l.AddALanguage(Lang(u"Kept", 1033));
    // The file error comes before the list is replaced, so "Kept" survives.
    EXPECT_THROW(l.LoadedFromFile(Path("missing.txt")), rtl::Exception);
    ASSERT_EQ(l.Count(), 1);
    EXPECT_EQ(Name(l.GetALingua(0)), u"Kept");

    // Odd-length and binary files load what they hold and raise nothing.
    EXPECT_TRUE(l.LoadedFromFile(Write("odd.txt", Utf16File("[a]\r\nlanguage name=A\r\n") + "x")));
    ASSERT_EQ(l.Count(), 1);
    EXPECT_EQ(Name(l.GetALingua(0)), u"A");
    EXPECT_TRUE(l.LoadedFromFile(Write("bin.txt", std::string("\x00\x01\x02\xFF\xFE\x80", 6))));
    // A count of 0 shows that no section was read, yet the old list was still replaced.
    EXPECT_EQ(l.Count(), 0);
    l.AddALanguage(Lang(u"Kept", 1033));
    // An empty file also replaces the list, so "Kept" goes.
    EXPECT_TRUE(l.LoadedFromFile(Write("empty.txt", "")));
    EXPECT_EQ(l.Count(), 0);
}

TEST_F(LanguageFileTest, AFailedSaveKeepsTheOldFile) {
    TLinguaQvex l;
    l.AddALanguage(Lang(u"A", 1033));
    const rtl::String file = Write("old.txt", "old");
    fs::create_directories(folder_ / "old.txt.dir");
    // The target is a folder: the rename fails and nothing is left behind.
    EXPECT_THROW(l.SavedToFile(Path("old.txt.dir")), rtl::Exception);
    EXPECT_EQ(Read("old.txt"), "old");
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder_))
        ++entries;
    // Only old.txt and the folder remain, so no temporary file was left behind.
    EXPECT_EQ(entries, 2u);
    // A folder that does not exist: the file error reaches the caller.
    EXPECT_THROW(l.SavedToFile(Path("none/x.txt")), rtl::Exception);
}

TEST_F(LanguageFileTest, EveryFailedWriteCloseOrRenameKeepsTheOldFile) {
    auto l = Load(kFileText);
    // The file starts out holding "old", and the expected result is the complete save of
    // kFileText.
    EXPECT_EQ(safe_write_testing::ExpectEveryFaultKeepsTheOldFile(safe_write_testing::Unsynced(
                  {folder_ / "out.txt", "old", [&] { return l->SavedToFile(Path("out.txt")); }})),
              Utf16File(kFileText));
}

TEST(LinguaQvex, LookUpsAndSetters) {
    TLinguaQvex l;
    EXPECT_EQ(l.AddALanguage(Lang(u"English", 0x0409, Wdef::lang_a_preferida)), 0);
    EXPECT_EQ(l.AddALanguage(Lang(u"Portuguese", 0x0416)), 1);
    EXPECT_EQ(l.IndexOfLanguageName(u"PORTUGUESE"), 1);
    EXPECT_EQ(l.IndexOfLanguageName(u"Welsh"), -1);
    EXPECT_EQ(l.IndexOfLCID(0x0816), 1); // Portuguese of Portugal: same primary language
    // 0x0809 & 0x3FF = 0x09, the same as English's 0x0409; 0x040C gives 0x0C, which no entry has.
    EXPECT_EQ(l.IndexOfLCID(0x0809), 0);
    EXPECT_EQ(l.IndexOfLCID(0x040C), -1);

    l.SetLangPreference(u"portuguese", Wdef::lang_a_preferida);
    // The former main language is demoted to lang_rank_2.
    EXPECT_EQ(l.GetALingua(0).preference, Wdef::lang_rank_2);
    EXPECT_EQ(l.GetALingua(1).preference, Wdef::lang_a_preferida);
    l.SetLangPreference(u"Welsh", Wdef::lang_a_preferida); // not found: no change
    EXPECT_EQ(l.GetALingua(1).preference, Wdef::lang_a_preferida);

    l.SetLangFontName(u"english", rtl::String(105, u'f'));
    l.SetLangFontSize(u"english", 300);
    // Eleven characters are given, and only the first ten fit.
    l.SetLangMidWordChars(u"english", u"'-_.,;:!?@#");
    l.SetLangAllowAtLeft(u"english", true);
    l.SetLangAllowAtRight(u"english", true);
    l.SetLangHyphenBreaks(u"english", true);
    Tfixed_lang_details32 e = l.GetALingua(0);
    EXPECT_EQ(rtl::String(e.new_win_font.fontname.data()), rtl::String(100, u'f'));
    // The int is cut to a byte, so 300 becomes 44.
    EXPECT_EQ(e.new_win_font.fontsize, 300 % 256);
    EXPECT_EQ(rtl::String(e.allowable_middle_letters.data()), u"'-_.,;:!?@");
    EXPECT_TRUE(e.allow_middles_at_left && e.allow_middles_at_right && e.hyphen_breaks_word);
    EXPECT_EQ(e.win_codepage, 1252); // GetALingua sets it from the lcid

    e.dos_codepage = 850;
    l.SetALingua(0, e);
    EXPECT_EQ(l.GetALingua(0).dos_codepage, 850);
    // Only indices 0 and 1 exist.
    EXPECT_THROW(l.GetALingua(2), rtl::EListError);
    EXPECT_TRUE(l.RemoveALanguage(u"ENGLISH"));
    // The first removal succeeded, so the name is already gone.
    EXPECT_FALSE(l.RemoveALanguage(u"English"));
    EXPECT_EQ(l.GetNamesOfALLLanguages(), u"Portuguese");
}

TEST(LinguaQvex, SavedTextWritesTheCodePageOfTheLocale) {
    TLinguaQvex l;
    Tfixed_lang_details32 d = Lang(u"English", 1033);
    // A save ignores this value and writes the code page of lcid 1033.
    d.win_codepage = 437;
    l.AddALanguage(d);
    rtl::TStringList f;
    ASSERT_TRUE(l.SavedToText(f));
    // The fourteen lines are the section line, twelve key lines and a blank line.
    ASSERT_EQ(f.Count(), 14);
    EXPECT_EQ(f.Get(2), u"sort as in=1033");
    EXPECT_EQ(f.Get(5), u"Windows codepage=1252");
    EXPECT_EQ(f.Get(13), u"");
}

TEST(ALangString, KeyThenEquals) {
    EXPECT_EQ(ALangString(u"font size=12", u"font size"), u"12");
    // Spaces before "=" are dropped, and those after it are kept.
    EXPECT_EQ(ALangString(u"font size  =  12", u"font size"), u"  12");
    // Key matching is case-sensitive, and a longer word that starts with the key does not match.
    EXPECT_EQ(ALangString(u"Font size=12", u"font size"), u"");
    EXPECT_EQ(ALangString(u"font sizes=12", u"font size"), u"");
    // A line shorter than the key gives "".
    EXPECT_EQ(ALangString(u"font", u"font size"), u"");
}

TEST(LinguasNoSistemaU, StartUpState) {
    // Needs Initialize to have run before the tests.
    ASSERT_NE(LinguasQvex, nullptr);
    EXPECT_EQ(all_LCIDs, intl::AllLCIDs());
    EXPECT_FALSE(all_LCIDs.empty());
}

} // namespace
} // namespace LinguasNoSistemaU
