// The suite's list of languages, each a full language-settings record, with lookups and
// setters by name (compared ignoring case), an order that puts the main language first, and a
// sectioned text file the list is saved to and loaded from; and the locale identifiers of the
// languages the system knows.
//
// The language text: per language a line "[name]", then twelve "key=value" lines in the order
// of the keys below, then an empty line; saved as UTF-16LE with a byte-order mark, lines ending
// in CR LF. Booleans are written "YES" / "NO" and read True for "YES" or the current _QXYes
// text, ignoring case. A number that does not convert or does not fit its field (code pages
// 0..65535, character set and font size 0..255, lcid 0..4294967295) leaves the field as it was;
// so do unknown keys, empty values and lines before the first section line.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/Wdef_language_records.h"
#include "rtl/lists.h"
#include "rtl/stringlist.h"

namespace LinguasNoSistemaU {

class TLinguaQvexHolder : public rtl::TObject {
public:
    // A zero-filled record.
    TLinguaQvexHolder() = default;
    explicit TLinguaQvexHolder(const Wdef::Tfixed_lang_details32& e) : data(e) {}

    // win_codepage := the ANSI code page of lcid.
    void CheckWinCodepage();
    uint32_t GetTheLCID() const { return data.lcid; }
    // Appends this language's block to f; always True.
    bool SavedToText(rtl::TStrings& f) const;

private:
    friend class TLinguaQvex;
    Wdef::Tfixed_lang_details32 data;
};

// A list that owns its TLinguaQvexHolder items.
class TLinguaQvex : public rtl::TObjectList {
public:
    // Appends a copy of alang; its index.
    int32_t AddALanguage(const Wdef::Tfixed_lang_details32& alang);
    // Sets the language's win_codepage from its lcid, then a copy of its record; a bad index
    // raises rtl::EListError.
    Wdef::Tfixed_lang_details32 GetALingua(int32_t i);
    void SetALingua(int32_t i, const Wdef::Tfixed_lang_details32& rec);
    // The first language named aname / whose lcid has the primary language (low ten bits) of
    // fLCID; -1 when none.
    int32_t IndexOfLanguageName(const rtl::String& aname) const;
    int32_t IndexOfLCID(uint32_t fLCID) const;
    // Frees the language named aname; whether it was found.
    bool RemoveALanguage(const rtl::String& aname);
    // All names in list order, separated by TAB.
    rtl::String GetNamesOfALLLanguages() const;

    // Setters of the language named aname; nothing happens when there is none. Texts are cut to
    // their fields (100 characters of font name, 10 mid-word characters); the size is kept as
    // one byte.
    void SetLangAllowAtLeft(const rtl::String& aname, bool value);
    void SetLangAllowAtRight(const rtl::String& aname, bool value);
    void SetLangHyphenBreaks(const rtl::String& aname, bool value);
    void SetLangFontName(const rtl::String& aname, const rtl::String& afontname);
    void SetLangFontSize(const rtl::String& aname, int32_t size);
    void SetLangMidWordChars(const rtl::String& aname, const rtl::String& allowables);
    // Making a language the main one first makes every other main language an alternative one.
    void SetLangPreference(const rtl::String& aname, Wdef::Tlang_preference apreference);

    // Appends the languages read from the lines of f, then sorts the list (main language
    // first, then alternative, available, not installed; ties by name ignoring case). True.
    bool GotFromText(const rtl::TStrings& f);
    // Appends every language's block to f; True when every block was written.
    bool SavedToText(rtl::TStrings& f) const;
    // Reads the file into a fresh list and, only when the whole file has been read, takes its
    // languages (win_codepage set from each lcid) in place of the old ones. A missing or
    // unreadable file raises the file error and leaves the list as it was.
    bool LoadedFromFile(const rtl::String& filename);
    // Writes the text to a temporary file beside filename and renames it over filename, so a
    // failed save leaves the old file as it was; file errors raise.
    bool SavedToFile(const rtl::String& filename) const;

private:
    TLinguaQvexHolder& Holder(int32_t i) const;
    TLinguaQvexHolder* Named(const rtl::String& aname) const;
};

// When line begins with key (case-sensitive) and the rest of it, trimmed, begins with "=", the
// text after that "="; otherwise ''.
rtl::String ALangString(const rtl::String& line, const rtl::String& key);

// The process's language list, empty after start-up.
extern std::unique_ptr<TLinguaQvex> LinguasQvex;
// The locale identifier of every language the system knows, filled at start-up.
extern std::vector<uint32_t> all_LCIDs;

void Initialize();
void Finalize();

} // namespace LinguasNoSistemaU
