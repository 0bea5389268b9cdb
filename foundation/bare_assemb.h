// In-place routines over raw character buffers of a known length: scanning, cleaning,
// counting, comparing and checksums, in 8-bit (A, char) and UTF-16 (W, char16_t) twins.
//
// Lengths count characters: bytes for the 8-bit routines, UTF-16 units for the wide ones. A
// length of 0 (or below) does nothing: scans give nullptr, counts 0, checks true. The routines
// read and write only the characters their length covers, plus the one NUL that some
// compacting routines write after the kept text (stated on each); they allocate nothing and
// keep no state.
#pragma once

#include <cstdint>

#include "foundation/bare_assemb_types.h"

namespace bare_assemb {

using bare_assemb_types::TANSILower_or_upperStr;

// ---- Scanning and searching -------------------------------------------------------------

// The first occurrence of the NUL-terminated SubStr lying wholly within the first StrLen
// characters of Str; nullptr for nil Str or SubStr, an empty SubStr, or none.
const char* FastStrPos(const char* Str, const char* SubStr, int32_t StrLen);
const char16_t* FastStrPosW(const char16_t* Str, const char16_t* SubStr, int32_t StrLen);

// The first position within the first StrLen characters where every character of the search
// text equals the lower form's or the upper form's character at that place. Both forms are
// NUL-terminated, non-nil, non-empty and of equal length, else nullptr.
const char* FastStrIPos(const char* Str, const char* SubStrLower, const char* SubStrUpper,
                        int32_t StrLen);
const char16_t* FastStrIPosW(const char16_t* Str, const char16_t* SubStrLower,
                             const char16_t* SubStrUpper, int32_t StrLen);

// The first occurrence of c within Len characters, or nullptr.
const char* FastStrScan(const char* Str, char c, int32_t Len);
const char16_t* FastStrScanW(const char16_t* Str, char16_t c, int32_t Len);

// p when its first UTF-16 unit (little-endian) is a byte-order mark in either byte order
// ($FEFF or $FFFE), else nullptr. Reads two bytes.
const uint8_t* UnicodeSigned(const uint8_t* p);
// p when its first unit is $FFFE (bytes FE FF: a big-endian mark), else nullptr.
const uint8_t* UnicodeByteReversed(const uint8_t* p);

// ---- Replacing and cleaning, in place ---------------------------------------------------

// Every c becomes a space.
void ReplaceCharacterBySpaceA(char* Buf, char c, int32_t Len);
void ReplaceCharacterBySpaceW(char16_t* Buf, char16_t c, int32_t Len);
// Every Char1 becomes Char2.
void ReplaceChar1ByChar2(char16_t* Buf, char16_t Char1, char16_t Char2, int32_t Len);
// Every character below $20 becomes a space (for UTF-16: the whole unit is below $20).
void ReplaceControlCharsBySpaceA(char* Buf, int32_t Len);
void ReplaceControlCharsBySpaceW(char16_t* Buf, int32_t Len);
// Every CR becomes a space, and so does an LF directly after it within the Len characters.
void ReplaceCarriageReturnsBySpaceA(char* Buf, int32_t Len);
void ReplaceCarriageReturnsBySpaceW(char16_t* Buf, int32_t Len);
// Every tab becomes a space.
void ReplaceTabsBySpace(char* Buf, int32_t Len);
// Fills Len characters with spaces; nothing when Len < 1.
void BlankOutSomeBytesA(char* Buf, int32_t Len);
void BlankOutSomeBytesW(char16_t* Buf, int32_t Len);
// Fills Len units with zero; nothing when Len < 1.
void ZeroSomeBytesW(char16_t* Buf, int32_t Len);
// Swaps the two bytes of every unit of a NUL-terminated UTF-16 string, up to but not
// including its NUL (between little- and big-endian). Nothing for nil.
void StrSwapByteOrder(char16_t* Str);
// The flag word of every U+200D (zero-width joiner) becomes $0200: defined, neither a letter
// nor a separator. Flags holds one character-type word per unit of Buf.
void SetZeroWidthJoinersToDefined(const char16_t* Buf, uint16_t* Flags, int32_t Len);
// The flag word of every U+200C (zero-width non-joiner) becomes $0300: alphabetic and
// defined, a letter.
void SetZeroWidthNonJoinersToDefinedAlpha(const char16_t* Buf, uint16_t* Flags, int32_t Len);
// Replaces every occurrence of the first FindLen units of Find lying wholly within the BufLen
// units by the first FindLen units of Replace, left to right; occurrences never overlap.
void SearchAndReplaceFastW(char16_t* Buf, const char16_t* Find, const char16_t* Replace,
                           int32_t BufLen, int32_t FindLen);
// Exchanges two adjacent runs in place: the first Len1 units and the Len2 units after them,
// so the second run comes first. A buffer whose first unit is NUL stays unchanged.
void Swap2Strings(char16_t* Buf, int32_t Len1, int32_t Len2);
// Upper-cases the buffer: "a" to "z" lose $20; a byte above "z" at position k of Lower (of
// the first m characters, m the shorter list's length) becomes Upper's character k.
void CapitaliseABuffer(char* Buf, const TANSILower_or_upperStr& Lower,
                       const TANSILower_or_upperStr& Upper, int32_t Len);
// Blanks the lower-case letters that do not follow an upper-case letter of the same word, so
// lower-case letters survive only inside capitalised words. Lower and Upper list the
// code page's letters above "z".
void CutLowercaseWords(char* Buf, const TANSILower_or_upperStr& Lower,
                       const TANSILower_or_upperStr& Upper, int32_t Len);
// Removes every span from an Open character up to and including the next Close character,
// compacting the buffer. An Open with no Close after it is dropped alone; when Open equals
// Close each occurrence is dropped by itself.
// Writes a NUL after the kept text, which is how callers find its end: Buf must have room
// for Len + 1 characters.
void ClearBetweenChars(char* Buf, char Open, char Close, int32_t Len);
// As ClearBetweenChars, but the Close is looked for only among the MaxSpan characters
// starting at the Open (MaxSpan below 1 counts as 1). A found span is dropped when Remove is
// true and replaced by as many spaces when it is false; an unmatched Open is dropped alone.
// Writes a NUL after the kept text, which is how callers find its end: Buf must have room
// for Len + 1 characters.
void CleanBetweenChars(char* Buf, char Open, char Close, int32_t Len, int32_t MaxSpan, bool Remove);
// Wherever two or more CR LF pairs follow each other directly, drops all but the last pair,
// compacting the buffer. When anything was dropped, a NUL unit is written after the kept text
// (inside the Len units, so no extra room is needed); when nothing was, nothing is written.
void CutDoubleCRLFsW(char16_t* Buf, int32_t Len);
// Collapses every run of two or more spaces to one space, compacting the buffer, and returns
// the new length in units. Writes a NUL unit after the kept text, which is how callers find
// its end: Buf must have room for Len + 1 units. Len < 1 does nothing and returns 0.
int32_t RemoveRedundantSpaceW(char16_t* Buf, int32_t Len);
// Removes every LF byte, compacting the buffer, and returns the new length. No NUL is
// written.
int32_t LengthConvertedToUnix(char* Buf, int32_t Len);

// ---- Counting and comparing -------------------------------------------------------------

// The number of CR characters.
int32_t Chr13sInPAnsichar(const char* Buf, int32_t Len);
int32_t Chr13sInPChar(const char16_t* Buf, int32_t Len);
// The number of c units.
int32_t WideChrsInPChar(const char16_t* Buf, int32_t Len, char16_t c);
// True when the NUL-terminated string holds one of "0" to "9"; false for nil.
bool ContainsADigitA(const char* Str);
bool ContainsADigitW(const char16_t* Str);
// True when the first Len characters of A and B are equal (true for Len 0).
bool EqualContentsA(const char* A, const char* B, int32_t Len);
bool EqualContentsW(const char16_t* A, const char16_t* B, int32_t Len);
// The number of characters that follow the first differing character: 0 when all are equal,
// when Len is 0, and when only the last character differs.
int32_t HowFarEqualContentsA(const char* A, const char* B, int32_t Len);
int32_t HowFarEqualContentsW(const char16_t* A, const char16_t* B, int32_t Len);
// Wrap-around 16-bit sum of Len little-endian 16-bit words (reads 2 * Len bytes); 0 for
// Len < 1.
uint16_t My2Checksum(const void* Buf, int32_t Len);
// Wrap-around 32-bit sum of the Len div 4 little-endian 32-bit words of a buffer of Len
// bytes; the last 1 to 3 bytes are ignored; 0 when Len < 4.
uint32_t My4Checksum(const void* Buf, int32_t Len);

} // namespace bare_assemb
