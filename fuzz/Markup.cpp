// Markup stripping and the tag routines over a text: the first two bytes give the longest tag
// and a context span, the rest is the text in UTF-16; the same bytes are also a file whose
// tags are dropped.
#include <cstdint>

#include "fuzz/fuzz_target.h"
#include "rtl/exceptions.h"
#include "textproc/my_string_functions_tags.h"

namespace ms = my_string_functions;

int FuzzMarkup(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const int32_t maxTagLen = static_cast<int8_t>(data[0]) * 4;
    const int32_t span = data[1] % 64 - 4;
    const rtl::String text = fuzz::Utf16Of(data + 2, size - 2);
    const auto length = static_cast<int32_t>(text.size());

    (void)ms::WithoutMarkup(text, maxTagLen);
    (void)ms::WithoutMarkup(text, u'[', u']', maxTagLen);
    (void)ms::MarkupWithoutText(text);
    (void)ms::ParaDivHeadingEndToCRLF(text);
    (void)ms::SameTagButSwitchedOff(text);
    (void)ms::TagOnNumbered(text, span);
    (void)ms::IsAnOffTag(text);
    (void)ms::AngleBracketedSubstringInString(text);
    (void)ms::PalavraFromString(text);
    (void)ms::ExtractMarkupDataFromText(text, u"<b>", u"</b>");
    bool found = false;
    (void)ms::TrimmedSimpleTagValue(u"title", text, found);
    for (int32_t pos : {-1, 0, 1, length / 2, length, length + 1}) {
        (void)ms::PrecedingContext(text, span, pos);
    }
    (void)ms::NumberOfTagsWithinChunk(text, span);

    int32_t studied = 0;
    (void)ms::FindAndStudyStringInText(
        text, u"<", u">",
        [&](const basic_types::TStringAndIntegerRec&, int32_t) { return ++studied > 500; }, span);
    (void)ms::FindAndStudyStringInText(
        text, u"<", u">",
        [&](const rtl::String&, const rtl::String&, int32_t, int32_t) { return ++studied > 1000; },
        span);
    (void)ms::FindAndStudyStringInText(
        text, u"a",
        [&](const rtl::String&, const rtl::String&, const rtl::String&, int32_t, int32_t) {
            return ++studied > 1500;
        },
        span);
    (void)ms::OpenWithoutCloseTagInText(
        {}, {}, text, (data[0] & 1) != 0, (data[1] & 1) != 0, span,
        [&](const basic_types::T2StringsAndIntegerRec&) { return ++studied > 2000; });
    (void)ms::BothSlashesExtractFilename(text);

    const fuzz::TFuzzFile file(data + 2, size - 2, ".txt");
    try {
        (void)ms::MarkupFreeTextFromAFile(file.Name(), maxTagLen);
    } catch (const rtl::EEncodingError&) {
        // A file that cannot be read in the encoding its byte-order mark names.
    }
    return 0;
}
