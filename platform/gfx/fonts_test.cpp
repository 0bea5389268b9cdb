#include "gfx/fonts.h"

#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

namespace gfx {
namespace {

TEST(Fonts, NamesMapToDejaVuFacesWithTheirStyles) {
    struct Case {
        const char16_t* name;
        TFontStyles style;
        const char* file;
    } cases[] = {
        {u"Arial", {}, "DejaVuSans.ttf"},
        {u"tahoma", {fsBold}, "DejaVuSans-Bold.ttf"},
        {u"Segoe UI", {fsItalic}, "DejaVuSans-Oblique.ttf"},
        {u"MS Sans Serif", {fsBold, fsItalic}, "DejaVuSans-BoldOblique.ttf"},
        {u"Times New Roman", {fsItalic}, "DejaVuSerif-Italic.ttf"},
        {u"Courier New", {fsBold, fsUnderline}, "DejaVuSansMono-Bold.ttf"},
        {u"Consolas", {}, "DejaVuSansMono.ttf"},
        {u"Unknown Face", {fsStrikeOut}, "DejaVuSans.ttf"},
        {u"Fixed Test", {fsBold}, ""},
    };
    for (const Case& c : cases) {
        TFont f;
        f.Name = c.name;
        f.Style = c.style;
        EXPECT_EQ(FaceFileFor(f), c.file) << rtl::StringToUtf8(c.name);
        EXPECT_NE(FontInstanceFor(f), nullptr) << rtl::StringToUtf8(c.name);
    }
}

TEST(Fonts, SizeAndHeightFollowEachOtherAtTheResolution) {
    TFont f;
    EXPECT_EQ(f.Height(), -11);
    EXPECT_EQ(f.Size(), 8);
    f.SetSize(12);
    EXPECT_EQ(f.Height(), -16);
    f.SetHeight(-20);
    EXPECT_EQ(f.Size(), 15);
    f.SetSize(10);
    f.SetPixelsPerInch(600);
    EXPECT_EQ(f.Size(), 10);
    EXPECT_EQ(f.Height(), -83);

    TFont screen;
    screen.Name = u"Courier New";
    screen.SetSize(12);
    f.Assign(screen);
    EXPECT_EQ(f.Name, u"Courier New");
    EXPECT_EQ(f.PixelsPerInch(), 600);
    EXPECT_EQ(f.Size(), 12);
    EXPECT_EQ(f.Height(), -100);
}

TEST(Fonts, FixedTestMetricsAndCachedAdvances) {
    TFont f;
    f.Name = u"Fixed Test";
    f.SetHeight(-16);
    TFontInstance* face = FontInstanceFor(f);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->Metrics().Height, 16);
    EXPECT_EQ(face->Metrics().Ascent, 12);
    EXPECT_EQ(face->Metrics().Descent, 4);
    EXPECT_EQ(face->Advance(U'W'), 8);
    EXPECT_EQ(face->Advance(U' '), 8);
    EXPECT_EQ(FontInstanceFor(f), face); // one instance per face and size

    TFont sans;
    sans.Name = u"Arial";
    sans.SetSize(12);
    TFontInstance* s = FontInstanceFor(sans);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Metrics().EmPixels, 16);
    EXPECT_GT(s->Advance(U'W'), s->Advance(U'i'));
    // The advances are FreeType's own for the face at its em size, rounded to pixels, also
    // when asked again (from the cache).
    FT_Library lib = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    FT_Face ft = nullptr;
    ASSERT_EQ(FT_New_Face(lib, (FontFolder() + "/DejaVuSans.ttf").c_str(), 0, &ft), 0);
    ASSERT_EQ(FT_Set_Pixel_Sizes(ft, 0, 16), 0);
    for (int pass = 0; pass < 2; ++pass) {
        for (char32_t c : {U'W', U'i', U'm', U' ', U'\u00E9', U'\u0416'}) {
            ASSERT_EQ(FT_Load_Glyph(ft, FT_Get_Char_Index(ft, c), FT_LOAD_DEFAULT), 0);
            EXPECT_EQ(s->Advance(c), static_cast<int32_t>((ft->glyph->advance.x + 32) >> 6))
                << static_cast<uint32_t>(c) << " pass " << pass;
        }
    }
    FT_Done_Face(ft);
    FT_Done_FreeType(lib);
    // A positive height is the cell height.
    sans.SetHeight(19);
    EXPECT_EQ(FontInstanceFor(sans)->Metrics().Height, 19);
}

TEST(Fonts, SerifFallsBackToSansForMissingGlyphs) {
    TFont serif;
    serif.Name = u"Times New Roman";
    serif.SetSize(12);
    TFont sans = serif;
    sans.Name = u"Arial";
    // Arabic letters are not in DejaVu Serif.
    EXPECT_EQ(FontInstanceFor(serif)->Advance(U'\u0633'),
              FontInstanceFor(sans)->Advance(U'\u0633'));
    EXPECT_NE(FontInstanceFor(serif)->Glyph(U'\u0633'), nullptr);
}

} // namespace
} // namespace gfx
