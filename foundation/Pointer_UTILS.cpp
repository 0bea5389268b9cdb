/*
 * Implements the two-width string routines declared in the header. Templates over the character
 * type C do the work once for char and char16_t, and the public wrappers and untyped table entries
 * forward to them. Every heap string comes from one calloc-based allocator and is released by
 * TextFree through std::free, so typed and untyped owners can pass pointers to each other with
 * release(). Initialize fills each global table, slot false with the char forms and slot true with
 * the char16_t forms, behind a load counter. Finalize only leaves that counter.
 */
#include "foundation/Pointer_UTILS.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>

#include "foundation/bare_assemb.h"
#include "intl/collation.h"
#include "rtl/units.h"
#include "textproc/my_FileStreamU.h"

namespace Pointer_UTILS {

// Read again by every locale comparison, so a change takes effect on the next call.
uint32_t my_default_sort = 0;
// Two zero char16_t units make four zero bytes, so the same address reads as an empty string
// through either width; OrEmpty hands it out in place of nil.
alignas(4) const char16_t nowt[2] = {0, 0};

// Zero-initialized, so every entry is null until Initialize fills both slots.
TWidthTable<TAllocFunct> Global_AllocFuncts{};
TWidthTable<TLengthFunct> Global_LengthFuncts{};
TWidthTable<TNewFunct> Global_NewFuncts{};
TWidthTable<TCheckedNewLenFunct> Global_CheckedNewLenFuncts{};
TWidthTable<TDeleteFunct> Global_DeleteFuncts{};
TWidthTable<TComparePosFunct> Global_ComparePosFuncts{};
TWidthTable<TCompareLCIDFunct> Global_CompareLCIDFuncts{};
TWidthTable<TCompareLCIDWordPrefixSuffix> Global_CompareLCIDWordPrefixSuffixs{};
TWidthTable<TCompareWordPrefixSuffix> Global_CompareWordPrefixSuffixs{};
TWidthTable<TCompareFunct> Global_CompareFuncts{};
TWidthTable<TStreamReadFunct> Global_StreamReadFuncts{};
TWidthTable<TStreamWriteFunct> Global_StreamWriteFuncts{};

// Pairs with the calloc in Allocate; taking void* lets it serve the char, char16_t and untyped
// owners alike.
void TextFree::operator()(void* p) const noexcept {
    std::free(p);
}

namespace {

// Initialize fills the tables only when Enter() returns true.
rtl::LoadCounter load_counter;

template <class C> using Owned = std::unique_ptr<C[], TextFree>;

template <class C> size_t Length(const C* s) {
    return std::char_traits<C>::length(s);
}

// Bytes widen as unsigned: 0xE9 gives 233, above 'z' at 122, where a signed char would give -23
// and sort before ASCII.
inline uint32_t Code(char c) {
    return static_cast<unsigned char>(c);
}
inline uint32_t Code(char16_t c) {
    return c;
}

// count characters, zero-filled; every string made here comes from this one allocator.
template <class C> Owned<C> Allocate(size_t count) {
    // A count of 0 still allocates one zero character, so the result is never nil and is always
    // NUL-terminated; the copy routines rely on calloc's zero fill for their terminator, and
    // failure throws instead of returning nil.
    void* p = std::calloc(std::max<size_t>(count, 1), sizeof(C));
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return Owned<C>(static_cast<C*>(p));
}

template <class C> Owned<C> NewCopyT(const C* p) {
    if (p == nullptr) {
        return nullptr;
    }
    const size_t n = Length(p);
    // One extra zero character holds the NUL: "word" gives n = 4 and a five-unit buffer, of which
    // only the first four are written.
    Owned<C> copy = Allocate<C>(n + 1);
    std::copy(p, p + n, copy.get());
    return copy;
}

template <class C> Owned<C> CheckedNewLenT(const C* p, int32_t len) {
    // Nil or a length below 1 yields a new empty string rather than nil.
    if (p == nullptr || len < 1) {
        return Allocate<C>(1);
    }
    const size_t n = static_cast<size_t>(len);
    Owned<C> copy = Allocate<C>(n + 1);
    // Stops at the first NUL of p as well as at len, so p is never read past its end; "ab" with
    // len 6 becomes 'a', 'b' and five zeros.
    for (size_t i = 0; i < n && p[i] != 0; ++i) {
        copy[i] = p[i];
    }
    return copy;
}

// Ordinal comparison of at most n characters, stopping after a NUL common to both.
template <class C> int32_t CompareUpTo(const C* a, const C* b, size_t n) {
    // The NUL test comes after the mismatch test, so a NUL there is common to both strings. A
    // shorter string meets its NUL against a character: "ab" against "abc" stops at index 2 with 0
    // < 'c', giving -1.
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            return Code(a[i]) < Code(b[i]) ? -1 : 1;
        }
        if (a[i] == 0) {
            break;
        }
    }
    return 0;
}

template <class C> const C* OrEmpty(const C* p) {
    return p != nullptr ? p : reinterpret_cast<const C*>(nowt);
}

template <class C> int32_t CompareT(const C* a, const C* b) {
    // With SIZE_MAX the loop can end only at a common NUL.
    return CompareUpTo(OrEmpty(a), OrEmpty(b), SIZE_MAX);
}

int32_t CompareLCIDT(uint32_t lcid, const char* a, const char* b) {
    // The locale routine's result, its failure value included, is passed through unchanged.
    return intl::CompareLocaleA(lcid, my_default_sort, OrEmpty(a), OrEmpty(b));
}

int32_t CompareLCIDT(uint32_t lcid, const char16_t* a, const char16_t* b) {
    return intl::CompareLocale(lcid, my_default_sort, OrEmpty(a), OrEmpty(b));
}

// Words, then prefixes, then suffixes, each by cmp.
template <class C, class Cmp>
int32_t CompareWdT(Cmp cmp, const C* w1, const C* w2, const C* p1, const C* p2, const C* s1,
                   const C* s2) {
    // Each later pair is compared only while the result so far is 0, and any non-zero result is
    // returned at once. For equal words and prefixes "z" and "a", the prefix result 1 decides and
    // the suffixes are never read.
    int32_t r = cmp(w1, w2);
    if (r == 0) {
        r = cmp(p1, p2);
    }
    if (r == 0) {
        r = cmp(s1, s2);
    }
    return r;
}

template <class C>
int32_t CompareWdT(const C* w1, const C* w2, const C* p1, const C* p2, const C* s1, const C* s2) {
    return CompareWdT(&CompareT<C>, w1, w2, p1, p2, s1, s2);
}

template <class C>
int32_t CompareLCIDWdT(uint32_t lcid, const C* w1, const C* w2, const C* p1, const C* p2,
                       const C* s1, const C* s2) {
    // The lambda captures lcid so the two-argument chain can call the locale form; overload
    // resolution on C picks the char or char16_t routine.
    return CompareWdT([lcid](const C* a, const C* b) { return CompareLCIDT(lcid, a, b); }, w1, w2,
                      p1, p2, s1, s2);
}

template <class C> bool HasDigit(const C* s);
template <> bool HasDigit(const char* s) {
    return bare_assemb::ContainsADigitA(s);
}
template <> bool HasDigit(const char16_t* s) {
    return bare_assemb::ContainsADigitW(s);
}

template <class C> const C* Find(const C* s, const C* sub, size_t len);
template <> const char* Find(const char* s, const char* sub, size_t len) {
    return bare_assemb::FastStrPos(s, sub, static_cast<int32_t>(len));
}
template <> const char16_t* Find(const char16_t* s, const char16_t* sub, size_t len) {
    return bare_assemb::FastStrPosW(s, sub, static_cast<int32_t>(len));
}

template <class C>
int32_t ComparePosT(const C* word, const C* part, bool at_start, bool at_end, bool digit) {
    // Nil is tested before any flag, so a digit test on a nil word also gives 1.
    if (word == nullptr || part == nullptr) {
        return 1;
    }
    // The first flag set wins, in the order digit, at_start, at_end; with digit set, the part is
    // ignored.
    if (digit) {
        return HasDigit(word) ? 0 : 1;
    }
    const size_t n = Length(part);
    if (at_start) {
        // Only the part's length is compared, so a word shorter than the part fails at its NUL:
        // "u" against "un" mismatches at index 1. An empty part gives n = 0 and the result 0.
        return CompareUpTo(word, part, n);
    }
    const size_t wl = Length(word);
    if (at_end) {
        // The length check keeps word + wl - n inside the word. For "unhappy" (wl = 7) and "py" (n
        // = 2) the comparison starts at index 5.
        return wl < n ? 1 : CompareUpTo(word + wl - n, part, n);
    }
    return n == 0 || Find(word, part, wl) != nullptr ? 0 : 1;
}

// Untyped adapters for the tables.
template <class C> const C* As(const void* p) {
    return static_cast<const C*>(p);
}

// The pointer moves to an untyped owner with the same deleter, so freeing it needs no knowledge of
// C.
template <class C> TOwnedText Untyped(Owned<C> p) {
    return TOwnedText(p.release());
}

template <class C> TOwnedText AllocEntry(uint32_t size) {
    return Untyped(Allocate<C>(size));
}

int32_t LengthA(const void* p) {
    return static_cast<int32_t>(Length(As<char>(p)));
}
int32_t LengthW(const void* p) {
    return StrLenW(As<char16_t>(p));
}

template <class C> TOwnedText NewEntry(const void* p) {
    return Untyped(NewCopyT(As<C>(p)));
}

template <class C> TOwnedText CheckedNewLenEntry(const void* p, int32_t len) {
    return Untyped(CheckedNewLenT(As<C>(p), len));
}

// One routine serves both widths, since TOwnedText frees through TextFree without a character
// type.
void DeleteEntry(TOwnedText& p) {
    p.reset();
}

// The LCID parameter is unnamed; position tests are ordinal.
template <class C>
int32_t ComparePosEntry(uint32_t, const void* word, const void* part, bool at_start, bool at_end,
                        bool digit) {
    return ComparePosT(As<C>(word), As<C>(part), at_start, at_end, digit);
}

template <class C>
int32_t CompareWdEntry(const void* w1, const void* w2, const void* p1, const void* p2,
                       const void* s1, const void* s2) {
    return CompareWdT(As<C>(w1), As<C>(w2), As<C>(p1), As<C>(p2), As<C>(s1), As<C>(s2));
}

template <class C> int32_t CompareLCIDEntry(uint32_t lcid, const void* a, const void* b) {
    return CompareLCIDT(lcid, As<C>(a), As<C>(b));
}

template <class C>
int32_t CompareLCIDWdEntry(uint32_t lcid, const void* w1, const void* w2, const void* p1,
                           const void* p2, const void* s1, const void* s2) {
    return CompareLCIDWdT(lcid, As<C>(w1), As<C>(w2), As<C>(p1), As<C>(p2), As<C>(s1), As<C>(s2));
}

template <class C> int32_t CompareEntry(const void* a, const void* b) {
    return CompareT(As<C>(a), As<C>(b));
}

} // namespace

int32_t StrLenW(const char16_t* p) {
    return static_cast<int32_t>(Length(p));
}

TOwnedPAnsichar AllocPAnsichar(uint32_t Size) {
    return Allocate<char>(Size);
}
TOwnedPChar AllocPChar(uint32_t Size) {
    return Allocate<char16_t>(Size);
}

TOwnedPAnsichar MyNewPAnsichar(const char* p) {
    return NewCopyT(p);
}
TOwnedPChar MyNewPChar(const char16_t* p) {
    return NewCopyT(p);
}

TOwnedPAnsichar CheckedNewLenPAnsichar(const char* p, int32_t Len) {
    return CheckedNewLenT(p, Len);
}
TOwnedPChar CheckedNewLenPchar(const char16_t* p, int32_t Len) {
    return CheckedNewLenT(p, Len);
}

void DeletePAnsichar(TOwnedPAnsichar& p) {
    p.reset();
}
void DeletePChar(TOwnedPChar& p) {
    p.reset();
}

int32_t ComparePAnsichar(const char* a, const char* b) {
    return CompareT(a, b);
}
int32_t ComparePchar(const char16_t* a, const char16_t* b) {
    return CompareT(a, b);
}

int32_t CompareWdPrefixSuffixPAnsichar(const char* word1, const char* word2, const char* prefix1,
                                       const char* prefix2, const char* suffix1,
                                       const char* suffix2) {
    return CompareWdT(word1, word2, prefix1, prefix2, suffix1, suffix2);
}

int32_t CompareWdPrefixSuffixPchar(const char16_t* word1, const char16_t* word2,
                                   const char16_t* prefix1, const char16_t* prefix2,
                                   const char16_t* suffix1, const char16_t* suffix2) {
    return CompareWdT(word1, word2, prefix1, prefix2, suffix1, suffix2);
}

int32_t CompareLCIDPAnsichar(uint32_t LCID, const char* a, const char* b) {
    return CompareLCIDT(LCID, a, b);
}

int32_t CompareLCIDPchar(uint32_t LCID, const char16_t* a, const char16_t* b) {
    return CompareLCIDT(LCID, a, b);
}

int32_t CompareLCIDWdPrefixSuffixPAnsichar(uint32_t LCID, const char* word1, const char* word2,
                                           const char* prefix1, const char* prefix2,
                                           const char* suffix1, const char* suffix2) {
    return CompareLCIDWdT(LCID, word1, word2, prefix1, prefix2, suffix1, suffix2);
}

int32_t CompareLCIDWdPrefixSuffixPchar(uint32_t LCID, const char16_t* word1, const char16_t* word2,
                                       const char16_t* prefix1, const char16_t* prefix2,
                                       const char16_t* suffix1, const char16_t* suffix2) {
    return CompareLCIDWdT(LCID, word1, word2, prefix1, prefix2, suffix1, suffix2);
}

int32_t ComparePosPAnsichar(uint32_t, const char* word, const char* part, bool at_start,
                            bool at_end, bool digit) {
    return ComparePosT(word, part, at_start, at_end, digit);
}

int32_t ComparePosPchar(uint32_t, const char16_t* word, const char16_t* part, bool at_start,
                        bool at_end, bool digit) {
    return ComparePosT(word, part, at_start, at_end, digit);
}

namespace {

// The stream entries: the counted-text readers and writers of my_FileStreamU (an Int32 count
// and UTF-16 units; a UInt16 count and bytes), behind the width-neutral entry types.
template <class C> TOwnedText StreamReadEntry(rtl::TStream& stream) {
    // The branch is chosen at compile time by character size, and the reader's result is released
    // into an untyped owner for the table.
    if constexpr (sizeof(C) == 1) {
        return TOwnedText(my_FileStreamU::StreamReadPAnsichar(stream).release());
    } else {
        return TOwnedText(my_FileStreamU::StreamReadPchar(stream).release());
    }
}

template <class C> void StreamWriteEntry(rtl::TStream& stream, const void* p) {
    if constexpr (sizeof(C) == 1) {
        my_FileStreamU::StreamWritePAnsichar(stream, static_cast<const char*>(p));
    } else {
        my_FileStreamU::StreamWritePchar(stream, static_cast<const char16_t*>(p));
    }
}

} // namespace

void Initialize() {
    if (!load_counter.Enter()) {
        return;
    }
    // Used as an index, false is slot 0 and true is slot 1, matching the wide flag that callers
    // pass.
    constexpr bool kAnsi = false;
    Global_AllocFuncts[kAnsi] = &AllocEntry<char>;
    Global_LengthFuncts[kAnsi] = &LengthA;
    Global_NewFuncts[kAnsi] = &NewEntry<char>;
    Global_CheckedNewLenFuncts[kAnsi] = &CheckedNewLenEntry<char>;
    Global_DeleteFuncts[kAnsi] = &DeleteEntry;
    Global_ComparePosFuncts[kAnsi] = &ComparePosEntry<char>;
    Global_CompareLCIDFuncts[kAnsi] = &CompareLCIDEntry<char>;
    Global_CompareLCIDWordPrefixSuffixs[kAnsi] = &CompareLCIDWdEntry<char>;
    Global_CompareWordPrefixSuffixs[kAnsi] = &CompareWdEntry<char>;
    Global_CompareFuncts[kAnsi] = &CompareEntry<char>;
    Global_StreamReadFuncts[kAnsi] = &StreamReadEntry<char>;
    Global_StreamWriteFuncts[kAnsi] = &StreamWriteEntry<char>;

    constexpr bool kWide = true;
    Global_AllocFuncts[kWide] = &AllocEntry<char16_t>;
    Global_LengthFuncts[kWide] = &LengthW;
    Global_NewFuncts[kWide] = &NewEntry<char16_t>;
    Global_CheckedNewLenFuncts[kWide] = &CheckedNewLenEntry<char16_t>;
    Global_DeleteFuncts[kWide] = &DeleteEntry;
    Global_ComparePosFuncts[kWide] = &ComparePosEntry<char16_t>;
    Global_CompareLCIDFuncts[kWide] = &CompareLCIDEntry<char16_t>;
    Global_CompareLCIDWordPrefixSuffixs[kWide] = &CompareLCIDWdEntry<char16_t>;
    Global_CompareWordPrefixSuffixs[kWide] = &CompareWdEntry<char16_t>;
    Global_CompareFuncts[kWide] = &CompareEntry<char16_t>;
    Global_StreamReadFuncts[kWide] = &StreamReadEntry<char16_t>;
    Global_StreamWriteFuncts[kWide] = &StreamWriteEntry<char16_t>;
}

// Only leaves the load counter; the table entries stay in place.
void Finalize() {
    load_counter.Leave();
}

} // namespace Pointer_UTILS
