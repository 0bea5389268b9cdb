/*
 * Tests the GeneralRuntime1Const message table: how many keys it has, texts that must match byte
 * for byte, placeholders that must agree with what callers pass, the per-key routines, formatting
 * through rtl::Format, overlay texts, range errors and the counted start and clean-up of the
 * temporary path. The list checks hand the table and the two arrays below to the
 * message_table_testing helpers. The overlay and temp-path tests change shared state: the one
 * table that Messages() returns, my_temp_path and the TMPDIR variable. Each of them puts that
 * state back at its end, so that later tests see the built-in texts and the temp path as it was at
 * load.
 */
#include "foundation/GeneralRuntime1Const.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/message_table_testing.h"
#include "rtl/exceptions.h"
#include "rtl/format.h"

namespace {

using GeneralRuntime1Const::Messages;
using namespace message_table_testing;

// The fixed texts that the libraries and their callers rely on, byte for byte.
const KeyText kFixedTexts[] = {
    {"_QX100Chars", u"<100>"},
    {"_QXAIsBetweenXandY", u"%s is between %s and %s"},
    {"_QXAligner", u"Aligner"},
    {"_QXAssociate", u"Associate"},
    {"_QXBackground", u"background"},
    {"_QXByte", u"bytes"},
    {"_QXCentimetres", u"centimetres"},
    {"_QXCentre", u"Centre"},
    {"_QXChangeQ", u"Change?"},
    {"_QXChargram", u"Chargram"},
    {"_QXChargramPattern", u"Chargram Pattern"},
    {"_QXClump", u"Clump"},
    {"_QXClusters", u"clusters"},
    {"_QXCollocate", u"Collocate"},
    {"_QXCollocates", u"collocates"},
    {"_QXConcgram", u"QXConcgram"},
    {"_QXConcordanceCluster", u"Concordance Cluster"},
    {"_QXConcordancePattern", u"Concordance Pattern"},
    {"_QXConcordancePlot", u"Concordance Plot"},
    {"_QXConditionaLprobability", u"Conditional Probability"},
    {"_QXConfirmation", u"Confirmation"},
    {"_QXData", u"data field"},
    {"_QXDelete", u"Delete"},
    {"_QXDeleteAllXFilesInY", u"Delete all %d %s files in %s?"},
    {"_QXDeleteThe1XFileInY", u"Delete the one %s file in %s?"},
    {"_QXDeleteXQ", u"Delete %s?"},
    {"_QXDeltaP", u"DeltaP"},
    {"_QXDetailedConsistency", u"Detailed consistency"},
    {"_QXDetailedConsistencyRelations", u"Detailed consistency relations"},
    {"_QXDice", u"Dice"},
    {"_QXDiceCoefficient", u"Dice coefficient"},
    {"_QXDifferentTextsCanBeChosenForTools",
     u"Different texts can be chosen for the various Tools"},
    {"_QXEdit", u"Edit"},
    {"_QXEndsWith", u"%s ends with %s"},
    {"_QXEnter", u"<Enter>"},
    {"_QXEntries", u"entries"},
    {"_QXEquals", u"%s = %s"},
    {"_QXEtc", u"etc."},
    {"_QXFalse", u"false"},
    {"_QXFileAlreadyExists", u"File(s) already found there."},
    {"_QXFileReadError", u"file read error (%d) : %s"},
    {"_QXFilename", u"Filename"},
    {"_QXFoundWithinNWordsLeftOf", u"%s found in %s within %d words left of %s"},
    {"_QXFoundWithinNWordsOf", u"%s found in %s within %d words of %s"},
    {"_QXFoundWithinNWordsRightOf", u"%s found in %s within %d words right of %s"},
    {"_QXGigabyte", u"Gb"},
    {"_QXHeading", u"heading"},
    {"_QXHelp", u"Help"},
    {"_QXIgnore", u"ignore"},
    {"_QXInches", u"inches"},
    {"_QXIsAJoinedHead", u"item heads a joined group"},
    {"_QXIsAJoinedMember", u"item is a member of a joined group"},
    {"_QXIsAMarkedEntry", u"item is marked"},
    {"_QXIsAMatchedEntry", u"item is matched"},
    {"_QXIsDeleted", u"item is deleted"},
    {"_QXItems", u"items"},
    {"_QXJoin", u"Join"},
    {"_QXJoinXQ", u"Join %s?"},
    {"_QXKeyWordDatabase", u"Keywords Database"},
    {"_QXKeyWordsCluster", u"KeyWords Cluster"},
    {"_QXKeyWordsPlot", u"KeyWords Plot"},
    {"_QXKeyword", u"key word"},
    {"_QXKeywords", u"key words"},
    {"_QXKilobyte", u"Kb"},
    {"_QXL", u"L"},
    {"_QXLanguage", u"language"},
    {"_QXLink", u"Link"},
    {"_QXLogLikelihood", u"Log likelihood"},
    {"_QXLogRatio", u"Log ratio"},
    {"_QXMI", u"MI3"},
    {"_QXMarkup", u"Markup"},
    {"_QXMatch", u"Match"},
    {"_QXMax", u"Max"},
    {"_QXMean", u"Mean"},
    {"_QXMegabyte", u"Mb"},
    {"_QXMin", u"Min"},
    {"_QXN", u"N"},
    {"_QXNo", u"No"},
    {"_QXNoSentencesFound", u"no sentences found"},
    {"_QXNotX", u"NOT %s"},
    {"_QXNotes", u"Notes"},
    {"_QXOnlyMbSpaceOnDriveDProceed", u"Only %dMb space left on %s -- Proceed?"},
    {"_QXOverwriteXWithBackupQ", u"Overwrite %s (with backup)?"},
    {"_QXParagraph", u"paragraph"},
    {"_QXPmw", u"pmw"},
    {"_QXPress", u"Press"},
    {"_QXPtw", u"ptw"},
    {"_QXQuorvexTools", u"Quorvex Tools"},
    {"_QXR", u"R"},
    {"_QXRedo", u"Re%s"},
    {"_QXSameColoursChosen", u"Same colours chosen for %s and %s"},
    {"_QXSaving", u"saving"},
    {"_QXSd", u"Sd."},
    {"_QXSearchWord", u"search word"},
    {"_QXSection", u"section"},
    {"_QXSegmentN", u"%d/%d"},
    {"_QXSentence", u"sentence"},
    {"_QXSentenceMarkersNotFound",
     u"sentence statistics wrong because markers %s and %s not found"},
    {"_QXSet", u"Set"},
    {"_QXSort", u"Sort"},
    {"_QXSourceText", u"source text"},
    {"_QXSpecificMutualInfo", u"Specific Mutual Information"},
    {"_QXStartsWith", u"%s starts with %s"},
    {"_QXStatistics", u"statistics"},
    {"_QXSureQ", u"Sure?"},
    {"_QXTScore", u"T Score"},
    {"_QXTab", u"<Tab>"},
    {"_QXTemp", u"TEMP"},
    {"_QXText", u"text"},
    {"_QXTextFileStatisticsNeededForX", u"text file statistics needed for %s"},
    {"_QXThan", u"than"},
    {"_QXTotal", u"Total"},
    {"_QXTrue", u"true"},
    {"_QXTypeIn", u"Type-in"},
    {"_QXUndefinedTimeLineBasis", u"time line basis is undefined"},
    {"_QXUndo", u"Un%s"},
    {"_QXUnknown_date_str", u"<no date found>"},
    {"_QXUserReadWriteFolderIsWrong", u"%s not found or its folder must allow writing"},
    {"_QXViewer", u"Viewer"},
    {"_QXWordListIndex", u"Wordlist Index"},
    {"_QXXAboveY", u"%s is above %s"},
    {"_QXXBelowY", u"%s is below %s"},
    {"_QXXColumnText", u"%s column text"},
    {"_QXXColumnValue", u"%s column value"},
    {"_QXXComesAfterY", u"%s follows %s alphabetically"},
    {"_QXXComesBeforeY", u"%s before %s alphabetically"},
    {"_QXXFoundAnywhereIn", u"%s %s found anywhere in %s"},
    {"_QXXLength", u"length of %s"},
    {"_QXXList", u"%s list"},
    {"_QXXTimeLineList", u"%s Timeline List"},
    {"_QXXeach", u"%s each"},
    {"_QXXsColumnNsValue", u"col %d (%s) value"},
    {"_QXXsColumnsValue", u"value of column %s"},
    {"_QXYes", u"Yes"},
    {"_QXYoureChoosingForXTool", u"You're choosing for %s"},
    {"_QXZScore", u"Z Score"},
    {"_QXZap", u"Zap"},
    {"_QXdo", u"do"},
};

// What the callers pass: "" for a text used without Format.
const KeyPlaceholders kCallerPlaceholders[] = {
    {"_QXFileReadError", "ds"},
    {"_QXDeleteAllXFilesInY", "dss"},
    {"_QXDeleteThe1XFileInY", "ss"},
    {"_QXFileAlreadyExists", ""},
    {"_QXSureQ", ""},
    {"_QXSegmentN", "dd"},
    {"_QXXsColumnNsValue", "ds"},
    {"_QXXsColumnsValue", "s"},
    {"_QXXColumnValue", "s"},
    {"_QXXColumnText", "s"},
    {"_QXEquals", "ss"},
    {"_QXStartsWith", "ss"},
    {"_QXEndsWith", "ss"},
    {"_QXAIsBetweenXandY", "sss"},
    {"_QXXAboveY", "ss"},
    {"_QXXBelowY", "ss"},
    {"_QXXComesAfterY", "ss"},
    {"_QXXComesBeforeY", "ss"},
    {"_QXXFoundAnywhereIn", "sss"},
    {"_QXFoundWithinNWordsOf", "ssds"},
    {"_QXFoundWithinNWordsLeftOf", "ssds"},
    {"_QXFoundWithinNWordsRightOf", "ssds"},
    {"_QXXLength", "s"},
    {"_QXNotX", "s"},
    {"_QXUndo", "s"},
    {"_QXRedo", "s"},
    {"_QXXList", "s"},
    {"_QXXTimeLineList", "s"},
    {"_QXOnlyMbSpaceOnDriveDProceed", "ds"},
    {"_QXUserReadWriteFolderIsWrong", "s"},
    {"_QXTextFileStatisticsNeededForX", "s"},
    {"_QXYoureChoosingForXTool", "s"},
    {"_QXSameColoursChosen", "ss"},
    {"_QXDeleteXQ", "s"},
    {"_QXJoinXQ", "s"},
    {"_QXXeach", "s"},
    {"_QXSentenceMarkersNotFound", "ss"},
    // Labels of the descriptive statistics, timeline bases, plot sorts, text statistics and
    // concordance sorts.
    {"_QXTotal", ""},
    {"_QXMax", ""},
    {"_QXMin", ""},
    {"_QXMean", ""},
    {"_QXSd", ""},
    {"_QXUnknown", ""},
    {"_QXMillennia", ""},
    {"_QXCenturies", ""},
    {"_QXDecades", ""},
    {"_QXYears", ""},
    {"_QXMonths", ""},
    {"_QXWeeks", ""},
    {"_QXDays", ""},
    {"_QXHours", ""},
    {"_QXData", ""},
    {"_QXCustom", ""},
    {"_QXSpare", ""},
    {"_QXBurstiness", ""},
    {"_QXSentence", ""},
    {"_QXParagraph", ""},
    {"_QXHeading", ""},
    {"_QXSection", ""},
    {"_QXL5", ""},
    {"_QXL4", ""},
    {"_QXL3", ""},
    {"_QXL2", ""},
    {"_QXL1", ""},
    {"_QXCentre", ""},
    {"_QXR1", ""},
    {"_QXR2", ""},
    {"_QXR3", ""},
    {"_QXR4", ""},
    {"_QXR5", ""},
    {"_QXContextWord", ""},
    {"_QXSetOrder", ""},
    {"_QXFilename", ""},
    {"_QXDate", ""},
    {"_QXTagOrder", ""},
    {"_QXTagDistance", ""},
    {"_QXFilePercent", ""},
    {"_QXWordNumber", ""},
    {"_QXSentenceNumber", ""},
    {"_QXSentencePosition", ""},
    {"_QXParagraphNumber", ""},
    {"_QXParagraphPosition", ""},
    {"_QXHeadingNumber", ""},
    {"_QXHeadingPosition", ""},
    {"_QXSectionNumber", ""},
    {"_QXSectionPosition", ""},
    {"_QXContextualFrequency", ""},
    {"_QXHighlightedCollocate", ""},
    {"_QXWholeConcLine", ""},
    {"_QXBytePosition", ""},
};

} // namespace

TEST(GeneralRuntime1Const, EveryKeyResolvesToANonEmptyText) {
    const auto& table = Messages();
    // 370 keys of the unit and the timeline dates' missing-date text.
    ASSERT_EQ(table.Count(), 371u);
    // The predicate passes only keys that start with "_QX". For a key shorter than three
    // characters, substr(0, 3) returns the whole key, which cannot equal "_QX", so such a key
    // fails the predicate instead of throwing.
    CheckEveryKeyResolves(table, [](std::string_view k) { return k.substr(0, 3) == "_QX"; });
}

TEST(GeneralRuntime1Const, FixedTextsMatchByteForByte) {
    // Each pair in kFixedTexts names a key and the exact UTF-16 text that the table must give for
    // it.
    CheckFixedTexts(Messages(), kFixedTexts);
}

TEST(GeneralRuntime1Const, PlaceholdersAgreeWithTheCallers) {
    // Each pair lists the placeholder letters a caller supplies, in order. For example, "ds" for
    // _QXFileReadError matches "%d" and then "%s" in "file read error (%d) : %s". An empty string
    // marks a text that callers use without Format.
    CheckCallerPlaceholders(Messages(), kCallerPlaceholders);
}

TEST(GeneralRuntime1Const, RoutinesReturnTheTextsOfTheirKeys) {
    // Each routine takes its name from its key and returns that key's current text, so the
    // built-in text comes back while no overlay is set.
    EXPECT_EQ(GeneralRuntime1Const::_QXFileReadError(), u"file read error (%d) : %s");
    EXPECT_EQ(GeneralRuntime1Const::_QXUndo(), u"Un%s");
    EXPECT_EQ(GeneralRuntime1Const::_QXRedo(), u"Re%s");
    EXPECT_EQ(GeneralRuntime1Const::_QX100Chars(), u"<100>");
    EXPECT_EQ(GeneralRuntime1Const::_QXdo(), u"do");
    EXPECT_EQ(GeneralRuntime1Const::_QXZScore(), u"Z Score");
    EXPECT_EQ(GeneralRuntime1Const::_QXUnknown_date_str(), u"<no date found>");
    // _QXXFiles of this unit and _QXXfiles of the second are two keys.
    EXPECT_EQ(Messages().Find("_QXXfiles"), std::nullopt);
    // Only non-emptiness is checked here, because the text of _QXXFiles is not among the fixed
    // texts.
    EXPECT_FALSE(GeneralRuntime1Const::_QXXFiles().empty());
}

TEST(GeneralRuntime1Const, TextsFormatWithTheirCallersArguments) {
    using namespace GeneralRuntime1Const;
    // The arguments fill the placeholders in order: 7 goes into %d and u"ReadAString" into %s,
    // giving "file read error (7) : ReadAString".
    EXPECT_EQ(rtl::Format(_QXFileReadError(), {7, u"ReadAString"}),
              u"file read error (7) : ReadAString");
    EXPECT_EQ(rtl::Format(_QXUndo(), {u"join"}), u"Unjoin");
    EXPECT_EQ(rtl::Format(_QXRedo(), {u"join"}), u"Rejoin");
    // "%d/%d" with 3 and 12 gives "3/12"; both arguments go to %d.
    EXPECT_EQ(rtl::Format(_QXSegmentN(), {3, 12}), u"3/12");
    // Three arguments fill "%d", "%s" and "%s" in turn: 4, "*.txt" and "/data".
    EXPECT_EQ(rtl::Format(_QXDeleteAllXFilesInY(), {4, u"*.txt", u"/data"}),
              u"Delete all 4 *.txt files in /data?");
    // An int64_t argument is also accepted for %d, so 12 formats as "12".
    EXPECT_EQ(rtl::Format(_QXOnlyMbSpaceOnDriveDProceed(), {int64_t{12}, u"/mnt"}),
              u"Only 12Mb space left on /mnt -- Proceed?");
    // A text without placeholders comes out unchanged.
    EXPECT_EQ(rtl::Format(_QXZScore(), {}), u"Z Score");
}

TEST(GeneralRuntime1Const, OverlayReplacesTextsUntilCleared) {
    auto& table = Messages();
    // SetOverlayText returns true only for a key the table knows, and the overlay then takes
    // precedence over the built-in text.
    ASSERT_TRUE(table.SetOverlayText("_QXYes", u"Ja"));
    // An overlay text may carry its own placeholders. Here it keeps the single %s that callers of
    // _QXUndo pass.
    ASSERT_TRUE(table.SetOverlayText("_QXUndo", u"R\u00fcckg\u00e4ngig: %s"));
    EXPECT_EQ(GeneralRuntime1Const::_QXYes(), u"Ja");
    EXPECT_EQ(GeneralRuntime1Const::_QXUndo(), u"R\u00fcckg\u00e4ngig: %s");
    // BuiltInText ignores the overlay. Find gives the index of "_QXYes", which is dereferenced
    // here because the key is known to exist.
    EXPECT_EQ(table.BuiltInText(*table.Find("_QXYes")), u"Yes");
    EXPECT_EQ(GeneralRuntime1Const::_QXNo(), u"No"); // untouched keys keep their texts

    // Keys are case-sensitive; an unknown key changes nothing.
    EXPECT_FALSE(table.SetOverlayText("_QXyes", u"x"));
    // An empty key matches nothing and is refused.
    EXPECT_FALSE(table.SetOverlayText("", u"x"));
    EXPECT_FALSE(table.SetOverlayText("_QXNoSuchKey", u"x"));

    // ClearOverlay drops every overlay at once. Without it, later tests would still read "Ja" and
    // the German undo text.
    table.ClearOverlay();
    EXPECT_EQ(GeneralRuntime1Const::_QXYes(), u"Yes");
    EXPECT_EQ(GeneralRuntime1Const::_QXUndo(), u"Un%s");
}

TEST(GeneralRuntime1Const, IndexOutOfRangeRaises) {
    const auto& table = Messages();
    // An index equal to Count() is one past the last entry, and Key throws rtl::EListError for it
    // rather than reading outside the table.
    EXPECT_THROW(table.Key(table.Count()), rtl::EListError);
    EXPECT_THROW(table.Text(table.Count()), rtl::EListError);
    // Casting -1 to std::size_t gives the largest index value, which is also out of range.
    EXPECT_THROW(table.BuiltInText(static_cast<std::size_t>(-1)), rtl::EListError);
    // Find reports an unknown key with std::nullopt instead of throwing. This holds both for
    // "_QW", which is shorter than the prefix, and for a key with the right prefix.
    EXPECT_EQ(table.Find("_QW"), std::nullopt);
    EXPECT_EQ(table.Find("_QXzzz"), std::nullopt);
}

// The library started the unit at load; further starts only count, and the work is redone only
// after the last clean-up.
TEST(GeneralRuntime1Const, TempPathIsSetOnceAndClearedAtTheLastCleanUp) {
    using GeneralRuntime1Const::my_temp_path;
    // TMPDIR is saved so that the test can restore it at its end. The value is copied into a
    // std::string because a later setenv may overwrite the storage that getenv points to.
    const char* saved = std::getenv("TMPDIR");
    const std::string savedValue = saved ? saved : "";
    // This is the path set up when the library started the unit, kept for comparison with the
    // paths after each start.
    const rtl::String atLoad = my_temp_path;
    ASSERT_FALSE(atLoad.empty());
    // The path runs from the root and ends with a delimiter, so a file name can be appended to it
    // directly.
    EXPECT_EQ(atLoad.front(), u'/');
    EXPECT_EQ(atLoad.back(), u'/');

    setenv("TMPDIR", "/qx-other-temp", 1);
    // The unit is already started, so this start only raises the count, and the new TMPDIR is not
    // read.
    GeneralRuntime1Const::Initialize();
    EXPECT_EQ(my_temp_path, atLoad);
    // This clean-up matches the extra start above. The count returns to one and the path stays.
    GeneralRuntime1Const::Finalize();
    EXPECT_EQ(my_temp_path, atLoad);

    GeneralRuntime1Const::Finalize(); // undoes the start at load
    // The last clean-up empties the path.
    EXPECT_TRUE(my_temp_path.empty());
    GeneralRuntime1Const::Initialize();
    // A start from a count of zero reads TMPDIR again and appends the delimiter: "/qx-other-temp"
    // becomes "/qx-other-temp/".
    EXPECT_EQ(my_temp_path, u"/qx-other-temp/");

    setenv("TMPDIR", "/qx-other-temp/", 1); // the delimiter is not doubled
    // The clean-up and start pair brings the count down to zero and back to one, so TMPDIR is read
    // again.
    GeneralRuntime1Const::Finalize();
    GeneralRuntime1Const::Initialize();
    EXPECT_EQ(my_temp_path, u"/qx-other-temp/");

    // TMPDIR is unset again if it was absent at the start, so that the next start reads the same
    // environment as at load.
    if (saved) {
        setenv("TMPDIR", savedValue.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
    // A last clean-up and start re-reads the restored TMPDIR, leaving my_temp_path as it was at
    // load for the tests that follow.
    GeneralRuntime1Const::Finalize();
    GeneralRuntime1Const::Initialize();
    EXPECT_EQ(my_temp_path, atLoad);
}
