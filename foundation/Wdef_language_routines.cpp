/*
 * Small tests on locale identifiers, charsets and colours, with repairs that give a language an
 * unset font a usable one.
 */
#include "foundation/Wdef_language_routines.h"

#include <algorithm>

namespace Wdef {

bool SamePrimaryLanguage(uint32_t a, uint32_t b) {
    // 0x0409 and 0x0809 both keep 0x09 in their low 10 bits, so they count as the same language.
    return (a & 0x3FF) == (b & 0x3FF);
}

bool IsOKColour(int32_t colour, bool nonZero) {
    if (colour == 0x1FFFFFFF) {
        return false;
    }
    // With nonZero false, 0 is accepted.
    return !(nonZero && colour == 0);
}

void EnsureALangFontOK(Tfixed_character_format_rec32& f) {
    // A size of 0 marks a font that was never set; a set size leaves the name untouched.
    if (f.fontsize == 0) {
        SetARecFontname(f, u"Tahoma");
        f.fontsize = 10;
    }
}

void EnsureLanguageColoursAndFontOK(Tfixed_lang_details32& lang) {
    my_types_mini::EnsureColoursOK(lang.cores);
    EnsureALangFontOK(lang.new_win_font);
}

void SetARecFontname(Tfixed_character_format_rec32& f, const rtl::String& name) {
    f.fontname.fill(0);
    // Keeping back one slot leaves the final NUL, so at most 100 characters are copied.
    const size_t n = std::min(name.size(), f.fontname.size() - 1);
    std::copy_n(name.begin(), n, f.fontname.begin());
}

rtl::String LanguageNameAbbreviated(const rtl::String& name) {
    return name.substr(0, 1);
}

bool BiDiModeFromLCID(uint32_t lcid) {
    switch (lcid & 0x3FF) {
    case 1:  // Arabic
    case 13: // Hebrew
    case 41: // Farsi
    case 99: // Pashto
        return true;
    default:
        return false;
    }
}

bool BiDiModeFromCharset(uint8_t charset) {
    return charset == 177 || charset == 178;
}

void CheckForCurlyApostrophes(rtl::String& s) {
    if (s.find(u'\'') != rtl::String::npos) {
        // The look-alikes are appended even if s already holds them.
        s += u"\u2018\u2019\u275B\u275C";
    }
}

} // namespace Wdef
