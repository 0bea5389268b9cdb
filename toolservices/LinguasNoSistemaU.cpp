/*
 * Keeps the process's list of language-settings records and moves it to and from a sectioned text
 * file. Each TLinguaQvexHolder wraps one fixed-size record, and TLinguaQvex owns the holders,
 * finds them by name ignoring case or by primary language, and edits them in place. A load parses
 * the lines into a fresh list through StoreValue, sorts it, sets each Windows code page from its
 * lcid, and only then moves the holders in. A save builds every block as text before writing it
 * through a replacing write. Initialize must run before LinguasQvex or all_LCIDs are used, since
 * SystemLanguageName reads all_LCIDs while a file is parsed.
 */
#include "toolservices/LinguasNoSistemaU.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unistd.h>

#include "foundation/GeneralRuntime1Const.h"
#include "foundation/locale_utilities.h"
#include "intl/locales.h"
#include "os/files.h"
#include "rtl/encoding.h"
#include "rtl/exceptions.h"
#include "rtl/numbers.h"
#include "rtl/units.h"

namespace LinguasNoSistemaU {

using Wdef::Tfixed_lang_details32;
using Wdef::Tlang_preference;

// Created by Initialize and freed by Finalize; it is null outside that span.
constinit std::unique_ptr<TLinguaQvex> LinguasQvex;
// SystemLanguageName searches this linearly, so while it is empty every lcid counts as unknown and
// every name is kept as read.
constinit std::vector<uint32_t> all_LCIDs;

namespace {

// Initialize and Finalize set up and tear down the globals only when Enter or Leave reports true.
rtl::LoadCounter load_counter;

// Each enumerator is the index of its text in kKeys, and this is the order in which SavedToText
// writes the key lines; kKeyCount sizes the arrays.
enum TLangKey : uint8_t {
    key_name,
    key_sort_as,
    key_preference,
    key_hyphen,
    key_win_codepage,
    key_dos_codepage,
    key_font_name,
    key_charset,
    key_font_size,
    key_middles,
    key_middles_left,
    key_middles_right,
    kKeyCount
};

// ALangString matches these case-sensitively at the start of a trimmed line; GotFromText tries
// them in this order and stops at the first one that yields a non-empty value.
constexpr std::array<const char16_t*, kKeyCount> kKeys{u"language name",
                                                       u"sort as in",
                                                       u"preference",
                                                       u"hyphen breaks word",
                                                       u"Windows codepage",
                                                       u"Dos codepage",
                                                       u"font name",
                                                       u"font character set",
                                                       u"font size",
                                                       u"extra ANSI symbols within a word",
                                                       u"allow extra symbols at start of word",
                                                       u"allow extra symbols at end of word"};

// Indexed by Tlang_preference.
constexpr std::array<const char16_t*, 4> kPreferences{u"language not installed in system",
                                                      u"available language",
                                                      u"alternative language", u"main language"};

// Copies up to the first NUL, or the whole array when the field holds none.
template <size_t N> rtl::String FromFixed(const std::array<char16_t, N>& a) {
    return rtl::String(a.begin(), std::find(a.begin(), a.end(), u'\0'));
}

// The same text without a copy, for the sort's comparisons.
template <size_t N> std::u16string_view ViewOfFixed(const std::array<char16_t, N>& a) {
    return std::u16string_view(
        a.data(), static_cast<size_t>(std::find(a.begin(), a.end(), u'\0') - a.begin()));
}

// Clears a and copies at most N - 1 characters of s, so a NUL always ends the text.
template <size_t N> void ToFixed(const rtl::String& s, std::array<char16_t, N>& a) {
    // Clearing first means a shorter new text leaves no tail of the old one behind.
    a.fill(u'\0');
    // For example, with N of 11 a 12-character text keeps its first 10 characters and index 10
    // stays NUL.
    std::copy_n(s.begin(), std::min(s.size(), N - 1), a.begin());
}

rtl::String YesNo(bool b) {
    return b ? u"YES" : u"NO";
}

// "YES" as written now, or the Yes of the user-interface language, as older files hold it.
bool IsYes(const rtl::String& s) {
    return rtl::SameText(s, u"YES") || rtl::SameText(s, GeneralRuntime1Const::_QXYes());
}

// A whole number within lo..hi; false when s is none.
bool NumberIn(const rtl::String& s, int64_t lo, int64_t hi, int64_t& value) {
    // Callers store the number only on true, so text that is not a number, or a number out of
    // range, leaves the field unchanged.
    return rtl::TryStrToInt64(s, value) && value >= lo && value <= hi;
}

// The name the system gives a locale it knows; '' for others.
rtl::String SystemLanguageName(uint32_t lcid) {
    // An lcid missing from all_LCIDs is never passed to GetLocaleInfo; 99999, for example, gives
    // an empty name here.
    if (std::find(all_LCIDs.begin(), all_LCIDs.end(), lcid) == all_LCIDs.end())
        return rtl::String();
    return intl::GetLocaleInfo(lcid, intl::LOCALE_SLANGUAGE);
}

// Stores the value of key into the record.
void StoreValue(TLangKey key, const rtl::String& value, Tfixed_lang_details32& d) {
    int64_t n = 0;
    switch (key) {
    case key_name:
        ToFixed(value, d.nome);
        break;
    case key_sort_as:
        // Accepts 0..4294967295, so 4294967296 is rejected and the lcid stays as it was.
        if (NumberIn(value, 0, UINT32_MAX, n)) {
            d.lcid = static_cast<uint32_t>(n);
            // The system's name replaces the read one only when it exists, differs and is shorter
            // than 51 characters: "English" with 1033 becomes "English (United States)".
            const rtl::String name = SystemLanguageName(d.lcid);
            if (!name.empty() && name != FromFixed(d.nome) && name.size() < 51)
                ToFixed(name, d.nome);
        }
        break;
    case key_preference:
        // This is an exact, case-sensitive text match; when no text matches, the preference stays
        // as it was.
        for (size_t p = Wdef::lang_instalada; p < kPreferences.size(); ++p)
            if (value == kPreferences[p])
                d.preference = static_cast<Tlang_preference>(p);
        break;
    case key_hyphen:
        // The value is ORed in, so after a YES has been read for this key, a later NO in the same
        // section does not clear it.
        d.hyphen_breaks_word = d.hyphen_breaks_word || IsYes(value);
        break;
    case key_win_codepage:
        // A value outside 0..65535, such as 70000, or one that is not a number, such as "abc",
        // leaves the field as it was.
        if (NumberIn(value, 0, 0xFFFF, n))
            d.win_codepage = static_cast<uint16_t>(n);
        break;
    case key_dos_codepage:
        if (NumberIn(value, 0, 0xFFFF, n))
            d.dos_codepage = static_cast<uint16_t>(n);
        break;
    case key_font_name:
        ToFixed(value, d.new_win_font.fontname);
        break;
    case key_charset:
        // The character set and the font size fit in one byte: 256 and -1 are rejected, not
        // wrapped.
        if (NumberIn(value, 0, 0xFF, n))
            d.new_win_font.charset = static_cast<uint8_t>(n);
        break;
    case key_font_size:
        if (NumberIn(value, 0, 0xFF, n))
            d.new_win_font.fontsize = static_cast<uint8_t>(n);
        break;
    case key_middles:
        ToFixed(value, d.allowable_middle_letters);
        break;
    case key_middles_left:
        d.allow_middles_at_left = d.allow_middles_at_left || IsYes(value);
        break;
    case key_middles_right:
        d.allow_middles_at_right = d.allow_middles_at_right || IsYes(value);
        break;
    // GotFromText's loop never produces this value; the case exists so that the switch names every
    // enumerator.
    case kKeyCount:
        break;
    }
}

// A save that replaces the file whole: a temporary file beside it, renamed over it when
// complete.
void SaveReplacing(const rtl::TStringList& text, const rtl::String& filename) {
    // The callback writes the lines as UTF-16LE with a byte-order mark. An exception from the
    // write or the rename reaches the caller.
    os::WriteFileReplacing(
        filename, [&text](rtl::TStream& f) { text.SaveToStream(f, rtl::TEncoding::Unicode()); });
}

} // namespace

void TLinguaQvexHolder::CheckWinCodepage() {
    // Overwrites the stored code page with the one derived from lcid alone.
    data.win_codepage = static_cast<uint16_t>(locale_utilities::WindowsCodepageFromLCID(data.lcid));
}

bool TLinguaQvexHolder::SavedToText(rtl::TStrings& f) const {
    // The values are built in TLangKey order so the loop below pairs each one with its key. The
    // Windows code page is written from lcid, not from win_codepage, so a stored 437 with lcid
    // 1033 is saved as 1252. A preference out of range is saved as an empty value.
    const rtl::String values[kKeyCount] = {
        FromFixed(data.nome),
        rtl::IntToStr(int64_t{data.lcid}),
        data.preference < kPreferences.size() ? kPreferences[data.preference] : u"",
        YesNo(data.hyphen_breaks_word),
        rtl::IntToStr(locale_utilities::WindowsCodepageFromLCID(data.lcid)),
        rtl::IntToStr(int32_t{data.dos_codepage}),
        FromFixed(data.new_win_font.fontname),
        rtl::IntToStr(int32_t{data.new_win_font.charset}),
        rtl::IntToStr(int32_t{data.new_win_font.fontsize}),
        FromFixed(data.allowable_middle_letters),
        YesNo(data.allow_middles_at_left),
        YesNo(data.allow_middles_at_right)};
    // Reading ignores the bracketed text and takes the name from the "language name" line.
    f.Add(u"[" + values[key_name] + u"]");
    for (size_t k = 0; k < kKeyCount; ++k)
        f.Add(kKeys[k] + (u"=" + values[k]));
    // The blank line separates blocks; reading skips it.
    f.Add(rtl::String());
    return true;
}

rtl::String ALangString(const rtl::String& line, const rtl::String& key) {
    // Case-sensitive prefix test, which a line shorter than the key also fails. A prefix alone is
    // not enough: "font sizes=12" then fails the "=" check below.
    if (line.compare(0, key.size(), key) != 0)
        return rtl::String();
    // Spaces between the key and "=" are trimmed away, but those after "=" stay: "font size  =
    // 12" gives "  12".
    const rtl::String rest = rtl::Trim(std::u16string_view(line).substr(key.size()));
    return !rest.empty() && rest[0] == u'=' ? rest.substr(1) : rtl::String();
}

TLinguaQvexHolder& TLinguaQvex::Holder(int32_t i) const {
    // Downcasts without a check; Get raises on a bad index.
    return static_cast<TLinguaQvexHolder&>(*Get(i));
}

TLinguaQvexHolder* TLinguaQvex::Named(const rtl::String& aname) const {
    // Linear search ignoring case; when names repeat, the first match wins.
    const int32_t i = IndexOfLanguageName(aname);
    return i < 0 ? nullptr : &Holder(i);
}

int32_t TLinguaQvex::AddALanguage(const Tfixed_lang_details32& alang) {
    return Add(std::make_unique<TLinguaQvexHolder>(alang));
}

Tfixed_lang_details32 TLinguaQvex::GetALingua(int32_t i) {
    TLinguaQvexHolder& h = Holder(i);
    // The stored record itself is updated, so it keeps the recomputed code page after the copy is
    // returned.
    h.CheckWinCodepage();
    return h.data;
}

void TLinguaQvex::SetALingua(int32_t i, const Tfixed_lang_details32& rec) {
    // Replaces the whole record, win_codepage included, without recomputing anything.
    Holder(i).data = rec;
}

int32_t TLinguaQvex::IndexOfLanguageName(const rtl::String& aname) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (rtl::SameText(FromFixed(Holder(i).data.nome), aname))
            return i;
    return -1;
}

int32_t TLinguaQvex::IndexOfLCID(uint32_t fLCID) const {
    for (int32_t i = 0; i < Count(); ++i)
        if ((Holder(i).data.lcid & 0x3FF) == (fLCID & 0x3FF))
            return i;
    return -1;
}

bool TLinguaQvex::RemoveALanguage(const rtl::String& aname) {
    const int32_t i = IndexOfLanguageName(aname);
    if (i >= 0)
        Delete(i);
    return i >= 0;
}

rtl::String TLinguaQvex::GetNamesOfALLLanguages() const {
    rtl::String names;
    for (int32_t i = 0; i < Count(); ++i)
        names += (i > 0 ? u"\t" : u"") + FromFixed(Holder(i).data.nome);
    return names;
}

void TLinguaQvex::SetLangAllowAtLeft(const rtl::String& aname, bool value) {
    if (TLinguaQvexHolder* h = Named(aname))
        h->data.allow_middles_at_left = value;
}

void TLinguaQvex::SetLangAllowAtRight(const rtl::String& aname, bool value) {
    if (TLinguaQvexHolder* h = Named(aname))
        h->data.allow_middles_at_right = value;
}

void TLinguaQvex::SetLangHyphenBreaks(const rtl::String& aname, bool value) {
    if (TLinguaQvexHolder* h = Named(aname))
        h->data.hyphen_breaks_word = value;
}

void TLinguaQvex::SetLangFontName(const rtl::String& aname, const rtl::String& afontname) {
    if (TLinguaQvexHolder* h = Named(aname))
        ToFixed(afontname, h->data.new_win_font.fontname);
}

void TLinguaQvex::SetLangFontSize(const rtl::String& aname, int32_t size) {
    if (TLinguaQvexHolder* h = Named(aname))
        h->data.new_win_font.fontsize = static_cast<uint8_t>(size);
}

void TLinguaQvex::SetLangMidWordChars(const rtl::String& aname, const rtl::String& allowables) {
    if (TLinguaQvexHolder* h = Named(aname))
        ToFixed(allowables, h->data.allowable_middle_letters);
}

void TLinguaQvex::SetLangPreference(const rtl::String& aname, Tlang_preference apreference) {
    TLinguaQvexHolder* h = Named(aname);
    if (h == nullptr)
        return;
    // Demotion runs before the target is set, so a target that is already the main language is
    // demoted here and set again below.
    if (apreference == Wdef::lang_a_preferida)
        for (int32_t i = 0; i < Count(); ++i)
            if (Holder(i).data.preference == Wdef::lang_a_preferida)
                Holder(i).data.preference = Wdef::lang_rank_2;
    h->data.preference = apreference;
}

bool TLinguaQvex::GotFromText(const rtl::TStrings& f) {
    TLinguaQvexHolder* current = nullptr;
    for (int32_t l = 0; l < f.Count(); ++l) {
        // Lines are trimmed first, so indented lines and trailing spaces still match the keys and
        // the section brackets.
        const rtl::String line = rtl::Trim(f.Get(l));
        if (line.empty())
            continue;
        // A bracketed line starts a new, zero-filled record; the text between the brackets is not
        // used.
        if (line.front() == u'[' && line.back() == u']') {
            auto holder = std::make_unique<TLinguaQvexHolder>();
            current = holder.get();
            Add(std::move(holder));
            continue;
        }
        // Key lines before the first section have no record to go into, so they are dropped.
        if (current == nullptr)
            continue;
        for (size_t k = 0; k < kKeyCount; ++k) {
            const rtl::String value = ALangString(line, kKeys[k]);
            // An empty value counts as no match, so "sort as in=" sets nothing.
            if (!value.empty()) {
                StoreValue(static_cast<TLangKey>(k), value, current->data);
                break;
            }
        }
    }
    // The comparator receives raw item pointers and casts them through TObject back to holders.
    // Higher preference values sort first, and equal ones compare by name ignoring case.
    Sort([](void* a, void* b) {
        const Tfixed_lang_details32& x =
            static_cast<TLinguaQvexHolder*>(static_cast<rtl::TObject*>(a))->data;
        const Tfixed_lang_details32& y =
            static_cast<TLinguaQvexHolder*>(static_cast<rtl::TObject*>(b))->data;
        if (x.preference != y.preference)
            return x.preference > y.preference ? -1 : 1;
        return rtl::CompareText(ViewOfFixed(x.nome), ViewOfFixed(y.nome));
    });
    return true;
}

bool TLinguaQvex::SavedToText(rtl::TStrings& f) const {
    bool all = true;
    // The call sits left of &&, so every block is written even after one block reports false.
    for (int32_t i = 0; i < Count(); ++i)
        all = Holder(i).SavedToText(f) && all;
    return all;
}

bool TLinguaQvex::LoadedFromFile(const rtl::String& filename) {
    rtl::TStringList lines;
    // Throws on a missing or unreadable file before this list is touched.
    lines.LoadFromFile(filename);
    TLinguaQvex fresh;
    // Parsing goes into a separate list, so an exception here also leaves this list as it was.
    const bool got = fresh.GotFromText(lines);
    for (int32_t i = 0; i < fresh.Count(); ++i)
        fresh.Holder(i).CheckWinCodepage();
    // The holders move over in one pass (taking them one by one from the front would shift
    // the rest each time); with the room made first, no Add can fail half-way.
    Clear();
    SetCapacity(fresh.Count());
    // Without this, fresh.Clear and fresh's destructor would free the holders that this list now
    // owns.
    fresh.OwnsObjects = false;
    for (int32_t i = 0; i < fresh.Count(); ++i)
        Add(fresh.Get(i));
    // Empties fresh so its destructor has nothing left to release.
    fresh.Clear();
    return got;
}

bool TLinguaQvex::SavedToFile(const rtl::String& filename) const {
    rtl::TStringList text;
    const bool saved = SavedToText(text);
    // The whole text is built before any file is touched.
    if (saved)
        SaveReplacing(text, filename);
    return saved;
}

void Initialize() {
    if (!load_counter.Enter())
        return;
    LinguasQvex = std::make_unique<TLinguaQvex>();
    all_LCIDs = intl::AllLCIDs();
}

void Finalize() {
    if (!load_counter.Leave())
        return;
    LinguasQvex.reset();
    all_LCIDs.clear();
    // Releases the vector's storage as well as its elements.
    all_LCIDs.shrink_to_fit();
}

} // namespace LinguasNoSistemaU
