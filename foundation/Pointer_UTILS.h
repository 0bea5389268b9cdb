// NUL-terminated strings in two widths, 8-bit (char) and UTF-16 (char16_t): heap copies,
// ordinal and locale comparisons, word-position tests, and tables of these routines indexed
// by a "wide" flag ([false] 8-bit, [true] UTF-16) so that a list can work in either width.
//
// The heap strings made here are owned by TOwnedPAnsichar / TOwnedPChar (or TOwnedText, for
// either width); all are released by the same deleter, so a string may pass between the typed
// and the untyped owner with release().
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace rtl {
class TStream;
}

namespace Pointer_UTILS {

struct TextFree {
    void operator()(void* p) const noexcept;
};

using TOwnedPAnsichar = std::unique_ptr<char[], TextFree>;
using TOwnedPChar = std::unique_ptr<char16_t[], TextFree>;
using TOwnedText = std::unique_ptr<void, TextFree>;

// Flags of the platform's locale string comparison used by the locale comparisons below; 0 at
// load. Callers may change it around a comparison (16 ignores case) and restore it.
extern uint32_t my_default_sort;

// The shared empty NUL-terminated string: a zero-filled 4-byte cell, empty in either width.
// Its address serves wherever a non-nil empty string is needed; it is never to be freed.
alignas(4) extern const char16_t nowt[2];

// The number of UTF-16 units before the NUL. p must not be nil.
int32_t StrLenW(const char16_t* p);

// New zero-filled strings of Size characters (at least one, so the result is always
// NUL-terminated).
TOwnedPAnsichar AllocPAnsichar(uint32_t Size);
TOwnedPChar AllocPChar(uint32_t Size);

// A new heap copy of the string; nullptr for nil.
TOwnedPAnsichar MyNewPAnsichar(const char* p);
TOwnedPChar MyNewPChar(const char16_t* p);

// A new string of Len + 1 characters holding the first Len characters of p and a NUL; a new
// empty string when p is nil or Len is below 1. Copying stops at a NUL of p within the Len
// characters (the rest stays zero), so a shorter string is never read past its end.
TOwnedPAnsichar CheckedNewLenPAnsichar(const char* p, int32_t Len);
TOwnedPChar CheckedNewLenPchar(const char16_t* p, int32_t Len);

// Frees a string made by the routines above and leaves p nil.
void DeletePAnsichar(TOwnedPAnsichar& p);
void DeletePChar(TOwnedPChar& p);

// Ordinal comparison by character code (unsigned): negative, 0 or positive. Nil compares as
// an empty string.
int32_t ComparePAnsichar(const char* a, const char* b);
int32_t ComparePchar(const char16_t* a, const char16_t* b);

// The platform's locale comparison of the two whole strings under my_default_sort: -1, 0 or 1
// (less, equal, greater); -2 when the comparison fails (an unknown locale or flags). Nil
// compares as an empty string. The 8-bit strings are in the locale's ANSI code page.
int32_t CompareLCIDPAnsichar(uint32_t LCID, const char* a, const char* b);
int32_t CompareLCIDPchar(uint32_t LCID, const char16_t* a, const char16_t* b);

// Ordinal comparison of the words; when equal, of the prefixes; when equal, of the suffixes.
int32_t CompareWdPrefixSuffixPAnsichar(const char* word1, const char* word2, const char* prefix1,
                                       const char* prefix2, const char* suffix1,
                                       const char* suffix2);
int32_t CompareWdPrefixSuffixPchar(const char16_t* word1, const char16_t* word2,
                                   const char16_t* prefix1, const char16_t* prefix2,
                                   const char16_t* suffix1, const char16_t* suffix2);

// The same with the locale comparison; a failed comparison (-2) is the result.
int32_t CompareLCIDWdPrefixSuffixPAnsichar(uint32_t LCID, const char* word1, const char* word2,
                                           const char* prefix1, const char* prefix2,
                                           const char* suffix1, const char* suffix2);
int32_t CompareLCIDWdPrefixSuffixPchar(uint32_t LCID, const char16_t* word1, const char16_t* word2,
                                       const char16_t* prefix1, const char16_t* prefix2,
                                       const char16_t* suffix1, const char16_t* suffix2);

// The word-position test: 0 when it holds, else non-zero. Nil word or part gives 1. The first
// flag set decides: digit (the word holds "0" to "9"), at_start (ordinal comparison of the
// word's first characters with the part), at_end (1 when the word is shorter than the part,
// else ordinal comparison of its last characters with the part); with none set, 0 when the
// part occurs anywhere in the word. The LCID is not used.
int32_t ComparePosPAnsichar(uint32_t LCID, const char* word, const char* part, bool at_start,
                            bool at_end, bool digit);
int32_t ComparePosPchar(uint32_t LCID, const char16_t* word, const char16_t* part, bool at_start,
                        bool at_end, bool digit);

// ---- Routine tables, indexed by the wide flag -------------------------------------------

using TAllocFunct = TOwnedText (*)(uint32_t Size);
using TLengthFunct = int32_t (*)(const void* p);
using TNewFunct = TOwnedText (*)(const void* p);
using TCheckedNewLenFunct = TOwnedText (*)(const void* p, int32_t Len);
using TDeleteFunct = void (*)(TOwnedText& p);
using TComparePosFunct = int32_t (*)(uint32_t LCID, const void* word, const void* part,
                                     bool at_start, bool at_end, bool digit);
using TCompareLCIDFunct = int32_t (*)(uint32_t LCID, const void* a, const void* b);
using TCompareLCIDWordPrefixSuffix = int32_t (*)(uint32_t LCID, const void* word1,
                                                 const void* word2, const void* prefix1,
                                                 const void* prefix2, const void* suffix1,
                                                 const void* suffix2);
using TCompareWordPrefixSuffix = int32_t (*)(const void* word1, const void* word2,
                                             const void* prefix1, const void* prefix2,
                                             const void* suffix1, const void* suffix2);
using TCompareFunct = int32_t (*)(const void* a, const void* b);
// The stream forms: a UTF-16 string as an Int32 count of units and the units, an 8-bit string
// as a UInt16 count of bytes and the bytes; no NUL stored, the read string NUL-terminated.
using TStreamReadFunct = TOwnedText (*)(rtl::TStream& Stream);
using TStreamWriteFunct = void (*)(rtl::TStream& Stream, const void* p);

// [false]: the 8-bit routine, [true]: the UTF-16 routine.
template <class F> using TWidthTable = std::array<F, 2>;

extern TWidthTable<TAllocFunct> Global_AllocFuncts;
extern TWidthTable<TLengthFunct> Global_LengthFuncts;
extern TWidthTable<TNewFunct> Global_NewFuncts;
extern TWidthTable<TCheckedNewLenFunct> Global_CheckedNewLenFuncts;
extern TWidthTable<TDeleteFunct> Global_DeleteFuncts;
extern TWidthTable<TComparePosFunct> Global_ComparePosFuncts;
extern TWidthTable<TCompareLCIDFunct> Global_CompareLCIDFuncts;
extern TWidthTable<TCompareLCIDWordPrefixSuffix> Global_CompareLCIDWordPrefixSuffixs;
extern TWidthTable<TCompareWordPrefixSuffix> Global_CompareWordPrefixSuffixs;
extern TWidthTable<TCompareFunct> Global_CompareFuncts;
extern TWidthTable<TStreamReadFunct> Global_StreamReadFuncts;
extern TWidthTable<TStreamWriteFunct> Global_StreamWriteFuncts;

// Unit start-up: fills the tables, the 8-bit entries first, then the UTF-16 ones.
void Initialize();
void Finalize();

} // namespace Pointer_UTILS
