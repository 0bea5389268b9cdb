// The stream forms of short strings and counted texts, and single entries read out of a zip.
//
// Forms (little-endian):
// - short string: a length byte L, then L bytes of 8-bit text;
// - counted wide text: Int32 count N of UTF-16 units, then the units (no terminator);
// - counted 8-bit text: UInt16 count N of bytes, then the bytes (no terminator);
// - pointer text: Int32 count N, then N UTF-16 units or N bytes; nothing after an N of 0 or
//   less.
// Every count read is checked against the bytes that remain in the stream before anything is
// allocated.
#pragma once

#include <cstdint>

#include "foundation/Pointer_UTILS.h"
#include "rtl/streams.h"
#include "rtl/strings.h"

namespace my_FileStreamU {

// A file stream that also writes short strings.
class TMyFileStream : public rtl::TFileStream {
public:
    using rtl::TFileStream::TFileStream;
    bool WriteAShortString(const rtl::AnsiString& s);
};

// Writes the short-string form; only the first 255 bytes of a longer s are written. True; a
// failing stream raises.
bool WriteShortString(rtl::TStream& stream, const rtl::AnsiString& s);
// Reads one short string. A short read raises rtl::EReadError (the result is never half a
// string).
rtl::AnsiString ReadShortString(rtl::TStream& stream);

// The counted wide text (nil writes a count of 0). Reading gives a new NUL-terminated text; a
// negative count, or one beyond the bytes that remain, raises rtl::EReadError.
void StreamWritePchar(rtl::TStream& stream, const char16_t* p);
Pointer_UTILS::TOwnedPChar StreamReadPchar(rtl::TStream& stream);
// The counted 8-bit text; only the first 65,535 bytes of a longer text are written.
void StreamWritePAnsichar(rtl::TStream& stream, const char* p);
Pointer_UTILS::TOwnedPAnsichar StreamReadPAnsichar(rtl::TStream& stream);

// The count read last by ReadUnknownLengthPointerMaxSize.
extern int32_t temp_pointer_chars_allocated;

// Writes len, then len units (wide) or bytes of p; a nil p or a negative len writes a count
// of 0. True when every byte was written.
bool WriteKnownLengthPointer(rtl::TStream& stream, const void* p, bool wide, int32_t len);
// The same with the length of the NUL-terminated p (0 for nil).
bool WriteUnknownLengthPointer(rtl::TStream& stream, const void* p, bool wide);
// Reads the pointer form into a new NUL-terminated text (char16_t when wide, else char). A
// count below 0, above maxSize or beyond the bytes that remain raises rtl::Exception "file read
// error (<count>) : ReadUnknownLengthPointer"; stream errors pass to the caller.
Pointer_UTILS::TOwnedText ReadUnknownLengthPointerMaxSize(rtl::TStream& stream, bool wide,
                                                          int32_t maxSize);
// The same with a maximum of 50,000.
Pointer_UTILS::TOwnedText ReadUnknownLengthPointer(rtl::TStream& stream, bool wide);

// The text of entry entryNumber (from 1) of the archive, its bytes read in the system's ANSI
// code page. Errors of the archive (zip::EZipError) pass to the caller; a damaged or too
// large entry gives ''.
rtl::String ContentsOfFileWithinZipFile(const rtl::String& zipName, int32_t entryNumber);
// The text of the entry that a path inside an archive names (zip_utils).
rtl::String ContentsOfFileWithinZipFile(const rtl::String& path);

// The user's own folder under the temporary folder, "qx8-<uid>/" (with its "/"), by name only.
rtl::String PrivateTempFolderName();
// That folder, made for the user alone (mode 0700) when missing and made private when it is
// the user's own; raises rtl::EFCreateError when something else of that name is there
// (another user's folder, a link, a file) or it cannot be made.
rtl::String PrivateTempFolder();

// Writes entry entryNumber (from 1) as UTF-16LE text with the mark FF FE to "tempzip.txt" in
// the user's own folder under the temporary folder (created for the user alone), and returns
// that file's full name. '' when nothing was written: entryNumber outside the entries, or an
// entry that could not be extracted. The file is closed before its name is returned: a write
// or close that fails raises (rtl::EWriteError, or rtl::EFCreateError when the file cannot be
// made or put in place) and leaves an earlier "tempzip.txt" as it was.
rtl::String OpenedAZipFileToTempDir(const rtl::String& zipName, int32_t entryNumber);

} // namespace my_FileStreamU
