/*
 * Implements the bare_assemb buffer routines as templates shared by the 8-bit and UTF-16 entry
 * points, which are thin wrappers. Searching rests on FindUnit for one unit and FindCandidate,
 * which filters start positions by their first and last characters and hands survivors to a
 * verifier; both have an SSE2 path over 16-byte blocks and a scalar tail for the rest. The
 * compacting routines keep a write index that never passes the read index, so they copy within one
 * buffer. The checksums sum blocks in SSE2 lanes and finish with little-endian loads.
 */
#include "foundation/bare_assemb.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bare_assemb {

namespace {

constexpr char16_t kSpace = u' ';
constexpr char16_t kCR = 13;
constexpr char16_t kLF = 10;

// Character code as an unsigned number, whatever the signedness of char.
inline uint32_t Code(char c) {
    // Going through unsigned char makes bytes above $7F compare as 128 to 255: byte 0xE9 gives
    // 233, not -23, which the "above z" tests rely on.
    return static_cast<unsigned char>(c);
}
inline uint32_t Code(char16_t c) {
    return c;
}

template <class C> size_t NulLength(const C* s) {
    return std::char_traits<C>::length(s);
}

#if defined(__SSE2__)
// Lane-wise equality and a one-bit-per-lane mask, for 8-bit and UTF-16 lanes.
template <class C> struct Lanes;

template <> struct Lanes<char> {
    static constexpr size_t kCount = 16;
    static __m128i Splat(char c) { return _mm_set1_epi8(c); }
    static __m128i Eq(__m128i a, __m128i b) { return _mm_cmpeq_epi8(a, b); }
    static unsigned Mask(__m128i m) { return static_cast<unsigned>(_mm_movemask_epi8(m)); }
};

template <> struct Lanes<char16_t> {
    static constexpr size_t kCount = 8;
    // set1_epi16 takes a short; the cast keeps the 16-bit pattern, so units above $7FFF still
    // compare correctly.
    static __m128i Splat(char16_t c) { return _mm_set1_epi16(static_cast<short>(c)); }
    static __m128i Eq(__m128i a, __m128i b) { return _mm_cmpeq_epi16(a, b); }
    static unsigned Mask(__m128i m) {
        // Each lane is all ones or all zeros, so signed packing keeps one byte per lane.
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(m, _mm_setzero_si128())));
    }
};

// Unaligned 16-byte load; callers keep every loaded byte inside the range they were given.
template <class C> inline __m128i Load(const C* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
#endif

// Index of the first unit equal to c among the n at p, or n.
size_t FindUnit(const char16_t* p, size_t n, char16_t c) {
    size_t i = 0;
#if defined(__SSE2__)
    using L = Lanes<char16_t>;
    const __m128i v = L::Splat(c);
    // Each pass only ORs four comparisons of 8 units; on a hit it breaks without advancing i, so
    // the loop below rescans those 32 units 8 at a time to find the exact first lane.
    for (; i + 4 * L::kCount <= n; i += 4 * L::kCount) {
        const __m128i a = L::Eq(Load(p + i), v);
        const __m128i b = L::Eq(Load(p + i + L::kCount), v);
        const __m128i d = L::Eq(Load(p + i + 2 * L::kCount), v);
        const __m128i e = L::Eq(Load(p + i + 3 * L::kCount), v);
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(d, e))) != 0) {
            break; // the block below finds the exact lane
        }
    }
    for (; i + L::kCount <= n; i += L::kCount) {
        const unsigned m = L::Mask(L::Eq(Load(p + i), v));
        if (m != 0) {
            // The lowest set bit is the earliest matching lane, so the first occurrence wins.
            return i + static_cast<size_t>(std::countr_zero(m));
        }
    }
#endif
    // Scalar tail for the last units the blocks did not cover, or for all of them without SSE2.
    for (; i < n; ++i) {
        if (p[i] == c) {
            return i;
        }
    }
    return n;
}

size_t FindUnit(const char* p, size_t n, char c) {
    const void* hit = std::memchr(p, c, n);
    return hit == nullptr ? n : static_cast<size_t>(static_cast<const char*>(hit) - p);
}

// The first candidate start i in [0, count) whose character is F1 or F2, whose character at
// i + off is L1 or L2, and for which Verify(i) holds; count when none. Every character read
// lies below count + off.
template <class C, class Verify>
size_t FindCandidate(const C* s, size_t count, size_t off, C f1, C f2, C l1, C l2, Verify verify) {
    size_t i = 0;
#if defined(__SSE2__)
    using L = Lanes<C>;
    const __m128i vf1 = L::Splat(f1), vf2 = L::Splat(f2);
    const __m128i vl1 = L::Splat(l1), vl2 = L::Splat(l2);
    // A block loads s[i .. i+kCount-1] and s[i+off .. i+off+kCount-1]; since i + kCount <= count,
    // nothing at or past count + off is read. For 10 wide units and off 2, count 8 gives one block
    // reading s[0..7] and s[2..9].
    for (; i + L::kCount <= count; i += L::kCount) {
        const __m128i a = Load(s + i);
        const __m128i b = Load(s + i + off);
        const __m128i first = _mm_or_si128(L::Eq(a, vf1), L::Eq(a, vf2));
        const __m128i last = _mm_or_si128(L::Eq(b, vl1), L::Eq(b, vl2));
        // A start is a candidate only when both its first and its last character match.
        unsigned m = L::Mask(_mm_and_si128(first, last));
        while (m != 0) {
            const size_t k = i + static_cast<size_t>(std::countr_zero(m));
            if (verify(k)) {
                return k;
            }
            // Clears the lowest set bit, so candidates are verified in ascending order and the
            // first that passes is returned.
            m &= m - 1;
        }
    }
#endif
    for (; i < count; ++i) {
        const C a = s[i], b = s[i + off];
        if ((a == f1 || a == f2) && (b == l1 || b == l2) && verify(i)) {
            return i;
        }
    }
    return count;
}

template <class C> const C* StrPosT(const C* str, const C* sub, int32_t strLen) {
    if (str == nullptr || sub == nullptr || strLen <= 0 || sub[0] == 0) {
        return nullptr;
    }
    const size_t len = static_cast<size_t>(strLen);
    const size_t n = NulLength(sub);
    if (n > len) {
        return nullptr;
    }
    // The number of start positions where sub fits wholly: strLen 5 and "ab" give 4, starts 0 to
    // 3.
    const size_t count = len - n + 1;
    size_t at;
    if (n == 1) {
        at = FindUnit(str, count, sub[0]);
    } else {
        at =
            FindCandidate(str, count, n - 1, sub[0], sub[0], sub[n - 1], sub[n - 1], [&](size_t i) {
                // Only the n - 2 middle characters are compared, since both ends already matched;
                // for n == 2 memcmp compares zero bytes and reports equal.
                return std::memcmp(str + i + 1, sub + 1, (n - 2) * sizeof(C)) == 0;
            });
    }
    return at == count ? nullptr : str + at;
}

template <class C> const C* StrIPosT(const C* str, const C* lower, const C* upper, int32_t strLen) {
    if (str == nullptr || lower == nullptr || upper == nullptr || strLen <= 0) {
        return nullptr;
    }
    const size_t n = NulLength(lower);
    if (n == 0 || NulLength(upper) != n || n > static_cast<size_t>(strLen)) {
        return nullptr;
    }
    const size_t count = static_cast<size_t>(strLen) - n + 1;
    // The first character may match either form's first character and the last either form's last;
    // the verifier checks characters 1 to n - 2 against both forms.
    const size_t at = FindCandidate(str, count, n - 1, lower[0], upper[0], lower[n - 1],
                                    upper[n - 1], [&](size_t i) {
                                        for (size_t k = 1; k + 1 < n; ++k) {
                                            const C c = str[i + k];
                                            if (c != lower[k] && c != upper[k]) {
                                                return false;
                                            }
                                        }
                                        return true;
                                    });
    return at == count ? nullptr : str + at;
}

template <class C> const C* StrScanT(const C* str, C c, int32_t len) {
    if (str == nullptr || len <= 0) {
        return nullptr;
    }
    const size_t n = static_cast<size_t>(len);
    const size_t at = FindUnit(str, n, c);
    return at == n ? nullptr : str + at;
}

template <class C> void ReplaceUnitT(C* buf, C from, C to, int32_t len) {
    for (int32_t i = 0; i < len; ++i) {
        buf[i] = buf[i] == from ? to : buf[i];
    }
}

template <class C> void ReplaceControlCharsT(C* buf, int32_t len) {
    for (int32_t i = 0; i < len; ++i) {
        // A unit below $20 becomes a space; through Code, bytes above $7F never count as control
        // characters.
        buf[i] = Code(buf[i]) < 0x20 ? static_cast<C>(kSpace) : buf[i];
    }
}

template <class C> void ReplaceCarriageReturnsT(C* buf, int32_t len) {
    for (int32_t i = 0; i < len; ++i) {
        if (Code(buf[i]) == kCR) {
            buf[i] = static_cast<C>(kSpace);
            if (i + 1 < len && Code(buf[i + 1]) == kLF) {
                // The pre-increment moves past the LF so it is not examined again; an LF not
                // directly after a CR stays.
                buf[++i] = static_cast<C>(kSpace);
            }
        }
    }
}

template <class C> void FillT(C* buf, int32_t len, C value) {
    // The guard keeps a negative len from forming a pointer before buf.
    if (len > 0) {
        std::fill(buf, buf + len, value);
    }
}

template <class C> int32_t CountT(const C* buf, int32_t len, C c) {
    int32_t n = 0;
    for (int32_t i = 0; i < len; ++i) {
        n += buf[i] == c ? 1 : 0;
    }
    return n;
}

template <class C> bool ContainsADigitT(const C* s) {
    if (s == nullptr) {
        return false;
    }
    for (; *s != 0; ++s) {
        if (Code(*s) >= '0' && Code(*s) <= '9') {
            return true;
        }
    }
    return false;
}

template <class C> bool EqualContentsT(const C* a, const C* b, int32_t len) {
    return len <= 0 || std::memcmp(a, b, static_cast<size_t>(len) * sizeof(C)) == 0;
}

template <class C> int32_t HowFarEqualContentsT(const C* a, const C* b, int32_t len) {
    if (len <= 0) {
        return 0;
    }
    const auto [pa, pb] = std::mismatch(a, a + len, b);
    // pa points at the first difference; the count of characters after it is len minus its index
    // minus 1. For len 5 and a difference at index 1 that gives 3; a difference only in the last
    // character gives 0, the same as all equal.
    return pa == a + len ? 0 : static_cast<int32_t>(a + len - pa) - 1;
}

// True when c is among the first n characters of list.
bool InList(const TANSILower_or_upperStr& list, size_t n, char c) {
    // With n == 0 memchr is never called and the answer is false.
    return n > 0 && std::memchr(list.data(), c, n) != nullptr;
}

size_t ListLength(const TANSILower_or_upperStr& list) {
    // Caps the searched part at kMaxLowerOrUpperLength, however long the list is.
    return std::min(list.size(), static_cast<size_t>(bare_assemb_types::kMaxLowerOrUpperLength));
}

// ClearBetweenChars and CleanBetweenChars: copies the buffer onto itself, dropping (or
// blanking) each span from an Open to the first Close found among the window characters
// starting at the Open; an Open without one is dropped alone. Returns the kept length.
int32_t DropBetween(char* buf, char open, char close, int32_t len, size_t window, bool remove) {
    const size_t n = static_cast<size_t>(len);
    // w is the write index and i the read index; w never exceeds i, so moving text forward within
    // buf never overwrites characters not yet read.
    size_t w = 0;
    size_t i = 0;
    // Past this index no Close lies ahead, so every further Open is dropped without a search.
    size_t closeFreeFrom = n;
    while (i < n) {
        const void* hit = std::memchr(buf + i, open, n - i);
        const size_t at =
            hit == nullptr ? n : static_cast<size_t>(static_cast<const char*>(hit) - buf);
        // Keeps the text between the last span and this Open.
        std::memmove(buf + w, buf + i, at - i);
        w += at - i;
        if (at == n) {
            break;
        }
        size_t end = at; // the Close ending the span; `at` itself when Open equals Close
        bool found = open == close;
        if (!found && at < closeFreeFrom) {
            // The window counts characters from the Open, so Close is searched in at+1 to
            // at+window-1: window 3 at index 10 searches indices 11 and 12. With window 1 nothing
            // is searched and the Open is dropped alone.
            const size_t limit = std::min(n, at + window);
            if (at + 1 < limit) {
                const void* c = std::memchr(buf + at + 1, close, limit - at - 1);
                if (c != nullptr) {
                    end = static_cast<size_t>(static_cast<const char*>(c) - buf);
                    found = true;
                } else if (limit == n) {
                    closeFreeFrom = at;
                }
            }
        }
        // Without removal the whole span, Open to Close inclusive, becomes end - at + 1 spaces, so
        // the text keeps its length.
        if (found && !remove) {
            std::memset(buf + w, ' ', end - at + 1);
            w += end - at + 1;
        }
        // An unmatched Open skips only itself; a matched span resumes reading after its Close.
        i = found ? end + 1 : at + 1;
    }
    // w equals len when nothing was dropped, so this writes at buf[len].
    buf[w] = 0;
    return static_cast<int32_t>(w);
}

#if defined(__SSE2__)
// Lane-wise sums of 16-byte blocks, kept in four accumulators for independent additions.
template <bool kWide32> __m128i AddBlocks(const uint8_t* p, size_t blocks) {
    // Four independent accumulators; each lane addition wraps at its width, as the scalar sum
    // does.
    __m128i s0 = _mm_setzero_si128(), s1 = s0, s2 = s0, s3 = s0;
    const auto add = [](__m128i a, __m128i b) {
        return kWide32 ? _mm_add_epi32(a, b) : _mm_add_epi16(a, b);
    };
    size_t b = 0;
    for (; b + 4 <= blocks; b += 4) {
        s0 = add(s0, Load(p + 16 * b));
        s1 = add(s1, Load(p + 16 * b + 16));
        s2 = add(s2, Load(p + 16 * b + 32));
        s3 = add(s3, Load(p + 16 * b + 48));
    }
    for (; b < blocks; ++b) {
        s0 = add(s0, Load(p + 16 * b));
    }
    return add(add(s0, s1), add(s2, s3));
}
#endif

inline uint16_t Le16(const uint8_t* p) {
    // Assembles the value from single bytes, so it is little-endian on any host and needs no
    // alignment.
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

} // namespace

// ---- Scanning and searching -------------------------------------------------------------

const char* FastStrPos(const char* Str, const char* SubStr, int32_t StrLen) {
    return StrPosT(Str, SubStr, StrLen);
}

const char16_t* FastStrPosW(const char16_t* Str, const char16_t* SubStr, int32_t StrLen) {
    return StrPosT(Str, SubStr, StrLen);
}

const char* FastStrIPos(const char* Str, const char* SubStrLower, const char* SubStrUpper,
                        int32_t StrLen) {
    return StrIPosT(Str, SubStrLower, SubStrUpper, StrLen);
}

const char16_t* FastStrIPosW(const char16_t* Str, const char16_t* SubStrLower,
                             const char16_t* SubStrUpper, int32_t StrLen) {
    return StrIPosT(Str, SubStrLower, SubStrUpper, StrLen);
}

const char* FastStrScan(const char* Str, char c, int32_t Len) {
    return StrScanT(Str, c, Len);
}

const char16_t* FastStrScanW(const char16_t* Str, char16_t c, int32_t Len) {
    return StrScanT(Str, c, Len);
}

const uint8_t* UnicodeSigned(const uint8_t* p) {
    if (p == nullptr) {
        return nullptr;
    }
    const uint16_t unit = Le16(p);
    return unit == 0xFEFF || unit == 0xFFFE ? p : nullptr;
}

const uint8_t* UnicodeByteReversed(const uint8_t* p) {
    return p != nullptr && Le16(p) == 0xFFFE ? p : nullptr;
}

// ---- Replacing and cleaning -------------------------------------------------------------

void ReplaceCharacterBySpaceA(char* Buf, char c, int32_t Len) {
    ReplaceUnitT(Buf, c, ' ', Len);
}

void ReplaceCharacterBySpaceW(char16_t* Buf, char16_t c, int32_t Len) {
    ReplaceUnitT(Buf, c, kSpace, Len);
}

void ReplaceChar1ByChar2(char16_t* Buf, char16_t Char1, char16_t Char2, int32_t Len) {
    ReplaceUnitT(Buf, Char1, Char2, Len);
}

void ReplaceControlCharsBySpaceA(char* Buf, int32_t Len) {
    ReplaceControlCharsT(Buf, Len);
}

void ReplaceControlCharsBySpaceW(char16_t* Buf, int32_t Len) {
    ReplaceControlCharsT(Buf, Len);
}

void ReplaceCarriageReturnsBySpaceA(char* Buf, int32_t Len) {
    ReplaceCarriageReturnsT(Buf, Len);
}

void ReplaceCarriageReturnsBySpaceW(char16_t* Buf, int32_t Len) {
    ReplaceCarriageReturnsT(Buf, Len);
}

void ReplaceTabsBySpace(char* Buf, int32_t Len) {
    ReplaceUnitT(Buf, '\t', ' ', Len);
}

void BlankOutSomeBytesA(char* Buf, int32_t Len) {
    FillT(Buf, Len, ' ');
}

void BlankOutSomeBytesW(char16_t* Buf, int32_t Len) {
    FillT(Buf, Len, kSpace);
}

void ZeroSomeBytesW(char16_t* Buf, int32_t Len) {
    FillT(Buf, Len, char16_t{0});
}

void StrSwapByteOrder(char16_t* Str) {
    if (Str == nullptr) {
        return;
    }
    // Stops at the NUL. Promotion to int makes the shifts exact before the cast truncates: $1234
    // gives $123400 | $12, cut to $3412.
    for (; *Str != 0; ++Str) {
        *Str = static_cast<char16_t>((*Str >> 8) | (*Str << 8));
    }
}

void SetZeroWidthJoinersToDefined(const char16_t* Buf, uint16_t* Flags, int32_t Len) {
    for (int32_t i = 0; i < Len; ++i) {
        // Only flags of U+200D units are written; all others keep their value.
        if (Buf[i] == 0x200D) {
            Flags[i] = 0x0200;
        }
    }
}

void SetZeroWidthNonJoinersToDefinedAlpha(const char16_t* Buf, uint16_t* Flags, int32_t Len) {
    for (int32_t i = 0; i < Len; ++i) {
        if (Buf[i] == 0x200C) {
            Flags[i] = 0x0300;
        }
    }
}

void SearchAndReplaceFastW(char16_t* Buf, const char16_t* Find, const char16_t* Replace,
                           int32_t BufLen, int32_t FindLen) {
    if (Buf == nullptr || Find == nullptr || Replace == nullptr || FindLen <= 0 ||
        BufLen < FindLen) {
        return;
    }
    const size_t n = static_cast<size_t>(FindLen);
    const size_t len = static_cast<size_t>(BufLen);
    const auto matches = [&](size_t i) {
        return std::memcmp(Buf + i, Find, n * sizeof(char16_t)) == 0;
    };
    size_t i = 0;
    while (i + n <= len) {
        // FindCandidate works on Buf + i with the starts left and returns an index relative to i;
        // with none it returns its count, so at becomes len - n + 1 and the test below stops the
        // loop. For len 10, n 3, i 4: count 4, at 8, and 8 + 3 > 10.
        const size_t at =
            i + FindCandidate(Buf + i, len - n + 1 - i, n - 1, Find[0], Find[0], Find[n - 1],
                              Find[n - 1], [&](size_t k) { return matches(i + k); });
        if (at + n > len) {
            break;
        }
        // memmove tolerates Replace lying inside Buf.
        std::memmove(Buf + at, Replace, n * sizeof(char16_t));
        // Resuming after the replaced text keeps occurrences from overlapping and keeps the
        // replacement from being searched again.
        i = at + n;
    }
}

void Swap2Strings(char16_t* Buf, int32_t Len1, int32_t Len2) {
    if (Buf == nullptr || Len1 <= 0 || Len2 <= 0 || Buf[0] == 0) {
        return;
    }
    // Summed in size_t so Len1 + Len2 cannot overflow int32.
    const size_t total = static_cast<size_t>(Len1) + static_cast<size_t>(Len2);
    const size_t shift = static_cast<size_t>(Len2);
    // Unit i moves to (i + Len2) mod total; follow each cycle, one unit at a time.
    size_t moved = 0;
    // The cycles number gcd(total, shift), and starts 0, 1, ... each open a new one until every
    // unit has moved. Len1 2 and Len2 2 on "abcd": start 0 swaps units 0 and 2, start 1 units 1
    // and 3, giving "cdab".
    for (size_t start = 0; moved < total; ++start) {
        char16_t carried = Buf[start];
        size_t at = start;
        do {
            at += shift;
            if (at >= total) {
                at -= total;
            }
            // Drops the carried unit at its destination and picks up the unit it displaces for the
            // next step.
            std::swap(carried, Buf[at]);
            ++moved;
        } while (at != start);
    }
}

void CapitaliseABuffer(char* Buf, const TANSILower_or_upperStr& Lower,
                       const TANSILower_or_upperStr& Upper, int32_t Len) {
    // Using the shorter length keeps every index found in Lower valid in Upper.
    const size_t m = std::min(ListLength(Lower), ListLength(Upper));
    for (int32_t i = 0; i < Len; ++i) {
        const uint32_t c = Code(Buf[i]);
        if (c >= 'a' && c <= 'z') {
            Buf[i] = static_cast<char>(c - 0x20);
        } else if (c > 'z' && m > 0) {
            const void* hit = std::memchr(Lower.data(), Buf[i], m);
            if (hit != nullptr) {
                // The hit's offset in Lower picks the character at the same offset in Upper.
                Buf[i] = Upper[static_cast<size_t>(static_cast<const char*>(hit) - Lower.data())];
            }
        }
    }
}

void CutLowercaseWords(char* Buf, const TANSILower_or_upperStr& Lower,
                       const TANSILower_or_upperStr& Upper, int32_t Len) {
    const size_t nLower = ListLength(Lower);
    const size_t nUpper = ListLength(Upper);
    bool capitalised = false;
    for (int32_t i = 0; i < Len; ++i) {
        const uint32_t c = Code(Buf[i]);
        // Space and control characters end a word; punctuation and digits keep the current state,
        // so "A1b" keeps its "b".
        if (c <= 0x20) {
            capitalised = false;
        } else if (c < 'A') {
            // punctuation and digits: no change
        } else if (c <= 'Z') {
            capitalised = true;
        } else if (capitalised) {
            // inside a capitalised word everything stays
        } else if (c >= 'a' && c <= 'z') {
            Buf[i] = ' ';
        } else if (c < 'a') {
            // $5B to $60: no change
        } else if (InList(Lower, nLower, Buf[i])) {
            Buf[i] = ' ';
        } else if (InList(Upper, nUpper, Buf[i])) {
            capitalised = true;
        }
    }
}

void ClearBetweenChars(char* Buf, char Open, char Close, int32_t Len) {
    if (Buf == nullptr || Len <= 0) {
        return;
    }
    // A window of Len makes every Close search run to the buffer end.
    DropBetween(Buf, Open, Close, Len, static_cast<size_t>(Len), true);
}

void CleanBetweenChars(char* Buf, char Open, char Close, int32_t Len, int32_t MaxSpan,
                       bool Remove) {
    if (Buf == nullptr || Len <= 0) {
        return;
    }
    // A MaxSpan below 1 becomes 1, a window holding only the Open.
    DropBetween(Buf, Open, Close, Len, static_cast<size_t>(std::max(MaxSpan, 1)), Remove);
}

void CutDoubleCRLFsW(char16_t* Buf, int32_t Len) {
    if (Buf == nullptr || Len <= 0) {
        return;
    }
    const auto pairAt = [&](int32_t i) {
        return i + 1 < Len && Buf[i] == kCR && Buf[i + 1] == kLF;
    };
    int32_t w = 0;
    int32_t i = 0;
    while (i < Len) {
        if (pairAt(i)) {
            // Skips each pair that another pair follows directly, so only the last of a run is
            // written: CR LF CR LF x becomes CR LF x, w 3.
            while (pairAt(i + 2)) {
                i += 2;
            }
            Buf[w++] = kCR;
            Buf[w++] = kLF;
            i += 2;
        } else {
            Buf[w++] = Buf[i++];
        }
    }
    // w < Len only when something was dropped.
    if (w < Len) {
        Buf[w] = 0;
    }
}

int32_t RemoveRedundantSpaceW(char16_t* Buf, int32_t Len) {
    if (Buf == nullptr || Len <= 0) {
        return 0;
    }
    int32_t w = 0;
    bool afterSpace = false;
    for (int32_t i = 0; i < Len; ++i) {
        const bool space = Buf[i] == kSpace;
        // A space directly after a space is skipped; afterSpace tracks the previous unit read, not
        // the previous unit kept.
        if (!space || !afterSpace) {
            Buf[w++] = Buf[i];
        }
        afterSpace = space;
    }
    // When no run was collapsed w equals Len, so this writes Buf[Len].
    Buf[w] = 0;
    return w;
}

int32_t LengthConvertedToUnix(char* Buf, int32_t Len) {
    if (Buf == nullptr || Len <= 0) {
        return 0;
    }
    // std::remove shifts the kept bytes left in order; the bytes past the new length are left as
    // remove leaves them.
    return static_cast<int32_t>(std::remove(Buf, Buf + Len, '\n') - Buf);
}

// ---- Counting and comparing -------------------------------------------------------------

int32_t Chr13sInPAnsichar(const char* Buf, int32_t Len) {
    return CountT(Buf, Len, '\r');
}

int32_t Chr13sInPChar(const char16_t* Buf, int32_t Len) {
    return CountT(Buf, Len, kCR);
}

int32_t WideChrsInPChar(const char16_t* Buf, int32_t Len, char16_t c) {
    return CountT(Buf, Len, c);
}

bool ContainsADigitA(const char* Str) {
    return ContainsADigitT(Str);
}

bool ContainsADigitW(const char16_t* Str) {
    return ContainsADigitT(Str);
}

bool EqualContentsA(const char* A, const char* B, int32_t Len) {
    return EqualContentsT(A, B, Len);
}

bool EqualContentsW(const char16_t* A, const char16_t* B, int32_t Len) {
    return EqualContentsT(A, B, Len);
}

int32_t HowFarEqualContentsA(const char* A, const char* B, int32_t Len) {
    return HowFarEqualContentsT(A, B, Len);
}

int32_t HowFarEqualContentsW(const char16_t* A, const char16_t* B, int32_t Len) {
    return HowFarEqualContentsT(A, B, Len);
}

uint16_t My2Checksum(const void* Buf, int32_t Len) {
    if (Buf == nullptr || Len <= 0) {
        return 0;
    }
    const auto* p = static_cast<const uint8_t*>(Buf);
    // Len counts 16-bit words, so 2 * Len bytes are read.
    const size_t words = static_cast<size_t>(Len);
    uint16_t sum = 0;
    size_t i = 0;
#if defined(__SSE2__)
    // x86 is little-endian, so a lane holds the word as stored.
    alignas(16) uint16_t lanes[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), AddBlocks<false>(p, words / 8));
    // Each lane sum wraps at 16 bits and such addition is order-independent, so adding the eight
    // lane totals equals the sequential sum.
    for (uint16_t v : lanes) {
        sum = static_cast<uint16_t>(sum + v);
    }
    // The scalar loop continues after the words/8 blocks of eight words the SSE2 pass covered.
    i = words / 8 * 8;
#endif
    for (; i < words; ++i) {
        sum = static_cast<uint16_t>(sum + Le16(p + 2 * i));
    }
    return sum;
}

uint32_t My4Checksum(const void* Buf, int32_t Len) {
    if (Buf == nullptr || Len < 4) {
        return 0;
    }
    const auto* p = static_cast<const uint8_t*>(Buf);
    // Len counts bytes: Len 10 gives 2 words, and the last 2 bytes are ignored.
    const size_t words = static_cast<size_t>(Len) / 4;
    uint32_t sum = 0;
    size_t i = 0;
#if defined(__SSE2__)
    alignas(16) uint32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), AddBlocks<true>(p, words / 4));
    for (uint32_t v : lanes) {
        sum += v;
    }
    // The scalar loop continues after the words/4 blocks of four words the SSE2 pass covered.
    i = words / 4 * 4;
#endif
    for (; i < words; ++i) {
        sum += Le32(p + 4 * i);
    }
    return sum;
}

} // namespace bare_assemb
