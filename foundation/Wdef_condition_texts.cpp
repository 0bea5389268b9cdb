/*
 * Writes readable descriptions of filter conditions from message templates.
 * SearchRequirementToText describes one condition with its real column names and values.
 * ConditionDropdownOption gives the wording for a dropdown entry, using "!C", "!X", "!Y" and "!W"
 * in place of the values, or an empty text when the option is not offered. Small helpers map each
 * proximity, word-length and state test to its template, so both functions share the wording.
 */
#include "foundation/Wdef_condition_texts.h"

#include "foundation/GeneralRuntime1Const.h"
#include "foundation/GeneralRuntime2Const.h"
#include "rtl/format.h"
#include "rtl/numbers.h"

namespace Wdef {

namespace {

namespace K1 = GeneralRuntime1Const;
namespace K2 = GeneralRuntime2Const;

// The proximity wording of a test, or null for a test that is not one.
using TMessageKey = rtl::String (*)();
// The search-word and neighbour forms of each proximity test share one template.
TMessageKey ProximityText(TSearchRequirementSeeks how) {
    switch (how) {
    case ccp_FoundWithinNWordsOfSearchword:
    case ccp_FoundWithinNWordsOf:
        return K1::_QXFoundWithinNWordsOf;
    case ccp_FoundWithinNWordsToLeftOfSearchword:
    case ccp_FoundWithinNWordsToLeftOf:
        return K1::_QXFoundWithinNWordsLeftOf;
    case ccp_FoundWithinNWordsToRightOfSearchword:
    case ccp_FoundWithinNWordsToRightOf:
        return K1::_QXFoundWithinNWordsRightOf;
    default:
        return nullptr;
    }
}

// Depends on the three search-word proximity tests lying next to each other in the enum, from
// "within N words of" to "to the right of".
bool IsSearchWordProximity(TSearchRequirementSeeks how) {
    return how >= ccp_FoundWithinNWordsOfSearchword &&
           how <= ccp_FoundWithinNWordsToRightOfSearchword;
}

// Depends on the same ordering for the neighbour forms.
bool IsNeighbourProximity(TSearchRequirementSeeks how) {
    return how >= ccp_FoundWithinNWordsOf && how <= ccp_FoundWithinNWordsToRightOf;
}

// Word-length tests reuse the equals, above and below templates.
TMessageKey WordLengthText(TSearchRequirementSeeks how) {
    switch (how) {
    case ccp_WordLengthEquals:
        return K1::_QXEquals;
    case ccp_WordLengthGreaterThan:
        return K1::_QXXAboveY;
    case ccp_WordLengthLessThan:
        return K1::_QXXBelowY;
    default:
        return nullptr;
    }
}

// The item text of a state test; null for a test that is not one.
TMessageKey StateText(TSearchRequirementSeeks how) {
    switch (how) {
    case ccp_is_deleted:
        return K1::_QXIsDeleted;
    case ccp_is_joined_head:
        return K1::_QXIsAJoinedHead;
    case ccp_is_Joined_member:
        return K1::_QXIsAJoinedMember;
    case ccp_is_marked:
        return K1::_QXIsAMarkedEntry;
    case ccp_is_matched:
        return K1::_QXIsAMatchedEntry;
    default:
        return nullptr;
    }
}

// Removes apostrophes before parsing, so a text with apostrophes between digits still counts as a
// number. Either an integer or a float parse is accepted.
bool IsANumber(const rtl::String& s) {
    rtl::String bare;
    for (char16_t c : s) {
        if (c != u'\'') {
            bare += c;
        }
    }
    int32_t i = 0;
    double d = 0;
    return rtl::TryStrToInt(bare, i) || rtl::TryStrToFloat(bare, d);
}

} // namespace

rtl::String SearchRequirementToText(TSearchRequirementSeeks how, const rtl::String& sought,
                                    const rtl::String& otherColumnName, const rtl::String& highText,
                                    const rtl::String& neighbourWord, const rtl::String& columnName,
                                    int32_t columnNumber, int32_t otherColumnNumber, int32_t N,
                                    bool numerical, bool compareWithOtherColumn, bool opposite) {
    // x names the tested column and y is the sought value or the other column.
    rtl::String x, y;
    if (compareWithOtherColumn) {
        // When both columns share a name, their numbers are added to tell them apart.
        if (columnName == otherColumnName) {
            x = rtl::Format(K1::_QXXsColumnNsValue(), {columnNumber, columnName});
            y = rtl::Format(K1::_QXXsColumnNsValue(), {otherColumnNumber, otherColumnName});
        } else {
            x = rtl::Format(K1::_QXXsColumnsValue(), {columnName});
            y = rtl::Format(K1::_QXXsColumnsValue(), {otherColumnName});
        }
    } else {
        y = sought;
        x = rtl::Format(numerical ? K1::_QXXColumnValue() : K1::_QXXColumnText(), {columnName});
    }

    rtl::String text;
    switch (how) {
    case ccp_Ignore:
        text = K1::_QXIgnore();
        break;
    case ccp_Equals:
        text = rtl::Format(K1::_QXEquals(), {x, y});
        break;
    case ccp_StartsWith:
        text = rtl::Format(K1::_QXStartsWith(), {x, y});
        break;
    case ccp_EndsWith:
        text = rtl::Format(K1::_QXEndsWith(), {x, y});
        break;
    case ccp_Between:
        text = rtl::Format(K1::_QXAIsBetweenXandY(), {x, y, highText});
        break;
    case ccp_GreaterThan:
        text = rtl::Format(numerical ? K1::_QXXAboveY() : K1::_QXXComesAfterY(), {x, y});
        break;
    case ccp_LessThan:
        text = rtl::Format(numerical ? K1::_QXXBelowY() : K1::_QXXComesBeforeY(), {x, y});
        break;
    case ccp_FoundAnywhereIn:
        // The template takes an empty first argument, then the value before the column.
        text = rtl::Format(K1::_QXXFoundAnywhereIn(), {rtl::String(), y, x});
        break;
    default:
        // Tests outside the explicit cases fall through three lookups in turn. A test matching
        // none leaves the text empty.
        if (const TMessageKey proximity = ProximityText(how)) {
            const rtl::String other =
                IsSearchWordProximity(how) ? K1::_QXSearchWord() : neighbourWord;
            text = rtl::Format(proximity(), {y, x, N, other});
        } else if (const TMessageKey length = WordLengthText(how)) {
            text = rtl::Format(length(), {rtl::Format(K1::_QXXLength(), {columnName}),
                                          IsANumber(y) ? y : rtl::String(u"??")});
        } else if (const TMessageKey state = StateText(how)) {
            text = state();
        }
        break;
    }
    // The negation only wraps a description that exists, so an unknown test stays empty.
    if (opposite && !text.empty()) {
        text = rtl::Format(K1::_QXNotX(), {text});
    }
    return text;
}

rtl::String ConditionDropdownOption(TSearchRequirementSeeks how, bool WithSearchWord,
                                    bool numerical) {
    // Placeholders stand for the column, the value and the neighbour word.
    const rtl::String c = u"!C", x = u"!X";
    switch (how) {
    case ccp_Ignore:
        return K1::_QXIgnore();
    case ccp_Equals:
        // An empty text means the option is not offered in this context.
        return WithSearchWord ? rtl::String() : rtl::Format(K1::_QXEquals(), {c, x});
    case ccp_Between:
        return WithSearchWord ? rtl::String()
                              : rtl::Format(K1::_QXAIsBetweenXandY(), {c, x, u"!Y"});
    case ccp_StartsWith:
    case ccp_EndsWith:
        if (WithSearchWord || numerical) {
            return {};
        }
        return rtl::Format(how == ccp_StartsWith ? K1::_QXStartsWith() : K1::_QXEndsWith(), {c, x});
    case ccp_GreaterThan:
    case ccp_LessThan:
        // Numerical columns always offer above and below, even with a search word.
        if (numerical) {
            return rtl::Format(how == ccp_GreaterThan ? K1::_QXXAboveY() : K1::_QXXBelowY(),
                               {c, x});
        }
        if (WithSearchWord) {
            return {};
        }
        return rtl::Format(how == ccp_GreaterThan ? K1::_QXXComesAfterY() : K1::_QXXComesBeforeY(),
                           {c, x});
    case ccp_FoundAnywhereIn:
        return numerical ? rtl::String()
                         : rtl::Format(K1::_QXXFoundAnywhereIn(), {rtl::String(), x, c});
    default:
        break;
    }
    if (const TMessageKey proximity = ProximityText(how)) {
        // Numerical columns never offer proximity. Search-word proximity is offered only with a
        // search word, while neighbour proximity is offered either way.
        if (numerical || (IsSearchWordProximity(how) && !WithSearchWord)) {
            return {};
        }
        const rtl::String other =
            IsNeighbourProximity(how) ? rtl::String(u"!W") : K1::_QXSearchWord();
        return rtl::Format(proximity(), {x, c, 99999, other});
    }
    if (const TMessageKey length = WordLengthText(how)) {
        if (WithSearchWord || numerical) {
            return {};
        }
        return rtl::Format(length(), {rtl::Format(K1::_QXXLength(), {c}), x});
    }
    // State tests are offered in every context.
    if (const TMessageKey state = StateText(how)) {
        return state();
    }
    return {};
}

} // namespace Wdef
