// A formula as a user types it (the bytes as UTF-16), translated against a few column
// headings and, when it is accepted, evaluated for a row.
#include "fuzz/fuzz_target.h"
#include "listdata/Parser.h"
#include "listdata/headingsU.h"

using Parser::EParseError;

int FuzzFormula(const uint8_t* data, size_t size) {
    headingsU::TGridHeaderList headings(Wdef::lt_none_in_use);
    for (auto [col, caption] : {std::pair<int16_t, const char16_t*>{0, u"N"},
                                {3, u"Freq."},
                                {7, u"Texts"},
                                {9, u"#Dispersion"}}) {
        Wdef::TGrid_head32 rec;
        rec.original_column = col;
        rec.heading = caption;
        headings.AddOne(rec);
    }
    Parser::TParseFormulaHandler h;
    try {
        if (!h.Translate_A_String(&headings, fuzz::Utf16Of(data, size)))
            return 0;
    } catch (const EParseError&) {
        return 0; // a formula that would not work
    }
    try {
        h.GetComputedValue(0, nullptr, Parser::NewValuNode, 4, 0);
    } catch (const EParseError&) {
        // A maths fault.
    }
    return 0;
}
