// The stored formulas of a saved list, read and then each evaluated for a row: a stored form
// that gives no tree evaluates to 1.0, a maths fault raises EParseError.
#include "fuzz/fuzz_target.h"
#include "listdata/Parser.h"

using Parser::EParseError;

int FuzzFormulaStream(const uint8_t* data, size_t size) {
    std::unique_ptr<rtl::TMemoryStream> s = fuzz::MemoryStreamOf(data, size);
    Parser::TParseFormulaHandler h;
    try {
        h.ReadFromStream(*s);
    } catch (const rtl::EReadError&) {
        return 0; // a bad count or a short read
    }
    for (int32_t i = 0; i < h.Translated_Strings().Count(); ++i) {
        try {
            h.GetComputedValue(i, nullptr, Parser::NewValuNode, 4, 0);
        } catch (const EParseError&) {
            // A maths fault.
        }
    }
    return 0;
}
