// The lemma, match, stop and relation list files: the bytes after the first are the file;
// the first byte chooses the kind of list and whether it is case sensitive. Every entry read
// is then looked up again.
#include <algorithm>
#include <cstdint>

#include "fuzz/fuzz_target.h"
#include "rtl/exceptions.h"
#include "textproc/lem_match_stop_rel_lists.h"

namespace lm = lem_match_stop_rel_lists;

int FuzzLemmaMatchStopRelLists(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto option = static_cast<lm::TLemmaMatchStopRelOptions>(data[0] & 3);
    const bool caseSensitive = (data[0] & 4) != 0;
    const fuzz::TFuzzFile file(data + 1, size - 1, ".txt");

    lm::TLemMatchStopRelHolder holder;
    try {
        (void)holder.StartUpAndLoadList(file.Name(), option, caseSensitive);
    } catch (const rtl::EEncodingError&) {
        // A file that cannot be read in the encoding its byte-order mark names.
    }
    // The look-ups scan the lists: a few dozen of them show every path.
    const int32_t words = std::min(holder.GetWordCount(option), 40);
    for (int32_t n = -1; n <= words; ++n) {
        const rtl::String head = holder.GetLemmalistHeadWord(n);
        (void)holder.GetLemmalistVariantsOf(head);
        const lm::T2_Strings pair = holder.GetLemmalistVariantWithHeadword(n);
        (void)holder.IndexOfLemmaVariant(pair.s2);
        const rtl::String word = option == wdef_mini::as_match      ? holder.GetMatchlistWord(n)
                                 : option == wdef_mini::as_stop     ? holder.GetStoplistWord(n)
                                 : option == wdef_mini::as_relation ? holder.GetRelationlistWord(n)
                                                                    : head;
        (void)holder.IndexOfWordInList(word, option);
        (void)holder.AnyStoplistWordsFoundinString(word + u" " + pair.s2);
    }
    (void)holder.GetLemmaHeadWordCount();
    (void)holder.GetLemmaVariantCount();
    (void)holder.GetLemmaMatchRelationStoplistCheckAffixes(option);
    holder.ClearAList(option);
    return 0;
}
