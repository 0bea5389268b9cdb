#include "gfx/fonts.h"

#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <cerrno>
#include <string>

#include "os/temp_folder_testing.h"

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

// The font folder as a test sets it, put back at its end.
struct TFontFolderRestored {
    std::string folder = FontFolder();
    ~TFontFolderRestored() { SetFontFolder(folder); }
};

// A face whose file is not there answers none at every lookup, each answer counted, with the
// file's full name and the system's reason.
TEST(Fonts, AFaceWithoutItsFileIsCountedAtEveryLookupWithItsReason) {
    const TFontFolderRestored restored;
    const qx_testing::TempFolder empty("qx_fonts_none_");
    SetFontFolder(empty.Dir().string());
    TFont f;
    f.Name = u"Arial";
    f.Style = {fsBold};
    const uint64_t before = FaceLookupsFailed();
    EXPECT_EQ(FontInstanceFor(f), nullptr);
    EXPECT_EQ(FontInstanceFor(f), nullptr); // the failure kept, and counted again
    EXPECT_EQ(FaceLookupsFailed(), before + 2);
    EXPECT_EQ(LastFaceFailure().file, empty.Dir().string() + "/DejaVuSans-Bold.ttf");
    EXPECT_EQ(LastFaceFailure().code, ENOENT);
    f.Name = u"Fixed Test";
    EXPECT_NE(FontInstanceFor(f), nullptr);
    EXPECT_EQ(FaceLookupsFailed(), before + 2);
}

// An open that fails for too many open files is tried once more at once, and a failure that
// remains is not kept: the next lookup opens the file. Any other failure is kept.
TEST(Fonts, TooManyOpenFilesIsTriedAgainAndNotKept) {
    const struct {
        int code, failures;
        bool found;      // the first lookup finds the face
        bool foundLater; // a lookup once the opens succeed finds it
    } cases[] = {
        {ENFILE, 1, true, true},   {EMFILE, 1, true, true},   {ENFILE, 2, false, true},
        {EMFILE, -1, false, true}, {EACCES, 1, false, false}, {EIO, 1, false, false},
    };
    int32_t height = -61;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " x " + std::to_string(c.failures));
        TFont f;
        f.Name = u"Arial";
        f.SetHeight(height--); // a size no lookup has opened yet
        TFontOpenFault fault(c.code, c.failures);
        const uint64_t before = FaceLookupsFailed();
        EXPECT_EQ(FontInstanceFor(f) != nullptr, c.found);
        EXPECT_EQ(FaceLookupsFailed(), before + (c.found ? 0 : 1));
        if (!c.found) {
            EXPECT_EQ(LastFaceFailure().file, FontFolder() + "/DejaVuSans.ttf");
            EXPECT_EQ(LastFaceFailure().code, c.code);
        }
        fault.times = 0;
        EXPECT_EQ(FontInstanceFor(f) != nullptr, c.foundLater);
    }
}

} // namespace
} // namespace gfx
