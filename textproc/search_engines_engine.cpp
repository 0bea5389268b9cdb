/*
 * Searches a NUL-terminated text buffer, held as 8-bit text or as UTF-16 according to Wide(), for
 * a prepared search word, hit after hit. A Prepare call comes first: it stores the file position,
 * the callbacks and the buffer, and it sets fReady only when a found event is given. SetABuffer
 * measures the buffer and fills BufferDetails, a per-character type array that HandleAllowables
 * can then change. SearchAndDo makes the word's case copies match the buffer's encoding and calls
 * bare_assemb3::NewFindWantedInBuffer repeatedly from just after each hit. It passes each hit to
 * the found event as a TSearchFound_Rec until enough hits, a cancel, fChega or no further hit ends
 * the loop. TWLSearchAndDo answers a single yes/no question with its own temporary type array.
 */
#include "textproc/search_engines_engine.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <span>
#include <string>

#include "foundation/WinGenOk.h"
#include "foundation/bare_assemb3.h"
#include "foundation/logging_utilities.h"
#include "foundation/my_kpSmall.h"
#include "intl/chartypes.h"
#include "intl/codepages.h"
#include "rtl/exceptions.h"
#include "rtl/format.h"
#include "rtl/numbers.h"
#include "textproc/my_string_functions_case.h"

namespace search_engines {

namespace {

using file_utils::fc_UTF16;
using my_types::myCaseIsSensitive;
using my_types::myLeftBounded;
using my_types::myRightBounded;

// Stands for "no limit" on hits and for the longest word the finder takes.
constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
// How many characters of the text a log line shows.
constexpr int32_t kLogTextLength = 50;

const char16_t* BoolText(bool b) {
    return b ? u"True" : u"False";
}

// For wide text the result counts 2-byte units; otherwise it counts bytes.
size_t LengthUpToNul(const void* start, bool wide) {
    if (wide) {
        return std::char_traits<char16_t>::length(static_cast<const char16_t*>(start));
    }
    return std::strlen(static_cast<const char*>(start));
}

// The search word's length as the finder takes it; -1 for a word longer than that, which is
// refused rather than searched for in part.
int32_t FinderLength(size_t length) {
    return length > static_cast<size_t>(kMaxInt) ? -1 : static_cast<int32_t>(length);
}

// Bytes held one per UTF-16 unit, as the finder compares 8-bit text.
rtl::String BytesAsUnits(const std::string& bytes) {
    // Each byte goes through uint8_t, so bytes above 0x7F become units 0x80–0xFF rather than
    // sign-extended values.
    rtl::String s(bytes.size(), u'\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        s[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[i]));
    }
    return s;
}

// The units of s that are one byte each in the code page, as those bytes; characters the page
// cannot hold, or holds in more than one byte, are left out.
rtl::String SingleBytesOf(uint32_t codePage, const rtl::String& s) {
    rtl::String out;
    for (char16_t c : s) {
        std::string bytes;
        bool usedDefault = false;
        // Each unit is converted on its own. usedDefault rejects characters the page only replaces
        // with its default character.
        if (intl::UnicodeToCodePage(codePage, std::u16string_view(&c, 1), bytes, &usedDefault) &&
            !usedDefault && bytes.size() == 1) {
            out += static_cast<char16_t>(static_cast<uint8_t>(bytes[0]));
        }
    }
    return out;
}

} // namespace

THitPlace HitPlaceOf(const void* start, const void* hit, bool wide, bool converted,
                     uint32_t fileBytePos, int32_t fileSize) {
    // The throw prevents a division by zero in the percentage below.
    if (fileSize == 0) {
        throw rtl::Exception(u"the file size is 0");
    }
    THitPlace place;
    // A buffer of up to kMaxBufferCharacters two-byte characters: its offsets need 64 bits.
    place.byteOffset = static_cast<const char*>(hit) - static_cast<const char*>(start);
    // For example, a wide buffer with a hit 200 bytes in gives index 100.
    place.index = static_cast<int32_t>(place.byteOffset / (wide ? 2 : 1));
    // For a converted buffer, two buffer bytes count as one file byte. For example, 200 bytes,
    // FileBytePos 1000 and size 2000 give (100 + 1000) × 100 / 2000 = 55.
    const int64_t inBuffer = converted ? place.byteOffset / 2 : place.byteOffset;
    place.percent = static_cast<float>(static_cast<double>((inBuffer + fileBytePos) * 100) /
                                       static_cast<double>(fileSize));
    return place;
}

TSearchAndDoEngine::TSearchAndDoEngine(uint32_t AnLCID)
    : Codepage(WinGenOk::LCIDToCodePage(AnLCID)), fLCID(AnLCID) {}

TSearchAndDoEngine::~TSearchAndDoEngine() = default;

void TSearchAndDoEngine::SetLCID(uint32_t Value) {
    // The code page is recomputed only when the LCID changes.
    if (Value != fLCID) {
        Codepage = WinGenOk::LCIDToCodePage(Value);
        fLCID = Value;
    }
}

void TSearchAndDoEngine::SetArrayOfTagsFound(const TTagsFoundArray& anArrayOfTagsFound) {
    Arr_OfTextMarkersFound = anArrayOfTagsFound;
}

void TSearchAndDoEngine::SetABuffer(const void* AStartOfText, file_utils::TQXFileFormat aFormat) {
    // The format is set first, because SetABuffer measures the buffer by Wide().
    BufferFormat = aFormat;
    SetABuffer(AStartOfText);
}

void TSearchAndDoEngine::SetABuffer(const void* AStartOfText) {
    // All buffer state is reset first. A null pointer or the too-long throw then leaves the engine
    // with no buffer, and SearchAndDo refuses to run.
    BufferDetails.clear();
    fBuffer_Characters = 0;
    fStartOfText = nullptr;
    fBufferDetailsStart = nullptr;
    fBufferDetailsEnd = nullptr;
    if (AStartOfText == nullptr) {
        return;
    }
    const size_t n = LengthUpToNul(AStartOfText, Wide());
    if (n > kMaxBufferCharacters) {
        throw rtl::Exception(u"text buffer of %u characters is too long to search",
                             {static_cast<uint32_t>(std::min<size_t>(n, 0xFFFFFFFFu))});
    }
    fStartOfText = AStartOfText;
    // Entries n and n+1 stay 0; the end pointer sits at n+1.
    BufferDetails.assign(n + 2, 0);
    if (n > 0) {
        my_string_functions::GetStringTypeExNT2000(Wide(), fLCID, intl::CT_CTYPE1, AStartOfText,
                                                   static_cast<int32_t>(n),
                                                   std::span<uint16_t>(BufferDetails.data(), n));
    }
    fBuffer_Characters = static_cast<int32_t>(n);
    fBufferDetailsStart = BufferDetails.data();
    fBufferDetailsEnd = BufferDetails.data() + n + 1;
}

void TSearchAndDoEngine::PrepareFirst(const void* ABuffer, int32_t AComplete_file_Size,
                                      int32_t ABufferStartPosInFile,
                                      TSearchFoundEvent ASearchFoundEvent,
                                      TWordCountEvent AWordCountEvent) {
    FileBytePos = static_cast<uint32_t>(ABufferStartPosInFile);
    fSearchFoundEvent = std::move(ASearchFoundEvent);
    fWordCountEvent = std::move(AWordCountEvent);
    SetABuffer(ABuffer);
    fComplete_file_size = AComplete_file_Size;
    // Without a found event the engine stays unready and SearchAndDo returns false.
    fReady = static_cast<bool>(fSearchFoundEvent);
}

void TSearchAndDoEngine::PrepareForConcordancing(
    const rtl::String& AFilename, const void* AStartOfText, const void*, const void*,
    int32_t AComplete_file_Size, int32_t, int32_t ABufferStartPosInFile, bool ABufferGotConverted,
    bool ASkipPunctuation, TSearchFoundEvent ASearchFoundEvent, TWordCountEvent AWordCountEvent) {
    fFilename = AFilename;
    BufferGotConverted = ABufferGotConverted;
    fComplete_file_size = AComplete_file_Size;
    fSkipAnyTags = true;
    fSkipPunctuation = ASkipPunctuation;
    FileBytePos = static_cast<uint32_t>(ABufferStartPosInFile);
    fSearchFoundEvent = std::move(ASearchFoundEvent);
    fWordCountEvent = std::move(AWordCountEvent);
    SetABuffer(AStartOfText);
    fReady = static_cast<bool>(fSearchFoundEvent);
}

void TSearchAndDoEngine::HandleAllowables(const rtl::String& wide_allowables,
                                          bool allow_middles_at_right, bool allow_middles_at_left) {
    my_kpSmall::MyYieldProcess();
    // Without a buffer nothing changes, although the yield has already happened.
    if (fStartOfText == nullptr || BufferDetails.empty()) {
        return;
    }
    // 8-bit text is compared byte by byte, so the characters go into the buffer's code page.
    const rtl::String allowed =
        Wide() ? wide_allowables : SingleBytesOf(static_cast<uint32_t>(Codepage), wide_allowables);
    // The count of allowed characters is capped at 0xFFFF to fit the 16-bit parameter.
    bare_assemb3::HandleMiddleChars(fStartOfText, BufferDetails.data(), allowed,
                                    static_cast<uint16_t>(std::min<size_t>(allowed.size(), 0xFFFF)),
                                    fBuffer_Characters, Wide(), allow_middles_at_right,
                                    allow_middles_at_left);
}

void TSearchAndDoEngine::Cancel() {
    // The search loop reads this flag after each hit, and SearchAndDo clears it at its start, so a
    // Cancel made before a search does not stop that search.
    fCancelled = true;
    my_kpSmall::MyYieldProcess();
}

// Each copy is converted whole into the buffer's code page and then held one byte per unit.
// The finder compares the copies index by index, so the case forms it consults must come out
// the same length; a word whose forms do not (a multi-byte page, a composition in one form
// only) cannot be searched for and is refused.
void TSearchAndDoEngine::ConvertCopies(Wdef::TSearch_word_format_rec& item) const {
    // Copies are converted only once per item, so a second call does not re-encode bytes that are
    // already bytes.
    if (Wide() || item.copies_converted) {
        return;
    }
    const auto codePage = static_cast<uint32_t>(Codepage);
    std::array<rtl::String, 4> converted;
    // All four copies are converted, including the unchanged copy.
    for (size_t k = 0; k < converted.size(); ++k) {
        std::string bytes;
        if (!intl::UnicodeToCodePage(codePage, item.copies[k], bytes, nullptr,
                                     intl::WC_COMPOSITECHECK)) {
            throw rtl::Exception(u"cannot search for \"%s\": code page %d cannot be converted",
                                 {item.typed_in_text, Codepage});
        }
        converted[k] = BytesAsUnits(bytes);
    }
    const bool caseSensitive = item.flags.Contains(myCaseIsSensitive);
    // Case-sensitive items skip the length check, because SearchAndDo then sets the three case
    // copies to the unchanged copy.
    if (!caseSensitive &&
        (converted[Wdef::upper_copy].size() != converted[Wdef::lower_copy].size() ||
         converted[Wdef::title_copy].size() != converted[Wdef::lower_copy].size())) {
        throw rtl::Exception(
            u"cannot search for \"%s\": its case forms differ in length in code page %d",
            {item.typed_in_text, Codepage});
    }
    item.copies = std::move(converted);
    item.copies_converted = true;
}

rtl::String TSearchAndDoEngine::TextForLog(int32_t from, int32_t count, bool showCodes) const {
    // The count is clamped to the characters left. For example, 30 characters, from 10 and count
    // 50 give 20. A from at or past the end gives 0.
    const int32_t n = std::clamp(count, 0, std::max(0, fBuffer_Characters - from));
    rtl::String s;
    if (Wide()) {
        s.assign(static_cast<const char16_t*>(fStartOfText) + from, static_cast<size_t>(n));
    } else {
        s = intl::CodePageToUnicode(static_cast<uint32_t>(Codepage),
                                    std::string_view(static_cast<const char*>(fStartOfText) + from,
                                                     static_cast<size_t>(n)));
    }
    if (showCodes) {
        for (char16_t& c : s) {
            if (c < 32) {
                // 25 and 24 are the marks CleanToTagOnOff puts in place of '<' and '>', so they
                // show as the original brackets; every other code below 32 shows as a space.
                c = c == 24 ? u'>' : (c == 25 ? u'<' : u' ');
            }
        }
    }
    return s;
}

void TSearchAndDoEngine::LogStart(const Wdef::TSearch_word_format_rec& item, int32_t start) const {
    rtl::String line = u"seeking \r\n";
    for (auto k : {Wdef::upper_copy, Wdef::lower_copy, Wdef::title_copy}) {
        line += u"\"" + item.copies[k] + u"\"\r\n";
    }
    line += u"and file begins \"" + TextForLog(start, kLogTextLength, false) + u"...\"";
    logging_utilities::AddToLogFile(line, true);
}

void TSearchAndDoEngine::LogHit(const TSearchFound_Rec& rec, ptrdiff_t byteOffset, int32_t done,
                                int32_t toGo) const {
    // The byte in the file is the chunk's start plus the hit's byte offset, and it is logged in
    // hex.
    const int64_t fileByte = static_cast<int64_t>(FileBytePos) + byteOffset;
    rtl::String line = u"(" + rtl::IntToStr(fHits_found) + u") \"" +
                       TextForLog(rec.hit_pos_in_characters, kLogTextLength, true) +
                       u"\" at chunk " + rtl::IntToHex(FileBytePos, 6) + u"+" +
                       rtl::IntToHex(rec.hit_pos_in_characters, 1) + u"= byte " +
                       rtl::IntToHex(fileByte, 1) + u"\tdone: " + rtl::IntToHex(done, 1) +
                       u"\tto go: " + rtl::IntToHex(toGo, 1) + u"\t" +
                       rtl::FloatToStr(static_cast<double>(rec.percent_of_file)) + u"%" +
                       u" words = " + rtl::IntToStr(rec.count_stats.number[wdef_mini::word_stats]);
    logging_utilities::AddToLogFile(line, true);
}

bool TSearchAndDoEngine::SearchAndDo(Wdef::pSearch_word_format_rec item, int32_t item_num) {
    // The number is stored on the engine and copied into every record the next search reports.
    current_search_number = item_num;
    return SearchAndDo(item);
}

bool TSearchAndDoEngine::SearchAndDo(Wdef::pSearch_word_format_rec item) {
    if (!fReady || fStartOfText == nullptr || item == nullptr || item->search_text.empty()) {
        if (logging_utilities::global_keeping_log) {
            logging_utilities::AddToLogFile(
                rtl::Format(u"item = nil: %s and buffer = nil: %s ",
                            {BoolText(item == nullptr), BoolText(fStartOfText == nullptr)}),
                true);
        }
        return false;
    }
    // Both stop flags are cleared per search, so a stop from an earlier search does not carry
    // over.
    fCancelled = false;
    fChega = false;
    // An n_to_find of zero or less means no limit.
    const int32_t wanted = item->n_to_find > 0 ? item->n_to_find : kMaxInt;
    ConvertCopies(*item);
    const bool caseSensitive = item->flags.Contains(myCaseIsSensitive);
    // With all three case copies equal, the finder's three-way comparison becomes an exact match.
    // The item keeps these copies afterwards.
    if (caseSensitive) {
        item->copies[Wdef::upper_copy] = item->copies[Wdef::unchanged_copy];
        item->copies[Wdef::lower_copy] = item->copies[Wdef::unchanged_copy];
        item->copies[Wdef::title_copy] = item->copies[Wdef::unchanged_copy];
    }
    const bool wide = Wide();
    const int32_t charSize = wide ? 2 : 1;
    // 8-bit copies may have changed length in the conversion; they all have that of the one
    // the finder walks.
    const int32_t length =
        FinderLength(wide ? item->search_text.size() : item->copies[Wdef::lower_copy].size());
    if (length < 0) {
        // The word itself is left out of the message: it is too long to show.
        throw rtl::Exception(u"cannot search for a word longer than %d characters", {kMaxInt});
    }
    const bool boundedLeft = item->flags.Contains(myLeftBounded);
    const bool boundedRight = item->flags.Contains(myRightBounded);
    // Positive entries 1, 3, 5 and 7 turn on the finder's four kinds of end.
    const bool sentenceEnds = Arr_OfTextMarkersFound[1] > 0;
    const bool paragraphEnds = Arr_OfTextMarkersFound[3] > 0;
    const bool headingEnds = Arr_OfTextMarkersFound[5] > 0;
    const bool sectionEnds = Arr_OfTextMarkersFound[7] > 0;
    const char* const base = static_cast<const char*>(fStartOfText);

    // The jump is a byte offset: taken down to a whole character and kept inside the buffer.
    int32_t i = 0;
    if (Wdef::Global_LowestJumpTo > 0) {
        // For example, a wide buffer with a jump of 101 bytes starts at character 50, and a jump
        // past the end starts at fBuffer_Characters.
        i = std::min(Wdef::Global_LowestJumpTo / charSize, fBuffer_Characters);
    }
    // Additional engines never log.
    const bool logging = logging_utilities::global_keeping_log && !IsAdditionalEngine;
    try {
        if (logging) {
            LogStart(*item, i);
        }
        int32_t accepted = 0;
        do {
            my_kpSmall::MyYieldProcess();
            // This counts the characters left from i, less one. With 10 characters the loop ends
            // once i reaches 9.
            const int32_t count = fBuffer_Characters - i - 1;
            if (count < 1) {
                break;
            }
            int32_t hitLength = 0;
            int32_t exactLength = 0;
            // The finder receives the window's start and the type array from i, but also the whole
            // array's bounds, so it can look at types outside the window. It writes the hit
            // lengths, ThisFileChunk_Stats and Wdef::Global_in_heading.
            const void* hit = bare_assemb3::NewFindWantedInBuffer(
                base + static_cast<ptrdiff_t>(i) * charSize, count, BufferDetails.data() + i,
                fBufferDetailsStart, fBufferDetailsEnd, item->copies[Wdef::upper_copy],
                item->copies[Wdef::lower_copy], item->copies[Wdef::title_copy], length,
                caseSensitive, boundedLeft, boundedRight, wide, fSkipPunctuation, fSkipAnyTags,
                hitLength, exactLength, ThisFileChunk_Stats, Wdef::Global_in_heading, sentenceEnds,
                paragraphEnds, headingEnds, sectionEnds);
            if (hit == nullptr) {
                break;
            }
            const THitPlace place =
                HitPlaceOf(base, hit, wide, BufferGotConverted, FileBytePos, fComplete_file_size);
            const int32_t hitIndex = place.index;
            TSearchFound_Rec rec;
            rec.start_of_text = fStartOfText;
            rec.where_hit_started = hit;
            rec.hit_pos_in_wchar_kinds = hitIndex;
            rec.FileBytePos = static_cast<int32_t>(FileBytePos);
            rec.exact_hit_len = exactLength;
            rec.hit_characters = hitLength;
            rec.search_number = current_search_number;
            rec.hit_pos_in_characters = hitIndex;
            // The record takes a snapshot of the running stats. Outside a heading, its heading
            // number and position are set to -1.
            rec.count_stats = ThisFileChunk_Stats;
            if (!Wdef::Global_in_heading) {
                rec.count_stats.number[wdef_mini::heading_stats] = -1;
                rec.count_stats.position[wdef_mini::heading_stats] = -1;
            }
            rec.percent_of_file = place.percent;
            // A hit placed past 100% of the file ends the search without being reported.
            if (rec.percent_of_file > 100.0f) {
                break;
            }
            // A hit the event rejects by returning false still counts in fHits_found but not
            // toward wanted.
            ++fHits_found;
            ++accepted;
            if (logging) {
                LogHit(rec, place.byteOffset, i, count);
            }
            if (!fSearchFoundEvent(this, rec)) {
                --accepted;
            }
            // The next search starts at the character after the hit's start, so overlapping hits
            // can be reported.
            i = hitIndex + 1;
        } while (accepted < wanted && !fChega && !fCancelled);
    } catch (...) {
        throw rtl::Exception(u"problem searching " + fFilename + u" for \"" + item->typed_in_text +
                             u"\"");
    }
    // This runs only when the search completes without an exception.
    if (fWordCountEvent) {
        fWordCountEvent(this, ThisFileChunk_Stats);
    }
    return true;
}

TAdditionalSearchAndDoEngine::TAdditionalSearchAndDoEngine(uint32_t AnLCID)
    : TSearchAndDoEngine(AnLCID) {
    // This flag keeps SearchAndDo from logging.
    IsAdditionalEngine = true;
}

void TWLSearchAndDo::SetSearchWord(const rtl::String& aSearchWord,
                                   my_types::TMySearchFlags AFlags) {
    flags = AFlags;
    // Case-insensitive words keep the uppercase form in search_text, which
    // QuickSearchFoundIgnoringTags uses as its upper copy.
    if (flags.Contains(myCaseIsSensitive)) {
        search_text = aSearchWord;
        lo_copy = aSearchWord;
        title_copy = aSearchWord;
    } else {
        search_text = WinGenOk::Uppercase(aSearchWord);
        lo_copy = WinGenOk::Lowercase(aSearchWord);
        title_copy = my_string_functions::TitleCasedString(aSearchWord, false);
    }
}

bool TWLSearchAndDo::QuickSearchFoundIgnoringTags() {
    if (fStartOfText == nullptr) {
        return false;
    }
    size_t len = search_text.size();
    // A trailing unit 29 is left out of the length the finder compares.
    if (len > 0 && search_text.back() == char16_t(29)) {
        --len;
    }
    // A buffer shorter than the word cannot hold it.
    if (static_cast<size_t>(fBuffer_Characters) < len) {
        return false;
    }
    const bool wide = Wide();
    rtl::String upper = search_text;
    rtl::String lower = lo_copy;
    rtl::String title = title_copy;
    // The copies are converted locally. Unlike ConvertCopies, a failed conversion or unequal case
    // lengths give false rather than an exception, and the members are left as they are.
    if (!wide) {
        // 8-bit text is compared byte by byte: the copies go into its code page.
        const auto codePage = static_cast<uint32_t>(Codepage);
        for (rtl::String* s : {&upper, &lower, &title}) {
            std::string bytes;
            if (!intl::UnicodeToCodePage(codePage, *s, bytes, nullptr, intl::WC_COMPOSITECHECK)) {
                return false;
            }
            *s = BytesAsUnits(bytes);
        }
        const bool caseSensitive = flags.Contains(myCaseIsSensitive);
        if (!caseSensitive && (upper.size() != lower.size() || title.size() != lower.size())) {
            return false;
        }
        // For 8-bit text the length is taken again from the converted lower copy.
        len = lower.size();
        if (len > 0 && lower.back() == char16_t(29)) {
            --len;
        }
    }
    const int32_t length = FinderLength(len);
    if (length < 0) {
        return false;
    }
    const auto n = static_cast<size_t>(fBuffer_Characters);
    fBufferPWChar.assign(n + 2, 0);
    if (n > 0) {
        my_string_functions::GetStringTypeExNT2000(wide, fLCID, intl::CT_CTYPE1, fStartOfText,
                                                   fBuffer_Characters,
                                                   std::span<uint16_t>(fBufferPWChar.data(), n));
    }
    // The end of this array stays local: the engine's own type array is left as it was.
    const uint16_t* types = fBufferPWChar.data();
    // The stats and the heading flag are local, so ThisFileChunk_Stats and Wdef::Global_in_heading
    // stay untouched.
    Wdef::TSearchStatsRec stats{};
    bool inHeading = false;
    int32_t hitLength = 0;
    int32_t exactLength = 0;
    const void* hit = bare_assemb3::NewFindWantedInBuffer(
        fStartOfText, fBuffer_Characters, types, types, types + n + 1, upper, lower, title, length,
        flags.Contains(myCaseIsSensitive), flags.Contains(myLeftBounded),
        flags.Contains(myRightBounded), wide, fSkipPunctuation, fSkipAnyTags, hitLength,
        exactLength, stats, inHeading, Arr_OfTextMarkersFound[1] > 0, Arr_OfTextMarkersFound[3] > 0,
        Arr_OfTextMarkersFound[5] > 0, Arr_OfTextMarkersFound[7] > 0);
    // The temporary type array is freed after each call.
    fBufferPWChar.clear();
    fBufferPWChar.shrink_to_fit();
    return hit != nullptr;
}

// Each '<' with a later '>' becomes 25, and that '>' becomes 24, so "a<b>c" gives a,25,b,24,c. A
// replaced '>' can no longer close another tag, so "<<x>" gives 25,'<','x',24. A '<' with no '>'
// after it is left as it is.
rtl::String CleanToTagOnOff(const rtl::String& s) {
    rtl::String result = s;
    for (size_t i = 0; i < result.size(); ++i) {
        if (result[i] != u'<') {
            continue;
        }
        const size_t close = result.find(u'>', i + 1);
        if (close == rtl::String::npos) {
            continue;
        }
        result[i] = char16_t(25);
        result[close] = char16_t(24);
    }
    return result;
}

} // namespace search_engines
