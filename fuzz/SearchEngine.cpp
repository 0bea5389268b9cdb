// The search engines and the word finder over one text buffer of each format. Layout: an
// option byte (bit 0 a UTF-16 buffer, else 8-bit; bits 1-2 the locale; bit 3 skip
// punctuation; bit 4 allowed word-internal characters; bit 5 split entries at "/"; bit 6
// also the word-list matcher), a byte with the typed entry's length in bytes, the typed entry
// in UTF-16, then the text: UTF-16 units, or bytes in the locale's code page.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "foundation/Wdef.h"
#include "fuzz/fuzz_target.h"
#include "rtl/exceptions.h"
#include "textproc/search_engines.h"

namespace se = search_engines;

namespace {

// English (1252), Russian (1251), Japanese (932), Greek (1253).
constexpr std::array<uint32_t, 4> kLocales{0x0409, 0x0419, 0x0411, 0x0408};
constexpr int32_t kMostEntries = 8;
constexpr int32_t kMostHits = 2000;

// The finder writes whether the last hit stood in a heading into a global: kept as it was.
class TKeptHeadingFlag {
public:
    TKeptHeadingFlag() : saved_(Wdef::Global_in_heading) {}
    ~TKeptHeadingFlag() { Wdef::Global_in_heading = saved_; }

private:
    bool saved_;
};

} // namespace

int FuzzSearchEngine(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const TKeptHeadingFlag kept;
    const uint8_t options = data[0];
    const bool wide = (options & 1) != 0;
    const uint32_t lcid = kLocales[(options >> 1) & 3];
    const size_t typedBytes = std::min<size_t>(data[1], size - 2);
    const rtl::String typed = fuzz::Utf16Of(data + 2, typedBytes);
    const uint8_t* textBytes = data + 2 + typedBytes;
    const size_t textSize = size - 2 - typedBytes;
    const rtl::String wideText = fuzz::Utf16Of(textBytes, textSize);
    const rtl::AnsiString narrowText = fuzz::BytesOf(textBytes, textSize);
    const void* buffer = wide ? static_cast<const void*>(wideText.c_str())
                              : static_cast<const void*>(narrowText.c_str());

    se::TBaseSearchItems items(Wdef::TIgnore_tag{}, lcid, (options & 32) != 0);
    (void)items.AddedSearchWords(typed);

    se::TSearchAndDoEngine engine(lcid);
    engine.SetABuffer(nullptr, wide ? file_utils::fc_UTF16 : file_utils::fc_ANSI);
    int32_t hits = 0;
    engine.PrepareForConcordancing(
        u"fuzz.txt", buffer, nullptr, nullptr, static_cast<int32_t>(std::max<size_t>(textSize, 1)),
        0, 0, false, (options & 8) != 0,
        [&](rtl::TObject*, const se::TSearchFound_Rec& found) {
            if (found.hit_pos_in_characters < 0 ||
                found.hit_pos_in_characters + found.hit_characters > engine.Buffer_Characters()) {
                __builtin_trap(); // a hit lies inside the buffer
            }
            if (++hits >= kMostHits) {
                engine.FoundEnough();
            }
            return true;
        },
        [](rtl::TObject*, const Wdef::TSearchStatsRec&) {});
    if ((options & 16) != 0) {
        engine.HandleAllowables(u"'-\u2019", (options & 64) != 0, (options & 128) != 0);
    }
    const int32_t entries = std::min(items.Count(), kMostEntries);
    for (int32_t i = 0; i < entries; ++i) {
        Wdef::TSearch_word_format_rec item = items.GetSWR(i);
        try {
            (void)engine.SearchAndDo(&item, i);
        } catch (const rtl::Exception&) {
            // A word the 8-bit buffer's code page cannot hold.
        }
        hits = 0;
    }

    if ((options & 64) != 0) {
        se::TWLSearchAndDo matcher(lcid);
        matcher.SetABuffer(buffer, wide ? file_utils::fc_UTF16 : file_utils::fc_ANSI);
        for (int32_t i = 0; i < entries; ++i) {
            const Wdef::TSearch_word_format_rec item = items.GetSWR(i);
            matcher.SetSearchWord(item.search_text, item.flags);
            try {
                (void)matcher.QuickSearchFoundIgnoringTags();
            } catch (const rtl::Exception&) {
                // A word the 8-bit buffer's code page cannot hold.
            }
        }
    }
    (void)se::CleanToTagOnOff(typed);
    return 0;
}
