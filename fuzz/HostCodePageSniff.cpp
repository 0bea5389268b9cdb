// The concordance host's sniff of a text read as Windows-1252 for another code page, against
// ICU's charset detector run afresh on the same first 8 KiB: nothing is said of bytes of which
// fewer than one in eight are above 0x7F, nor where the best match is a UTF form, ISO-8859-1 or
// Windows-1252; a page named is ICU's best match read in a page --code-page takes, at its
// confidence threshold, and a match named as not read is ICU's best by its own name. The one
// detector a run keeps says of a text what a new one says.
#include <unicode/ucsdet.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "examples/concordance/conc_read.h"
#include "fuzz/fuzz_target.h"
#include "intl/codepages.h"

namespace {

// ICU's best match for the bytes: its name ("" for none) and confidence.
struct TBest {
    std::string name;
    int32_t confidence = 0;
};
TBest BestMatch(const uint8_t* data, size_t size) {
    TBest best;
    UErrorCode e = U_ZERO_ERROR;
    UCharsetDetector* d = ucsdet_open(&e);
    ucsdet_setText(d, reinterpret_cast<const char*>(data), static_cast<int32_t>(size), &e);
    const UCharsetMatch* m = ucsdet_detect(d, &e);
    if (U_SUCCESS(e) && m != nullptr) {
        best.name = ucsdet_getName(m, &e);
        best.confidence = ucsdet_getConfidence(m, &e);
    }
    ucsdet_close(d);
    return best;
}

} // namespace

int FuzzHostCodePageSniff(const uint8_t* data, size_t size) {
    using conc_read::TCodePageSniffer;
    static TCodePageSniffer shared;
    const std::string note = shared.Note(data, size);
    if (TCodePageSniffer().Note(data, size) != note)
        fuzz::Fail("the detector kept for the run says another thing than a new one");
    const size_t sniffed = std::min(size, TCodePageSniffer::kSniffed);
    const auto high = static_cast<size_t>(
        std::count_if(data, data + sniffed, [](uint8_t b) { return b > 0x7F; }));
    if (sniffed == 0 || high * 8 < sniffed) {
        if (!note.empty())
            fuzz::Fail("a text with fewer than one byte in eight above 0x7F was named");
        return 0;
    }
    if (note.empty())
        return 0;
    const TBest best = BestMatch(data, sniffed);
    const std::string_view said(note);
    const std::string_view lead = "read as Windows-1252, but it looks like ";
    if (!said.starts_with(lead) || best.name.empty() || best.name.starts_with("UTF-") ||
        best.name == "ISO-8859-1" || best.name == "windows-1252")
        fuzz::Fail("a text was named where ICU's best match is none, a UTF form or Latin-1");
    const std::string_view notRead = ", which is not read here; convert it to UTF-8";
    if (said.ends_with(notRead)) {
        if (said.substr(lead.size(), said.size() - lead.size() - notRead.size()) != best.name)
            fuzz::Fail("the match named as not read is not ICU's best");
        if (best.confidence < TCodePageSniffer::kSingleByte)
            fuzz::Fail("a match below the least confidence was named");
        return 0;
    }
    const size_t give = said.rfind("; give --code-page ");
    const std::string_view tail = " to read it so";
    if (give == std::string_view::npos || !said.ends_with(tail))
        fuzz::Fail("the note is neither of a page read nor of one not read");
    const std::string_view number =
        said.substr(give + 19, said.size() - give - 19 - tail.size());
    const uint32_t page = conc_read::CodePageNamed(number);
    if (page == 0 || page == conc_read::kDefaultCodePage || page == 28591)
        fuzz::Fail("the page named is not one --code-page takes, or is Latin-1");
    if (said.substr(lead.size(), give - lead.size()) != conc_read::CodePageShown(page))
        fuzz::Fail("the page is not named as messages name it");
    const int32_t least = intl::IsSingleByteCodePage(page) ? TCodePageSniffer::kSingleByte
                                                           : TCodePageSniffer::kMultiByte;
    if (best.confidence < least)
        fuzz::Fail("a page below its least confidence was named");
    return 0;
}
