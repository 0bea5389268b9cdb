// The sentences that recur within and across a set of text files, with the number of times
// each occurs in each file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/Useful_Classes.h"
#include "foundation/Useful_Classes_base_numeric.h"
#include "rtl/object.h"
#include "rtl/stringlist.h"
#include "rtl/strings.h"
#include "textproc/my_string_functions_stringlists.h"

namespace my_string_functions {

// A progress report taking a percentage.
using TProgressChangedFunct = std::function<bool(int32_t percent)>;

// One pair per file: long0 = file number, long1 = occurrences in that file.
class TListOfOccurrences : public Useful_Classes_base::T2LongintList {};

// Unsorted strings (default comparison), each owning its TListOfOccurrences; Clear and Delete
// free the owned lists.
class TStringlistWithListOfOccurrences : public rtl::TStringList {
public:
    TStringlistWithListOfOccurrences();

    // Finds S (adding it with an empty occurrence list when absent), then adds freq to the pair
    // of file_number or appends (file_number, freq). The string's index.
    int32_t AddOrIncOneByFreq(const rtl::String& S, int32_t file_number, int32_t freq);
    // The list of string i; null on a bad index.
    TListOfOccurrences* GetAListOfOccurrences(int32_t i) const;
    // The number of strings found in more than one file.
    int32_t Repeateds() const;
    // Descending total over all files, equal totals by descending ordinal text.
    void SortAllOccurrencesFreqDescending();
    // Ascending file number of the first pair, equal numbers by descending ordinal text.
    void SortAllOccurrencesFileAscending();
};

class TRepeatedChunks : public rtl::TObject {
public:
    // Creates the three owned lists; the settings stay zero until SetSettings.
    TRepeatedChunks();
    ~TRepeatedChunks() override;

    bool processing = false;
    bool include_unterminated_sentences = false;
    int32_t min_sentence_length = 0;
    int32_t min_hits = 0;
    int32_t tag_span = 0;
    TProgressChangedFunct this_reporting;
    TProgressChangedFunct overall_reporting;
    TTellCountEvent running_total_reporting;
    rtl::String txt;
    std::unique_ptr<Useful_Classes_base::T1LongintList> display_index;
    std::unique_ptr<Useful_Classes::TFolderEfficientFileStringlist> fnames;
    std::unique_ptr<TStringlistWithListOfOccurrences> chunks_list;

    void SetSettings(bool ainclude_unterminated_sentences, int32_t atag_span, int32_t amin_hits,
                     int32_t amin_sent_len, TProgressChangedFunct athis,
                     TProgressChangedFunct aoverall, TTellCountEvent arunning_total);
    // When the file exists: adds its name to fnames, sets txt to its text without tags up to
    // tag_span characters and returns its file number; otherwise -1, nothing changed.
    int32_t LoadATextFile(const rtl::String& filename);
    // Sets processing, reports file_number * 100 div total_files to overall_reporting (not when
    // total_files is not positive), adds the sentences of txt and reports the number of
    // strings in chunks_list. Raises "list not assigned" without chunks_list.
    void AddToRepeatedSentencesInTxt(int32_t file_number, int32_t total_files);
    // Adds each distinct sentence of the paragraphs of tagless (each paragraph ended by CR LF;
    // the text after the last one is not read) that occurs at least min_hits times in the whole
    // text (overlapping occurrences included), with its count for file_number. Stops between
    // paragraphs once processing is False. How many new strings chunks_list gained; raises
    // "chunks_list not assigned" without chunks_list.
    int32_t AddedToRepeatedSentencesInTxt(int32_t file_number, const rtl::String& tagless);
    // The running addition ends after the current paragraph.
    void Stop();
    void SortDescendingFreq();
    void SortAScendingFilenumbers();
    // The full name of file i; empty on a bad index.
    rtl::String GetAFilename(int32_t i) const;
    // Empties chunks_list, fnames and display_index.
    void Clear();
};

} // namespace my_string_functions
