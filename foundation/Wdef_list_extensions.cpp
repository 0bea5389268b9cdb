/*
 * Maps between list types, tool types, file extensions and save formats. DefaultExtFromListType is
 * the central table: the dotless, save-format and QXFileExtensions routines all build on it.
 * ListTypeFromFileExt reads an extension back to a list type, and ToolTypeFromListType and
 * ListTypeToFileDataType classify a list type further.
 */
#include "foundation/Wdef_list_extensions.h"

#include "foundation/Wdef_list_signature.h"
#include "foundation/my_types_mini.h"

namespace Wdef {

using namespace my_types_mini;

// An out-of-range list type gives an empty string rather than reading past the table.
rtl::String ListSignature(TQuorvexList list) {
    if (list >= kQuorvexListCount) {
        return {};
    }
    const rtl::AnsiString name = list_signature32[list];
    // Each 8-bit character is widened to one UTF-16 unit without decoding.
    rtl::String s(name.begin(), name.end());
    // A trailing "32" is dropped, so a signature "ABC32" gives "ABC"; one without it is returned
    // whole.
    if (s.size() >= 2 && s.compare(s.size() - 2, 2, u"32") == 0) {
        s.resize(s.size() - 2);
    }
    return s;
}

// Four list types share ".lst". Any type not named here, such as lt_notes or lt_kw_cluster_list,
// gives an empty string.
rtl::String DefaultExtFromListType(TQuorvexList list) {
    switch (list) {
    case lt_word_list:
    case lt_detailed_consistency_relations_list:
    case lt_detailed_consistency_list:
    case lt_statistics_list:
        return u".lst";
    case lt_keyword_list:
        return u".kws";
    case lt_KW_database_list:
        return u".kdb";
    case lt_collocate_list:
        return u".col";
    case lt_KWDB_timeline_list:
        return u".kdb_tl";
    case lt_concordance_list:
        return u".cnc";
    case lt_KW_plot_list:
        return u".kpl";
    case lt_concordance_plot_list:
        return u".cpl";
    case lt_concordance_cluster_list:
        return u".ccl";
    case lt_concordance_pattern_list:
        return u".cpt";
    case lt_kw_associate_list:
        return u".ass";
    case lt_kw_clump_list:
        return u".clp";
    case lt_filename_list:
        return u".fil";
    case lt_kw_link_list:
        return u".klk";
    case lt_conc_timeline_list:
        return u".tml";
    case lt_aligner_list:
        return u".ali";
    case lt_aligner_plaintext_list:
        return u".txt";
    case lt_wordlist_index_list:
        return u".tokens";
    case lt_index_relationship_list:
        return u".mut";
    case lt_viewer_list:
        return u".vwr";
    case lt_concgram_list:
        return u".base_pairs";
    case lt_chargram_list:
        return u".cgr";
    default:
        return {};
    }
}

// ".lst" gives "lst", while "lst", "." and "" come back unchanged, because a lone dot is not
// stripped.
rtl::String WithoutDotDefaultExt(const rtl::String& ext) {
    if (ext.size() > 1 && ext[0] == u'.') {
        return ext.substr(1);
    }
    return ext;
}

rtl::String DotlessDefaultExtFromListType(TQuorvexList list) {
    return WithoutDotDefaultExt(DefaultExtFromListType(list));
}

// as_default_for_list defers to the list type, so it can also give an empty string. Formats not
// named here give an empty string.
rtl::String DefaultExtFromSaveASFormat(basic_types::TSave_as_format format, TQuorvexList list) {
    switch (format) {
    case basic_types::as_txt:
        return u".txt";
    case basic_types::as_xml:
        return u".xml";
    case basic_types::as_Excel_spreadsheet:
        return u".xlsx";
    case basic_types::as_RTF:
        return u".rtf";
    case basic_types::as_default_for_list:
        return DefaultExtFromListType(list);
    case basic_types::as_images:
        return u".bmp";
    default:
        return {};
    }
}

// Any tool not named here gets ".dat".
rtl::String DefaultExtFromToolType(tool_type tool) {
    switch (tool) {
    case tt_wordlist:
        return u".lst";
    case tt_concord:
        return u".cnc";
    case tt_keywords:
        return u".kws";
    case tt_Chargrams:
        return u".cgr";
    case tt_QXconcgram:
        return u".base_pairs";
    case tt_viewer_aligner:
        return u".vwr";
    case tt_minimal_pairs:
    case tt_file_utilities:
        return u".txt";
    default:
        return u".dat";
    }
}

// The extension is lower-cased first, so ".LST" gives lt_word_list. Tests run in order and the
// first match wins, and both ".srt" and ".txt" give the plain-text aligner list.
TQuorvexList ListTypeFromFileExt(const rtl::String& ext) {
    const rtl::String e = rtl::LowerCase(ext);
    // The index extensions are tested as parts of one text, so ".types" or ".stats" count.
    const auto within = [&e](const char16_t* all) {
        // Any non-empty part of the text matches, not only a whole extension, so ".types.tokens"
        // also gives lt_wordlist_index_list; the empty check keeps "" from matching.
        return !e.empty() && rtl::String(all).find(e) != rtl::String::npos;
    };
    if (e == u".dcl")
        return lt_detailed_consistency_list;
    if (e == u".srt")
        return lt_aligner_plaintext_list;
    if (e == u".mut")
        return lt_index_relationship_list;
    if (e == u".lst")
        return lt_word_list;
    if (within(u".types.tokens.stats.markup"))
        return lt_wordlist_index_list;
    if (within(u".base_pairs.base_index.base_index_cg"))
        return lt_concgram_list;
    if (e == u".cnc")
        return lt_concordance_list;
    if (e == u".cgr")
        return lt_chargram_list;
    if (e == u".kws")
        return lt_keyword_list;
    if (e == u".kdb")
        return lt_KW_database_list;
    if (e == u".vwr")
        return lt_viewer_list;
    if (e == u".txt")
        return lt_aligner_plaintext_list;
    if (e == u".ali")
        return lt_aligner_list;
    // An unknown or empty extension gives lt_bol7, which ToolTypeFromListType turns into the
    // current tool.
    return lt_bol7;
}

tool_type ToolTypeFromListType(TQuorvexList list) {
    switch (list) {
    case lt_word_list:
    case lt_detailed_consistency_relations_list:
    case lt_detailed_consistency_list:
    case lt_statistics_list:
    case lt_wordlist_index_list:
    case lt_index_relationship_list:
        return tt_wordlist;
    case lt_keyword_list:
    case lt_KW_database_list:
    case lt_KWDB_timeline_list:
    case lt_KW_plot_list:
    case lt_kw_associate_list:
    case lt_kw_clump_list:
    case lt_kw_link_list:
    case lt_kw_cluster_list:
        return tt_keywords;
    case lt_collocate_list:
    case lt_concordance_list:
    case lt_concordance_plot_list:
    case lt_concordance_cluster_list:
    case lt_concordance_pattern_list:
    case lt_conc_timeline_list:
        return tt_concord;
    case lt_aligner_list:
    case lt_aligner_plaintext_list:
    case lt_viewer_list:
        return tt_viewer_aligner;
    case lt_concgram_list:
        return tt_QXconcgram;
    case lt_chargram_list:
    case lT_chargram_pattern_list:
        return tt_Chargrams;
    case lt_notes:
    case lt_bol7:
        // These two take the current tool instead of a fixed one.
        return current_tool_var;
    default:
        return tt_shell;
    }
}

// Plots are graphics and plain files are text. Everything else, lt_bol7 included, is treated as
// the program's own list data.
Tfile_Load_data_type ListTypeToFileDataType(TQuorvexList list) {
    switch (list) {
    case lt_KW_plot_list:
    case lt_concordance_plot_list:
        return graphic_data;
    case lt_filename_list:
    case lt_aligner_plaintext_list:
    case lt_notes:
    case lt_source_text:
        return text_data;
    default:
        return qvex_only_data;
    }
}

rtl::String QXFileExtensions() {
    rtl::String result;
    // Walks every list type in enum order, so the extensions appear in that order.
    for (int t = 0; t < kQuorvexListCount; ++t) {
        const bool skipped = t == lt_collocate_list || t == lt_KWDB_timeline_list ||
                             (t >= lt_KW_plot_list && t <= lt_kw_link_list) ||
                             t == lt_conc_timeline_list || t == lt_aligner_plaintext_list ||
                             t == lt_kw_cluster_list;
        if (skipped) {
            continue;
        }
        const rtl::String ext = DefaultExtFromListType(static_cast<TQuorvexList>(t));
        // The size test drops the empty extensions of unmapped types. The find test keeps ".lst"
        // from being added once per list type that shares it, but it is a substring test, so an
        // extension contained in one already added is also left out.
        if (ext.size() >= 2 && result.find(ext) == rtl::String::npos) {
            result += ext + u";";
        }
    }
    // The two extra index extensions end the text with no trailing ";", while every extension
    // before them carries one, as in ".lst;...;.types;.base_index_cg".
    return result + u".types" + u";" + u".base_index_cg";
}

} // namespace Wdef
