// The language list's file load over any bytes (any encoding the string list recognises; a
// text its encoding cannot read raises rtl::EEncodingError), then
// the round trip of its text: the languages saved and read back twice must give the same
// blocks (after the first reading back, which trims what the file's cut values left at their
// ends), in some order: languages of equal preference and name may change places.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "rtl/stringlist.h"
#include "toolservices/LinguasNoSistemaU.h"

namespace {

using LinguasNoSistemaU::TLinguaQvex;

// The blocks of a saved language text, one string each, sorted.
std::vector<rtl::String> Blocks(const rtl::TStringList& text) {
    std::vector<rtl::String> blocks;
    for (int32_t i = 0; i < text.Count(); ++i) {
        if (text.Get(i).starts_with(u"["))
            blocks.emplace_back();
        if (blocks.empty())
            fuzz::Fail("a saved language text does not start with a section line");
        blocks.back() += text.Get(i) + u"\n";
    }
    std::sort(blocks.begin(), blocks.end());
    return blocks;
}

// The languages saved into text.
void Save(const TLinguaQvex& from, rtl::TStringList& text) {
    if (!from.SavedToText(text))
        fuzz::Fail("a language list does not save");
}

// The languages saved, and read back into a new list.
void SaveAndRead(const TLinguaQvex& from, TLinguaQvex& to, rtl::TStringList& text) {
    Save(from, text);
    to.GotFromText(text);
    if (to.Count() != from.Count())
        fuzz::Fail("a saved language list reads back with another number of languages");
}

} // namespace

int FuzzLanguageList(const uint8_t* data, size_t size) {
    const fuzz::TFuzzFile file(data, size, ".txt");
    TLinguaQvex list;
    try {
        list.LoadedFromFile(file.Name());
    } catch (const rtl::EEncodingError&) {
        // The string list's answer to a text that its byte-order mark's encoding cannot read.
        return 0;
    }
    // A long list's round trip would only repeat what a short one shows, slowly.
    if (list.Count() > 200)
        return 0;
    TLinguaQvex second, third;
    rtl::TStringList firstText, secondText, thirdText;
    SaveAndRead(list, second, firstText);
    SaveAndRead(second, third, secondText);
    Save(third, thirdText);
    if (Blocks(secondText) != Blocks(thirdText))
        fuzz::Fail("a language list read back saves other languages");
    return 0;
}
