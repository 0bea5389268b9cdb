// The pieces of editing source texts in place: the reference marker, date-and-time stamps, a
// one-time backup of each text before its first change, inserting a marker at a hit, blanking
// a stretch, and the change log with one tab-separated line per change.
//
// Every write goes through os::WriteFileSafely: a text, its backup or the log is either
// written whole or left exactly as it was.
#pragma once

#include <array>
#include <cstdint>

#include "rtl/dates.h"
#include "rtl/stringlist.h"
#include "rtl/strings.h"

namespace modify_source_texts_basics {

enum TModifySourceTexts : uint8_t { mst_none, mst_set, mst_search_word, mst_undo };

// The names of the changes as the log writes them.
extern const std::array<const char16_t*, 4> modification_effected;

// The full name of the change log; empty at load, set by a tool before it logs.
extern rtl::String modify_source_texts_logfullfilename;

// s with "<ut_" in front unless it starts with "<", and "/>" at the end unless it ends with ">".
rtl::String WithStartAndCloseMarkers(const rtl::String& s);

// The current local date and time, or t, as twelve digits "yyyymmddhhnn".
rtl::String NowAsInteger();
rtl::String ThenAsInteger(rtl::TDateTime t);
// A stamp of exactly 12 characters without a blank: year from characters 1-4 (2006 when not a
// number), month, day, hour and minute from the pairs that follow (1 when not a number),
// seconds 0. Any other text, and a stamp that is no valid date and time, gives Now().
rtl::TDateTime IntegerStrToDayAndTime(const rtl::String& s);

// The change whose name equals s exactly; mst_none when none does.
TModifySourceTexts StringToModification(const rtl::String& s);

// Field n (from 1) of s, the fields separated by sep, each next field searched from one
// character after the previous separator; '' when s has fewer than n fields.
rtl::String LogParameters(const rtl::String& s, const rtl::String& sep, int32_t n);

// For a non-empty name not yet in done (compared exactly): copies the file to its backup,
// never replacing an existing file, and adds the name to done once the backup exists. The
// backup is the ".original" name while that is free or no other file of the folder shares the
// stem (then an existing one is this file's own); otherwise the whole name + ".original"
// ("a.htm.original" when "a.txt" has "a.original"). Whether the backup exists: false, with
// nothing changed, when the backup's name is something other than a regular file (a link,
// wherever it leads, is no backup).
bool EnsureBackup(const rtl::String& filename, rtl::TStringList& done);

// s becomes a marker (WithStartAndCloseMarkers). With is_unicode, the text (UTF-16 or UTF-8,
// with or without a byte-order mark, as sniffing finds) gets it inserted before character
// position / 2 (position counts bytes) and is saved in the same form: a UTF-16 text marked
// big-endian (FE FF) stays big-endian, one without a mark stays unmarked; an 8-bit text gets the
// bytes of s in the LCID's code page inserted before byte position, the file's own bytes kept
// as they are. The number of characters inserted; 0 when nothing was inserted (the file cannot
// be read or written, is not in the form is_unicode states, or the code page lacks a character
// of s).
uint32_t InsertedIntoSourceText(const rtl::String& filename, rtl::String& s, uint32_t position,
                                uint32_t LCID, bool is_unicode);

// Characters start .. start + len - 1 (from 1) of the whole decoded text: a blank outside
// "<...>" becomes c, stopping at the text's end. The W form saves the text as UTF-16 with its
// byte-order mark, the A form in the default 8-bit code page; line breaks, a missing final
// break and NULs stay. The stretch as it was; '' with nothing written when the file cannot be
// read or written or the encoding cannot hold the text.
rtl::String AlterFileW(const rtl::String& filename, char16_t c, uint32_t start, uint32_t len);
rtl::String AlterFileA(const rtl::String& filename, char c, uint32_t start, uint32_t len);

// Appends one line to the change log: the user (the initials, or the login name), d, b, the
// marker, the change's name, n, then for mst_set two empty fields and a made into a marker, for
// mst_search_word a and e; each field ends with a tab, the line with CR LF; the log is UTF-16
// with a byte-order mark. Tabs, CR and LF in the fields become blanks; "<", ">" and control
// characters are left out of the initials. The marker is "<ut_" + initials (or "_") + the
// line's number + "/>". Returns the marker; '' with the log left as it was when it has no
// name or cannot be read or written.
rtl::String LogDateReference(const rtl::String& a, const rtl::String& b,
                             const rtl::String& initials, const rtl::String& d,
                             const rtl::String& e, int32_t n, TModifySourceTexts how);

} // namespace modify_source_texts_basics
