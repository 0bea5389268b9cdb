// The simple search list's lines: tab-separated fields, "word = n" pieces and "head -> a, b"
// lines, read from a string list (the text in UTF-16) and from a file (the bytes as stored).
// The first byte chooses whether only "word = n" pieces count.
#include <algorithm>
#include <cstdint>

#include "foundation/Useful_Classes.h"
#include "fuzz/fuzz_target.h"
#include "rtl/exceptions.h"
#include "rtl/stringlist.h"

namespace {

void ReadBack(const Useful_Classes::TSimpleSearchlist& list) {
    (void)list.AsText(u"/");
    // The look-up scans the list: a few dozen entries show every path.
    for (int32_t i = 0; i < std::min(list.Count(), 40); ++i) {
        const auto rec = list.GetASearchRec(i);
        (void)list.GetATypedInSW(i);
        (void)list.IndexOfSimpleSearchRecSeek(rec.mainwd.wd);
    }
}

} // namespace

int FuzzSimpleSearchList(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool requireEquals = (data[0] & 1) != 0;
    const uint8_t* body = data + 1;
    const size_t bodySize = size - 1;

    rtl::TStringList lines;
    lines.SetText(fuzz::Utf16Of(body, bodySize));
    Useful_Classes::TSimpleSearchlist fromLines(Useful_Classes::DefaultSimpleSearchSettings());
    fromLines.LoadFromAStringlist(lines, requireEquals);
    ReadBack(fromLines);

    const fuzz::TFuzzFile file(body, bodySize, ".txt");
    Useful_Classes::TSimpleSearchlist fromFile(Useful_Classes::DefaultSimpleSearchSettings());
    try {
        (void)fromFile.LoadFromFile(file.Name(), requireEquals);
    } catch (const rtl::EEncodingError&) {
        // Bytes that the file's byte-order mark names an encoding for but that are not text in
        // it: the string list's failure.
    }
    ReadBack(fromFile);

    Useful_Classes::TSimpleSearchlist copy(Useful_Classes::DefaultSimpleSearchSettings());
    copy.AddAll(fromFile);
    return 0;
}
