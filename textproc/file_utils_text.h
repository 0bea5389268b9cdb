// Text files: recognising a buffer's format, reading a text file into the form a caller wants,
// converting text files to UTF-16, and the scrambled text-file form.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "rtl/streams.h"
#include "rtl/stringlist.h"
#include "rtl/strings.h"
#include "textproc/file_utils_formats.h"

namespace file_utils {

// Sniffs Len bytes at P, which the caller has terminated with at least one zero byte (two for
// UTF-16). R is cleared first; fewer than 4 bytes give fc_Unknown with P unchanged. The first
// rule that matches decides:
//   FF FE: fc_UTF16; FE FF: fc_UTF16_BigEndian (2 bytes skipped);
//   D0 CF 11 E0: fc_Storage; DB A5 2D 00: fc_early_Word; 50 4B 03 04: fc_Zip;
//   EF BB BF: fc_UTF8 with UTF8_signed (3 bytes skipped);
//   an even Len that the statistical UTF-16 test (intl::TextIsUtf16) takes for UTF-16:
//     fc_UTF16;
//   else the bytes up to the first zero byte: all below $80 fc_ASCII, well-formed UTF-8 with
//     multi-byte sequences fc_UTF8, anything else fc_ANSI.
// The UTF-8 mark is tested before the statistical test, so a file with that mark is always
// UTF-8. P is moved past the bytes skipped.
void FileBufferType(const uint8_t*& P, int32_t Len, TQXFileFormatAndSignatureLen& R);

// The length of the well-formed UTF-8 sequence at p (p[0] >= $80) within the n bytes left; 0
// when it is not one (overlong forms, encoded surrogates and code points above U+10FFFF are
// not). The rule by which FileBufferType tells UTF-8 from other 8-bit text.
int Utf8SequenceLength(const uint8_t* p, size_t n);

// The callbacks of HandleTextFileReading: a NUL-terminated UTF-16 text, or a NUL-terminated
// 8-bit text, valid only during the call.
using TUnicodeTextProc = std::function<void(const char16_t* P)>;
using TAnsiTextProc = std::function<void(const char* P)>;

// Reads the rest of the stream (from its position), whatever its size, and sniffs it; Format :=
// the format found, and the text goes to one callback:
//   fc_ASCII: WantUnicode: the bytes widened, to UnicodeProc; else the bytes to AnsiProc;
//   fc_ANSI: WantUnicode: the bytes read in CodePage, to UnicodeProc; else the bytes;
//   fc_UTF8: decoded, to UnicodeProc; or decoded and put into the system's ANSI code page, to
//     AnsiProc;
//   fc_UTF16: the units past the mark, to UnicodeProc (whatever WantUnicode says);
//   fc_UTF16_BigEndian: the units byte-swapped, to UnicodeProc; Format stays big-endian.
// The other formats call nothing. A stream shorter than 4 bytes does nothing, leaving Format
// as it was. The text of a UTF-16 file ends before an odd last byte. An unset callback is not
// called. A text in CodePage whose conversion fails raises rtl::EConvertError (ConvertedFromANSI),
// Format already set.
void HandleTextFileReading(rtl::TStream& Stream, const TUnicodeTextProc& UnicodeProc,
                           const TAnsiTextProc& AnsiProc, bool WantUnicode, uint16_t CodePage,
                           TQXFileFormat& Format);

// The format of a file: opened for reading (others may use it meanwhile; never blocking, so a
// FIFO or a device is refused unread), read whole whatever its size as HandleTextFileReading
// reads a stream, and sniffed as FileBufferType sniffs; fc_Unknown for fewer than 4 bytes, for
// what is no regular file, or when reading fails or memory for the bytes runs out. A file that
// cannot be opened raises rtl::EFOpenError.
TQXFileFormat FileContentsFormat(const rtl::String& FileName);

// The NUL-terminated 8-bit text in the code page (CP_ACP: the system's ANSI page), as UTF-16;
// '' for a page that cannot be converted. A conversion that fails raises rtl::EConvertError, so
// a text is never taken for empty.
rtl::String ConvertedFromANSI(const char* P, uint16_t CodePage);

// False for fewer than 4 bytes; true when the first unit is a byte-order mark in either order;
// else the statistical UTF-16 test over the Len bytes.
bool StringIsInUnicode(const void* P, int32_t Len);
// StringIsInUnicode over the whole file, read as FileContentsFormat reads it; false for an
// empty one and where FileContentsFormat gives fc_Unknown for a failed read. A file that cannot
// be opened raises rtl::EFOpenError.
bool TextFileInUnicode(const rtl::String& FileName);

// When the file exists, rewrites it as UTF-16 with its byte-order mark, keeping its last-write
// time: a file marked UTF-8 or big-endian UTF-16 is read as marked; a file without a mark is
// sniffed, and read as UTF-8 when it is that, else (ASCII or 8-bit) in CodePage (the form
// without one: the system's ANSI page). UTF-16 little-endian files, with or without a mark,
// and files that are not text (zip, storage, early word-processor, unknown) are left as they
// are. A file of any size is read whole. Only the regular file at the name itself is converted,
// read as the entry seen: a link is left as it is, as is a file that cannot be read or whose
// bytes or text memory cannot hold. The file is replaced only once the new one is complete and
// while the name still leads to the file read unchanged (a file changed meanwhile is left as it
// is), keeping its permission bits, owner and group where the process may. Whether the file
// exists; a file that cannot be opened raises rtl::EFOpenError, a new file that cannot be
// written rtl::EFCreateError or rtl::EWriteError.
bool ConvertTextFileToUnicode(const rtl::String& FileName);
bool ConvertTextFileToUnicode(const rtl::String& FileName, uint32_t CodePage);

// Called, when set, with the bytes that FileContentsFormat, TextFileInUnicode and
// ConvertTextFileToUnicode are about to take for a file's bytes, and the conversion for the
// decoded text; tests set one that raises std::bad_alloc, as memory that runs out does.
extern std::atomic<void (*)(size_t bytes)> WholeReadAllocating;

// A string list for text files that other programs may hold open.
class TPossiblyDodgyTextStringlist : public rtl::TStringList {
public:
    TPossiblyDodgyTextStringlist() = default;

    using rtl::TStringList::LoadFromFile;
    // Opens the file for reading with every other access allowed and loads it through the
    // stream loader, which honours the file's byte-order mark.
    void LoadFromFile(const rtl::String& FileName) override;

protected:
    // Clears the list and splits Value into lines: at CR, LF or CR LF while the line break is
    // CR LF, otherwise at the line break only. The text ends at its first NUL.
    void SetTextStr(const rtl::String& Value) override;
};

// The whole text of a file as TPossiblyDodgyTextStringlist reads it (lines joined by CR LF,
// with a final CR LF); '' when the file does not exist.
rtl::String TextFileContents(const rtl::String& FileName);

// The scrambled form of Text: a 51-unit header holding the first 50 units (at most) of Key,
// each scrambled with the built-in key (WinGenOk::nunca_muda_senhatory), the rest of the header
// $FFFF; then Text scrambled with Key, the key restarting every 256 units. '' for a key that
// would not read back: an empty one, or one holding NUL or U+001A among the units kept, or a
// unit that the built-in key scrambles to $FFFF (the reader takes $FFFF as the key's end).
rtl::String TextFileContentsEsculhambado(const rtl::String& Text, const rtl::String& Key);
// The text back from its scrambled form, with the key taken from the header; '' for a content
// with no text after the header.
rtl::String TextFileContentsDesculhambado(const rtl::String& Contents);
// Writes FF FE and the UTF-16 units of Text to FileName (created or replaced once the new file
// is complete); false, writing nothing, when Text is empty. A file that cannot be created
// raises rtl::EFCreateError, one that cannot be written or closed rtl::EWriteError.
bool SavedTextAsStream(const rtl::String& Text, const rtl::String& FileName);

} // namespace file_utils
