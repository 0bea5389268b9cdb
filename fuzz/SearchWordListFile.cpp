// The search-word list file: one typed entry per line, in the encoding its byte-order mark
// tells. The first byte chooses splitting at "/" and the number of hits wanted; the rest is
// the file. What was read is written to a stream and read back.
#include <cstdint>

#include "fuzz/fuzz_target.h"
#include "rtl/exceptions.h"
#include "rtl/streams.h"
#include "textproc/search_engines.h"

int FuzzSearchWordListFile(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool split = (data[0] & 1) != 0;
    const int32_t wanted = data[0] >> 1;
    const fuzz::TFuzzFile file(data + 1, size - 1, ".txt");

    search_engines::TSearchWordItems items(Wdef::TIgnore_tag{}, 0x0409, split);
    try {
        (void)items.LoadFromFile(file.Name(), wanted);
    } catch (const rtl::EEncodingError&) {
        // A file that cannot be read in the encoding its byte-order mark names.
    }
    (void)items.AllTypedSearchWordsAsOne(false);

    // The round trip parses every entry again: a few thousand show it.
    rtl::TMemoryStream stream;
    if (items.Count() <= 2000 && items.SaveToStream(stream)) {
        stream.SetPosition(0);
        search_engines::TSearchWordItems again(Wdef::TIgnore_tag{}, 0x0409, split);
        if (!again.ReadFromStream(stream)) {
            __builtin_trap(); // what was written must read back
        }
    }
    return 0;
}
