// Shaping file names (extensions, insertions, characters not allowed in names) and appending
// lines to text files. A file name's extension is the text from the last "." after the last
// "/" on, the "." included; a name with no such "." has no extension.
#pragma once

#include <cstdint>
#include <string_view>

#include "rtl/stringlist.h"
#include "rtl/strings.h"

namespace my_string_functions {

// The characters AcceptableFilename replaces: the double quote, the apostrophe, "*", ".", "/",
// ":", "<", ">", "?", "\" and "|".
inline constexpr std::u16string_view InvalidFilenameChars = u"\"'*./:<>?\\|";

// Appends ext to name when name has no extension.
void EnsureFileHasExtension(rtl::String& name, const rtl::String& ext);

// insertion placed just before name's extension when beforeExtension, else appended:
// ("/x/list.txt", "_2", true) gives "/x/list_2.txt", with false "/x/list.txt_2".
rtl::String FilenameWithInsertion(const rtl::String& name, const rtl::String& insertion,
                                  bool beforeExtension);
// name without its extension, then insertion, then the extension.
rtl::String InsertBeforeExtofFilename(const rtl::String& name, const rtl::String& insertion);

// s with each character of InvalidFilenameChars replaced: ">" by ")", "<" by "(", any other
// by "_". "a<b>c?.txt" gives "a(b)c__txt".
rtl::String AcceptableFilename(const rtl::String& s);

// The part of each line after its last "/", joined with "+" (n is not read).
rtl::String FolderNamesAsText(const rtl::TStrings& list, int32_t n);

// The file's text as a string list loads it (by its byte-order mark, else in the ANSI code
// page), each line followed by CR LF; empty when the file does not exist.
rtl::String GetTextFromFile(const rtl::String& fileName);

// Appends each line, in the system's ANSI code page and followed by CR LF, to the end of the
// existing file (no byte-order mark is written). A missing file raises rtl::EFOpenError.
void AnsiAppendToTextFile(const rtl::String& fileName, const rtl::TStrings& lines);
// Appends the lines, each followed by CR LF, as UTF-16 (little-endian); a file that does not
// exist is created with the byte-order mark FF FE first.
void UnicodeAppendToTextFile(const rtl::String& fileName, const rtl::TStrings& lines);

} // namespace my_string_functions
