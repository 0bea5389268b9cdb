#include "intl/chartypes.h"

#include "intl/codepages.h"
#include "intl/locales.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace intl {

namespace {

// ---------------------------------------------------------------------------------------------
// The mapping from Unicode properties (ICU) to the platform's classes. Every table is built
// from these three functions and nothing else.
//
// Kind 1, from the general category (gc), White_Space, Hex_Digit and Numeric_Type:
//   unassigned (Cn, noncharacters)      0, not even C1_DEFINED
//   every other unit                    C1_DEFINED, plus:
//   Lu                                  C1_UPPER | C1_ALPHA
//   Ll                                  C1_LOWER | C1_ALPHA
//   Lt                                  C1_UPPER | C1_LOWER | C1_ALPHA
//   Lm, Lo, Nl                          C1_ALPHA
//   Mn, Mc, Me                          C1_ALPHA (a mark belongs to the word of its base, so
//                                       decomposed and Arabic or Indic words do not split)
//   Nd                                  C1_DIGIT
//   No                                  C1_PUNCT, plus C1_DIGIT for digits such as superscripts
//   P*, S*                              C1_PUNCT
//   Cc                                  C1_CNTRL
//   Cf, Co, Cs (surrogate units)        nothing more: exactly C1_DEFINED. Joiners, the soft
//                                       hyphen and direction marks therefore neither split a
//                                       word as white space would nor count as letters.
//                                       (ClassifyW gives both units of a pair the classes of
//                                       its code point; see Pair1.)
//   White_Space                         C1_SPACE (space, tab, CR, LF, VT, FF, NEL, NBSP, ...)
//   Zs and U+0009 (tab)                 C1_BLANK
//   Hex_Digit (0-9 A-F a-f, full-width) C1_XDIGIT
uint16_t Kind1Of(UChar32 c) {
    const int8_t gc = u_charType(c);
    if (gc == U_UNASSIGNED)
        return 0;
    uint16_t bits = C1_DEFINED;
    switch (gc) {
    case U_UPPERCASE_LETTER:
        bits |= C1_UPPER | C1_ALPHA;
        break;
    case U_LOWERCASE_LETTER:
        bits |= C1_LOWER | C1_ALPHA;
        break;
    case U_TITLECASE_LETTER:
        bits |= C1_UPPER | C1_LOWER | C1_ALPHA;
        break;
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
    case U_LETTER_NUMBER:
    case U_NON_SPACING_MARK:
    case U_COMBINING_SPACING_MARK:
    case U_ENCLOSING_MARK:
        bits |= C1_ALPHA;
        break;
    case U_DECIMAL_DIGIT_NUMBER:
        bits |= C1_DIGIT;
        break;
    case U_OTHER_NUMBER:
        bits |= C1_PUNCT;
        if (u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE) == U_NT_DIGIT)
            bits |= C1_DIGIT;
        break;
    case U_DASH_PUNCTUATION:
    case U_START_PUNCTUATION:
    case U_END_PUNCTUATION:
    case U_CONNECTOR_PUNCTUATION:
    case U_OTHER_PUNCTUATION:
    case U_INITIAL_PUNCTUATION:
    case U_FINAL_PUNCTUATION:
    case U_MATH_SYMBOL:
    case U_CURRENCY_SYMBOL:
    case U_MODIFIER_SYMBOL:
    case U_OTHER_SYMBOL:
        bits |= C1_PUNCT;
        break;
    case U_CONTROL_CHAR:
        bits |= C1_CNTRL;
        break;
    default:
        break;
    }
    if (u_hasBinaryProperty(c, UCHAR_WHITE_SPACE))
        bits |= C1_SPACE;
    if (gc == U_SPACE_SEPARATOR || c == 0x0009)
        bits |= C1_BLANK;
    if (u_hasBinaryProperty(c, UCHAR_HEX_DIGIT))
        bits |= C1_XDIGIT;
    return bits;
}

// Kind 2, from the bidirectional class (bc):
//   unassigned units                    C2_NOTAPPLICABLE (0)
//   L                                   C2_LEFTTORIGHT
//   R and AL (Arabic letters)           C2_RIGHTTOLEFT
//   EN, ES, ET, AN, CS, B, S, WS, ON    their own values 3 to 11
//   NSM (non-spacing marks)             C2_OTHERNEUTRAL: a mark has no direction of its own and
//                                       takes that of the text around it
//   BN, control codes (Cc)              C2_NOTAPPLICABLE
//   BN, others (ZWJ, ZWNJ, soft hyphen) C2_OTHERNEUTRAL
//   LRE, LRO, RLE, RLO, PDF and the     C2_OTHERNEUTRAL: invisible format characters that
//   isolates LRI, RLI, FSI, PDI         change no direction by themselves here
//   surrogate units                     as ICU gives them (L), so a pair never splits
uint16_t Kind2Of(UChar32 c) {
    const int8_t gc = u_charType(c);
    if (gc == U_UNASSIGNED)
        return C2_NOTAPPLICABLE;
    switch (u_charDirection(c)) {
    case U_LEFT_TO_RIGHT:
        return C2_LEFTTORIGHT;
    case U_RIGHT_TO_LEFT:
    case U_RIGHT_TO_LEFT_ARABIC:
        return C2_RIGHTTOLEFT;
    case U_EUROPEAN_NUMBER:
        return C2_EUROPENUMBER;
    case U_EUROPEAN_NUMBER_SEPARATOR:
        return C2_EUROPESEPARATOR;
    case U_EUROPEAN_NUMBER_TERMINATOR:
        return C2_EUROPETERMINATOR;
    case U_ARABIC_NUMBER:
        return C2_ARABICNUMBER;
    case U_COMMON_NUMBER_SEPARATOR:
        return C2_COMMONSEPARATOR;
    case U_BLOCK_SEPARATOR:
        return C2_BLOCKSEPARATOR;
    case U_SEGMENT_SEPARATOR:
        return C2_SEGMENTSEPARATOR;
    case U_WHITE_SPACE_NEUTRAL:
        return C2_WHITESPACE;
    case U_OTHER_NEUTRAL:
        return C2_OTHERNEUTRAL;
    case U_BOUNDARY_NEUTRAL:
        return gc == U_CONTROL_CHAR ? C2_NOTAPPLICABLE : C2_OTHERNEUTRAL;
    case U_DIR_NON_SPACING_MARK:
    case U_LEFT_TO_RIGHT_EMBEDDING:
    case U_LEFT_TO_RIGHT_OVERRIDE:
    case U_RIGHT_TO_LEFT_EMBEDDING:
    case U_RIGHT_TO_LEFT_OVERRIDE:
    case U_POP_DIRECTIONAL_FORMAT:
    case U_FIRST_STRONG_ISOLATE:
    case U_LEFT_TO_RIGHT_ISOLATE:
    case U_RIGHT_TO_LEFT_ISOLATE:
    case U_POP_DIRECTIONAL_ISOLATE:
        return C2_OTHERNEUTRAL;
    default:
        return C2_NOTAPPLICABLE;
    }
}

bool IsMark(int8_t gc) {
    return gc == U_NON_SPACING_MARK || gc == U_COMBINING_SPACING_MARK || gc == U_ENCLOSING_MARK;
}

// Kind 3:
//   unassigned units                    0
//   Mn, Me                              C3_NONSPACING
//   Diacritic                           C3_DIACRITIC
//   marks that are dependent vowels     C3_VOWELMARK (Indic_Syllabic_Category Vowel_Dependent,
//                                       and the alphabetic marks of the Arabic, Hebrew, Syriac
//                                       and Thaana scripts: harakat and points)
//   S*                                  C3_SYMBOL
//   Script_Extensions Katakana          C3_KATAKANA
//   Script_Extensions Hiragana          C3_HIRAGANA
//   East_Asian_Width H or Na            C3_HALFWIDTH
//   East_Asian_Width F or W             C3_FULLWIDTH
//   Ideographic                         C3_IDEOGRAPH
//   Joining_Type Join_Causing, not Cf   C3_KASHIDA (U+0640 tatweel, U+07FA)
//   Hyphen, kashida, U+003D "=",        C3_LEXICAL (punctuation counted as part of a word)
//   U+00AA and U+00BA (ordinals)
//   D800-DBFF / DC00-DFFF               C3_HIGHSURROGATE / C3_LOWSURROGATE
//   L*, Nl (letters, syllables,         C3_ALPHA; marks are not C3_ALPHA, so in right-to-left
//   ideographs)                         layout a mark never stands alone
uint16_t Kind3Of(UChar32 c) {
    const int8_t gc = u_charType(c);
    if (gc == U_UNASSIGNED)
        return 0;
    uint16_t bits = 0;
    if (gc == U_NON_SPACING_MARK || gc == U_ENCLOSING_MARK)
        bits |= C3_NONSPACING;
    if (u_hasBinaryProperty(c, UCHAR_DIACRITIC))
        bits |= C3_DIACRITIC;
    if (IsMark(gc)) {
        // Script_Extensions: the harakat are of the inherited script, used by several.
        const bool semitic =
            uscript_hasScript(c, USCRIPT_ARABIC) || uscript_hasScript(c, USCRIPT_HEBREW) ||
            uscript_hasScript(c, USCRIPT_SYRIAC) || uscript_hasScript(c, USCRIPT_THAANA);
        if (u_getIntPropertyValue(c, UCHAR_INDIC_SYLLABIC_CATEGORY) == U_INSC_VOWEL_DEPENDENT ||
            (semitic && u_hasBinaryProperty(c, UCHAR_ALPHABETIC)))
            bits |= C3_VOWELMARK;
    }
    switch (gc) {
    case U_MATH_SYMBOL:
    case U_CURRENCY_SYMBOL:
    case U_MODIFIER_SYMBOL:
    case U_OTHER_SYMBOL:
        bits |= C3_SYMBOL;
        break;
    default:
        break;
    }
    if (uscript_hasScript(c, USCRIPT_KATAKANA))
        bits |= C3_KATAKANA;
    if (uscript_hasScript(c, USCRIPT_HIRAGANA))
        bits |= C3_HIRAGANA;
    switch (u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH)) {
    case U_EA_HALFWIDTH:
    case U_EA_NARROW:
        bits |= C3_HALFWIDTH;
        break;
    case U_EA_FULLWIDTH:
    case U_EA_WIDE:
        bits |= C3_FULLWIDTH;
        break;
    default:
        break;
    }
    if (u_hasBinaryProperty(c, UCHAR_IDEOGRAPHIC))
        bits |= C3_IDEOGRAPH;
    const bool kashida =
        u_getIntPropertyValue(c, UCHAR_JOINING_TYPE) == U_JT_JOIN_CAUSING && gc != U_FORMAT_CHAR;
    if (kashida)
        bits |= C3_KASHIDA;
    if (kashida || u_hasBinaryProperty(c, UCHAR_HYPHEN) || c == 0x003D || c == 0x00AA ||
        c == 0x00BA)
        bits |= C3_LEXICAL;
    if (c >= 0xD800 && c <= 0xDBFF)
        bits |= C3_HIGHSURROGATE;
    if (c >= 0xDC00 && c <= 0xDFFF)
        bits |= C3_LOWSURROGATE;
    switch (gc) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
    case U_LETTER_NUMBER:
        bits |= C3_ALPHA;
        break;
    default:
        break;
    }
    return bits;
}
// ---------------------------------------------------------------------------------------------

constexpr size_t kUnits = 0x10000;

struct UnitTables {
    std::array<uint16_t, kUnits> kind[3];
};

int KindIndex(uint32_t kind) {
    switch (kind) {
    case CT_CTYPE1:
        return 0;
    case CT_CTYPE2:
        return 1;
    case CT_CTYPE3:
        return 2;
    default:
        return -1;
    }
}

std::once_flag g_unitOnce;
std::unique_ptr<UnitTables> g_unit;

const UnitTables& Units() {
    std::call_once(g_unitOnce, [] {
        auto t = std::make_unique<UnitTables>();
        for (UChar32 c = 0; c < static_cast<UChar32>(kUnits); ++c) {
            t->kind[0][c] = Kind1Of(c);
            t->kind[1][c] = Kind2Of(c);
            t->kind[2][c] = Kind3Of(c);
        }
        g_unit = std::move(t);
    });
    return *g_unit;
}

struct ByteTables {
    std::array<uint16_t, 256> kind[3];
};

using PageMap = std::map<uint32_t, std::unique_ptr<ByteTables>>;
std::mutex g_pagesMutex;
std::unique_ptr<PageMap> g_pages; // created on first use, kept until unload

std::unique_ptr<ByteTables> BuildPage(uint32_t page) {
    const UnitTables& u = Units();
    auto t = std::make_unique<ByteTables>();
    std::u16string decoded;
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        CodePageToUnicode(page, std::string_view(&byte, 1), decoded);
        // A byte is a character by itself when it decodes to something other than U+FFFD.
        const bool alone = !decoded.empty() && decoded[0] != 0xFFFD;
        for (int k = 0; k < 3; ++k) {
            if (alone) {
                t->kind[k][b] = u.kind[k][decoded[0]];
            } else if (IsSingleByteCodePage(page)) {
                t->kind[k][b] = 0;
            } else {
                t->kind[k][b] = k == 0 ? C1_DEFINED | C1_ALPHA : 0;
            }
        }
    }
    return t;
}

const ByteTables* TablesForPage(uint32_t codePage) {
    const uint32_t page = ResolvedCodePage(codePage);
    if (!IsCodePageSupported(page))
        return nullptr;
    std::lock_guard<std::mutex> lock(g_pagesMutex);
    if (!g_pages)
        g_pages = std::make_unique<PageMap>();
    auto& pages = *g_pages;
    auto it = pages.find(page);
    if (it == pages.end())
        it = pages.emplace(page, BuildPage(page)).first;
    return it->second.get();
}

// Above this many units the output no longer fits the caches, so it is written past them.
constexpr size_t kStreamingUnits = size_t{1} << 20;

#if defined(__SSE2__)
// The classes of the eight units at t (inlined: a call here costs the loops a fifth of their
// speed).
template <typename Unit>
[[gnu::always_inline]] inline __m128i Gather8(const uint16_t* table, const Unit* t) {
    return _mm_setr_epi16(static_cast<short>(table[t[0]]), static_cast<short>(table[t[1]]),
                          static_cast<short>(table[t[2]]), static_cast<short>(table[t[3]]),
                          static_cast<short>(table[t[4]]), static_cast<short>(table[t[5]]),
                          static_cast<short>(table[t[6]]), static_cast<short>(table[t[7]]));
}
#endif

// types[i] = table[text[i]]. Large buffers are written with non-temporal stores, eight entries
// at a time: that saves reading every output line into the cache before writing it.
template <typename Unit>
void LookUp(const uint16_t* table, const Unit* text, size_t count, uint16_t* types) {
    size_t i = 0;
#if defined(__SSE2__)
    if (count >= kStreamingUnits) {
        for (; i < count && (reinterpret_cast<uintptr_t>(types + i) & 15) != 0; ++i)
            types[i] = table[text[i]];
        if ((reinterpret_cast<uintptr_t>(types + i) & 15) == 0) {
            for (; i + 8 <= count; i += 8)
                _mm_stream_si128(reinterpret_cast<__m128i*>(types + i), Gather8(table, text + i));
            _mm_sfence();
        }
    }
#endif
    for (; i < count; ++i)
        types[i] = table[text[i]];
}

bool IsSurrogate(char16_t c) {
    return (c & 0xF800) == 0xD800;
}

// Kind 1 of the supplementary planes, one table per plane, built when the first pair of the
// plane is met, so that a pair costs a lookup as a unit does. An unassigned code point keeps
// the C1_DEFINED of its units, so that it stays inside its word as it did unpaired.
struct PlaneTable {
    std::once_flag once;
    std::unique_ptr<std::array<uint16_t, kUnits>> kind1;
    std::atomic<const uint16_t*> ready{nullptr}; // kind1's entries once built
};
PlaneTable g_planes[16]; // planes 1 to 16

// Kind 1 of the code point that a well-formed pair encodes.
uint16_t Pair1(char16_t high, char16_t low) {
    const UChar32 c = U16_GET_SUPPLEMENTARY(high, low);
    PlaneTable& plane = g_planes[(c >> 16) - 1];
    const uint16_t* kind1 = plane.ready.load(std::memory_order_acquire);
    if (kind1 == nullptr) {
        std::call_once(plane.once, [&plane, c] {
            auto t = std::make_unique<std::array<uint16_t, kUnits>>();
            const UChar32 first = c & ~0xFFFF;
            for (UChar32 u = 0; u < static_cast<UChar32>(kUnits); ++u) {
                const uint16_t bits = Kind1Of(first + u);
                (*t)[u] = bits == 0 ? C1_DEFINED : bits;
            }
            plane.kind1 = std::move(t);
            plane.ready.store(plane.kind1->data(), std::memory_order_release);
        });
        kind1 = plane.ready.load(std::memory_order_acquire);
    }
    return kind1[c & 0xFFFF];
}

// Kind 1 of text[i] within text[0..count): its unit's class, or, for either unit of a
// well-formed pair, the pair's. A surrogate that forms no pair inside text[0..count) keeps its
// unit's class.
uint16_t Kind1At(const uint16_t* table, const char16_t* text, size_t count, size_t i) {
    const char16_t c = text[i];
    if (U16_IS_LEAD(c) && i + 1 < count && U16_IS_TRAIL(text[i + 1]))
        return Pair1(c, text[i + 1]);
    if (U16_IS_TRAIL(c) && i > 0 && U16_IS_LEAD(text[i - 1]))
        return Pair1(text[i - 1], c);
    return table[c];
}

// Kind 1 of UTF-16 text. Each run of 64 units is looked up per unit as LookUp does; only a run
// in which some unit got exactly C1_DEFINED (what a surrogate unit has, and a few rare
// characters such as format characters) is gone over again to give its surrogates Kind1At, so
// text without them pays one vector comparison per eight units.
void LookUp1(const uint16_t* table, const char16_t* text, size_t count, uint16_t* types) {
    size_t i = 0;
#if defined(__SSE2__)
    constexpr size_t kRun = 64;
    bool streaming = count >= kStreamingUnits;
    if (streaming) {
        for (; i < count && (reinterpret_cast<uintptr_t>(types + i) & 15) != 0; ++i)
            types[i] = Kind1At(table, text, count, i);
        streaming = (reinterpret_cast<uintptr_t>(types + i) & 15) == 0;
    }
    const __m128i defined = _mm_set1_epi16(static_cast<short>(C1_DEFINED));
    while (count - i >= 8) {
        const size_t start = i;
        const size_t end = i + std::min(kRun, (count - i) & ~size_t{7});
        __m128i seen = _mm_setzero_si128();
        for (; i < end; i += 8) {
            const __m128i v = Gather8(table, text + i);
            seen = _mm_or_si128(seen, _mm_cmpeq_epi16(v, defined));
            if (streaming)
                _mm_stream_si128(reinterpret_cast<__m128i*>(types + i), v);
            else
                _mm_storeu_si128(reinterpret_cast<__m128i*>(types + i), v);
        }
        if (_mm_movemask_epi8(seen) != 0) {
            for (size_t j = start; j < end; ++j) {
                if (IsSurrogate(text[j]))
                    types[j] = Kind1At(table, text, count, j);
            }
        }
    }
    if (streaming)
        _mm_sfence();
#endif
    for (; i < count; ++i)
        types[i] = IsSurrogate(text[i]) ? Kind1At(table, text, count, i) : table[text[i]];
}

} // namespace

void InitCharTypes() {
    Units();
}

const uint16_t* CharTypeTable(uint32_t kind) {
    const int k = KindIndex(kind);
    return k < 0 ? nullptr : Units().kind[k].data();
}

uint16_t CharTypes1(char16_t c) {
    return Units().kind[0][c];
}
uint16_t CharTypes2(char16_t c) {
    return Units().kind[1][c];
}
uint16_t CharTypes3(char16_t c) {
    return Units().kind[2][c];
}

const uint16_t* CodePageCharTypeTable(uint32_t codePage, uint32_t kind) {
    const int k = KindIndex(kind);
    if (k < 0)
        return nullptr;
    const ByteTables* t = TablesForPage(codePage);
    return t == nullptr ? nullptr : t->kind[k].data();
}

bool ClassifyW(uint32_t /*lcid*/, uint32_t kind, const char16_t* text, size_t count,
               uint16_t* types) {
    const uint16_t* table = CharTypeTable(kind);
    if (table == nullptr)
        return false;
    if (count == 0)
        return true;
    if (text == nullptr || types == nullptr)
        return false;
    if (kind == CT_CTYPE1)
        LookUp1(table, text, count, types);
    else
        LookUp(table, text, count, types);
    return true;
}

bool ClassifyCodePageA(uint32_t codePage, uint32_t kind, const char* text, size_t count,
                       uint16_t* types) {
    const uint16_t* table = CodePageCharTypeTable(codePage, kind);
    if (table == nullptr)
        return false;
    if (count == 0)
        return true;
    if (text == nullptr || types == nullptr)
        return false;
    LookUp(table, reinterpret_cast<const unsigned char*>(text), count, types);
    return true;
}

bool ClassifyA(uint32_t lcid, uint32_t kind, const char* text, size_t count, uint16_t* types) {
    return ClassifyCodePageA(CodePageOfLCID(lcid), kind, text, count, types);
}

namespace {

// The columns of a code point from its properties.
int32_t ColumnsFromProperties(UChar32 c) {
    switch (u_charType(c)) {
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_CONTROL_CHAR:
        return 0;
    case U_FORMAT_CHAR:
        return c == 0x00AD ? 1 : 0; // the soft hyphen shows as a hyphen
    default:
        break;
    }
    switch (u_getIntPropertyValue(c, UCHAR_HANGUL_SYLLABLE_TYPE)) {
    case U_HST_VOWEL_JAMO:
    case U_HST_TRAILING_JAMO:
        return 0;
    default:
        break;
    }
    switch (u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH)) {
    case U_EA_WIDE:
    case U_EA_FULLWIDTH:
        return 2;
    default:
        return 1;
    }
}

std::once_flag g_columnsOnce;
std::unique_ptr<std::array<uint8_t, kUnits>> g_columns;

} // namespace

int32_t TerminalColumns(char32_t c) {
    if (c < 0x7F)
        return c >= 0x20 ? 1 : 0;
    if (c >= kUnits)
        return ColumnsFromProperties(static_cast<UChar32>(c));
    // The first plane's from a table, built once: a terminal's lines ask for many.
    std::call_once(g_columnsOnce, [] {
        auto t = std::make_unique<std::array<uint8_t, kUnits>>();
        for (UChar32 u = 0; u < static_cast<UChar32>(kUnits); ++u)
            (*t)[static_cast<size_t>(u)] = static_cast<uint8_t>(ColumnsFromProperties(u));
        g_columns = std::move(t);
    });
    return (*g_columns)[c];
}

} // namespace intl
