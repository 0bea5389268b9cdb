/*
 * Maps image tags to indexes in the host's tool image lists and fetches the list that fits the
 * global image height. ImageListMainNum first checks that a pixel size is one of the offered
 * dimensions. It then replaces the two current-tool tags with the tag of current_tool_var, using
 * ToolTypeToTagNumber or ToolTypeGearToTagNumber. Last, it looks the tag up in SmallIndex or
 * LargeIndex by size. The two tables differ because the large list holds only tool and gear
 * pictures, at positions of its own. The index lookup never reads GlobalImageHeight, so callers
 * must pass the size of the list they will actually index.
 */
#include "messages/tool_ImageLists.h"

#include <algorithm>
#include <cmath>

namespace tool_ImageLists {

using namespace my_types_mini;

// The braces list 18 ones. Any element beyond those that the enum-derived size adds would be
// zero-initialized, and a size below 18 would not compile.
std::array<uint8_t, tt_no_tool_at_all + 1> QXicon_table{1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                        1, 1, 1, 1, 1, 1, 1, 1, 1};

namespace {

// Index in the image list of 16 to 48 pixels; -1 when it has no picture of that tag.
int32_t SmallIndex(int32_t tag) {
    // Tags 280 to 291 occupy a contiguous run starting at index 95, so they need no case each. For
    // example, tag 285 gives 285 - 280 + 95 = 100 and tag 291 gives 106.
    if (tag >= 280 && tag <= 291)
        return tag - 280 + 95;
    // clang-format off
    switch (tag) {
    // Several tags share one picture, so a given index can be returned for more than one tag.
    case 0: case 8: return 38;
    case 1: return 39;
    case 2: return 70;
    case 3: case 171: return 113;
    case 4: return 86;
    case 5: return 45;
    case 6: case 57: case 170: case 202: case 205: return 30;
    case 7: return 17;
    case 10: return 18;
    case 11: return 21;
    case 12: return 114;
    case 13: return 120;
    case 14: return 49;
    case 15: case 187: return 121;
    case 17: return 148;
    case 18: return 46;
    case 19: case 48: return 62;
    case 20: return 63;
    case 21: case 78: case 206: return 116;
    case 22: case 86: return 122;
    case 23: return 22;
    case 24: return 69;
    case 25: return 33;
    case 26: return 115;
    case 28: return 66;
    case 29: return 20;
    case 30: case 332: return 84;
    case 31: case 333: return 85;
    case 33: return 31;
    case 34: case 35: return 42;
    case 36: case 169: return 23;
    case 37: case 190: return 24;
    case 39: case 93: return 119;
    case 40: case 216: return 28;
    case 41: return 29;
    case 42: return 57;
    case 43: return 128;
    case 44: return 40;
    case 45: return 35;
    case 46: return 55;
    case 49: return 3;
    case 50: return 2;
    case 51: return 1;
    case 52: case 217: return 32;
    case 53: return 51;
    case 54: case 132: return 134;
    case 60: return 89;
    case 61: case 308: return 5;
    case 62: case 164: return 15;
    case 63: return 123;
    case 64: case 73: return 36;
    case 65: return 56;
    case 72: case 172: return 60;
    case 79: return 65;
    case 82: return 58;
    case 83: return 59;
    case 90: return 61;
    case 94: return 131;
    case 95: case 186: return 130;
    case 103: case 144: return 81;
    case 110: return 144;
    case 111: return 143;
    case 113: case 175: case 189: case 331: return 83;
    case 130: return 50;
    case 133: return 138;
    case 134: return 139;
    case 135: return 140;
    case 136: return 141;
    case 137: return 142;
    case 139: return 80;
    case 140: return 79;
    case 159: return 4;
    case 160: return 6;
    case 167: return 47;
    case 168: return 52;
    case 173: return 129;
    case 174: return 125;
    case 177: case 194: return 127;
    case 179: return 126;
    case 184: return 68;
    case 185: case 360: return 135;
    case 192: return 112;
    case 203: return 117;
    case 204: return 118;
    case 214: return 43;
    case 215: return 26;
    case 218: return 137;
    case 225: return 132;
    case 226: return 133;
    case 260: return 88;
    case 261: return 87;
    case 262: return 90;
    case 265: case 702: return 44;
    case 270: return 91;
    case 271: return 93;
    case 272: return 92;
    case 273: return 94;
    case 292: return 109;
    case 293: return 107;
    case 294: return 108;
    case 295: return 110;
    case 296: return 111;
    case 300: return 10;
    case 301: return 12;
    case 302: return 11;
    case 303: return 13;
    case 304: return 9;
    case 305: return 0;
    case 306: return 8;
    case 307: return 14;
    case 309: return 16;
    case 320: return 19;
    case 321: return 25;
    case 322: return 34;
    case 323: return 37;
    case 324: return 41;
    case 325: return 48;
    case 329: return 147;
    case 330: return 82;
    case 334: return 53;
    case 335: return 54;
    case 336: return 64;
    case 337: return 67;
    case 340: return 71;
    case 341: return 72;
    case 342: return 73;
    case 343: return 74;
    case 344: return 146;
    case 345: return 75;
    case 346: return 76;
    case 347: return 77;
    case 348: return 78;
    case 361: return 136;
    case 4109: return 145;
    // Negative tags land here too, which covers the -1 that ToolTypeToTagNumber gives for a tool
    // without a picture.
    default: return -1;
    }
    // clang-format on
}

// Index in the image list of 64, 96 and 128 pixels; -1 when it has no picture of that tag.
int32_t LargeIndex(int32_t tag) {
    // clang-format off
    switch (tag) {
    // The tool tags get the same indexes here as in SmallIndex (49 gives 3 in both), but the gear
    // tags do not (133 gives 17 here and 138 there). An index is therefore valid only for the list
    // size it was computed for.
    case 49: return 3;
    case 50: return 2;
    case 51: return 1;
    case 61: case 308: return 5;
    case 62: case 164: return 15;
    case 133: return 17;
    case 134: return 18;
    case 135: return 19;
    case 136: return 20;
    case 137: return 21;
    case 159: return 4;
    case 160: return 6;
    case 300: return 10;
    case 301: return 12;
    case 302: return 11;
    case 303: return 13;
    case 304: return 9;
    case 305: return 0;
    case 306: return 8;
    case 307: return 14;
    case 309: return 16;
    default: return -1;
    }
    // clang-format on
}

} // namespace

// Every tag returned here has a case in both SmallIndex and LargeIndex, so each listed tool has a
// picture at every offered size.
int32_t ToolTypeToTagNumber(tool_type t) {
    switch (t) {
    case tt_wordlist:
        return 51;
    case tt_concord:
        return 50;
    case tt_keywords:
        return 49;
    case tt_Chargrams:
        return 159;
    case tt_QXconcgram:
        return 160;
    case tt_viewer_aligner:
        return 306;
    case tt_minimal_pairs:
        return 300;
    case tt_file_utilities:
        return 302;
    case tt_character_profiler:
        return 304;
    case tt_language_chooser:
        return 62;
    case tt_file_viewer:
        return 301;
    case tt_corpus_checker:
        return 303;
    case tt_version_checker:
        return 307;
    case tt_text_converter:
        return 308;
    case tt_shell:
        return 305;
    default:
        return -1;
    }
}

// The five gear tags (133 to 137) also appear in both lookup tables. Tools without a gear picture
// fall back to their plain tool tag.
int32_t ToolTypeGearToTagNumber(tool_type t) {
    switch (t) {
    case tt_wordlist:
        return 136;
    case tt_concord:
        return 133;
    case tt_keywords:
        return 135;
    case tt_Chargrams:
        return 137;
    case tt_QXconcgram:
        return 134;
    default:
        return ToolTypeToTagNumber(t);
    }
}

// The round trip from integer to dimension and back rejects any px that does not come back
// unchanged, so only an exact offered size reaches the lookup.
int32_t ImageListMainNum(int32_t tag, int32_t px) {
    // Only the sizes with a class of their own have an image list.
    const tool_image_basics::TImageDimensions d = tool_image_basics::IntegerToImageDimension(px);
    if (tool_image_basics::ImageDimensionToInteger(d) != px)
        return -1;
    // A tool's tags are never 161 or 66, so this goes one level deep at most.
    if (tag == kCurrentToolImageTag)
        return ImageListMainNum(ToolTypeToTagNumber(current_tool_var), px);
    // The dimension d is computed before the recursion and is used again inside it, because the
    // same px is passed down.
    if (tag == kCurrentToolGearImageTag)
        return ImageListMainNum(ToolTypeGearToTagNumber(current_tool_var), px);
    // This choice relies on the dimension enum ordering sizes upward, so every dimension up to
    // dim48 uses the small list's positions.
    return d <= tool_image_basics::dim48 ? SmallIndex(tag) : LargeIndex(tag);
}

// The dimension is turned back into pixels so that both overloads go through one set of checks and
// the current-tool substitution.
int32_t ImageListMainNum(int32_t tag, tool_image_basics::TImageDimensions d) {
    return ImageListMainNum(tag, tool_image_basics::ImageDimensionToInteger(d));
}

ui::TImageList& ImageListMain() {
    return ui::ToolImageList(tool_image_basics::GlobalImageHeight);
}

ui::TImageList& ImageListMain_Times(float Scale) {
    // The scaled height is rounded to a whole pixel count. For example, a height of 32 with Scale
    // 1.5 gives 48.
    double px = std::nearbyint(tool_image_basics::GlobalImageHeight * double{Scale});
    // A NaN or infinite Scale would make px non-finite, so the unscaled global height is used
    // instead.
    if (!std::isfinite(px))
        px = tool_image_basics::GlobalImageHeight;
    // Clamping keeps px well within int32_t range, so the cast is defined for any finite product.
    return ui::ToolImageList(static_cast<int32_t>(std::clamp(px, -1.0e6, 1.0e6)));
}

} // namespace tool_ImageLists
