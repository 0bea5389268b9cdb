/*
 * Checks the maps between list types, tools and file extensions against fixed tables of cases.
 * Each row goes through one mapping, and its ordinal or extension is streamed into the failure
 * message so a failing row can be told apart. One test sets the global current tool and puts it
 * back to tt_shell at its end, because other tests rely on that value.
 */
#include "foundation/Wdef.h"

#include <gtest/gtest.h>

namespace {

using namespace Wdef;
using namespace my_types_mini;

// Types without a file of their own, such as the chargram pattern list, notes and lt_none_in_use,
// give an empty extension. The word list and the statistics list both use .lst.
TEST(ListExtensions, DefaultExtensionsByListType) {
    struct Case {
        TQuorvexList list;
        const char16_t* ext;
    };
    const Case cases[] = {
        {lt_word_list, u".lst"},
        {lt_statistics_list, u".lst"},
        {lt_keyword_list, u".kws"},
        {lt_KW_database_list, u".kdb"},
        {lt_KWDB_timeline_list, u".kdb_tl"},
        {lt_concordance_list, u".cnc"},
        {lt_kw_clump_list, u".clp"},
        {lt_aligner_plaintext_list, u".txt"},
        {lt_wordlist_index_list, u".tokens"},
        {lt_index_relationship_list, u".mut"},
        {lt_concgram_list, u".base_pairs"},
        {lt_chargram_list, u".cgr"},
        {lT_chargram_pattern_list, u""},
        {lt_none_in_use, u""},
        {lt_notes, u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DefaultExtFromListType(c.list), c.ext) << int(c.list);
    }
    EXPECT_EQ(DotlessDefaultExtFromListType(lt_concgram_list), u"base_pairs");
    EXPECT_EQ(DotlessDefaultExtFromListType(lt_notes), u"");
    // A lone dot is only one character long, so it is kept as it is. An extension without a dot is
    // also returned unchanged.
    EXPECT_EQ(WithoutDotDefaultExt(u"."), u".");
    EXPECT_EQ(WithoutDotDefaultExt(u"txt"), u"txt");
    // An export format overrides the list's own extension, and only as_default_for_list falls back
    // to it. as_images gives .bmp whatever the list type.
    EXPECT_EQ(DefaultExtFromSaveASFormat(basic_types::as_Excel_spreadsheet, lt_word_list),
              u".xlsx");
    EXPECT_EQ(DefaultExtFromSaveASFormat(basic_types::as_default_for_list, lt_keyword_list),
              u".kws");
    EXPECT_EQ(DefaultExtFromSaveASFormat(basic_types::as_images, lt_keyword_list), u".bmp");
}

TEST(ListExtensions, ToolExtensions) {
    EXPECT_EQ(DefaultExtFromToolType(tt_QXconcgram), u".base_pairs");
    EXPECT_EQ(DefaultExtFromToolType(tt_viewer_aligner), u".vwr");
    EXPECT_EQ(DefaultExtFromToolType(tt_file_utilities), u".txt");
    // tt_shell has no main list, so it gets the .dat fallback.
    EXPECT_EQ(DefaultExtFromToolType(tt_shell), u".dat");
}

// The lookup ignores letter case (.SRT, .TOKENS), and several extensions share one list type
// (.tokens, .stats and .markup). An unknown or empty extension gives lt_bol7.
TEST(ListExtensions, ListTypeFromExtension) {
    struct Case {
        const char16_t* ext;
        TQuorvexList list;
    };
    const Case cases[] = {
        {u".dcl", lt_detailed_consistency_list},
        {u".SRT", lt_aligner_plaintext_list},
        {u".mut", lt_index_relationship_list},
        {u".lst", lt_word_list},
        {u".TOKENS", lt_wordlist_index_list},
        {u".stats", lt_wordlist_index_list},
        {u".markup", lt_wordlist_index_list},
        {u".base_index", lt_concgram_list},
        {u".base_index_cg", lt_concgram_list},
        {u".cnc", lt_concordance_list},
        {u".cgr", lt_chargram_list},
        {u".kws", lt_keyword_list},
        {u".kdb", lt_KW_database_list},
        {u".vwr", lt_viewer_list},
        {u".txt", lt_aligner_plaintext_list},
        {u".ali", lt_aligner_list},
        {u".doc", lt_bol7},
        {u"", lt_bol7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListTypeFromFileExt(c.ext), c.list) << rtl::StringToUtf8(c.ext);
    }
}

TEST(ListExtensions, ToolOfAListType) {
    struct Case {
        TQuorvexList list;
        tool_type tool;
    };
    const Case cases[] = {
        {lt_word_list, tt_wordlist},
        {lt_index_relationship_list, tt_wordlist},
        {lt_KWDB_timeline_list, tt_keywords},
        {lt_kw_cluster_list, tt_keywords},
        {lt_collocate_list, tt_concord},
        {lt_conc_timeline_list, tt_concord},
        {lt_viewer_list, tt_viewer_aligner},
        {lt_concgram_list, tt_QXconcgram},
        {lT_chargram_pattern_list, tt_Chargrams},
        {lt_source_text, tt_shell},
        {lt_sorting, tt_shell},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToolTypeFromListType(c.list), c.tool) << int(c.list);
    }
    // Notes and lt_bol7 follow the global current tool, so it is set here. It is restored to
    // tt_shell afterwards so that later tests see the default.
    current_tool_var = tt_concord;
    EXPECT_EQ(ToolTypeFromListType(lt_notes), tt_concord);
    EXPECT_EQ(ToolTypeFromListType(lt_bol7), tt_concord);
    current_tool_var = tt_shell;
}

TEST(ListExtensions, DataTypesAndTheExtensionList) {
    EXPECT_EQ(ListTypeToFileDataType(lt_KW_plot_list), graphic_data);
    EXPECT_EQ(ListTypeToFileDataType(lt_source_text), text_data);
    EXPECT_EQ(ListTypeToFileDataType(lt_word_list), qvex_only_data);
    // The string is compared exactly, so any change in the order or the set of list extensions
    // fails this check.
    EXPECT_EQ(QXFileExtensions(),
              u".lst;.kws;.kdb;.cnc;.ali;.tokens;.mut;.vwr;.base_pairs;.cgr;.types;.base_index_cg");
}

// Each expected value is a list-type name with its trailing "32" removed; lt_none_in_use has no
// name and gives an empty string.
TEST(ListExtensions, ListSignatureDropsTheTrailing32) {
    EXPECT_EQ(ListSignature(spare_lt_KWDB_as_word_list), u"K");
    EXPECT_EQ(ListSignature(spare_lt_associates_as_word_list), u"A");
    EXPECT_EQ(ListSignature(spare_lt_clumps_as_word_list), u"C");
    EXPECT_EQ(ListSignature(lt_aligner_plaintext_list), u" Text List");
    EXPECT_EQ(ListSignature(lt_notes), u"Notes");
    EXPECT_EQ(ListSignature(lt_none_in_use), u"");
}

} // namespace
