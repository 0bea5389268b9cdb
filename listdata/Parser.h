// The formula handler of a result list: the formulas of the list's computed columns, kept as
// typed (after column translation and blank removal) and in their translated form, and their
// stored form inside a list file.
//
// Stored form (little-endian): Int32 count n, then the n translated formulas, then the n
// formulas as typed, each as a short string (a length byte and 8-bit text in the system's ANSI
// code page). No formulas, or lists of different counts, store the count 0 and nothing more.
#pragma once

#include <cstdint>
#include <memory>

#include "rtl/object.h"
#include "rtl/streams.h"
#include "rtl/stringlist.h"

namespace Parser {

class TParseFormulaHandler : public rtl::TObject {
public:
    TParseFormulaHandler();

    bool faulty = false;            // a formula failed to translate or to parse
    int32_t current_string_num = 0; // the formula being evaluated
    bool NewStringAdded = false;    // the last typed formula reached both lists

    // Formula i after column translation and blank removal (index i in both lists).
    rtl::TStringList& Original_Strings() { return *fOriginal_Strings; }
    const rtl::TStringList& Original_Strings() const { return *fOriginal_Strings; }
    // Formula i in its final translated form.
    rtl::TStringList& Translated_Strings() { return *fTranslated_Strings; }
    const rtl::TStringList& Translated_Strings() const { return *fTranslated_Strings; }

    // Writes the stored form. True when formulas were written, False when the count 0 was.
    // A failing stream raises.
    bool SaveToStream(rtl::TStream& Stream);
    // Replaces the formulas by the stored ones; NewStringAdded := False; True. A count that
    // the rest of the stream cannot hold raises rtl::EReadError, as does a short read; the
    // formulas held are then left as they were.
    bool ReadFromStream(rtl::TStream& Stream);

private:
    std::unique_ptr<rtl::TStringList> fOriginal_Strings;
    std::unique_ptr<rtl::TStringList> fTranslated_Strings;
};

} // namespace Parser
