// Locale data by locale identifier (LCID): every lookup goes through one replaceable routine,
// GetLocaleDataProc, so a host can supply its own data. Also the languages that need UTF-16
// or have combining characters, and the names of a language's varieties.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "rtl/stringlist.h"
#include "rtl/strings.h"

namespace locale_utilities {

// Gives the locale information of the type for the LCID in result ("" when there is none).
using TGetLocaleFunct = void (*)(uint32_t lcid, uint32_t infoType, rtl::String& result);

// The locale lookup used by every routine below; DefaultGetLocaleData from start-up on.
extern TGetLocaleFunct GetLocaleDataProc;

// The platform's locale information, up to 1,024 characters; "" when the query fails or the
// text does not fit.
void DefaultGetLocaleData(uint32_t lcid, uint32_t infoType, rtl::String& result);

rtl::String CurrencyFromLCID(uint32_t lcid);            // local currency symbol
rtl::String CountryFromLCID(uint32_t lcid);             // English country name
rtl::String LocalLanguageNameFromLCID(uint32_t lcid);   // language name in the user's language
rtl::String EnglishLanguageNameFromLCID(uint32_t lcid); // English language name
// The OEM and ANSI code pages; 0 when unreadable.
int32_t DOSCodepageFromLCID(uint32_t lcid);
int32_t WindowsCodepageFromLCID(uint32_t lcid);

// The first installed locale (in ascending LCID order) whose English language name equals the
// name without regard to case; 0 when none does.
uint32_t LanguageNameToLCID(const rtl::String& name);

// LCID $1000, and Arabic, Thai, Farsi, the Indic languages, Tibetan, Khmer, Lao, Sinhala,
// Amharic, Nepali, Pashto and Yoruba.
bool LanguageHasCombiningCharacters(uint32_t lcid);
// Arabic, Chinese, Hebrew, Japanese, Korean, Thai, Farsi, Vietnamese and Pashto.
bool LanguageRequiresUnicode(uint32_t lcid);

// The currency symbols of every listed locale with the LCID's primary language, joined by ",";
// a symbol is added only when the text so far does not already contain it (and never when it
// is empty).
rtl::String LCIDAllCurrencyString(uint32_t lcid, const std::vector<uint32_t>& allLCIDs);

// A new sorted list of the English country names of every listed locale with the LCID's
// primary language, each name once, its LCID in the item's object slot (TObjectSlot::FromInt).
std::unique_ptr<rtl::TStringList> LCIDSubVarieties(uint32_t lcid,
                                                   const std::vector<uint32_t>& allLCIDs);

// The text after " (xxx" when the name holds it (trimmed), else the name; then without any
// "(" or ")", trimmed.
rtl::String SysLanguageVariantName(const rtl::String& name);
// The text before " (xxx" when the name holds it, else the name.
rtl::String ShortenedSysLanguageName(const rtl::String& name);

// Start-up installs DefaultGetLocaleData.
void Initialize();
void Finalize();

} // namespace locale_utilities
