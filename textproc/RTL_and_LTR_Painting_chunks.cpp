/*
 * Cuts a line of text into word chunks, measures and colours each one, fits them to line widths
 * and reverses runs against the base direction. LoadFrom classifies every UTF-16 unit with the
 * locale's CT_CTYPE2 classes, plus CT_CTYPE3 for a right-to-left base, and decides a cut per
 * character. AddChunk appends each chunk with its direction flag, its colours from the extra font
 * list and its pixel width, and tracks which chunk holds the midpoint. WhichWordsFit and LineWidth
 * only read stored widths. ReorderAnyLTRSinRTLSequences swaps holders in place, so indices after
 * it refer to display order. LoadFrom and AddChunk count positions from 1; ExtraFontAt counts them
 * from 0.
 */
#include "textproc/RTL_and_LTR_Painting_chunks.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "intl/chartypes.h"
#include "rtl/exceptions.h"
#include "textproc/my_string_functions.h"

namespace RTL_and_LTR_Painting {

namespace {

// Stands for prev_class before any character has been seen.
constexpr int32_t kNoClass = -1;
// The class given to the extra pass one position past the text, which always closes the open
// chunk.
constexpr int32_t kEndOfText = -2;

bool IsWhiteOrNone(int32_t cls) {
    return cls == intl::C2_WHITESPACE || cls == intl::C2_NOTAPPLICABLE;
}

bool IsDigitClass(int32_t cls) {
    return cls == intl::C2_EUROPENUMBER || cls == intl::C2_ARABICNUMBER;
}

bool IsStrong(int32_t cls) {
    return cls == intl::C2_LEFTTORIGHT || cls == intl::C2_RIGHTTOLEFT || IsDigitClass(cls);
}

bool IsSeparatorClass(int32_t cls) {
    return cls == intl::C2_COMMONSEPARATOR || cls == intl::C2_BLOCKSEPARATOR ||
           cls == intl::C2_SEGMENTSEPARATOR;
}

// cut_none keeps character i in the current chunk, cut_before closes the chunk before i, and
// cut_own also makes i a one-character chunk of its own.
enum TCut { cut_none, cut_before, cut_own };

} // namespace

TWordChunkList::TWordChunkList(const my_types_mini::TMyCanvasColourRecAndTypeface& e,
                               bool is_concordancing, char16_t APad_character)
    : fdefault(e), searchword_padding_character(APad_character), concordancing(is_concordancing) {}

void TWordChunkList::Clear() {
    rtl::TObjectList::Clear();
}

TWordChunk TWordChunkList::GetAWordChunk(int32_t i) const {
    if (i < 0 || i >= Count())
        return TWordChunk{};
    return Chunk(i);
}

const TWordChunk& TWordChunkList::Chunk(int32_t i) const {
    // Each item is taken to be a TWordChunkHolder, as AddChunk adds them; there is no bounds check
    // here.
    return static_cast<const TWordChunkHolder*>(Get(i))->data;
}

bool ExtraFontAt(const Wdef::TExtraFontList* list, int32_t pos, Wdef::TExtraFontRec& found) {
    if (list == nullptr)
        return false;
    bool any = false;
    for (int32_t i = 0; i < list->Count(); ++i) {
        const Wdef::TExtraFontRec& r = list->Get(i)->fData;
        // The break relies on entries being in ascending order of switch_on_at_char. A later entry
        // that also covers pos replaces an earlier one: with spans [0,10) and [3,5), pos 4 takes
        // the second and pos 7 the first.
        if (r.basics.switch_on_at_char > pos)
            break;
        // switch_off_at_char is the character after the span.
        if (pos < r.basics.switch_off_at_char) {
            found = r;
            any = true;
        }
    }
    return any;
}

void TWordChunkList::AddChunk(const rtl::String& the_lot, int32_t start, int32_t length,
                              int32_t dir, int32_t midpoint, int32_t hit_characters,
                              const Wdef::TExtraFontList* fonts, gfx::TCanvas& aCanvas,
                              bool pad_SWord, int32_t& result) {
    if (length <= 0)
        return;
    TWordChunk c;
    // start counts from 1: in "ab cd", start 4 and length 2 give "cd".
    c.w = the_lot.substr(static_cast<size_t>(start - 1), static_cast<size_t>(length));
    const bool is_one_space = c.w == u" ";
    if (concordancing) {
        // Padding goes after the chunk that holds the hit's last character, so that it
        // closes the hit rather than the chunk after it.
        const int32_t last_of_hit = midpoint + hit_characters - 1;
        const bool holds_end =
            hit_characters > 0 && start <= last_of_hit && last_of_hit < start + length;
        if (start <= midpoint && midpoint < start + length) {
            // Count() before the Add below is this chunk's index.
            result = Count();
            if (pad_SWord) {
                c.w.insert(c.w.begin(), searchword_padding_character);
                if (holds_end)
                    c.w.push_back(searchword_padding_character);
            }
        } else if (result >= 0 && pad_SWord && holds_end) {
            c.w.push_back(searchword_padding_character);
        }
    }
    // dir is 1 for right to left and 0 for left to right; a chunk is odd when it differs from the
    // base.
    c.odd_direction = dir != (IsRightToLeft(BaseDirection) ? 1 : 0);
    if (c.odd_direction)
        has_odd_directions = true;

    Wdef::TExtraFontRec rec;
    // The colour comes from the chunk's middle character in 0-based terms: start 4 and length 2
    // give 4 - 1 + 1 = 4. A chunk of exactly one space always takes the defaults.
    if (!is_one_space && ExtraFontAt(fonts, start - 1 + length / 2, rec)) {
        c.colourAndFont = rec;
        c.colourAndFont.default_colours = false;
    } else {
        c.colourAndFont.basics.colour_rec = fdefault.colourset;
        c.colourAndFont.default_typeface = fdefault.default_typeface;
        c.colourAndFont.highlight_typeface = fdefault.highlight_typeface;
        c.colourAndFont.default_colours = true;
    }

    // A chunk of its own colours is measured in the larger of its two typefaces.
    const gfx::TFontStyles old = aCanvas.Font.Style;
    // The width includes any padding characters. The style is put back after measuring, so the
    // next chunk starts from the caller's style.
    const gfx::TFontStyles wanted =
        c.colourAndFont.default_colours
            ? old
            : LargerTypeFaceToFontStyles(c.colourAndFont.default_typeface,
                                         c.colourAndFont.highlight_typeface);
    if (wanted != old)
        TryToSetFontStyle(aCanvas, wanted);
    c.pixel_width = aCanvas.TextExtent(c.w).cx;
    if (wanted != old)
        TryToSetFontStyle(aCanvas, old);
    Add(std::make_unique<TWordChunkHolder>(c));
}

int32_t TWordChunkList::LoadFrom(const rtl::String& the_lot, int32_t midpoint,
                                 int32_t hit_characters, const Wdef::TExtraFontList* fExtraFontList,
                                 gfx::TCanvas& aCanvas, uint32_t TheLCID,
                                 gfx::TBiDiMode aBaseDirection, bool pad_SWord) {
    // Chunks are appended to whatever the list already holds; LoadFrom never calls Clear.
    has_odd_directions = false;
    int32_t result = -1;
    const int32_t len = static_cast<int32_t>(the_lot.size());
    int32_t start = 0;
    if (len > 0)
        start = std::min(midpoint, my_string_functions::FirstCharPosAboveSpace(the_lot));
    // A midpoint of 0 or below, or a first-above-space position of 0 or below, ends the call
    // without adding chunks. A concordancing call with midpoint >= 0 then returns Count() - 1,
    // which is -1 on an empty list.
    if (len == 0 || start <= 0)
        return concordancing && midpoint >= 0 ? Count() - 1 : -1;

    BaseDirection = aBaseDirection;
    const bool rtl_base = IsRightToLeft(aBaseDirection);
    const int32_t base_dir = rtl_base ? 1 : 0;
    std::vector<uint16_t> types2(static_cast<size_t>(len));
    std::vector<uint16_t> types3;
    // CT_CTYPE3 classes are fetched only for a right-to-left base, because they are read only in
    // that case below.
    intl::ClassifyW(TheLCID, intl::CT_CTYPE2, the_lot.data(), the_lot.size(), types2.data());
    if (rtl_base) {
        types3.resize(static_cast<size_t>(len));
        intl::ClassifyW(TheLCID, intl::CT_CTYPE3, the_lot.data(), the_lot.size(), types3.data());
    }

    int32_t prev_dir = base_dir;
    int32_t cur_dir = base_dir;
    int32_t prev_class = kNoClass;
    bool in_tag = false;
    bool tag_closed = false;
    bool digits_since_cut = false; // digits outside a tag since the last cut
    int32_t chunk_start = start;

    // i runs one past the text; the pass with i = len + 1 is the end-of-text pass that closes the
    // last chunk.
    for (int32_t i = start; i <= len + 1; ++i) {
        const bool at_end = i > len;
        const char16_t ch = at_end ? u'\0' : the_lot[static_cast<size_t>(i - 1)];
        // Zero-width joiner, narrow no-break space and word joiner are passed over: they leave
        // prev_class alone and stay inside the chunk around them.
        if (!at_end && (ch == u'\u200D' || ch == u'\u202F' || ch == u'\u2060'))
            continue;
        int32_t cls = at_end ? kEndOfText : types2[static_cast<size_t>(i - 1)];
        // A zero-width non-joiner is handled as an ordinary neutral.
        if (ch == u'\u200C')
            cls = intl::C2_OTHERNEUTRAL;

        TCut cut = cut_none;
        int32_t closed_dir = cur_dir;
        // A strong character cuts before itself when the direction changed at it or when a tag's
        // '>' has been seen.
        const auto strong_cut = [&] {
            return (cur_dir != prev_dir || tag_closed) ? cut_before : cut_none;
        };
        switch (cls) {
        case intl::C2_LEFTTORIGHT:
        case intl::C2_RIGHTTOLEFT:
            cur_dir = cls == intl::C2_RIGHTTOLEFT ? 1 : 0;
            cut = strong_cut();
            // The closed chunk takes the direction that was in force before this strong character.
            closed_dir = prev_dir;
            break;
        case intl::C2_EUROPENUMBER:
        case intl::C2_ARABICNUMBER:
            // Digits count as left to right. Outside a tag they never cut, but the next neutral
            // character then becomes a chunk of its own, so in "12)" the ")" is split off.
            cur_dir = 0;
            if (in_tag)
                cut = strong_cut();
            else
                digits_since_cut = true;
            closed_dir = base_dir;
            break;
        case intl::C2_EUROPESEPARATOR:
        case intl::C2_EUROPETERMINATOR:
            cur_dir = 0;
            // A separator or terminator right after a European separator stays in the same chunk.
            if (prev_class != intl::C2_EUROPESEPARATOR)
                cut = strong_cut();
            closed_dir = base_dir;
            break;
        case intl::C2_OTHERNEUTRAL: {
            bool decided = false;
            // '<' cuts before itself when a tag is already open or when it follows a letter or
            // digit, so "word<b>" splits at '<'.
            if (ch == u'<') {
                if (in_tag || IsStrong(prev_class)) {
                    cut = cut_before;
                    decided = true;
                }
                closed_dir = base_dir;
            } else if (ch == u'>') {
                // After '>', the next strong character cuts, and the next cut resets the tag
                // state.
                tag_closed = true;
            }
            if (!decided) {
                closed_dir = cur_dir;
                // A neutral after a neutral joins it; after digits since the last cut it becomes
                // its own chunk; with a right-to-left base, a CT_CTYPE3 class of at least
                // C3_SYMBOL also gives it a chunk of its own.
                if (prev_class == intl::C2_OTHERNEUTRAL)
                    cut = cut_none;
                else if (digits_since_cut)
                    cut = cut_own;
                else if (rtl_base && types3[static_cast<size_t>(i - 1)] >= intl::C3_SYMBOL)
                    cut = cut_own;
            }
            break;
        }
        case intl::C2_COMMONSEPARATOR:
        case intl::C2_BLOCKSEPARATOR:
        case intl::C2_SEGMENTSEPARATOR: {
            // Keeps "</" together inside a tag.
            const bool after_tag_open = cls == intl::C2_COMMONSEPARATOR && in_tag && i > 1 &&
                                        the_lot[static_cast<size_t>(i - 2)] == u'<';
            // Keeps "1,000" and "3.14" whole. types2[i] is the class of the next character, and i
            // < len ensures that character exists.
            const bool inside_number = (ch == u',' || ch == u'.') && !in_tag &&
                                       IsDigitClass(prev_class) && i < len &&
                                       IsDigitClass(types2[static_cast<size_t>(i)]);
            // Any other separator becomes a chunk of its own; separators that follow it join the
            // next chunk.
            if (!after_tag_open && !inside_number && !IsSeparatorClass(prev_class))
                cut = cut_own;
            break;
        }
        case kEndOfText:
            cut = cut_before; // closes the last chunk
            break;
        default: // white space, class 0
            // White space becomes its own chunk unless it follows white space. So "a  b" gives
            // "a", " " and " b": the second space joins the next word.
            if (!IsWhiteOrNone(prev_class))
                cut = cut_own;
            break;
        }

        if (cut != cut_none) {
            // The closed chunk covers chunk_start..i-1. A length of 0, as right after a chunk of
            // its own, adds nothing.
            AddChunk(the_lot, chunk_start, i - chunk_start, closed_dir, midpoint, hit_characters,
                     fExtraFontList, aCanvas, pad_SWord, result);
            chunk_start = i;
            if (cut == cut_own && !at_end) {
                AddChunk(the_lot, i, 1, closed_dir, midpoint, hit_characters, fExtraFontList,
                         aCanvas, pad_SWord, result);
                chunk_start = i + 1;
            }
            // A cut resets the tag state unless a tag is open and its '>' is not yet seen.
            if (!(in_tag && !tag_closed)) {
                in_tag = false;
                tag_closed = false;
            }
            digits_since_cut = false;
        }
        // The tag is opened after the cut handling, so the reset above cannot undo it.
        if (ch == u'<' && cls == intl::C2_OTHERNEUTRAL)
            in_tag = true;
        prev_class = cls;
        prev_dir = cur_dir;
    }
    // When no chunk held the midpoint, a concordancing list points at its last chunk.
    if (result < 0 && concordancing && midpoint >= 0)
        result = Count() - 1;
    return result;
}

TWordsWhichFit TWordChunkList::WhichWordsFit(int32_t start_word, int32_t Rect_width,
                                             bool trim_end_spaces) const {
    TWordsWhichFit r;
    r.first_segment = start_word;
    // last_segment below first_segment means that nothing fits.
    r.last_segment = start_word - 1;
    int32_t skipped = -1;
    for (int32_t i = std::max(start_word, 0); i < Count(); ++i) {
        const TWordChunk& c = Chunk(i);
        // The flag is set before the width test, so the first chunk that does not fit can set it
        // too.
        if (c.odd_direction)
            r.reorder_check_needed = true;
        // Only a single space at start_word is skipped; it counts toward no width and is never
        // subtracted later.
        if (i == start_word && trim_end_spaces && c.w == u" ") {
            skipped = i;
            continue;
        }
        // Example: widths 30, 5 (a space) and 40 in 70 pixels: 30 + 5 = 35, then 75 > 70 stops at
        // the space, which is then subtracted, leaving 30. A first chunk wider than the line fits
        // nothing.
        if (r.pixels + c.pixel_width > Rect_width) {
            r.last_segment = i - 1;
            if (trim_end_spaces && i - 1 >= start_word && i - 1 != skipped &&
                Chunk(i - 1).w == u" ")
                r.pixels -= Chunk(i - 1).pixel_width;
            break;
        }
        r.last_segment = i;
        r.pixels += c.pixel_width;
    }
    return r;
}

int32_t TWordChunkList::LineWidth(std::span<const int32_t> wordnums) const {
    int32_t sum = 0;
    // The indices are not checked; Chunk does no bounds test.
    for (int32_t i : wordnums)
        sum += Chunk(i).pixel_width;
    return sum;
}

void ReorderAnyLTRSinRTLSequences(TWordChunkList& list, int32_t first, int32_t last) {
    std::vector<int32_t> run;
    const auto flush = [&] {
        // Runs of one or two chunks are left in place.
        if (run.size() > 2) {
            size_t n = run.size();
            // The string comparison counts as blank an empty chunk, exactly " ", or one that
            // begins below a space; " x" compares greater and is reversed with the rest.
            if (list.Chunk(run.back()).w <= u" ")
                --n;
            // Example: run 4, 5, 6, 7 with chunk 7 blank gives n = 3, so 4 and 6 swap and 5 stays.
            // The swaps touch only indices already passed, so the odd_direction checks still ahead
            // are unaffected.
            for (size_t a = 0, b = n - 1; a < b; ++a, --b)
                list.Exchange(run[a], run[b]);
        }
        run.clear();
    };
    last = std::min(last, list.Count() - 1);
    for (int32_t i = std::max(first, 0); i <= last; ++i) {
        if (list.Chunk(i).odd_direction)
            run.push_back(i);
        else
            flush();
    }
    flush();
}

int32_t ShiftUpLinePixels(int32_t& x, const TWordChunk& chunk, gfx::TBiDiMode BiDi) {
    if (IsRightToLeft(BiDi))
        x -= chunk.pixel_width;
    else
        x += chunk.pixel_width;
    return chunk.pixel_width;
}

gfx::TFontStyles TypeFaceToFontStyles(const my_types_mini::Ttypeface_Set& t) {
    gfx::TFontStyles s;
    if (t.Contains(my_types_mini::tf_bold))
        s.Include(gfx::fsBold);
    if (t.Contains(my_types_mini::tf_italics))
        s.Include(gfx::fsItalic);
    if (t.Contains(my_types_mini::tf_underline))
        s.Include(gfx::fsUnderline);
    if (t.Contains(my_types_mini::tf_strikeout))
        s.Include(gfx::fsStrikeOut);
    return s;
}

gfx::TFontStyles LargerTypeFaceToFontStyles(const my_types_mini::Ttypeface_Set& a,
                                            const my_types_mini::Ttypeface_Set& b) {
    // "Larger" here is the union of both sets, unlike LargerOfTwoTypeFaces, which returns a unless
    // it is empty.
    return TypeFaceToFontStyles(a + b);
}

my_types_mini::Ttypeface_Set LargerOfTwoTypeFaces(const my_types_mini::Ttypeface_Set& a,
                                                  const my_types_mini::Ttypeface_Set& b) {
    return a.Empty() ? b : a;
}

void TryToSetFontStyle(gfx::TCanvas& Canvas, const gfx::TFontStyles& styles) {
    try {
        Canvas.Font.Style = styles;
    } catch (...) {
        // The original exception is replaced, so its details are lost.
        throw rtl::Exception(u"error setting font style");
    }
}

gfx::TSize CanvasPixelWidthAndHeight(const rtl::String& s, gfx::TCanvas& Canvas) {
    return Canvas.TextExtent(s);
}

gfx::TSize CanvasPixelWidthAndHeight(const rtl::String& s, gfx::TCanvas& Canvas,
                                     bool add_for_spaces) {
    gfx::TSize size = Canvas.TextExtent(s);
    if (add_for_spaces)
        size.cx += static_cast<int32_t>(std::count(s.begin(), s.end(), u' '));
    return size;
}

} // namespace RTL_and_LTR_Painting
