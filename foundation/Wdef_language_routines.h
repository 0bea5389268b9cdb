// Tests on language identifiers, and repairs of a language's colours and fonts.
#pragma once

#include <cstdint>

#include "foundation/Wdef_language_records.h"
#include "rtl/strings.h"

namespace Wdef {

// Whether two locale identifiers have the same primary language (their low 10 bits).
bool SamePrimaryLanguage(uint32_t a, uint32_t b);

// The colour is not clNone ($1FFFFFFF) and, when nonZero, not 0.
bool IsOKColour(int32_t colour, bool nonZero);
// A font of size 0 becomes Tahoma 10.
void EnsureALangFontOK(Tfixed_character_format_rec32& f);
// Repairs the language's colours (EnsureColoursOK) and its font (EnsureALangFontOK).
void EnsureLanguageColoursAndFontOK(Tfixed_lang_details32& lang);
// Clears the font name and copies at most 100 characters of name.
void SetARecFontname(Tfixed_character_format_rec32& f, const rtl::String& name);
// The first character of the name ('' for an empty name).
rtl::String LanguageNameAbbreviated(const rtl::String& name);
// Right to left: the primary languages Arabic (1), Hebrew (13), Farsi (41) and Pashto (99).
bool BiDiModeFromLCID(uint32_t lcid);
// Right to left: the Windows character sets Hebrew (177) and Arabic (178).
bool BiDiModeFromCharset(uint8_t charset);
// When s holds an apostrophe, appends its look-alikes U+2018, U+2019, U+275B and U+275C so
// they are allowed too.
void CheckForCurlyApostrophes(rtl::String& s);

} // namespace Wdef
