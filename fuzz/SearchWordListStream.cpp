// The search-word list stream: an Int32 count, then one stream string per entry
// "typed<TAB>hits<TAB>language". The first byte chooses splitting at "/"; the rest is the
// stream.
#include <cstdint>

#include "fuzz/fuzz_target.h"
#include "textproc/search_engines.h"

int FuzzSearchWordListStream(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool split = (data[0] & 1) != 0;
    auto stream = fuzz::MemoryStreamOf(data + 1, size - 1);
    search_engines::TSearchWordItems items(Wdef::TIgnore_tag{}, 0x0409, split);
    (void)items.ReadFromStream(*stream);
    (void)items.TotalHits();
    for (int32_t i = 0; i < items.Count(); ++i) {
        (void)items.GetLanguage(i);
        (void)items.GetHitsFound(i);
    }
    return 0;
}
