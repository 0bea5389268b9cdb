/*
 * Builds and holds the system's list of named colours and offers look-ups and small colour
 * operations. Initialize fills MyColourArray from the web colour table (each value once, prefix
 * cut, one value skipped), then appends the fixed TMS_colours table; Finalize empties it. The
 * look-ups take any span of entries, so they work on MyColourArray or on a caller's own table.
 * NearestColourIndex and MixColors work on the red, green and blue bytes as given and never
 * resolve system colours.
 */
#include "textproc/colour_utils.h"

#include "gfx/webcolors.h"
#include "rtl/units.h"

namespace colour_utils {

namespace {

// Initialize builds the array and Finalize clears it only when Enter or Leave returns true.
rtl::LoadCounter load_counter;

// Names in gfx::WebNamedColors carry this prefix: it is cut off when names are stored or returned,
// and added back before a look-up by name.
constexpr std::u16string_view kWebPrefix = u"clWeb";
// The one web colour that MyColourArray leaves out.
constexpr int32_t kSkippedWebColour = 0xF0FAFF;

// A name without the prefix comes back unchanged: "clWebCrimson" gives "Crimson", and "Crimson"
// stays "Crimson".
rtl::String WithoutWebPrefix(const rtl::String& name) {
    if (name.starts_with(kWebPrefix)) {
        return name.substr(kWebPrefix.size());
    }
    return name;
}

// Each byte difference lies in -255..255, so the sum is at most 3 * 65025 = 195075 and fits an
// int32_t; 0x010101 against 0 gives 3.
int32_t DistanceSquared(int32_t a, int32_t b) {
    const int32_t dr = gfx::GetRValue(a) - gfx::GetRValue(b);
    const int32_t dg = gfx::GetGValue(a) - gfx::GetGValue(b);
    const int32_t db = gfx::GetBValue(a) - gfx::GetBValue(b);
    return dr * dr + dg * dg + db * db;
}

// Cleared first, so a second build does not append the entries twice. The duplicate check scans
// what is already kept, so the first web name for a value wins and later aliases are dropped.
// TMS_colours entries are appended as they are, without being checked against the web values.
void BuildMyColourArray() {
    MyColourArray.clear();
    for (const rtl::TIdentMapEntry& e : gfx::WebNamedColors()) {
        if (e.Value == kSkippedWebColour) {
            continue;
        }
        bool present = false;
        for (const rtl::TIdentMapEntry& held : MyColourArray) {
            if (held.Value == e.Value) {
                present = true;
                break;
            }
        }
        if (!present) {
            MyColourArray.push_back({e.Value, WithoutWebPrefix(e.Name)});
        }
    }
    for (const rtl::TIdentMapEntry& e : TMS_colours()) {
        MyColourArray.push_back(e);
    }
}

} // namespace

// Empty until Initialize builds it.
std::vector<rtl::TIdentMapEntry> MyColourArray;

const std::array<rtl::TIdentMapEntry, 18>& TMS_colours() {
    // A function-local static, made on the first call, so BuildMyColourArray can use it whatever
    // the order of static initialisation.
    static const std::array<rtl::TIdentMapEntry, 18> table{{
        {0xE4F0F2, u"VLightOlive"},
        {0x7BEEFF, u"DullYellow"},
        {0xF3F3F3, u"VLightGrey"},
        {0x8CC0B1, u"DullOlive"},
        {0xCFF0EA, u"LighterOlive"},
        {0xFDEADA, u"LightBlue"},
        {0x919191, u"DarkishGrey"},
        {0x73391F, u"Grey-Blue"},
        {0x447A63, u"DullGreen"},
        {0xF0CAA6, u"SkyBlue"},
        {0xC0DCC0, u"MoneyGreen"},
        {0xF0FBFF, u"Cream"},
        {0xEEEAE6, u"LightGrey"},
        {0x4B4B4B, u"LightXGrey"},
        {0x363636, u"VDarkGrey"},
        {0xFADAC4, u"FaintBlue"},
        {0xE3B28D, u"DarkSkyBlue"},
        {0xFDF0D7, u"VLightSkyBlue"},
    }};
    return table;
}

rtl::String NameOfAMyColourArrayColour(int32_t c, std::span<const rtl::TIdentMapEntry> arr) {
    rtl::String name;
    // The result of IntToIdent is ignored: name stays empty when no entry has the value.
    rtl::IntToIdent(c, name, arr);
    return name;
}

int32_t ColourOfAMyColourArrayName(std::u16string_view name,
                                   std::span<const rtl::TIdentMapEntry> arr) {
    // This clNone is what comes back when IdentToInt finds no entry with the name.
    int32_t value = gfx::clNone;
    rtl::IdentToInt(name, value, arr);
    return value;
}

int32_t NearestColourIndex(int32_t c, std::span<const rtl::TIdentMapEntry> arr) {
    // The exact match is sought first, so a value listed twice gives the index of its first entry.
    for (size_t i = 0; i < arr.size(); ++i) {
        if (arr[i].Value == c) {
            return static_cast<int32_t>(i);
        }
    }
    int32_t best = -1;
    int32_t bestDistance = 0;
    for (size_t i = 0; i < arr.size(); ++i) {
        const int32_t d = DistanceSquared(c, arr[i].Value);
        // best < 0 takes the first entry whatever its distance, and the strict < keeps the earlier
        // entry on a tie.
        if (best < 0 || d < bestDistance) {
            best = static_cast<int32_t>(i);
            bestDistance = d;
        }
    }
    // Stays -1 only when arr is empty.
    return best;
}

gfx::TColor GetContrastingTextColour(gfx::TColor c) {
    // System colours are negative and 0 is black: both get white.
    if (c <= 0) {
        return gfx::clWhite;
    }
    if (c == gfx::clWhite) {
        return gfx::clBlack;
    }
    // A weighted sum of the low three bytes, in 0..255; higher bits, such as those set in clNone,
    // play no part.
    const double luminance =
        0.299 * gfx::GetRValue(c) + 0.587 * gfx::GetGValue(c) + 0.114 * gfx::GetBValue(c);
    // 0x808080 gives luminance 128 and 1 - 128/255 ≈ 0.498, so black; 0x7F7F7F gives ≈ 0.502, so
    // white.
    return 1.0 - luminance / 255.0 >= 0.5 ? gfx::clWhite : gfx::clBlack;
}

gfx::TColor MixColors(gfx::TColor c1, gfx::TColor c2, uint8_t alpha) {
    const auto mix = [alpha](uint8_t a, uint8_t b) {
        // Dividing by 256 rounds down. White mixed with white at 128 gives 255*128 + 255*127 =
        // 65025, and 65025 / 256 = 254, which is 0xFE.
        return static_cast<uint8_t>((a * alpha + b * (255 - alpha)) / 256);
    };
    return gfx::RGB(mix(gfx::GetRValue(c1), gfx::GetRValue(c2)),
                    mix(gfx::GetGValue(c1), gfx::GetGValue(c2)),
                    mix(gfx::GetBValue(c1), gfx::GetBValue(c2)));
}

rtl::String WebColourToName(int32_t c) {
    rtl::String name;
    // A value that is in no web table entry gives "Black".
    if (!rtl::IntToIdent(c, name, gfx::WebNamedColors())) {
        return u"Black";
    }
    return WithoutWebPrefix(name);
}

int32_t NameToWebColour(std::u16string_view name) {
    int32_t value = 0;
    // The prefix is always added, so "clWebCrimson" is looked up as "clWebclWebCrimson" and gives
    // 0.
    rtl::IdentToInt(rtl::String(kWebPrefix) + rtl::String(name), value, gfx::WebNamedColors());
    return value;
}

void Initialize() {
    // When Enter returns false, the array is left as it is.
    if (!load_counter.Enter()) {
        return;
    }
    BuildMyColourArray();
}

void Finalize() {
    // When Leave returns false, the array is kept for the loads still counted.
    if (!load_counter.Leave()) {
        return;
    }
    MyColourArray.clear();
}

} // namespace colour_utils
