// Code pages: conversion between UTF-16 and the Windows code pages that ICU converts, the
// system's ANSI and OEM code pages, and which pages are single-byte.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace intl {

// Code-page numbers with a meaning of their own, as the platform's conversions take them.
constexpr uint32_t CP_ACP = 0;   // the system's ANSI code page
constexpr uint32_t CP_OEMCP = 1; // the system's OEM code page
constexpr uint32_t CP_UTF8 = 65001;

// Conversion options for UTF-16 to a code page.
constexpr uint32_t WC_COMPOSITECHECK = 0x0200; // compose base + combining mark before mapping

// The system's ANSI code page: 1252 unless the host sets another.
uint32_t AnsiCodePage();
// Sets the system's ANSI code page; false (and no change) for a page that cannot be converted.
bool SetAnsiCodePage(uint32_t codePage);
// The system's OEM code page: 437.
uint32_t OemCodePage();

// CP_ACP and CP_OEMCP replaced by the system's pages; any other number unchanged.
uint32_t ResolvedCodePage(uint32_t codePage);

// Whether the page (after ResolvedCodePage) can be converted: 874, 932, 936, 949, 950,
// 1250-1258, the DOS pages 437, 720, 737, 775, 850, 852, 855, 857, 858, 860-866, 869, 10000
// (Mac Roman), 20127 (US-ASCII), 20866 (KOI8-R), 21866 (KOI8-U), 28591-28599, 28603, 28605
// (ISO 8859) and 65001 (UTF-8).
bool IsCodePageSupported(uint32_t codePage);
// Whether every character of the page is one byte; false for an unsupported page.
bool IsSingleByteCodePage(uint32_t codePage);

// Texts of any length convert: the converter takes them in pieces of ConversionPiece bytes
// (or units, at most 2^30), keeping its state from one piece to the next, so a character split
// between two pieces converts as a whole. Each call of the converter is given at most
// ConversionCallRoom units or bytes, and never more than the converter's own bounds: into
// UTF-16, 0x3FFFFFFF units of room, called again while room is left, so a room of any size
// takes what fits in it; from UTF-16, 0x3FFFFFFF units of source and 0x7FFFFFFF bytes of room,
// called again while the piece's source is left, so a piece of any length converts (but see
// WC_COMPOSITECHECK below). Tests set a small piece size and call room; ConversionFails, while
// set, makes every conversion fail as an error inside the converter would.
extern std::atomic<size_t> ConversionPiece;
extern std::atomic<size_t> ConversionCallRoom;
extern std::atomic<bool> ConversionFails;

// Bytes in a code page to UTF-16. Bytes that are no character of the page become U+FFFD.
// False and an empty result for an unsupported page, and when the converter fails.
bool CodePageToUnicode(uint32_t codePage, std::string_view bytes, std::u16string& out);
std::u16string CodePageToUnicode(uint32_t codePage, std::string_view bytes);
// The same into the caller's buffer, with no allocation: false when the page is unsupported,
// when the converter fails, or only when the result does not fit in capacity units (which may
// be any number).
bool CodePageToUnicode(uint32_t codePage, std::string_view bytes, char16_t* dest, size_t capacity,
                       size_t& written);

// UTF-16 to bytes in a code page. A character that the page cannot hold (and a lone
// surrogate) is written as "?", and usedDefault (when given) says whether that happened.
// With WC_COMPOSITECHECK the text is composed first (NFC), so that a base character followed
// by a combining mark maps to the page's precomposed character when it has one; the text is
// composed a piece at a time, cut where composition starts afresh, and a run that composes as
// one past INT32_MAX units is more than the composer takes, so the call fails then. False and
// an empty result for an unsupported page, and when the converter or the composer fails.
bool UnicodeToCodePage(uint32_t codePage, std::u16string_view text, std::string& out,
                       bool* usedDefault = nullptr, uint32_t options = 0);
std::string UnicodeToCodePage(uint32_t codePage, std::u16string_view text,
                              bool* usedDefault = nullptr, uint32_t options = 0);

// The text composed to precomposed characters (NFC), as the platform's string folding does
// in its precomposed mode.
std::u16string Precomposed(std::u16string_view text);

} // namespace intl
