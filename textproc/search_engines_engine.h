// The engines that find parsed search words in one text buffer, hit by hit, through the word
// finder; a one-shot matcher for short word-list entries; the tag-code cleaning of texts.
//
// Calling order for one buffer: construct with the locale; optionally SetArrayOfTagsFound;
// optionally SetABuffer(start, format) to set the format; PrepareFirst or
// PrepareForConcordancing; optionally HandleAllowables; then SearchAndDo once per search word;
// ClearChunkTextStats before the next text when counts must restart.
//
// A buffer is NUL-terminated and stays the caller's; it is UTF-16 when the format is fc_UTF16
// and 8-bit text in the code page of the engine's locale otherwise (a host with UTF-8 text
// widens it to UTF-16 first). Positions count buffer characters (bytes for 8-bit text).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/Wdef.h"
#include "foundation/my_types.h"
#include "rtl/object.h"
#include "rtl/strings.h"
#include "textproc/file_utils.h"
#include "textproc/search_engines_found.h"

namespace search_engines {

// The counts of the section markers the host placed in a type array, index = marker code - 14
// (sentence start and end, paragraph, heading, section).
using TTagsFoundArray = std::array<int32_t, 8>;

// The longest buffer the engines search, in characters: its type array of n + 2 entries is
// counted in an Int32. SetABuffer refuses a longer one.
constexpr size_t kMaxBufferCharacters = static_cast<size_t>(INT32_MAX) - 2;

// Where a hit stands: its character index in the buffer, its byte offset from the buffer's
// start, and its place in the whole file in per cent.
struct THitPlace {
    int32_t index = 0;
    ptrdiff_t byteOffset = 0;
    float percent = 0;
};

// The place of the hit at hit in the buffer at start (characters of two bytes when wide), for a
// buffer that begins fileBytePos bytes into a file of fileSize bytes. converted: the buffer
// holds two bytes for each byte of the file (8-bit text widened), so its offset is halved for
// the per cent; a host that gives the size of a UTF-16 buffer in characters says so too. Raises
// rtl::Exception when fileSize is 0.
THitPlace HitPlaceOf(const void* start, const void* hit, bool wide, bool converted,
                     uint32_t fileBytePos, int32_t fileSize);

// Called per hit; false means the hit does not count towards the number wanted.
using TSearchFoundEvent =
    std::function<bool(rtl::TObject* Sender, const TSearchFound_Rec& SearchFound)>;
// Called once at the end of each search word's run with the buffer's counters.
using TWordCountEvent =
    std::function<void(rtl::TObject* Sender, const Wdef::TSearchStatsRec& Word_count)>;

class TSearchAndDoEngine : public rtl::TObject {
public:
    explicit TSearchAndDoEngine(uint32_t AnLCID);
    TSearchAndDoEngine(const TSearchAndDoEngine&) = delete;
    TSearchAndDoEngine& operator=(const TSearchAndDoEngine&) = delete;
    ~TSearchAndDoEngine() override;

    // The character-type array: one entry per buffer character, then two zero entries. The
    // engine fills the character classes; the host adds step-over bits and section markers.
    std::vector<uint16_t> BufferDetails;
    // The buffer holds twice the bytes of the file part it came from (8-bit text widened to
    // UTF-16): in-buffer byte offsets are halved for the percentages. A host that gives the
    // size of a UTF-16 text in characters sets it too.
    bool BufferGotConverted = false;
    file_utils::TQXFileFormat BufferFormat = file_utils::fc_Unknown;
    // The finder's counters for this buffer; they accumulate over runs.
    Wdef::TSearchStatsRec ThisFileChunk_Stats{};
    int32_t Codepage = 0;              // the Windows code page of the locale
    int32_t current_search_row = 0;    // for the host's use
    int32_t current_search_number = 0; // copied into each hit record
    bool IsAdditionalEngine = false;   // writes no log lines
    TTagsFoundArray Arr_OfTextMarkersFound{};
    uint32_t FileBytePos = 0; // byte position of the buffer's start within the file

    void SetLCID(uint32_t Value);
    uint32_t LCID() const { return fLCID; }
    void SetArrayOfTagsFound(const TTagsFoundArray& anArrayOfTagsFound);

    // Sets the format, then the buffer.
    void SetABuffer(const void* AStartOfText, file_utils::TQXFileFormat aFormat);
    // Replaces the buffer (nullptr for none) and builds its type array with the platform's
    // character-type-1 classes for the locale.
    void SetABuffer(const void* AStartOfText);

    void PrepareFirst(const void* ABuffer, int32_t AComplete_file_Size,
                      int32_t ABufferStartPosInFile, TSearchFoundEvent ASearchFoundEvent,
                      TWordCountEvent AWordCountEvent);
    // The given type array, its end and the character count are not used: the engine builds
    // its own.
    void PrepareForConcordancing(const rtl::String& AFilename, const void* AStartOfText,
                                 const void* ABufferDetails, const void* ABufferDetailsEnd,
                                 int32_t AComplete_file_Size, int32_t ABuffer_Characters,
                                 int32_t ABufferStartPosInFile, bool ABufferGotConverted,
                                 bool ASkipPunctuation, TSearchFoundEvent ASearchFoundEvent,
                                 TWordCountEvent AWordCountEvent);

    // Yields, then re-types the allowed word-internal characters of the buffer as letters (or
    // digits beside digits). Nothing happens without a buffer.
    void HandleAllowables(const rtl::String& wide_allowables, bool allow_middles_at_right,
                          bool allow_middles_at_left);

    // Finds the item in the buffer from hit to hit, calling the hit event for each and the
    // word-count event at the end. False only when the engine is not ready, has no buffer, or
    // the item is nil or has an empty search_text. Raises rtl::Exception when the item cannot
    // be expressed in an 8-bit buffer's code page, and "problem searching <file> for
    // "<typed>"" for any failure during the run.
    bool SearchAndDo(Wdef::pSearch_word_format_rec item);
    bool SearchAndDo(Wdef::pSearch_word_format_rec item, int32_t item_num);

    // Ends the run after the current hit (for the hit event).
    void FoundEnough() { fChega = true; }
    // Ends the run at the next test of the loop, then yields.
    void Cancel();
    void ClearCancel() { fCancelled = false; }
    void ClearChunkTextStats() { ThisFileChunk_Stats = {}; }

    int32_t Hits_found() const { return fHits_found; }
    int32_t Buffer_Characters() const { return fBuffer_Characters; }
    const void* StartOfText() const { return fStartOfText; }
    bool Ready() const { return fReady; }
    bool Cancelled() const { return fCancelled; }

protected:
    bool Wide() const { return BufferFormat == file_utils::fc_UTF16; }
    // The first of count characters at character index from, in the log's form.
    rtl::String TextForLog(int32_t from, int32_t count, bool showCodes) const;

    TWordCountEvent fWordCountEvent;
    TSearchFoundEvent fSearchFoundEvent;
    const uint16_t* fBufferDetailsStart = nullptr;
    const uint16_t* fBufferDetailsEnd = nullptr;
    int32_t fHits_found = 0;
    int32_t fComplete_file_size = 0;
    int32_t fBuffer_Characters = 0;
    const void* fStartOfText = nullptr;
    bool fChega = false;
    bool fSkipPunctuation = false;
    bool fSkipAnyTags = false;
    bool fCancelled = false;
    bool fReady = false;
    uint32_t fLCID = 0;
    rtl::String fFilename;

private:
    void ConvertCopies(Wdef::TSearch_word_format_rec& item) const;
    void LogStart(const Wdef::TSearch_word_format_rec& item, int32_t start) const;
    void LogHit(const TSearchFound_Rec& rec, ptrdiff_t byteOffset, int32_t done,
                int32_t toGo) const;
};

// The engine flavour for context searches; it writes no log lines.
class TAdditionalSearchAndDoEngine : public TSearchAndDoEngine {
public:
    explicit TAdditionalSearchAndDoEngine(uint32_t AnLCID);

    int32_t context_exact_gap_required = 0; // for the hosts
    void SetContext_exact_gap_required(int32_t Value) { context_exact_gap_required = Value; }
};

// A one-shot matcher for short word-list entries: whether the word occurs in the buffer,
// ignoring the host's step-over marks and markers. The host sets the buffer (SetABuffer)
// before each test; no events are called and nothing is logged.
class TWLSearchAndDo : public TSearchAndDoEngine {
public:
    using TSearchAndDoEngine::TSearchAndDoEngine;

    rtl::String lo_copy;
    rtl::String title_copy;
    rtl::String search_text; // the upper-case copy, or the word itself when case sensitive
    my_types::TMySearchFlags flags;

    void SetSearchWord(const rtl::String& aSearchWord, my_types::TMySearchFlags AFlags);
    bool QuickSearchFoundIgnoringTags();

private:
    std::vector<uint16_t> fBufferPWChar; // its own type array while a test runs
};

// A copy of s in which, from the left, each "<" with a ">" after it becomes code 25 (tag on)
// and the first such ">" code 24 (tag off); a "<" without a later ">" stays.
rtl::String CleanToTagOnOff(const rtl::String& s);

} // namespace search_engines
