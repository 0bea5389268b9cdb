/*
 * Tests the small Wdef helpers by calling each one and comparing its result with a value worked
 * out by hand. The helpers cover array lookups, fixed wide-text buffers, substring removal,
 * type-word markers, relationship thresholds, paths, DOS dates, time estimates, language repairs,
 * the 8-bit scratch buffer and index-file backups. The timing test and the scratch-buffer test
 * rely on globals (Global_StartTime, Global_arrchar255), so each sets or fills them just before it
 * checks them. The index-file test makes real files in a temporary folder, so backups,
 * replacements and deletions act on disk.
 */
#include "foundation/Wdef.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "os/temp_folder_testing.h"
#include "rtl/exceptions.h"

namespace {

using namespace Wdef;

// A value found in the export array comes back as itself and a missing one gives -1; with the flag
// false ExportColOrRowValue returns 4, and with it true it returns -1.
TEST(SmallUtils, ArraysAndFixedTexts) {
    EXPECT_EQ(ExportValueFromExportArray({3, 7}, 7), 7);
    EXPECT_EQ(ExportValueFromExportArray({3, 7}, 4), -1);
    EXPECT_EQ(ExportColOrRowValue(4, false, {3}), 4);
    EXPECT_EQ(ExportColOrRowValue(4, true, {3}), -1);
    // The first and last true entries are at indexes 1 and 2, and an empty array gives 0 as its
    // last, not -1.
    EXPECT_EQ(FirstChosenInArrayOfBoolean({false, true, true, false}), 1);
    EXPECT_EQ(LastChosenInArrayOfBoolean({false, true, true, false}), 2);
    EXPECT_EQ(LastChosenInArrayOfBoolean({}), 0);

    // Filling with 'z' first makes any unit the conversion leaves unwritten show up in the result.
    tenwidechar ten;
    ten.fill(u'z');
    // Fifteen units go into room for ten: the text is cut to ten units and the eleventh slot,
    // index 10, gets the zero unit.
    StringToTenWidechar(u"abcdefghijklmno", ten);
    EXPECT_EQ(TenWideCharTostring(ten), u"abcdefghij");
    EXPECT_EQ(ten[10], 0);
    StringToTenWidechar(u"ab", ten);
    EXPECT_EQ(TenWideCharTostring(ten), u"ab");
    ten.fill(u'q'); // no NUL at all: all eleven units
    // With no zero unit anywhere, all eleven units are read, so the buffer holds ten text units
    // plus one slot for the terminator.
    EXPECT_EQ(TenWideCharTostring(ten), rtl::String(11, u'q'));
    thirtywidechar thirty{};
    // Forty units are cut to thirty, and reading through data() needs a zero after the thirtieth
    // unit.
    StringToThirtyWideChar(rtl::String(40, u'y'), thirty);
    EXPECT_EQ(rtl::String(thirty.data()), rtl::String(30, u'y'));

    TGrid_header_array headings(2);
    headings[0].heading = u"A";
    headings[1].heading = u"B";
    // Swapping by index moves B to the front, and an index past the end is ignored rather than
    // raising.
    ExchangeTwoHeadings(0, 1, headings);
    EXPECT_EQ(headings[0].heading, u"B");
    ExchangeTwoHeadings(0, 5, headings); // out of range: nothing happens
    EXPECT_EQ(headings[0].heading, u"B");
}

TEST(SmallUtils, ClearingCharactersAndSubStrings) {
    // Every occurrence of the character goes, so banana keeps only b, n, n.
    EXPECT_EQ(ChrClearedFromString(u'a', u"banana"), u"bnn");
    // The text aabbx loses its middle ab and becomes abx, which loses ab again and leaves x.
    EXPECT_EQ(SubStrClearedFromString(u"ab", u"aabbx"), u"x"); // removed until none is left
    // An empty pattern and a pattern that never occurs both leave the text as it was.
    EXPECT_EQ(SubStrClearedFromString(u"", u"text"), u"text");
    EXPECT_EQ(SubStrClearedFromString(u"zz", u"text"), u"text");
}

// Each check sets one of the top four bits of a type word; a word with none of those bits set is
// unmarked, and stripping the markers from 0xF0000123 leaves 0x123.
TEST(SmallUtils, CharacterTypeWordsAndDivisions) {
    EXPECT_TRUE(TypeRecIsTextEnd(0x80000001u));
    EXPECT_TRUE(TypeRecIsParaHeadEnd(0x40000000u));
    EXPECT_TRUE(TypeRecIsSentEnd(0x20000000u));
    EXPECT_TRUE(TypeRecIsPunctEnd(0x10000000u));
    EXPECT_FALSE(TypeRecIsSentEnd(0x10000000u));
    EXPECT_TRUE(TypeRecIsUnmarked(0x0FFFFFFFu));
    EXPECT_FALSE(TypeRecIsUnmarked(0x10000000u));
    EXPECT_EQ(TypeRecWithoutTextMarker(0xF0000123u), 0x123u);
    EXPECT_EQ(CorrectDivision(5, {1, 5, 9}), 2);
    EXPECT_EQ(CorrectDivision(9, {1, 5, 9}), -1);
}

TEST(SmallUtils, RelationshipThresholds) {
    TConcgramMutualChecks checks;
    TRelationshipArray scores{};
    EXPECT_TRUE(PassesRelationshipThresholdTests(checks, scores)); // nothing tested
    // Dice at 0.1 misses its 0.5 threshold while Z at 3.0 clears its 2.0, so the result depends on
    // which tested measures count.
    checks.proc_settings[RelatStat_Dice] = {true, 0.5f};
    checks.proc_settings[RelatStat_Z] = {true, 2.0f};
    scores[RelatStat_Dice] = 0.1f;
    scores[RelatStat_Z] = 3.0f;
    // One reaching is enough, but only the first tested measure counts without test_all_words.
    EXPECT_FALSE(PassesRelationshipThresholdTests(checks, scores));
    // With test_all_words any tested measure may pass, so Z alone is enough.
    checks.test_all_words = true;
    EXPECT_TRUE(PassesRelationshipThresholdTests(checks, scores));
    // test_all_procedures then needs every switched-on measure to reach its threshold, so Dice at
    // 0.1 fails the check.
    checks.test_all_procedures = true;
    EXPECT_FALSE(PassesRelationshipThresholdTests(checks, scores));
    // Dice at exactly 0.5 passes, so reaching the threshold counts as passing.
    scores[RelatStat_Dice] = 0.5f;
    EXPECT_TRUE(PassesRelationshipThresholdTests(checks, scores));
}

// The marker calls only have to return; the two crash helpers raise runtime exceptions that the
// test catches.
TEST(SmallUtils, MarkersAndErrorTrials) {
    Unfinished();
    Yikes();
    Yikes(3);
    EXPECT_TRUE(Wdef::testing());
    EXPECT_THROW(CauseADivisionCrash(), rtl::EDivByZero);
    EXPECT_THROW(CauseAPointerCrash(), rtl::EAccessViolation);
}

TEST(Paths, PathnamesQuotesAndDosDates) {
    // Spaces are trimmed and a slash is added after a bare drive colon; a separator already after
    // the colon, or a path with no drive, is left alone.
    EXPECT_EQ(CorrectedPathname(u"  C:  "), u"C:/");
    EXPECT_EQ(CorrectedPathname(u"c:texts"), u"c:/texts");
    EXPECT_EQ(CorrectedPathname(u"C:\\texts"), u"C:\\texts");
    EXPECT_EQ(CorrectedPathname(u"/home/x"), u"/home/x");
    // Quotes come off only when they enclose both ends, and a lone quote counts as both ends and
    // gives an empty string.
    EXPECT_EQ(CutOutsideQuotes(u"\"a b\""), u"a b");
    EXPECT_EQ(CutOutsideQuotes(u"\"a b"), u"\"a b");
    EXPECT_EQ(CutOutsideQuotes(u"\""), u"");
    // 2019-12-31 23:59:58: date (39 << 9) | (12 << 5) | 31, time (23 << 11) | (59 << 5) | 29.
    const rtl::TDateTime d =
        LastModTimeAndDateToDateTime((23 << 11) | (59 << 5) | 29, (39 << 9) | (12 << 5) | 31);
    // The stored seconds field 29 gives 58 because DOS times keep seconds in two-second steps, and
    // year 39 counts from 1980.
    EXPECT_EQ(rtl::FormatDateTime(u"yyyy-mm-dd hh:nn:ss", d), u"2019-12-31 23:59:58");
    EXPECT_THROW(LastModTimeAndDateToDateTime(0, 0), rtl::EConvertError); // month 0
}

TEST(Timing, EstimatesAndTheirMessages) {
    // With nothing done yet there is no rate to work from, so the message is empty.
    EXPECT_EQ(MessageOfEstimatedTimeRemaining(0, 100), u"");
    Global_StartTime = rtl::Now() - 10.0 / 86400; // ten seconds ago
    // Ten seconds for one item of two leaves about ten seconds for the other, checked within one
    // second.
    EXPECT_NEAR(EstimateOfTimeRemaining(1, 2) * 86400, 10.0, 1.0);
    EXPECT_EQ(MessageOfEstimatedTimeRemaining(10, 10), u""); // nothing left
    // After ten seconds, 1 of 100 leaves about 990 s, which is shown in minutes, and 1 of 1000
    // leaves about 9990 s, which is shown with hours.
    EXPECT_EQ(MessageOfEstimatedTimeRemaining(1, 2).substr(0, 2), u"~ ");
    EXPECT_NE(MessageOfEstimatedTimeRemaining(1, 2).find(u"s to go"), rtl::String::npos);
    EXPECT_NE(MessageOfEstimatedTimeRemaining(1, 100).find(u"m to go"), rtl::String::npos);
    EXPECT_NE(MessageOfEstimatedTimeRemaining(1, 1000).find(u"h "), rtl::String::npos);
    // The start time is ten seconds back, so at least nine whole seconds must show.
    EXPECT_GE(SecondsSinceGlobalStartTime(), 9);
    // After ElapsedTime(true) the next ElapsedTime(false) is under five seconds even though the
    // global start is ten seconds back, so these calls measure from a point of their own.
    EXPECT_GT(ElapsedTime(true), 0.0);
    EXPECT_LT(ElapsedTime(false) * 86400, 5.0);
}

TEST(Languages, RepairsAndDirections) {
    // A value past 24 bits is refused, and 0 is accepted only while the flag is false.
    EXPECT_FALSE(IsOKColour(0x1FFFFFFF, false));
    EXPECT_TRUE(IsOKColour(0, false));
    EXPECT_FALSE(IsOKColour(0, true));
    // A language record with an all-zero name gets font size 10, Tahoma and the standard colours.
    Tfixed_lang_details32 lang;
    lang.nome.fill(0);
    EnsureLanguageColoursAndFontOK(lang);
    EXPECT_EQ(lang.new_win_font.fontsize, 10);
    EXPECT_EQ(rtl::String(lang.new_win_font.fontname.data()), u"Tahoma");
    EXPECT_EQ(lang.cores.colours, my_types_mini::BogStandardColours().colours);
    // A 120-unit font name is cut to 100 units.
    SetARecFontname(lang.new_win_font, rtl::String(120, u'f'));
    EXPECT_EQ(rtl::String(lang.new_win_font.fontname.data()).size(), 100u);
    // The first two LCIDs turn bidirectional mode on and the third does not; charset 177 turns it
    // on and 0 does not.
    EXPECT_TRUE(BiDiModeFromLCID(0x0401));
    EXPECT_TRUE(BiDiModeFromLCID(0x040D));
    EXPECT_FALSE(BiDiModeFromLCID(0x0409));
    EXPECT_TRUE(BiDiModeFromCharset(177));
    EXPECT_FALSE(BiDiModeFromCharset(0));
    EXPECT_EQ(LanguageNameAbbreviated(u"English"), u"E");
    EXPECT_EQ(LanguageNameAbbreviated(u""), u"");
    // A straight apostrophe among the middle letters adds four curly apostrophe forms, and without
    // one the string is unchanged.
    rtl::String middles = u"'-";
    CheckForCurlyApostrophes(middles);
    EXPECT_EQ(middles, u"'-\u2018\u2019\u275B\u275C");
    rtl::String none = u"-";
    CheckForCurlyApostrophes(none);
    EXPECT_EQ(none, u"-");
}

} // namespace

namespace {

// Wide text is passed back as it is, while 8-bit text is copied into the shared 255-byte buffer
// and cut to 255 characters.
TEST(ScratchBuffers, EightBitTextGoesThroughTheBuffer) {
    const char16_t* wide = u"wide";
    EXPECT_EQ(Wdef::GetPCharPtr(wide, true), wide);
    const std::string longText(300, 'a');
    const void* p = Wdef::GetPCharPtr(longText.c_str(), false);
    EXPECT_EQ(p, Wdef::Global_arrchar255.data());
    EXPECT_EQ(std::string(static_cast<const char*>(p)), std::string(255, 'a'));
    // The 300-character copy filled the buffer just before, so a zero at index 3 shows the buffer
    // is cleared before each copy.
    Wdef::GetPCharPtr("ab", false);
    EXPECT_STREQ(Wdef::Global_arrchar255.data(), "ab");
    EXPECT_EQ(Wdef::Global_arrchar255[3], 0); // the rest was cleared
}

// Backing up gives each existing index file a _bak file with its content and replaces any older
// backup; deleting then removes the index files and keeps the backups.
TEST(IndexFiles, BackupCopiesAndDeleteRemovesTheExistingOnes) {
    namespace fs = std::filesystem;
    const qx_testing::TempFolder folder("wdef_index_files_");
    const fs::path& dir = folder.Dir();
    for (const char* ext : {".types", ".stats"}) {
        std::ofstream(dir / (std::string("corpus") + ext)) << ext;
    }
    std::ofstream(dir / "corpus.types_bak") << "older";
    // A link at a backup's name is replaced by the backup, never written through.
    fs::create_directory(dir / "else");
    std::ofstream(dir / "else" / "other") << "other";
    fs::create_symlink(dir / "else" / "other", dir / "corpus.stats_bak");
    // The name given is the tokens file, and the types and stats files sharing its stem are the
    // ones handled.
    const rtl::String name = rtl::Utf8ToString((dir / "corpus.tokens").string());
    Wdef::TryToBackupIndexFiles(name);
    const auto text = [&](const char* file) {
        std::ifstream in(dir / file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(text("corpus.types_bak"), ".types"); // the older backup is replaced
    EXPECT_EQ(text("corpus.stats_bak"), ".stats");
    EXPECT_FALSE(fs::is_symlink(dir / "corpus.stats_bak"));
    EXPECT_EQ(text("else/other"), "other");
    // No corpus.tokens exists, so no backup is made for it.
    EXPECT_FALSE(fs::exists(dir / "corpus.tokens_bak"));
    Wdef::TryToDeleteIndexFiles(name);
    EXPECT_FALSE(fs::exists(dir / "corpus.types"));
    EXPECT_FALSE(fs::exists(dir / "corpus.stats"));
    EXPECT_TRUE(fs::exists(dir / "corpus.types_bak"));
}

TEST(Paths, NetworkCopyOfALocalProgram) {
    // The tests run from a local folder; only a remote session makes this a network copy.
    const char* ssh = std::getenv("SSH_CONNECTION");
    // Network_Copy must match exactly whether SSH_CONNECTION is set and non-empty.
    EXPECT_EQ(Wdef::Network_Copy(), ssh != nullptr && ssh[0] != 0);
}

} // namespace
