// The display texts and menu tags of option values, and small maps between option values.
#pragma once

#include <cstdint>

#include "foundation/Wdef_grid_enums.h"
#include "foundation/Wdef_list_types.h"
#include "foundation/Wdef_option_types.h"
#include "foundation/Wdef_text_selection.h"
#include "foundation/basic_types.h"
#include "foundation/my_types_mini.h"
#include "foundation/wdef_mini.h"
#include "rtl/strings.h"
#include "textproc/file_utils.h"

namespace Wdef {

// "lemma file %s" ... formatted with s.
rtl::String LemmaMatchStopRelFileTypeStr(wdef_mini::TLemmaMatchStopRelOptions option,
                                         const rtl::String& s);
// "auto" for the sentence marker (character 15), else ''.
rtl::String DefaultTextSegmentsMarker(char16_t c);
// The noun of a text-segment marker: 14-15 sentence, 16-17 paragraph, 18-19 heading,
// 20-21 section; '' for any other.
rtl::String TextSegmentsNoun(char16_t c);
// "no limits", "stop at sentence break" ..., "stop at end of text".
rtl::String CollocateStopAtStr(wdef_mini::Tcollocates_stop_at stop);
// 0 unknown, above 0 descending (falso), below 0 ascending (verdadeiro).
TtriBool ThreeWayOptionsToSortAscending(int32_t i);
// The name of a text format ("?" for an unknown one).
rtl::String TextFormatAsString(file_utils::TQXFileFormat format);
// right_aligned for a text that converts to an integer or a float, else default_aligned.
TQXAlignment RightOrCentredAlignment(const rtl::String& s);

// The menu tags of option values; -1 for a value without a menu item.
int32_t WLTagTreatment_optionsToTagnumber(TWordListTagTreatment t);
int32_t Conc_TagHide_optionsToTagnumber(THideOptions h);
int32_t ConcColouring_OptionsToTagnumber(TConcColouringOptions c);
int32_t Conc_display_optionsToTagnumber(TConc_display_options d);
// The match action of a menu tag; matches_match_now for any tag without one of its own.
Tmatch_action TagToMatchAction(int32_t tag);

// Each returns whether option was in the set, then toggles it.
bool ToggledAConcDisplayTicked(TConc_DisplaySet& set, TConc_display_options option);
bool ToggledAConcColouringTicked(TConcColouringOptionsSet& set, TConcColouringOptions option);
bool ToggledAConcHidingTicked(THideOptionsSet& set, THideOptions option);
// The set with face toggled.
my_types_mini::Ttypeface_Set ToggledTypeface(my_types_mini::TMy_typeface face,
                                             my_types_mini::Ttypeface_Set set);
void IncludeOrExcludeATypeface(my_types_mini::TMy_typeface face, my_types_mini::Ttypeface_Set& set,
                               bool include);

// "case sensitive", or "NOT case sensitive".
rtl::String CaseSensitivityToStr(bool sensitive);
rtl::String WordListTagTreatmentToString(TWordListTagTreatment t);
// The treatment whose text is s (tested for exclude tags, exclude words, only tagged words);
// any other text gives wltt_include_tags.
TWordListTagTreatment StringToWordListTagTreatment(const rtl::String& s);
rtl::String WordListTagVisibilityToString(TWordListTagVisibility v);
// The visibility whose text is s (tested for the prefix, suffix and tags-only values); any
// other text gives wltd_no_tags.
TWordListTagVisibility StringToWordListTagDisplay(const rtl::String& s);
rtl::String ConcordTagTreatmentToString(TConcordTagTreatment t);
rtl::String RelationshipAsString(TRelationshipStats s);
rtl::String Type_Mode_Str(TKeyPressMode m);

// The widest first column a view starts with: width held to the view's cap.
int32_t GetMinimumColumn1Width(TGrid_alternatives view, int32_t width);
// The list type a grid view shows; lt_none_in_use for views without one.
TQuorvexList ListTypeFromGridAlternatives(TGrid_alternatives view);

TtriBool BooleanToTriBool(bool b);
// True only for verdadeiro.
bool TriBoolToBoolean(TtriBool t);

// The selection kinds of the numbered text-selection options.
Ttext_select SelectAtAllTypeFromNumber(int32_t n);
Ttext_select SelectWithinTypeFromNumber(int32_t n);

} // namespace Wdef
