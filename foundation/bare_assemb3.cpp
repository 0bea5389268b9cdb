#include "foundation/bare_assemb3.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "rtl/units.h"

namespace bare_assemb3 {

namespace {

constexpr uint16_t kDigit = 0x0004;
constexpr uint16_t kAlphabetic = 0x0100;
constexpr uint16_t kDefined = 0x0200;
constexpr uint16_t kStepOver = 0x0800;
constexpr uint16_t kMarker = 0x8000;
constexpr uint16_t kMarkerOrStepOver = 0x8800;
constexpr uint16_t kMarkerCode = 0x07FF;
constexpr uint16_t kLetterOrDigit = 0x0104;
constexpr uint16_t kWhite = 0x0068;
constexpr uint16_t kSeparator = 0x0078;
constexpr uint16_t kOneCharacter = 0x0114;
constexpr uint16_t kNeverADigit = 0x880F;
constexpr uint16_t kLetterEntry = 0x0302; // defined, alphabetic, lower
constexpr uint16_t kDigitEntry = 0x0204;  // defined, digit

constexpr char16_t kTagOff = 24;
constexpr char16_t kTagOn = 25;
constexpr char16_t kAnyWord = 26;
constexpr char16_t kDigitRun = 27;
constexpr char16_t kOneChar = 28;
constexpr char16_t kCharRun = 29;
constexpr char16_t kOneLetter = 30;
constexpr char16_t kSpace = 0x20;

// Positions where the element after a character run matched and the rest of the attempt failed,
// remembered so that a later attempt reaching the same place fails at once. Direct-mapped; an
// entry gives way only to a newer one once it lies behind the scan, and a lost entry only
// costs time.
constexpr int kFailMemoSize = 1024;

inline bool IsStepOver(uint16_t t) {
    return (t & kMarkerOrStepOver) == kStepOver;
}

// An element that is compared as a character: not a wildcard code and not the space.
inline bool IsLiteralElement(char16_t e) {
    return e != kSpace && (e < kAnyWord || e > kOneLetter);
}

void DoNothing(int32_t, int32_t) {}

rtl::LoadCounter load_counter;

enum class Outcome { matched, mismatch, failed };

constexpr std::array<uint8_t, 256> kPopcount8 = [] {
    std::array<uint8_t, 256> t{};
    for (int i = 0; i < 256; ++i) {
        t[i] = static_cast<uint8_t>(std::popcount(static_cast<unsigned>(i)));
    }
    return t;
}();

// What may start a hit, judged from the first elements alone: an entry with a bit of
// stopMask (markers, and the classes a first class element matches), or a character equal to
// one of the first element's units a, b, c. When second is set the first two elements are
// literals, and the character must also be followed by one of the second element's units
// d, e, f; when third is set too, by one of the third's g, h, k after that. A step-over entry
// among those followers keeps the position; anything else makes the attempt fail.
struct StartFilter {
    uint16_t stopMask;
    char16_t a, b, c;
    bool second;
    char16_t d, e, f;
    bool third;
    char16_t g, h, k;
};

// The scan between possible hit starts: Next(p, words) counts word starts (an entry with a
// white bit before one without) into words from p on, and stops at the first position below n
// that the filter keeps. Returns that position, or n. Reads entries up to index n and
// characters below n. The filter's vectors are prepared once per search.
template <typename TChar> class Skipper {
public:
    // The filter's values come as arguments so that the vectors are built from registers.
    Skipper(const TChar* buf, const uint16_t* ty, ptrdiff_t n, const StartFilter& sf, int stopMask,
            int a, int b, int c, bool second, int d, int e, int f)
        : buf_(buf), ty_(ty), n_(n), sf_(sf)
#if defined(__SSE2__)
          ,
          vStop_(_mm_set1_epi16(static_cast<short>(stopMask))),
          va_(_mm_set1_epi16(static_cast<short>(a))), vb_(_mm_set1_epi16(static_cast<short>(b))),
          vc_(_mm_set1_epi16(static_cast<short>(c))), vd_(_mm_set1_epi16(static_cast<short>(d))),
          ve_(_mm_set1_epi16(static_cast<short>(e))), vf_(_mm_set1_epi16(static_cast<short>(f))),
          secondOff_(second ? _mm_setzero_si128() : _mm_set1_epi16(-1))
#endif
    {
    }

    ptrdiff_t Next(ptrdiff_t p, uint32_t& words) const {
        const TChar* const buf = buf_;
        const uint16_t* const ty = ty_;
        const ptrdiff_t n = n_;
#if defined(__SSE2__)
        const __m128i vWhite = _mm_set1_epi16(static_cast<short>(kWhite));
        const __m128i vStepOver = _mm_set1_epi16(static_cast<short>(kStepOver));
        const __m128i allOnes = _mm_set1_epi16(-1);
        const __m128i zero = _mm_setzero_si128();
        auto load = [&](ptrdiff_t i) {
            if constexpr (sizeof(TChar) == 1) {
                return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(buf + i)),
                                         zero);
            } else {
                return _mm_loadu_si128(reinterpret_cast<const __m128i*>(buf + i));
            }
        };
        // Word starts per lane, summed into words before a lane could overflow and at the end.
        __m128i acc = zero;
        int inAcc = 0;
        auto drain = [&] {
            const __m128i sum32 = _mm_madd_epi16(acc, _mm_set1_epi16(1));
            const __m128i s64 = _mm_add_epi32(sum32, _mm_shuffle_epi32(sum32, 0x4E));
            const __m128i sum = _mm_add_epi32(s64, _mm_shuffle_epi32(s64, 0xB1));
            words += static_cast<uint32_t>(_mm_cvtsi128_si32(sum));
            acc = zero;
            inAcc = 0;
        };
        // Lanes p..p+7, with the character after each (up to p+8 < n); the third element is
        // checked only where the first two passed.
        for (; p + 9 <= n; p += 8) {
            const __m128i vx = load(p);
            const __m128i vx1 = load(p + 1);
            const __m128i vt = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ty + p));
            const __m128i vt1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ty + p + 1));
            const __m128i classStop =
                _mm_andnot_si128(_mm_cmpeq_epi16(_mm_and_si128(vt, vStop_), zero), allOnes);
            const __m128i firstUnit =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(vx, va_), _mm_cmpeq_epi16(vx, vb_)),
                             _mm_cmpeq_epi16(vx, vc_));
            const __m128i nextStepOver =
                _mm_andnot_si128(_mm_cmpeq_epi16(_mm_and_si128(vt1, vStepOver), zero), allOnes);
            const __m128i secondUnit = _mm_or_si128(
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(vx1, vd_), _mm_cmpeq_epi16(vx1, ve_)),
                             _mm_or_si128(_mm_cmpeq_epi16(vx1, vf_), nextStepOver)),
                secondOff_);
            const __m128i stopLanes = _mm_or_si128(classStop, _mm_and_si128(firstUnit, secondUnit));
            // A word starts after lane i when lane i is white and the entry after it is not:
            // all ones in that lane.
            const __m128i notWhite = _mm_cmpeq_epi16(_mm_and_si128(vt, vWhite), zero);
            const __m128i nextNotWhite = _mm_cmpeq_epi16(_mm_and_si128(vt1, vWhite), zero);
            const __m128i starts = _mm_andnot_si128(notWhite, nextNotWhite);
            unsigned stop = static_cast<unsigned>(_mm_movemask_epi8(stopLanes));
            if (stop != 0) {
                const unsigned classBits = static_cast<unsigned>(_mm_movemask_epi8(classStop));
                while (stop != 0) {
                    const int l = std::countr_zero(stop) / 2;
                    if (((classBits >> (2 * l)) & 1) || ThirdOk(p + l)) {
                        break;
                    }
                    stop &= ~(3u << (2 * l));
                }
            }
            if (stop != 0) {
                const int lane = std::countr_zero(stop) / 2;
                const unsigned startBits =
                    static_cast<unsigned>(_mm_movemask_epi8(starts)) & ((1u << (2 * lane)) - 1);
                words += kPopcount8[startBits & 0xFF] / 2 + kPopcount8[startBits >> 8] / 2;
                drain();
                return p + lane;
            }
            acc = _mm_sub_epi16(acc, starts);
            if (++inAcc == 0x7FFF) {
                drain();
            }
        }
        drain();
#endif
        const StartFilter& sf = sf_;
        for (; p < n; ++p) {
            const uint16_t t = ty[p];
            const char16_t x = static_cast<char16_t>(buf[p]);
            if ((t & sf.stopMask) || ((x == sf.a || x == sf.b || x == sf.c) && SecondOk(p))) {
                break;
            }
            words += ((t & kWhite) != 0) & ((ty[p + 1] & kWhite) == 0);
        }
        return p;
    }

private:
    // The third element after a position whose first two passed.
    bool ThirdOk(ptrdiff_t i) const {
        if (!sf_.third || i + 2 >= n_ || (ty_[i + 1] & kStepOver) || (ty_[i + 2] & kStepOver)) {
            return true;
        }
        const char16_t z = static_cast<char16_t>(buf_[i + 2]);
        return z == sf_.g || z == sf_.h || z == sf_.k;
    }

    bool SecondOk(ptrdiff_t i) const {
        if (!sf_.second || i + 1 >= n_ || (ty_[i + 1] & kStepOver)) {
            return true;
        }
        const char16_t y = static_cast<char16_t>(buf_[i + 1]);
        if (y != sf_.d && y != sf_.e && y != sf_.f) {
            return false;
        }
        if (!sf_.third || i + 2 >= n_ || (ty_[i + 2] & kStepOver)) {
            return true;
        }
        const char16_t z = static_cast<char16_t>(buf_[i + 2]);
        return z == sf_.g || z == sf_.h || z == sf_.k;
    }

    const TChar* buf_;
    const uint16_t* ty_;
    ptrdiff_t n_;
    const StartFilter& sf_; // outlives the skipper (both are locals of one search)
#if defined(__SSE2__)
    __m128i vStop_, va_, vb_, vc_, vd_, ve_, vf_, secondOff_;
#endif
};

template <typename TChar>
const TChar* FindWanted(const TChar* const buf, const int32_t count, const uint16_t* const ty,
                        const uint16_t* const tstart, const uint16_t* const tend,
                        const char16_t* const up, const char16_t* const lo,
                        const char16_t* const ti, const ptrdiff_t L, const bool cs, const bool bl,
                        const bool br, const bool skipPunct, int32_t& hitLength,
                        int32_t& exactLength, Wdef::TSearchStatsRec& stats, bool& inHeadingOut,
                        const bool mSent, const bool mPara, const bool mHead, const bool mSect) {
    using wdef_mini::heading_stats;
    using wdef_mini::paragraph_stats;
    using wdef_mini::section_stats;
    using wdef_mini::sentence_stats;
    using wdef_mini::word_stats;

    // Counters in scalar locals; unsigned so that they wrap like the platform's integers.
    // position[word_stats] and out_of[word_stats] are neither read nor written.
    uint32_t nWords = static_cast<uint32_t>(stats.number[word_stats]);
    uint32_t nSentences = static_cast<uint32_t>(stats.number[sentence_stats]);
    uint32_t nParagraphs = static_cast<uint32_t>(stats.number[paragraph_stats]);
    uint32_t nHeadings = static_cast<uint32_t>(stats.number[heading_stats]);
    uint32_t nSections = static_cast<uint32_t>(stats.number[section_stats]);
    uint32_t pSentence = static_cast<uint32_t>(stats.position[sentence_stats]);
    uint32_t pParagraph = static_cast<uint32_t>(stats.position[paragraph_stats]);
    uint32_t pHeading = static_cast<uint32_t>(stats.position[heading_stats]);
    uint32_t pSection = static_cast<uint32_t>(stats.position[section_stats]);
    bool inHead = inHeadingOut;

    auto writeBack = [&] {
        stats.number[word_stats] = static_cast<int32_t>(nWords);
        stats.number[sentence_stats] = static_cast<int32_t>(nSentences);
        stats.number[paragraph_stats] = static_cast<int32_t>(nParagraphs);
        stats.number[heading_stats] = static_cast<int32_t>(nHeadings);
        stats.number[section_stats] = static_cast<int32_t>(nSections);
        stats.position[sentence_stats] = stats.out_of[sentence_stats] =
            static_cast<int32_t>(pSentence);
        stats.position[paragraph_stats] = stats.out_of[paragraph_stats] =
            static_cast<int32_t>(pParagraph);
        stats.position[heading_stats] = stats.out_of[heading_stats] =
            static_cast<int32_t>(pHeading);
        stats.position[section_stats] = stats.out_of[section_stats] =
            static_cast<int32_t>(pSection);
        inHeadingOut = inHead;
    };

    // Entries from ty[0] up to ty[tendIdx] may be read; no character at or past n.
    const ptrdiff_t tendIdx = tend - ty;
    const ptrdiff_t n = std::max<ptrdiff_t>(0, std::min<ptrdiff_t>(count, tendIdx));

    auto ch = [buf](ptrdiff_t i) -> char16_t { return static_cast<char16_t>(buf[i]); };
    auto lit = [=](ptrdiff_t e, char16_t x) {
        return x == lo[e] || (!cs && (x == up[e] || x == ti[e]));
    };
    auto loadTag = [lo](ptrdiff_t e, bool& tag) {
        if (lo[e] == kTagOn) {
            tag = true;
        } else if (lo[e] == kTagOff) {
            tag = false;
        }
    };

    // Memo of the character run's search (the next match of the element after the run, or a
    // character at or below U+0020), valid for every start in [runFrom, runAt].
    ptrdiff_t runE = -1, runFrom = 0, runAt = 0;
    bool runHit = false;
    // Memo of the run before a space (the last character before a separator entry).
    ptrdiff_t sepFrom = -1, sepAt = -1;
    // Memo of the retry's search (the next match of the element after the run, or a space).
    ptrdiff_t rtE = -1, rtFrom = 0, rtAt = 0;
    bool rtHit = false;
    // Failed continuations after the run's element, for the element failE.
    ptrdiff_t failE = -1;
    ptrdiff_t failMemo[kFailMemoSize];

    auto failedBefore = [&](ptrdiff_t e, ptrdiff_t q, ptrdiff_t p) {
        if (failE != e) {
            if (failE >= 0) {
                return false; // the memo serves the first run element only
            }
            failE = e;
            std::fill(std::begin(failMemo), std::end(failMemo), ptrdiff_t{-1});
        }
        ptrdiff_t& slot = failMemo[static_cast<size_t>(q) & (kFailMemoSize - 1)];
        if (slot == q) {
            return true;
        }
        if (slot < p) {
            slot = q;
        }
        return false;
    };

    // One attempt at p; on success c is the last character of the hit.
    auto attempt = [&](const ptrdiff_t p, ptrdiff_t& cOut, ptrdiff_t& exactOut) -> bool {
        ptrdiff_t e = 0;
        bool tag = false;
        loadTag(0, tag);
        ptrdiff_t c = p;
        bool retryActive = false;
        ptrdiff_t retryE = 0;
        bool retryTag = false;
        bool wasSpace = false;

        // The element rules for element e at character c; may consume further characters
        // (c moves) and, for the character run and the any word, move on to later elements.
        auto match = [&]() -> Outcome {
            wasSpace = false;
            if (c >= n) {
                return Outcome::failed;
            }
            const char16_t el = lo[e];
            const char16_t x = ch(c);
            if (x == el) {
                wasSpace = el == kSpace;
                return Outcome::matched;
            }
            if (IsLiteralElement(el)) {
                // The common case, before the dispatch on the element's code.
                return (!cs && (x == up[e] || x == ti[e])) ? Outcome::matched : Outcome::mismatch;
            }
            const uint16_t t = ty[c];
            switch (el) {
            case kSpace:
                if (!tag && (t & kSeparator)) {
                    wasSpace = true;
                    return Outcome::matched;
                }
                return Outcome::mismatch;
            case kOneLetter:
            case kOneChar:
                if (t & (el == kOneLetter ? kAlphabetic : kOneCharacter)) {
                    return Outcome::matched;
                }
                // Zero width: the separator is left for the space that follows.
                if (e + 1 < L && lo[e + 1] == kSpace && (t & kSeparator)) {
                    --c;
                    return Outcome::matched;
                }
                return Outcome::mismatch;
            case kDigitRun:
                if (t != kNeverADigit && (t & kDigit)) {
                    while (c < tendIdx && (ty[c + 1] & kDigit)) {
                        ++c;
                    }
                    return Outcome::matched;
                }
                return Outcome::mismatch;
            case kCharRun: {
                if (e + 1 < L && lo[e + 1] == kSpace) {
                    if (t & kSeparator) {
                        --c; // an empty run: the separator is left for the space
                        return Outcome::matched;
                    }
                    if (sepFrom >= 0 && sepFrom <= c && c <= sepAt) {
                        c = sepAt;
                    } else {
                        const ptrdiff_t from = c;
                        while (c < tendIdx && !(ty[c + 1] & kSeparator)) {
                            ++c;
                        }
                        sepFrom = from;
                        sepAt = c;
                    }
                    return Outcome::matched;
                }
                // The character joins the run; the run ends at the next match of the element
                // after it (compared as a character), and fails at a character at or below
                // U+0020 or at the buffer's end. A run that ends the search word never
                // completes.
                const ptrdiff_t E = e + 1;
                if (E >= L) {
                    return Outcome::failed;
                }
                e = E;
                loadTag(e, tag);
                const ptrdiff_t from = c + 1;
                ptrdiff_t at;
                bool hit;
                if (runE == E && runFrom <= from && from <= runAt) {
                    at = runAt;
                    hit = runHit;
                } else {
                    hit = false;
                    for (at = from; at < n; ++at) {
                        const char16_t y = ch(at);
                        if (lit(E, y)) {
                            hit = true;
                            break;
                        }
                        if (y <= kSpace) {
                            break;
                        }
                    }
                    runE = E;
                    runFrom = from;
                    runAt = at;
                    runHit = hit;
                }
                if (!hit) {
                    return Outcome::failed;
                }
                c = at;
                retryActive = true;
                retryE = E;
                retryTag = tag;
                if (failedBefore(E, c, p)) {
                    return Outcome::failed;
                }
                return Outcome::matched;
            }
            case kAnyWord:
                // The word ends at the last character searched: the zero entries after the
                // text have no white bit, but they are no characters of it.
                while (c + 1 < n) {
                    const uint16_t u = ty[c + 1];
                    if (IsStepOver(u)) {
                        if (tag) {
                            // Up to and including the next space; the space element after
                            // the any word is skipped.
                            ++c;
                            while (c < n - 1 && ch(c) != kSpace) {
                                ++c;
                            }
                            if (e + 1 < L) {
                                ++e;
                            }
                            return Outcome::matched;
                        }
                        ++c;
                        continue;
                    }
                    if (u & kWhite) {
                        break;
                    }
                    ++c;
                }
                return Outcome::matched;
            default:
                return (!cs && (x == up[e] || x == ti[e])) ? Outcome::matched : Outcome::mismatch;
            }
        };

        if (match() != Outcome::matched) {
            return false;
        }
        for (;;) {
            if (++e >= L) {
                break; // the search word is complete
            }
            loadTag(e, tag);
            ++c;
            if (c >= n) {
                return false;
            }
            if (!tag && IsStepOver(ty[c]) && !((c > 0 || ty > tstart) && IsStepOver(ty[c - 1]))) {
                while (c < tendIdx && IsStepOver(ty[c])) {
                    ++c;
                }
            }
            Outcome r = match();
            if (r == Outcome::failed) {
                return false;
            }
            if (r == Outcome::mismatch) {
                if (!retryActive) {
                    return false;
                }
                // Back to the element after the run: look for it again from the next
                // character on; a space ends the search.
                e = retryE;
                tag = retryTag;
                if (ch(c) == kSpace) {
                    return false;
                }
                if (IsLiteralElement(lo[e])) {
                    const ptrdiff_t from = c + 1;
                    ptrdiff_t at;
                    bool hit;
                    if (rtE == e && rtFrom <= from && from <= rtAt) {
                        at = rtAt;
                        hit = rtHit;
                    } else {
                        hit = false;
                        for (at = from; at < n; ++at) {
                            const char16_t y = ch(at);
                            if (lit(e, y)) {
                                hit = true;
                                break;
                            }
                            if (y == kSpace) {
                                break;
                            }
                        }
                        rtE = e;
                        rtFrom = from;
                        rtAt = at;
                        rtHit = hit;
                    }
                    if (!hit) {
                        return false;
                    }
                    c = at;
                    wasSpace = false;
                } else {
                    for (;;) {
                        ++c;
                        r = match();
                        if (r == Outcome::matched) {
                            break;
                        }
                        if (r == Outcome::failed || ch(c) == kSpace) {
                            return false;
                        }
                    }
                }
                if (failedBefore(retryE, c, p)) {
                    return false;
                }
            }
            // A match.
            if (c + 1 >= n) {
                if (e + 1 >= L) {
                    break;
                }
                return false;
            }
            if (wasSpace) {
                const uint16_t m = skipPunct ? kSeparator : kWhite;
                while (c < tendIdx && (ty[c] & m) && (ty[c + 1] & m)) {
                    ++c;
                }
            }
        }

        // Right side.
        exactOut = c - p + 1;
        if (br) {
            if (c < tendIdx) {
                const uint16_t u = ty[c + 1];
                if (!(u & kMarker) && (u & kLetterOrDigit)) {
                    return false;
                }
            }
        } else {
            while (c < tendIdx && (ty[c + 1] == kDefined || (ty[c + 1] & kLetterOrDigit))) {
                ++c;
            }
        }
        cOut = c;
        return true;
    };

    auto endOf = [](uint32_t& number, uint32_t& position, THandleTextSectionProc proc) {
        if (proc) {
            proc(static_cast<int32_t>(number), static_cast<int32_t>(position));
        }
        ++number;
        position = 1;
    };

    // Word starts counted in the fast loop, added to the counters before anything reads them.
    uint32_t pendingWords = 0;
    auto flushWords = [&] {
        nWords += pendingWords;
        pSentence += pendingWords;
        pParagraph += pendingWords;
        pSection += pendingWords;
        if (inHead) {
            pHeading += pendingWords;
        }
        pendingWords = 0;
    };

    // Which positions may start a hit, judged from the first element alone: its own unit, its
    // case copies, and for a class element the entries it can match.
    // Held as int: they are broadcast into vectors, and a 16-bit spill would stall that load.
    const int first = lo[0];
    const int firstUp = cs ? first : up[0];
    const int firstTitle = cs ? first : ti[0];
    const bool firstTag = first == kTagOn;
    const bool nextIsSpace = L > 1 && lo[1] == kSpace;
    bool everyPosition = false;
    uint16_t firstMask = 0;
    switch (first) {
    case kDigitRun:
        firstMask = kDigit;
        break;
    case kOneLetter:
        firstMask = kAlphabetic | (nextIsSpace ? kSeparator : 0);
        break;
    case kOneChar:
        firstMask = kOneCharacter | (nextIsSpace ? kSeparator : 0);
        break;
    case kSpace:
        firstMask = kSeparator;
        break;
    case kCharRun:
    case kAnyWord:
        everyPosition = true;
        break;
    default:
        break;
    }
    const uint16_t stopMask = static_cast<uint16_t>(kMarker | firstMask);
    const bool second = IsLiteralElement(first) && L > 1 && IsLiteralElement(lo[1]);
    const bool third = second && L > 2 && IsLiteralElement(lo[2]);
    const int d = second ? lo[1] : 0, e2 = second && !cs ? up[1] : d,
              f2 = second && !cs ? ti[1] : d;
    const int g = third ? lo[2] : 0, h = third && !cs ? up[2] : g, k2 = third && !cs ? ti[2] : g;
    const StartFilter filter{stopMask,
                             static_cast<char16_t>(first),
                             static_cast<char16_t>(firstUp),
                             static_cast<char16_t>(firstTitle),
                             second,
                             static_cast<char16_t>(d),
                             static_cast<char16_t>(e2),
                             static_cast<char16_t>(f2),
                             third,
                             static_cast<char16_t>(g),
                             static_cast<char16_t>(h),
                             static_cast<char16_t>(k2)};
    const Skipper<TChar> skipper(buf, ty, n, filter, stopMask, first, firstUp, firstTitle, second,
                                 d, e2, f2);
    ptrdiff_t p = 0;
    while (p < n) {
        // The fast loop: count word starts until a marker or a possible start.
        if (!everyPosition) {
            p = skipper.Next(p, pendingWords);
            if (p >= n) {
                break;
            }
        }
        const uint16_t t = ty[p];
        if (t & kMarker) {
            flushWords();
            switch (t & kMarkerCode) {
            case 14:
                if (!mSent) {
                    endOf(nSentences, pSentence, HandleSentenceEndProc);
                }
                break;
            case 15:
                endOf(nSentences, pSentence, HandleSentenceEndProc);
                break;
            case 16:
                if (!mPara) {
                    endOf(nParagraphs, pParagraph, HandleParagraphEndProc);
                }
                break;
            case 17:
                endOf(nParagraphs, pParagraph, HandleParagraphEndProc);
                break;
            case 18:
                inHead = true;
                if (!mHead) {
                    endOf(nHeadings, pHeading, HandleHeadingEndProc);
                    inHead = false;
                }
                break;
            case 19:
                endOf(nHeadings, pHeading, HandleHeadingEndProc);
                inHead = false;
                break;
            case 20:
                if (!mSect) {
                    endOf(nSections, pSection, HandleSectionEndProc);
                }
                break;
            case 21:
                endOf(nSections, pSection, HandleSectionEndProc);
                break;
            default:
                break;
            }
        } else {
            pendingWords += ((t & kWhite) != 0) & ((ty[p + 1] & kWhite) == 0);
        }

        // The attempt's own tests of p, cheapest first; they depend only on p and the first
        // element.
        const ptrdiff_t at = p++;
        if (!everyPosition && !(t & firstMask)) {
            const char16_t x = ch(at);
            if (x != first && x != firstUp && x != firstTitle) {
                continue;
            }
        }
        if (!firstTag && IsStepOver(t)) {
            continue;
        }
        if (bl && ty + at != tstart && !(ty[at - 1] & kMarkerOrStepOver) &&
            (ty[at - 1] & kLetterOrDigit)) {
            continue;
        }
        ptrdiff_t last = 0, exact = 0;
        if (attempt(at, last, exact)) {
            flushWords();
            exactLength = static_cast<int32_t>(exact);
            hitLength = static_cast<int32_t>(last - at + 1);
            writeBack();
            return buf + at;
        }
    }
    flushWords();
    writeBack();
    return nullptr;
}

template <typename TChar>
void MiddleChars(const TChar* buf, uint16_t* types, const rtl::String& allowed,
                 uint16_t number_allowed, int32_t count, bool allow_at_right, bool allow_at_left) {
    const size_t nAllowed = std::min<size_t>(number_allowed, allowed.size());
    // A neighbour decides the new entry: 0 when it says "not inside a word".
    auto neighbour = [types](ptrdiff_t j) -> uint16_t {
        const uint16_t u = types[j];
        if ((u & kMarker) || !(u & kLetterOrDigit)) {
            return 0;
        }
        return (u & kDigit) ? kDigitEntry : kLetterEntry;
    };
    for (size_t a = 0; a < nAllowed; ++a) {
        const char16_t wanted = allowed[a];
        for (ptrdiff_t i = 0; i + 1 < count; ++i) {
            if (static_cast<char16_t>(buf[i]) != wanted || IsStepOver(types[i])) {
                continue;
            }
            uint16_t entry = kLetterEntry;
            if (!allow_at_left) {
                ptrdiff_t j = i - 1;
                while (j >= 1 && IsStepOver(types[j])) {
                    --j;
                }
                if (j < 1) {
                    continue; // the array's first entry is never a neighbour
                }
                const uint16_t v = neighbour(j);
                if (v == 0) {
                    continue;
                }
                entry = v;
            }
            if (!allow_at_right) {
                ptrdiff_t k = i + 1;
                while (k < count && IsStepOver(types[k])) {
                    ++k;
                }
                if (k >= count) {
                    continue;
                }
                const uint16_t v = neighbour(k);
                if (v == 0) {
                    continue;
                }
                if (v == kDigitEntry) {
                    entry = kDigitEntry;
                }
            }
            types[i] = entry;
        }
    }
}

template <typename TChar>
void MiddleCharsInNumbers(const TChar* buf, uint16_t* types, int32_t count, bool allow_spaces) {
    for (ptrdiff_t i = 0; i + 2 < count; ++i) {
        if (!(types[i] & kDigit) || (types[i + 1] & kDigit) || !(types[i + 2] & kDigit)) {
            continue;
        }
        const char16_t x = static_cast<char16_t>(buf[i + 1]);
        if (x == u'.' || x == u',' || x == 0x00B7 || (allow_spaces && x == kSpace)) {
            types[i + 1] = kDigitEntry;
        }
    }
}

template <typename TChar> void RemoveChar(TChar* buffer, TChar c, int32_t count) {
    if (count <= 0) {
        return;
    }
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (buffer[i] != c) {
            buffer[kept++] = buffer[i];
        }
    }
    buffer[kept] = 0;
}

} // namespace

THandleTextSectionProc HandleSentenceEndProc = &DoNothing;
THandleTextSectionProc HandleParagraphEndProc = &DoNothing;
THandleTextSectionProc HandleHeadingEndProc = &DoNothing;
THandleTextSectionProc HandleSectionEndProc = &DoNothing;

const void* NewFindWantedInBuffer(const void* buffer, int32_t count, const uint16_t* types,
                                  const uint16_t* types_start, const uint16_t* types_end,
                                  const rtl::String& upper_copy, const rtl::String& lower_copy,
                                  const rtl::String& title_copy, int32_t length,
                                  bool case_sensitive, bool bounded_left, bool bounded_right,
                                  bool wide, bool skip_punctuation, bool /*skip_any_tags*/,
                                  int32_t& hit_length, int32_t& exact_length,
                                  Wdef::TSearchStatsRec& stats, bool& in_heading,
                                  bool sentence_end_markers, bool paragraph_end_markers,
                                  bool heading_end_markers, bool section_end_markers) {
    // Never walk past the lower copy; a case copy shorter than it is not consulted.
    const ptrdiff_t L = std::clamp<ptrdiff_t>(length, 0, static_cast<ptrdiff_t>(lower_copy.size()));
    if (L == 0 || buffer == nullptr || types == nullptr) {
        return nullptr;
    }
    const char16_t* lo = lower_copy.data();
    const char16_t* up = static_cast<ptrdiff_t>(upper_copy.size()) >= L ? upper_copy.data() : lo;
    const char16_t* ti = static_cast<ptrdiff_t>(title_copy.size()) >= L ? title_copy.data() : lo;
    if (wide) {
        return FindWanted(static_cast<const char16_t*>(buffer), count, types, types_start,
                          types_end, up, lo, ti, L, case_sensitive, bounded_left, bounded_right,
                          skip_punctuation, hit_length, exact_length, stats, in_heading,
                          sentence_end_markers, paragraph_end_markers, heading_end_markers,
                          section_end_markers);
    }
    return FindWanted(static_cast<const uint8_t*>(buffer), count, types, types_start, types_end, up,
                      lo, ti, L, case_sensitive, bounded_left, bounded_right, skip_punctuation,
                      hit_length, exact_length, stats, in_heading, sentence_end_markers,
                      paragraph_end_markers, heading_end_markers, section_end_markers);
}

void HandleMiddleChars(const void* buffer, uint16_t* types, const rtl::String& allowed,
                       uint16_t number_allowed, int32_t count, bool wide, bool allow_at_right,
                       bool allow_at_left) {
    if (buffer == nullptr || types == nullptr) {
        return;
    }
    if (wide) {
        MiddleChars(static_cast<const char16_t*>(buffer), types, allowed, number_allowed, count,
                    allow_at_right, allow_at_left);
    } else {
        MiddleChars(static_cast<const uint8_t*>(buffer), types, allowed, number_allowed, count,
                    allow_at_right, allow_at_left);
    }
}

void HandleMiddleCharsInNumbers(bool wide, bool allow_spaces, const void* buffer, uint16_t* types,
                                int32_t count) {
    if (buffer == nullptr || types == nullptr) {
        return;
    }
    if (wide) {
        MiddleCharsInNumbers(static_cast<const char16_t*>(buffer), types, count, allow_spaces);
    } else {
        MiddleCharsInNumbers(static_cast<const uint8_t*>(buffer), types, count, allow_spaces);
    }
}

void RemoveCharA(char* buffer, char c, int32_t count) {
    RemoveChar(buffer, c, count);
}

void RemoveCharW(char16_t* buffer, char16_t c, int32_t count) {
    RemoveChar(buffer, c, count);
}

void ReplaceChar1ByChar2W(char16_t* buffer, char16_t c1, char16_t c2, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        if (buffer[i] == c1) {
            buffer[i] = c2;
        }
    }
}

int32_t ScanForInt(int32_t value, std::span<const int32_t> values, int32_t n) {
    const size_t limit = std::min<size_t>(n < 0 ? 0 : static_cast<size_t>(n), values.size());
    for (size_t i = 0; i < limit; ++i) {
        if (values[i] == value) {
            return static_cast<int32_t>(i + 1);
        }
    }
    return value;
}

void Initialize() {
    if (!load_counter.Enter()) {
        return;
    }
    HandleSentenceEndProc = &DoNothing;
    HandleParagraphEndProc = &DoNothing;
    HandleHeadingEndProc = &DoNothing;
    HandleSectionEndProc = &DoNothing;
}

void Finalize() {
    load_counter.Leave();
}

} // namespace bare_assemb3
