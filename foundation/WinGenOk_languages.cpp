/*
 * Builds a string list tagged with its language, SaveUnicode set true.
 */
#include "foundation/WinGenOk_languages.h"

namespace WinGenOk {

TLanguageStringlist::TLanguageStringlist(uint32_t aLanguage)
    : Language(aLanguage), SaveUnicode(true) {}

} // namespace WinGenOk
