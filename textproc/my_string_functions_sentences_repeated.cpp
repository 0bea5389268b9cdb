/*
 * Collects the sentences that recur in a set of texts and how often each occurs in each file.
 * TRepeatedChunks reads one file at a time into txt and splits its CR LF paragraphs into
 * sentences. TOccurrenceCounter then counts every sentence over the whole text in one pass, and
 * the sentences that reach min_hits go to chunks_list, where each string keeps (file number,
 * count) pairs. The processing flag, cleared by Stop, is checked between paragraphs, and the
 * SetSettings callbacks report progress and the running size of chunks_list. The two sorts reorder
 * chunks_list by total count or by first file number, with ties broken by text.
 */
#include "textproc/my_string_functions_sentences_repeated.h"

#include <algorithm>
#include <vector>

#include "foundation/Useful_Classes_base_compares.h"
#include "foundation/WinGenOk_state.h"
#include "foundation/my_kpSmall.h"
#include "os/files.h"
#include "rtl/exceptions.h"
#include "textproc/my_string_functions_sentences.h"
#include "textproc/my_string_functions_tags.h"

namespace my_string_functions {

namespace {

using Useful_Classes_base::tml_0;
using Useful_Classes_base::tml_1;

// Only texts longer than this many characters report progress within the text.
constexpr int32_t kReportAbove = 100000;

// Counts every occurrence (overlapping ones included) of a set of distinct strings in a text in
// one pass over it: an Aho-Corasick automaton whose root has a direct table and whose other
// nodes keep their children in a sibling chain.
class TOccurrenceCounter {
public:
    // Node 0 is the root; its children are found directly in a table with one entry per UTF-16
    // code unit, -1 meaning none.
    TOccurrenceCounter() : root_(0x10000, -1) { nodes_.emplace_back(); }

    // The pattern's number (its order of adding). Patterns are distinct and not empty.
    int32_t Add(const rtl::String& pattern) {
        // Walks the trie from the root, creating each missing node: a child of the root goes into
        // the table, any other is pushed at the head of its parent's sibling chain. The number
        // returned indexes ends_, so it equals the count of earlier Add calls.
        int32_t v = 0;
        for (const char16_t c : pattern) {
            int32_t next = Child(v, c);
            if (next < 0) {
                next = static_cast<int32_t>(nodes_.size());
                Node n;
                n.c = c;
                n.depth = nodes_[v].depth + 1;
                n.parent = v;
                if (v == 0) {
                    root_[c] = next;
                } else {
                    n.sibling = nodes_[v].firstChild;
                    nodes_[v].firstChild = next;
                }
                nodes_.push_back(n);
            }
            v = next;
        }
        ends_.push_back(v);
        return static_cast<int32_t>(ends_.size()) - 1;
    }

    // The number of occurrences of each pattern in text, by pattern number.
    std::vector<int32_t> Count(const rtl::String& text) {
        // Links are rebuilt on every call, so patterns added after one Count are covered by the
        // next.
        BuildLinks();
        // Per node, the number of text positions at which the automaton stood there; kept in 64
        // bits while sums are propagated.
        std::vector<int64_t> hits(nodes_.size(), 0);
        int32_t state = 0;
        for (const char16_t c : text) {
            int32_t next = Child(state, c);
            // On a miss, fall back along failure links until some state has a child for c; if the
            // root has none either, the state resets to 0.
            while (next < 0 && state != 0) {
                state = nodes_[state].fail;
                next = Child(state, c);
            }
            state = next < 0 ? 0 : next;
            // One hit per character, at the longest pattern prefix ending at this position.
            ++hits[state];
        }
        // A visit to a node is a visit to every node on its failure chain.
        for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
            hits[nodes_[*it].fail] += hits[*it];
        }
        std::vector<int32_t> counts(ends_.size());
        for (size_t i = 0; i < ends_.size(); ++i) {
            // A pattern's count is the total at its last node, the number of positions where it
            // ends.
            counts[i] = static_cast<int32_t>(hits[ends_[i]]);
        }
        return counts;
    }

private:
    struct Node {
        int32_t firstChild = -1;
        int32_t sibling = -1;
        int32_t fail = 0;
        int32_t parent = 0;
        int32_t depth = 0;
        char16_t c = 0;
    };

    // Constant time at the root through root_; elsewhere a linear scan of the sibling chain; -1
    // when v has no child for c.
    int32_t Child(int32_t v, char16_t c) const {
        if (v == 0) {
            return root_[c];
        }
        for (int32_t k = nodes_[v].firstChild; k >= 0; k = nodes_[k].sibling) {
            if (nodes_[k].c == c) {
                return k;
            }
        }
        return -1;
    }

    // Failure links, computed in order of depth (a counting sort of the nodes).
    void BuildLinks() {
        int32_t maxDepth = 0;
        for (const Node& n : nodes_) {
            maxDepth = std::max(maxDepth, n.depth);
        }
        // Counting sort: starts[d + 1] first counts the nodes of depth d, and the running sum
        // makes starts[d] the first slot for depth d. Example: depths 1, 1, 2 give {0, 0, 2, 1},
        // then {0, 0, 2, 3}, so the depth-1 nodes take slots 0 and 1 and the depth-2 node slot 2.
        std::vector<int32_t> starts(static_cast<size_t>(maxDepth) + 2, 0);
        for (size_t v = 1; v < nodes_.size(); ++v) {
            ++starts[nodes_[v].depth + 1];
        }
        for (size_t d = 1; d < starts.size(); ++d) {
            starts[d] += starts[d - 1];
        }
        // The root is left out, so it never passes hits on and keeps fail 0.
        order_.assign(nodes_.size() - 1, 0);
        for (size_t v = 1; v < nodes_.size(); ++v) {
            order_[starts[nodes_[v].depth]++] = static_cast<int32_t>(v);
        }
        // By depth, so a parent's link is final before its children use it; children of the root
        // can only fall back to the root.
        for (const int32_t v : order_) {
            const int32_t parent = nodes_[v].parent;
            if (parent == 0) {
                nodes_[v].fail = 0;
                continue;
            }
            // Follows the parent's failure chain to the first node with a child on this node's
            // character; that child is the longest proper suffix in the trie.
            int32_t f = nodes_[parent].fail;
            int32_t next = Child(f, nodes_[v].c);
            while (next < 0 && f != 0) {
                f = nodes_[f].fail;
                next = Child(f, nodes_[v].c);
            }
            nodes_[v].fail = next < 0 ? 0 : next;
        }
    }

    std::vector<Node> nodes_;
    std::vector<int32_t> root_;
    std::vector<int32_t> ends_; // the last node of each pattern, by pattern number
    // Non-root nodes by ascending depth, filled by BuildLinks and walked in reverse by Count.
    std::vector<int32_t> order_;
};

// The new sentences of one paragraph, by pattern number, with the paragraph's start.
struct TParagraphSentences {
    // 1-based position where the paragraph begins, used for the progress percentage.
    int32_t start = 0;
    // These numbers also index the sentences vector of AddedToRepeatedSentencesInTxt.
    std::vector<int32_t> sentences;
};

// Reverses the order Compare2Strings gives; the tie-break of both sorts.
int CompareTextDescending(rtl::TStringList& list, int32_t i1, int32_t i2) {
    return -Useful_Classes_base::Compare2Strings(list.StringRef(i1), list.StringRef(i2));
}

} // namespace

TStringlistWithListOfOccurrences::TStringlistWithListOfOccurrences() : rtl::TStringList(true) {}

int32_t TStringlistWithListOfOccurrences::AddOrIncOneByFreq(const rtl::String& S,
                                                            int32_t file_number, int32_t freq) {
    int32_t index = IndexOf(S);
    if (index < 0) {
        index = AddObject(S, std::make_unique<TListOfOccurrences>());
    }
    TListOfOccurrences* occurrences = GetAListOfOccurrences(index);
    // Looks for the pair whose first value is file_number; its second value accumulates, so adding
    // (3, 2) then (3, 3) leaves one pair (3, 5).
    const int32_t pair = occurrences->LongIndexOf(file_number, tml_0);
    if (pair >= 0) {
        occurrences->AddToOneFreq(pair, freq, tml_1);
    } else {
        occurrences->AddOne({file_number, freq});
    }
    return index;
}

TListOfOccurrences* TStringlistWithListOfOccurrences::GetAListOfOccurrences(int32_t i) const {
    // Out of range gives null, as does an object that is not a TListOfOccurrences.
    if (i < 0 || i >= Count()) {
        return nullptr;
    }
    return dynamic_cast<TListOfOccurrences*>(Objects(i).AsObject());
}

int32_t TStringlistWithListOfOccurrences::Repeateds() const {
    int32_t n = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        const TListOfOccurrences* occurrences = GetAListOfOccurrences(i);
        // AddOrIncOneByFreq keeps one pair per file number, so more than one pair means more than
        // one file.
        if (occurrences != nullptr && occurrences->Count() > 1) {
            ++n;
        }
    }
    return n;
}

void TStringlistWithListOfOccurrences::SortAllOccurrencesFreqDescending() {
    CustomSort([](rtl::TStringList& list, int32_t i1, int32_t i2) {
        auto& self = static_cast<TStringlistWithListOfOccurrences&>(list);
        const TListOfOccurrences* a = self.GetAListOfOccurrences(i1);
        const TListOfOccurrences* b = self.GetAListOfOccurrences(i2);
        // Sum of the second values over all pairs, so pairs (0, 3) and (1, 1) total 4; a string
        // without a list counts 0.
        const int32_t ta = a ? a->TotalOf(tml_1) : 0;
        const int32_t tb = b ? b->TotalOf(tml_1) : 0;
        if (ta != tb) {
            return ta > tb ? -1 : 1;
        }
        return CompareTextDescending(list, i1, i2);
    });
}

void TStringlistWithListOfOccurrences::SortAllOccurrencesFileAscending() {
    CustomSort([](rtl::TStringList& list, int32_t i1, int32_t i2) {
        auto& self = static_cast<TStringlistWithListOfOccurrences&>(list);
        const TListOfOccurrences* a = self.GetAListOfOccurrences(i1);
        const TListOfOccurrences* b = self.GetAListOfOccurrences(i2);
        // A string without a list sorts as file 0.
        const int32_t fa = a ? a->GetAValue(0, tml_0) : 0;
        const int32_t fb = b ? b->GetAValue(0, tml_0) : 0;
        if (fa != fb) {
            return fa < fb ? -1 : 1;
        }
        return CompareTextDescending(list, i1, i2);
    });
}

TRepeatedChunks::TRepeatedChunks()
    : display_index(std::make_unique<Useful_Classes_base::T1LongintList>()),
      fnames(std::make_unique<Useful_Classes::TFolderEfficientFileStringlist>()),
      chunks_list(std::make_unique<TStringlistWithListOfOccurrences>()) {}

TRepeatedChunks::~TRepeatedChunks() = default;

void TRepeatedChunks::SetSettings(bool ainclude_unterminated_sentences, int32_t atag_span,
                                  int32_t amin_hits, int32_t amin_sent_len,
                                  TProgressChangedFunct athis, TProgressChangedFunct aoverall,
                                  TTellCountEvent arunning_total) {
    include_unterminated_sentences = ainclude_unterminated_sentences;
    tag_span = atag_span;
    min_hits = amin_hits;
    min_sentence_length = amin_sent_len;
    this_reporting = std::move(athis);
    overall_reporting = std::move(aoverall);
    running_total_reporting = std::move(arunning_total);
}

int32_t TRepeatedChunks::LoadATextFile(const rtl::String& filename) {
    // A missing file leaves both fnames and txt as they were.
    if (!os::FileExists(filename)) {
        return -1;
    }
    rtl::String text = MarkupFreeTextFromAFile(filename, tag_span);
    const int32_t index = fnames->AddOne(filename);
    txt = std::move(text);
    return index;
}

void TRepeatedChunks::AddToRepeatedSentencesInTxt(int32_t file_number, int32_t total_files) {
    if (!chunks_list) {
        throw rtl::Exception(u"list not assigned");
    }
    // Each call sets processing again, so only a Stop made during the run has an effect.
    processing = true;
    if (overall_reporting && total_files > 0) {
        // Reported before the file is processed, with the product in 64 bits: files 0, 1 and 2 of
        // 3 report 0, 33 and 66.
        overall_reporting(
            static_cast<int32_t>(static_cast<int64_t>(file_number) * 100 / total_files));
    }
    AddedToRepeatedSentencesInTxt(file_number, txt);
    if (running_total_reporting) {
        // The total size of chunks_list, not just the strings added now.
        running_total_reporting(chunks_list->Count());
    }
}

int32_t TRepeatedChunks::AddedToRepeatedSentencesInTxt(int32_t file_number,
                                                       const rtl::String& tagless) {
    if (!chunks_list) {
        throw rtl::Exception(u"chunks_list not assigned");
    }
    // Only strings new to chunks_list make up the result; existing ones whose counts grew do not.
    const int32_t before = chunks_list->Count();
    // First the paragraphs and their new sentences; then one pass counts every sentence in the
    // whole text; then the sentences are added paragraph by paragraph, in the order found.
    rtl::TStringList seen;
    // Sorted so Find can tell whether an earlier paragraph of this text already gave the sentence.
    seen.SetSorted(true);
    std::vector<rtl::String> sentences;
    std::vector<TParagraphSentences> paragraphs;
    TOccurrenceCounter counter;
    const int32_t len = rtl::Length(tagless);
    int32_t start = FirstValidStartOfSentence(tagless, 1);
    while (start >= 1) {
        const int32_t cr = rtl::PosEx(WinGenOk::CRLF, tagless, start);
        // Text after the last CR LF is never split into sentences, though the count below still
        // scans it.
        if (cr == 0) {
            break;
        }
        TParagraphSentences paragraph;
        paragraph.start = start;
        const rtl::String text = rtl::Trim(rtl::Copy(tagless, start, cr - start));
        if (!text.empty()) {
            const std::unique_ptr<rtl::TStringList> found = SentencesExtractedFromParagraph(
                include_unterminated_sentences, min_sentence_length, text);
            for (int32_t i = 0; i < found->Count(); ++i) {
                const rtl::String& sentence = found->StringRef(i);
                int32_t at = 0;
                // A sentence repeated in the text is taken once, from its first paragraph; its
                // count comes from the whole text anyway.
                if (sentence.empty() || seen.Find(sentence, at)) {
                    continue;
                }
                seen.Add(sentence);
                // counter.Add and sentences grow together, so pattern number k also indexes
                // sentences.
                paragraph.sentences.push_back(counter.Add(sentence));
                sentences.push_back(sentence);
            }
        }
        paragraphs.push_back(std::move(paragraph));
        const int32_t next = FirstValidStartOfSentence(tagless, cr + 2);
        // -1, meaning no start after this break, ends the loop; requiring a position past cr also
        // keeps the loop from going back.
        if (next < cr) {
            break;
        }
        start = next;
    }
    // No sentences means no patterns, so counting is skipped.
    if (sentences.empty()) {
        return 0;
    }
    // Every occurrence in the whole text counts, overlapping ones included: "Ab. Ab." occurs at
    // positions 1 and 5 of "Ab. Ab. Ab.".
    const std::vector<int32_t> counts = counter.Count(tagless);
    for (const TParagraphSentences& paragraph : paragraphs) {
        // Stop takes effect only here, so the current paragraph's sentences are all still added.
        if (!processing) {
            break;
        }
        for (const int32_t k : paragraph.sentences) {
            // A yield per sentence, where a host's Stop can come in.
            my_kpSmall::MyYieldProcess();
            if (len > kReportAbove && this_reporting) {
                // The share of text before the paragraph: a paragraph starting at 50000 in a
                // 200000-character text reports 25.
                this_reporting(
                    static_cast<int32_t>(static_cast<int64_t>(paragraph.start) * 100 / len));
            }
            // Below min_hits the sentence is left out for this file only.
            if (counts[k] >= min_hits) {
                chunks_list->AddOrIncOneByFreq(sentences[k], file_number, counts[k]);
            }
        }
    }
    return chunks_list->Count() - before;
}

void TRepeatedChunks::Stop() {
    processing = false;
}

void TRepeatedChunks::SortDescendingFreq() {
    if (chunks_list) {
        chunks_list->SortAllOccurrencesFreqDescending();
    }
}

void TRepeatedChunks::SortAScendingFilenumbers() {
    if (chunks_list) {
        chunks_list->SortAllOccurrencesFileAscending();
    }
}

rtl::String TRepeatedChunks::GetAFilename(int32_t i) const {
    return fnames ? fnames->GetFullFilename(i) : rtl::String();
}

void TRepeatedChunks::Clear() {
    if (chunks_list) {
        chunks_list->Clear();
    }
    if (fnames) {
        fnames->Clear();
    }
    if (display_index) {
        display_index->Clear();
    }
}

} // namespace my_string_functions
