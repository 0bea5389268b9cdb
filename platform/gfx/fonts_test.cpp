#include "gfx/fonts.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(s->Advance(U'W'), s->Advance(U'W'));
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
