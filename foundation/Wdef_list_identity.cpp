/*
 * Turns a list type into its display name from the message tables. A few types have a message of
 * their own or a timeline phrase; every other type's noun is formatted into the general list
 * message. ListNoun returns a message getter rather than text, so the name is built from the
 * tables at call time and follows any change to them. The two likeness tests are plain comparisons
 * against the word-list index and the word list.
 */
#include "foundation/Wdef_list_identity.h"

#include "foundation/GeneralRuntime1Const.h"
#include "foundation/GeneralRuntime2Const.h"
#include "rtl/format.h"

namespace Wdef {

namespace {

namespace K1 = GeneralRuntime1Const;
namespace K2 = GeneralRuntime2Const;

// The noun that "%s list" is formatted with; null for a type without one.
using TNoun = rtl::String (*)();
// Ordinals not listed here, such as the spare ones, give null, which ListTypeAsString turns into
// an empty name.
TNoun ListNoun(TQuorvexList list) {
    switch (list) {
    case lt_word_list:
        return K2::_QXWord;
    case lt_keyword_list:
        return K1::_QXKeyword;
    case lt_detailed_consistency_relations_list:
        return K1::_QXDetailedConsistencyRelations;
    case lt_detailed_consistency_list:
        return K1::_QXDetailedConsistency;
    case lt_collocate_list:
        return K1::_QXCollocate;
    case lt_concordance_list:
        return K2::_QXConcordance;
    case lt_KW_plot_list:
        return K1::_QXKeyWordsPlot;
    case lt_concordance_plot_list:
        return K1::_QXConcordancePlot;
    case lt_concordance_cluster_list:
        return K1::_QXConcordanceCluster;
    case lt_concordance_pattern_list:
        return K1::_QXConcordancePattern;
    case lt_kw_associate_list:
        return K1::_QXAssociate;
    case lt_kw_clump_list:
        return K1::_QXClump;
    case lt_filename_list:
        return K1::_QXFilename;
    case lt_kw_link_list:
        return K1::_QXLink;
    case lt_statistics_list:
        return K1::_QXStatistics;
    case lt_aligner_list:
        return K1::_QXAligner;
    case lt_aligner_plaintext_list:
        return K1::_QXText;
    case lt_wordlist_index_list:
        return K1::_QXWordListIndex;
    case lt_kw_cluster_list:
        return K1::_QXKeyWordsCluster;
    case lt_index_relationship_list:
        return K2::_QXRelationships;
    case lt_viewer_list:
        return K1::_QXViewer;
    case lt_concgram_list:
        return K1::_QXConcgram;
    case lt_markup_list:
        return K2::_QXMarkup; // "mark-up"
    case lt_sections_list:
        return K1::_QXSection;
    case lt_chargram_list:
        return K1::_QXChargram;
    case lT_chargram_pattern_list:
        return K1::_QXChargramPattern;
    default:
        return nullptr;
    }
}

} // namespace

rtl::String ListTypeAsString(TQuorvexList list) {
    // These types are handled before the noun lookup, either because they have a message of their
    // own or because they use the timeline phrase instead of the list phrase.
    switch (list) {
    // The key-words tool's timeline is the KWDB one, the concordancer's the concordance one.
    case lt_KWDB_timeline_list:
        return rtl::Format(K1::_QXXTimeLineList(), {u"KWDB"});
    case lt_conc_timeline_list:
        return rtl::Format(K1::_QXXTimeLineList(), {u"concordance"});
    case lt_KW_database_list:
        return K1::_QXKeyWordDatabase();
    case lt_notes:
        return K1::_QXNotes();
    case lt_source_text:
        return K1::_QXSourceText();
    case lt_sorting:
        return K1::_QXSort();
    default:
        break;
    }
    const TNoun noun = ListNoun(list);
    // A type without a noun gets an empty name instead of a formatted one.
    if (noun == nullptr)
        return {};
    // The noun getter is called only here, after the null check. For lt_word_list this gives "Word
    // list".
    return rtl::Format(K1::_QXXList(), {noun()});
}

bool IsLikeWordList(TQuorvexList list) {
    return list == lt_wordlist_index_list;
}

bool IsOrIsLikeWordList(TQuorvexList list) {
    return list == lt_wordlist_index_list || list == lt_word_list;
}

} // namespace Wdef
