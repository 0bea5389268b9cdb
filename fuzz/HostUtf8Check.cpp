// The concordance host's check of a text read as Windows-1252 for the UTF-8 it holds, against
// ICU's UTF-8 decoding: the offset reported is that of the first byte ICU finds ill-formed, and
// only when ICU finds at least as many well-formed multi-byte sequences as bytes in ill-formed
// ones; else -1. The bytes it counts as no part of UTF-8 are those ICU finds ill-formed, the
// first of them where ICU finds it.
#include <unicode/utf8.h>

#include <cstdint>

#include "examples/concordance/conc_read.h"
#include "fuzz/fuzz_target.h"

int FuzzHostUtf8Check(const uint8_t* data, size_t size) {
    if (size > static_cast<size_t>(INT32_MAX))
        return 0;
    const int32_t n = static_cast<int32_t>(size);
    int64_t firstBad = -1;
    int64_t bad = 0, multi = 0;
    for (int32_t i = 0; i < n;) {
        const int32_t at = i;
        UChar32 c = 0;
        U8_NEXT(data, i, n, c);
        if (c < 0) {
            if (firstBad < 0)
                firstBad = at;
            bad += i - at;
        } else if (c > 0x7F) {
            ++multi;
        }
    }
    const conc_read::TUtf8Tally tally = conc_read::Utf8Tally(data, size);
    if (tally.first != firstBad || tally.bad != bad)
        fuzz::Fail("the bytes that are not UTF-8 are not those ICU finds ill-formed");
    const int64_t want = multi >= bad ? firstBad : -1;
    const int64_t got = conc_read::FirstByteNotUtf8InUtf8Text(data, size);
    if (got != want)
        fuzz::Fail(got < 0    ? "UTF-8 with fewer ill-formed bytes than sequences was not reported"
                   : want < 0 ? "a byte was reported where UTF-8 is not mostly well-formed"
                              : "the byte reported is not the first ill-formed one");
    return 0;
}
