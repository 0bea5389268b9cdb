#include "gfx/fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "gfx/shaping_testing.h"
#include "gfx/fonts_test_faces.h"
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
    for (int pass = 0; pass < 2; ++pass) // both ends of the cached table, and past it
        for (char32_t c : {U'\0', U'\uFFFF', U'\U00010000', U'\U0010FFFF'})
            EXPECT_EQ(face->Advance(c), 8) << static_cast<uint32_t>(c);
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

// A folder of the test's own holding links to the standard DejaVu files, so that its faces are
// opened anew.
std::filesystem::path LinkedDejaVu(const std::filesystem::path& dir, const std::string& standard) {
    std::filesystem::create_directories(dir);
    for (const auto& e : std::filesystem::directory_iterator(standard))
        std::filesystem::create_symlink(e.path(), dir / e.path().filename());
    return dir;
}

bool SameGlyph(const TGlyphImage* a, const TGlyphImage* b) {
    if (a == nullptr || b == nullptr)
        return a == b;
    return a->Left == b->Left && a->Top == b->Top && a->Width == b->Width && a->Rows == b->Rows &&
           a->Coverage == b->Coverage;
}

// A face file that opens but cannot be mapped is read into memory and gives the mapped face's
// glyphs; a read that fails too is told as a failure after the open, with its reason.
TEST(Fonts, AFaceFileThatCannotBeMappedIsRead) {
    const TFontFolderRestored restored;
    const qx_testing::TempFolder dir("qx_fonts_map_");
    TFont f;
    f.Name = u"Times New Roman";
    f.SetSize(13);
    TFontInstance* mapped = FontInstanceFor(f);
    ASSERT_NE(mapped, nullptr);
    const char32_t chars[] = {U'W', U'g', U'\u00E9', U'\u0416', U'\u0633'};
    SetFontFolder(LinkedDejaVu(dir.Dir() / "read", restored.folder).string());
    {
        const TFontMapFault fault(ENODEV, 0);
        TFontInstance* read = FontInstanceFor(f);
        ASSERT_NE(read, nullptr);
        ASSERT_NE(read, mapped);
        EXPECT_EQ(read->Metrics().EmPixels, mapped->Metrics().EmPixels);
        EXPECT_EQ(read->Metrics().Height, mapped->Metrics().Height);
        for (char32_t c : chars) {
            EXPECT_EQ(read->Advance(c), mapped->Advance(c)) << static_cast<uint32_t>(c);
            EXPECT_TRUE(SameGlyph(read->Glyph(c), mapped->Glyph(c))) << static_cast<uint32_t>(c);
        }
    }
    SetFontFolder(LinkedDejaVu(dir.Dir() / "unread", restored.folder).string());
    const TFontMapFault fault(ENODEV, EIO);
    const uint64_t before = FaceLookupsFailed();
    EXPECT_EQ(FontInstanceFor(f), nullptr);
    EXPECT_EQ(FaceLookupsFailed(), before + 1);
    EXPECT_EQ(LastFaceFailure().file, (dir.Dir() / "unread" / "DejaVuSerif.ttf").string());
    EXPECT_EQ(LastFaceFailure().code, EIO);
    EXPECT_TRUE(LastFaceFailure().afterOpen);
    EXPECT_TRUE(LastFaceFailure().face.empty());
}

// A fontconfig configuration of the test's own, naming the font folders given, with its cache
// in the test's folder.
struct TOwnFontconfig {
    std::filesystem::path file, cache;
    TOwnFontconfig(const std::filesystem::path& dir, const std::vector<std::string>& folders)
        : file(dir / "fonts.conf"), cache(dir / "fc-cache") {
        std::filesystem::create_directories(dir);
        std::ofstream out(file);
        out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM "
               "\"fonts.dtd\">\n<fontconfig>\n";
        for (const std::string& f : folders)
            out << "  <dir>" << f << "</dir>\n";
        out << "  <cachedir>" << cache.string() << "</cachedir>\n</fontconfig>\n";
    }
    bool CacheWritten() const {
        return std::filesystem::exists(cache) && !std::filesystem::is_empty(cache);
    }
};

// How many faces of the configuration have every one of chars.
int FacesHaving(const std::string& configFile, std::u32string_view chars) {
    FcConfig* config = FcConfigCreate();
    int faces = 0;
    if (FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(configFile.c_str()),
                             FcTrue) &&
        FcConfigBuildFonts(config)) {
        FcFontSet* set = FcConfigGetFonts(config, FcSetSystem);
        for (int i = 0; set != nullptr && i < set->nfont; ++i) {
            FcCharSet* cs = nullptr;
            if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &cs) != FcResultMatch)
                continue;
            bool all = true;
            for (char32_t c : chars)
                all = all && FcCharSetHasChar(cs, c);
            faces += all ? 1 : 0;
        }
    }
    FcConfigDestroy(config);
    return faces;
}

// A character no DejaVu face has comes from a face fontconfig names for it: each CJK character
// of a line is drawn with a glyph of its own, not the box, and its advance is that face's. A
// text the DejaVu faces cover never loads fontconfig (its cache is not written).
TEST(Fonts, ACharacterNoDejaVuFaceHasComesFromAFaceFontconfigNames) {
    const qx_testing::TempFolder dir("qx_fonts_cjk_");
    const TOwnFontconfig conf(dir.Dir() / "run", {"/usr/share/fonts"});
    // Asked with a cache of its own, so that the run's cache shows when the run loads fontconfig.
    const TOwnFontconfig probe(dir.Dir() / "probe", {"/usr/share/fonts"});
    const std::u32string cjk = U"\u4E2D\u6587\u672C\u6F22\u5B57\u30C6\u30AD\u30B9\u30C8"
                               U"\uD55C\uAD6D\uC5B4";
    const int faces = FacesHaving(probe.file.string(), cjk);
    if (faces == 0)
        GTEST_SKIP() << "no installed face has the CJK characters";
    const TFontconfigSeam seam(conf.file.string(), FontFolder());
    const char16_t* const names[] = {u"Arial", u"Times New Roman", u"Courier New"};
    for (const char16_t* name : names) {
        TFont f;
        f.Name = name;
        f.SetSize(11);
        TFontInstance* face = FontInstanceFor(f);
        ASSERT_NE(face, nullptr);
        for (char32_t c : std::u32string_view(U"alpha \u00E9\u0416\u0633")) {
            ASSERT_EQ(face->Glyph(c) == nullptr, c == U' ') << static_cast<uint32_t>(c);
            EXPECT_GT(face->Advance(c), 0);
        }
    }
    EXPECT_FALSE(conf.CacheWritten()) << "fontconfig was loaded for a text DejaVu covers";
    for (const char16_t* name : names) {
        SCOPED_TRACE(rtl::StringToUtf8(name));
        TFont f;
        f.Name = name;
        f.SetSize(11);
        TFontInstance* face = FontInstanceFor(f);
        ASSERT_NE(face, nullptr);
        const TGlyphImage* box = face->Glyph(U'\U0010FFFD');
        ASSERT_NE(box, nullptr);
        const TGlyphImage box1 = *box;
        const TMissingGlyphCount missing;
        for (char32_t c : cjk) {
            const TGlyphImage* g = face->Glyph(c);
            ASSERT_NE(g, nullptr) << static_cast<uint32_t>(c);
            EXPECT_FALSE(SameGlyph(g, &box1)) << static_cast<uint32_t>(c);
            // Sized at the DejaVu face's em: about one em wide and drawn on its baseline.
            EXPECT_GT(face->Advance(c), face->Metrics().EmPixels / 2) << static_cast<uint32_t>(c);
            EXPECT_LE(face->Advance(c), face->Metrics().EmPixels * 3 / 2);
            EXPECT_LE(g->Top, face->Metrics().Ascent + 1);
        }
        // A space another face has stays blank, and is no box.
        if (FacesHaving(probe.file.string(), U"\u3000") > 0) {
            EXPECT_EQ(face->Glyph(U'\u3000'), nullptr);
        }
        EXPECT_EQ(missing.Count(), 0u);
        EXPECT_TRUE(conf.CacheWritten());
    }
    // A face that cannot be opened is passed over for the next one that has the character; one
    // passed over for too many open files is tried again at the next need.
    TFont f;
    f.Name = u"Arial";
    f.SetSize(19); // a size whose faces are opened anew
    TFontInstance* face = FontInstanceFor(f);
    ASSERT_NE(face, nullptr);
    const TGlyphImage box = *face->Glyph(U'\U0010FFFD');
    {
        TFontOpenFault fault(EMFILE, -1);
        const TMissingGlyphCount missing;
        face->Glyph(U'\u4E2D');
        EXPECT_EQ(missing.Count(), 1u);
        fault.times = 0;
        EXPECT_FALSE(SameGlyph(face->Glyph(U'\u4E2D'), &box));
        EXPECT_EQ(missing.Count(), 1u);
    }
    if (faces < 2)
        return;
    f.SetSize(23);
    face = FontInstanceFor(f);
    ASSERT_NE(face, nullptr);
    const TGlyphImage box23 = *face->Glyph(U'\U0010FFFD');
    const TFontOpenFault fault(EACCES, 1);
    const TMissingGlyphCount missing;
    EXPECT_FALSE(SameGlyph(face->Glyph(U'\u6587'), &box23));
    EXPECT_EQ(fault.times, 0); // the first face's open failed
    EXPECT_EQ(missing.Count(), 0u);
}

// The characters drawn that no face has are counted, each once, while a count lives; the
// private-use characters DejaVu Sans has glyphs for are not among them.
TEST(Fonts, TheCharactersNoFaceHasAreCountedOnceEachWhileACountLives) {
    const qx_testing::TempFolder dir("qx_fonts_count_");
    const TOwnFontconfig conf(dir.Dir(), {LinkedDejaVu(dir.Dir() / "dejavu", FontFolder())});
    const TFontconfigSeam seam(conf.file.string(), FontFolder());
    TFont f;
    f.Name = u"Times New Roman";
    f.SetSize(9);
    TFontInstance* face = FontInstanceFor(f);
    ASSERT_NE(face, nullptr);
    face->Glyph(U'\uE001'); // drawn while no count lives
    const TMissingGlyphCount outer;
    {
        const TMissingGlyphCount inner;
        // Control characters are none a font could give.
        for (char32_t c : {U'\uE000', U'a', U'\uE000', U'\uEF00', U'\uF000', U'\uF6C5', U'\uE001',
                           U'\uE001', U'\x1b', U'\n', U'\x7f', U'\u009b', U'\u009f'})
            face->Glyph(c);
        EXPECT_EQ(inner.Count(), 2u);
    }
    face->Glyph(U'\U0010FFFD');
    EXPECT_EQ(outer.Count(), 3u);
}

// The glyph index of c in the face file (0 where it has none).
uint32_t IndexIn(const char* file, char32_t c) {
    FT_Library lib = nullptr;
    FT_Face ft = nullptr;
    uint32_t index = 0;
    if (FT_Init_FreeType(&lib) == 0 && FT_New_Face(lib, file, 0, &ft) == 0)
        index = FT_Get_Char_Index(ft, c);
    if (ft != nullptr)
        FT_Done_Face(ft);
    if (lib != nullptr)
        FT_Done_FreeType(lib);
    return index;
}

// The runs of the scripts that need shaping, with the marks and joiners that follow them, are
// shaped by the face that draws their first character, cut where another face draws a character
// of them; everything else is left unshaped. Each item's advances sum to its shaped width.
TEST(Fonts, RunsOfTheScriptsThatNeedShapingAreShapedByTheFaceThatDrawsThem) {
    if (!qx_testing::TShapingFaces::Installed(qx_testing::kLohitDevanagari) ||
        !qx_testing::TShapingFaces::Installed(qx_testing::kGaruda))
        GTEST_SKIP() << "Lohit Devanagari or Garuda is not installed";
    const qx_testing::TShapingFaces faces;
    const char* deva = qx_testing::kLohitDevanagari;
    const char* thai = qx_testing::kGaruda;
    struct Item {
        size_t start, length;
        const char* file;
        size_t glyphs;
        int32_t width; // in pixels, the sum of the glyphs' advances
    };
    std::u16string longWord;
    for (int i = 0; i < 12; ++i)
        longWord += u"\u0926\u093F\u0932\u094D\u0932\u0940";
    const struct {
        std::u16string text;
        std::vector<Item> items;
    } cases[] = {
        {u"\u0926\u093F\u0932\u094D\u0932\u0940", {{0, 6, deva, 4, 22}}},
        {u"\u0915\u094D\u0937\u0924\u094D\u0930\u093F\u092F", {{0, 8, deva, 4, 26}}},
        {u"\u0E01\u0E48\u0E2D\u0E19", {{0, 4, thai, 4, 24}}},
        // Latin around it and between two words stays out of the items.
        {u"abc \u0926\u093F\u0932\u094D\u0932\u0940 xyz \u0E01\u0E48\u0E2D\u0E19",
         {{4, 6, deva, 4, 22}, {15, 4, thai, 4, 24}}},
        // Another face's character ends an item, though no space stands between them.
        {u"\u0926\u093F\u0E01\u0E48", {{0, 2, deva, 2, -1}, {2, 2, thai, 2, -1}}},
        // ZWJ, ZWNJ and a combining mark (all in DejaVu Sans) stay in the item before them.
        {u"\u0915\u094D\u200D\u0937", {{0, 4, deva, 0, -1}}},
        {u"\u0915\u094D\u200C\u0937a", {{0, 4, deva, 0, -1}}},
        {u"\u0915\u0301\u0915", {{0, 3, deva, 0, -1}}},
        // A mark or joiner before a run is not shaped.
        {u"\u0301\u200D\u0915", {{2, 1, deva, 1, -1}}},
        // Nothing that needs no shaping: Latin (kerned if it were), Greek, Cyrillic, Hebrew,
        // Arabic, CJK; nor a script no installed face has (Tibetan, Myanmar, Khmer here).
        {u"AVATAR \u03B1\u03B2 \u0416 \u05E9\u05B8 \u0633\u0644 \u4E2D\u6587", {}},
        {u"\u0F40\u0F72 \u1000\u102D \u1780\u17B7", {}},
        // The ends of the ranges: U+0900 starts an item; Lao is shaped by DejaVu Sans, which has
        // it; Georgian (U+10A0 on) and U+08FF are not shaped.
        {u"\u0900\u0915", {{0, 2, deva, 0, -1}}},
        {u"\u0E81\u0EB4", {{0, 2, nullptr, 0, -1}}},
        {u"\u10A0\u10D0 \u08FF", {}},
        // Shaped again, and longer than the items a face keeps.
        {u"\u0926\u093F\u0932\u094D\u0932\u0940", {{0, 6, deva, 4, 22}}},
        {u"abc " + longWord, {{4, 72, deva, 48, 12 * 22}}},
        {u"", {}},
    };
    TFont f;
    f.Name = u"Arial";
    f.SetSize(10);
    TFontInstance* face = FontInstanceFor(f);
    ASSERT_NE(face, nullptr);
    ASSERT_EQ(face->Metrics().EmPixels, 13);
    std::map<std::string, TFontInstance*> faceOf;
    for (const auto& c : cases) {
        SCOPED_TRACE(rtl::StringToUtf8(c.text));
        std::vector<TShapedItem> items;
        EXPECT_TRUE(face->Shape(c.text, items));
        ASSERT_EQ(items.size(), c.items.size());
        for (size_t k = 0; k < items.size(); ++k) {
            const TShapedItem& got = items[k];
            const Item& want = c.items[k];
            EXPECT_EQ(got.Start, want.start);
            EXPECT_EQ(got.Length, want.length);
            ASSERT_NE(got.Face, nullptr);
            // One face per file, the DejaVu face where the file is none.
            if (want.file == nullptr) {
                EXPECT_EQ(got.Face, face);
                continue;
            }
            EXPECT_NE(got.Face, face);
            TFontInstance*& seen = faceOf[want.file];
            if (seen == nullptr)
                seen = got.Face;
            EXPECT_EQ(got.Face, seen);
            if (want.glyphs != 0) {
                EXPECT_EQ(got.Glyphs.size(), want.glyphs);
            }
            int32_t sum = 0;
            for (const TShapedGlyph& g : got.Glyphs) {
                EXPECT_GE(g.Cluster, want.start);
                EXPECT_LT(g.Cluster, want.start + want.length);
                sum += g.XAdvance;
            }
            if (want.width >= 0) {
                EXPECT_EQ(sum, want.width * 64);
            }
        }
    }
    // The glyphs and their order: the i-sign at pen 0 before its consonant, the virama in
    // the conjuncts, and Thai's tone mark in its low form where no upper vowel stands.
    std::vector<TShapedItem> items;
    face->Shape(u"\u0926\u093F\u0932\u094D\u0932\u0940", items);
    ASSERT_EQ(items.size(), 1u);
    ASSERT_EQ(items[0].Glyphs.size(), 4u);
    EXPECT_EQ(items[0].Glyphs[0].Index, IndexIn(deva, U'\u093F'));
    EXPECT_EQ(items[0].Glyphs[0].Cluster, 0u);
    EXPECT_EQ(items[0].Glyphs[1].Index, IndexIn(deva, U'\u0926'));
    EXPECT_EQ(items[0].Glyphs[3].Index, IndexIn(deva, U'\u0940'));
    EXPECT_EQ(items[0].Glyphs[2].Cluster, 2u);
    items.clear();
    face->Shape(u"\u0915\u094D\u0937\u0924\u094D\u0930\u093F\u092F", items);
    ASSERT_EQ(items.size(), 1u);
    for (const TShapedGlyph& g : items[0].Glyphs)
        EXPECT_NE(g.Index, IndexIn(deva, U'\u094D'));
    EXPECT_EQ(items[0].Glyphs[1].Index, IndexIn(deva, U'\u093F'));
    items.clear();
    face->Shape(u"\u0E01\u0E48\u0E2D\u0E19", items);
    ASSERT_EQ(items.size(), 1u);
    ASSERT_EQ(items[0].Glyphs.size(), 4u);
    EXPECT_EQ(items[0].Glyphs[0].Index, IndexIn(thai, U'\u0E01'));
    EXPECT_NE(items[0].Glyphs[1].Index, IndexIn(thai, U'\u0E48'));
    // Shaped glyphs are drawn by index; a blank one (the space's) gives no image.
    EXPECT_NE(items[0].Face->IndexGlyph(items[0].Glyphs[0].Index), nullptr);
    EXPECT_EQ(items[0].Face->IndexGlyph(IndexIn(thai, U' ')), nullptr);
    // A view of a text's start is shaped to its end only.
    const std::u16string whole = u"ab\u0926\u093F";
    items.clear();
    face->Shape(std::u16string_view(whole).substr(0, 2), items);
    EXPECT_TRUE(items.empty());
    face->Shape(std::u16string_view(whole).substr(0, 3), items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Length, 1u);
    // The face "Fixed Test" shapes nothing.
    TFont fixed;
    fixed.Name = u"Fixed Test";
    items.clear();
    EXPECT_FALSE(FontInstanceFor(fixed)->Shape(u"\u0926\u093F", items));
    EXPECT_TRUE(items.empty());
}

// A run longer than HarfBuzz is given in one piece is shaped in pieces, each cut where a cluster
// starts, that together cover it.
TEST(Fonts, ALongRunIsShapedInPiecesCutWhereAClusterStarts) {
    if (!qx_testing::TShapingFaces::Installed(qx_testing::kLohitDevanagari))
        GTEST_SKIP() << "Lohit Devanagari is not installed";
    const qx_testing::TShapingFaces faces;
    std::u16string text;
    while (text.size() < 66000)
        text += u"\u0926\u093F\u0932\u094D\u0932\u0940";
    TFont f;
    f.Name = u"Arial";
    f.SetSize(10);
    std::vector<TShapedItem> items;
    ASSERT_TRUE(FontInstanceFor(f)->Shape(text, items));
    // The 65,536th unit is a consonant (the 5th of its word): the first piece ends before it.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Start, 0u);
    EXPECT_EQ(items[0].Length, 65536u);
    EXPECT_EQ(items[1].Start, 65536u);
    EXPECT_EQ(items[1].Length, text.size() - 65536);
    for (const TShapedItem& item : items)
        for (const TShapedGlyph& g : item.Glyphs) {
            ASSERT_GE(g.Cluster, item.Start);
            ASSERT_LT(g.Cluster, item.Start + item.Length);
        }
    EXPECT_EQ(items[1].Glyphs.back().Cluster, text.size() - 4);
}

// Where the standard folder lacks a DejaVu file, the file fontconfig names for that family and
// style is used; where fontconfig finds no such face, the failure names the folder and the face.
TEST(Fonts, ADejaVuFileNotInTheStandardFolderIsTheOneFontconfigNames) {
    const qx_testing::TempFolder dir("qx_fonts_elsewhere_");
    const std::string system = FontFolder();
    const std::filesystem::path standard = dir.Dir() / "standard";
    std::filesystem::create_directories(standard);
    // The standard folder holds only the oblique file; the others are elsewhere.
    std::filesystem::create_symlink(std::filesystem::path(system) / "DejaVuSans-Oblique.ttf",
                                    standard / "DejaVuSans-Oblique.ttf");
    TFont f;
    f.Name = u"Times New Roman";
    f.SetSize(12);
    TFont mono = f;
    mono.Name = u"Courier New";
    mono.Style = {fsBold, fsItalic};
    TFontInstance* serif = FontInstanceFor(f);
    TFontInstance* monoFace = FontInstanceFor(mono);
    ASSERT_NE(serif, nullptr);
    ASSERT_NE(monoFace, nullptr);
    {
        const TOwnFontconfig conf(dir.Dir() / "with",
                                  {LinkedDejaVu(dir.Dir() / "elsewhere", system)});
        const TFontconfigSeam seam(conf.file.string(), standard.string());
        TFontInstance* found = FontInstanceFor(f);
        ASSERT_NE(found, nullptr);
        ASSERT_NE(found, serif);
        TFontInstance* foundMono = FontInstanceFor(mono);
        ASSERT_NE(foundMono, nullptr);
        for (char32_t c : {U'W', U'g', U'\u0633'}) {
            EXPECT_EQ(found->Advance(c), serif->Advance(c));
            EXPECT_TRUE(SameGlyph(found->Glyph(c), serif->Glyph(c))) << static_cast<uint32_t>(c);
            EXPECT_TRUE(SameGlyph(foundMono->Glyph(c), monoFace->Glyph(c)));
        }
    }
    std::filesystem::create_directories(dir.Dir() / "without");
    const TOwnFontconfig conf(dir.Dir() / "without", {});
    const TFontconfigSeam seam(conf.file.string(), standard.string());
    const struct {
        const char16_t* name;
        TFontStyles style;
        const char* file;
        const char* face;
    } cases[] = {
        {u"Times New Roman", {}, "DejaVuSerif.ttf", "DejaVu Serif Book"},
        {u"Times New Roman", {fsBold}, "DejaVuSerif-Bold.ttf", "DejaVu Serif Bold"},
        {u"Arial", {fsBold, fsItalic}, "DejaVuSans-BoldOblique.ttf", "DejaVu Sans Bold Oblique"},
        {u"Arial", {fsItalic}, nullptr, nullptr}, // in the standard folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file != nullptr ? c.file : "oblique");
        TFont g;
        g.Name = c.name;
        g.Style = c.style;
        TFontInstance* face = FontInstanceFor(g);
        if (c.file == nullptr) {
            EXPECT_NE(face, nullptr);
            continue;
        }
        EXPECT_EQ(face, nullptr);
        EXPECT_EQ(LastFaceFailure().file, (standard / c.file).string());
        EXPECT_EQ(LastFaceFailure().code, ENOENT);
        EXPECT_EQ(LastFaceFailure().face, c.face);
    }
    // A folder set is the only place looked.
    const TFontFolderRestored restored;
    SetFontFolder((dir.Dir() / "without").string());
    EXPECT_EQ(FontInstanceFor(f), nullptr);
    EXPECT_TRUE(LastFaceFailure().face.empty());
}

// The test faces written into a folder of the test's own, and a fontconfig configuration naming
// that folder, made the configuration while the object lives.
struct TTestFaces {
    std::filesystem::path folder;
    TOwnFontconfig conf;
    TFontconfigSeam seam;
    TTestFaces(const std::filesystem::path& dir, bool strikes, bool bitmaps)
        : folder(dir / "faces"), conf(dir, {folder.string()}),
          seam(conf.file.string(), FontFolder()) {
        std::filesystem::create_directories(folder);
        if (strikes)
            Write(folder / "strikes.ttf", test_faces::kStrikeFace, sizeof test_faces::kStrikeFace);
        if (bitmaps)
            Write(folder / "bitmaps.bdf", test_faces::kBitmapFace, sizeof test_faces::kBitmapFace);
    }
    static void Write(const std::filesystem::path& file, const unsigned char* bytes, size_t n) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(n));
    }
};

TFontInstance* SansAt(int32_t em, const char16_t* name = u"Arial") {
    TFont f;
    f.Name = name;
    f.SetHeight(-em);
    return FontInstanceFor(f);
}

int InkOf(const TGlyphImage* g) {
    int ink = 0;
    if (g != nullptr)
        for (uint8_t v : g->Coverage)
            ink += v != 0;
    return ink;
}

// A scalable face that carries 1-bit strikes is drawn from its outlines at the strikes' sizes
// too, and measured from them (the strikes advance an em and 3 pixels, the outlines an em); its
// blank U+3000 stays blank. None of it is a box.
TEST(Fonts, AScalableFaceWithOneBitStrikesIsDrawnAndMeasuredFromItsOutlines) {
    const qx_testing::TempFolder dir("qx_fonts_strikes_");
    const TTestFaces faces(dir.Dir(), true, false);
    for (int32_t em : {12, 13, 16}) {
        SCOPED_TRACE(em);
        TFontInstance* face = SansAt(em);
        ASSERT_NE(face, nullptr);
        const TMissingGlyphCount missing;
        for (char32_t c :
             std::u32string_view(U"\u4E2D\u6587\u672C\u6F22\u5B57\u30C6\u30AD\u30B9")) {
            EXPECT_GT(InkOf(face->Glyph(c)), em * 4) << static_cast<uint32_t>(c);
            EXPECT_EQ(face->Advance(c), em) << static_cast<uint32_t>(c);
        }
        EXPECT_EQ(face->Glyph(U'\u3000'), nullptr);
        EXPECT_EQ(face->Advance(U'\u3000'), em);
        EXPECT_EQ(missing.Count(), 0u);
    }
}

// A glyph one pixel wide or one row high is drawn, not taken for a blank one.
TEST(Fonts, AGlyphOnePixelWideOrHighIsDrawn) {
    const struct {
        int32_t em;
        char32_t c;
        int32_t width, rows;
    } cases[] = {
        {8, U'|', 1, 8}, {9, U'|', 1, 9}, {11, U'\'', 1, 3}, {8, U'-', 3, 1}, {13, U'_', 8, 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.em) + " " + std::to_string(static_cast<uint32_t>(k.c)));
        const TGlyphImage* g = SansAt(k.em)->Glyph(k.c);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->Width, k.width);
        EXPECT_EQ(g->Rows, k.rows);
        EXPECT_GT(InkOf(g), 0);
    }
}

// A face of 1-bit bitmaps only is drawn at its size with its set pixels at full ink: the test
// face's characters are 12 by 12 frames one pixel thick on a 13-pixel em, and its U+3000 is
// blank. A character it lacks is a box.
TEST(Fonts, AFaceOfOneBitBitmapsOnlyIsDrawnAtFullInk) {
    const qx_testing::TempFolder dir("qx_fonts_bitmaps_");
    const TTestFaces faces(dir.Dir(), false, true);
    TFontInstance* face = SansAt(13, u"Times New Roman");
    ASSERT_NE(face, nullptr);
    const TMissingGlyphCount missing;
    for (char32_t c : {U'\u6587', U'\u5B57', U'\u30C6'}) {
        SCOPED_TRACE(static_cast<uint32_t>(c));
        const TGlyphImage* g = face->Glyph(c);
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->Width, 12);
        ASSERT_EQ(g->Rows, 12);
        EXPECT_EQ(g->Top, 11);
        for (int32_t y = 0; y < 12; ++y)
            for (int32_t x = 0; x < 12; ++x) {
                const bool edge = x == 0 || y == 0 || x == 11 || y == 11;
                EXPECT_EQ(g->Coverage[static_cast<size_t>(y) * 12 + x], edge ? 255 : 0)
                    << x << "," << y;
            }
        EXPECT_EQ(face->Advance(c), 13);
    }
    EXPECT_EQ(face->Glyph(U'\u3000'), nullptr);
    EXPECT_EQ(missing.Count(), 0u);
    EXPECT_NE(face->Glyph(U'\u4E2D'), nullptr);
    EXPECT_EQ(missing.Count(mgNoFace), 1u);
}

// A fontconfig configuration naming folder, whose list for a face puts the family first and "QX
// Second Test" next.
std::string RankedFontconfig(const std::filesystem::path& dir, const std::filesystem::path& folder,
                             const std::string& family) {
    const std::filesystem::path conf = dir / "fonts.conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" << folder.string()
                        << "</dir>\n  <cachedir>" << (dir / "fc-cache").string()
                        << "</cachedir>\n  <match target=\"pattern\"><edit name=\"family\" "
                           "mode=\"append\"><string>"
                        << family
                        << "</string><string>QX Second Test</string></edit></match>\n"
                           "</fontconfig>\n";
    return conf.string();
}

// A glyph whose image comes in a pixel mode the canvas cannot paint (the face of 2 bits a
// pixel) is passed over for the next face that has the character; where none has it, it is a
// box, counted.
TEST(Fonts, AGlyphInAPixelModeTheCanvasCannotPaintIsPassedOverForTheNextFace) {
    const qx_testing::TempFolder dir("qx_fonts_gray_");
    const std::filesystem::path folder = dir.Dir() / "faces";
    std::filesystem::create_directories(folder);
    TTestFaces::Write(folder / "gray.bdf", test_faces::kGrayBitmapFace,
                      sizeof test_faces::kGrayBitmapFace);
    TTestFaces::Write(folder / "second.ttf", test_faces::kSecondFace,
                      sizeof test_faces::kSecondFace);
    const TFontconfigSeam seam(RankedFontconfig(dir.Dir(), folder, "QX Gray Test"), FontFolder());
    TFontInstance* face = SansAt(13);
    ASSERT_NE(face, nullptr);
    const TMissingGlyphCount missing;
    EXPECT_GT(InkOf(face->Glyph(U'\u4E2D')), 13 * 4);
    EXPECT_EQ(face->Advance(U'\u4E2D'), 13);
    const TGlyphImage box = *face->Glyph(U'\U0010FFFD');
    EXPECT_TRUE(SameGlyph(face->Glyph(U'\u6587'), &box));
    EXPECT_EQ(missing.Count(mgNoFace), 2u);
}

// A face fontconfig names that opens without the first character asked of it (its file
// rewritten since fontconfig read it) is kept: that character goes on to the next face (here
// "QX Second Test", which has U+4E2D only), and the face draws the next character it has; one
// that no later face has either is a box.
TEST(Fonts, AFaceThatLacksTheFirstCharacterAskedDrawsTheNextOne) {
    const qx_testing::TempFolder dir("qx_fonts_lacks_");
    const std::filesystem::path folder = dir.Dir() / "faces";
    std::filesystem::create_directories(folder);
    TTestFaces::Write(folder / "strikes.ttf", test_faces::kStrikeFace,
                      sizeof test_faces::kStrikeFace);
    TTestFaces::Write(folder / "second.ttf", test_faces::kSecondFace,
                      sizeof test_faces::kSecondFace);
    const TFontconfigSeam seam(RankedFontconfig(dir.Dir(), folder, "QX Strike Test"), FontFolder());
    TFontInstance* face = SansAt(13);
    ASSERT_NE(face, nullptr);
    face->Glyph(U'\U0010FFFD'); // fontconfig loaded with the face of strikes
    // The file now holds the face of bitmaps, which has U+6587 but not U+4E2D nor U+672C.
    TTestFaces::Write(folder / "strikes.ttf", test_faces::kBitmapFace,
                      sizeof test_faces::kBitmapFace);
    const TMissingGlyphCount missing;
    EXPECT_GT(InkOf(face->Glyph(U'\u4E2D')), 13 * 4);
    EXPECT_EQ(InkOf(face->Glyph(U'\u6587')), 44); // the frame of the face of bitmaps
    EXPECT_EQ(face->Advance(U'\u6587'), 13);
    EXPECT_EQ(missing.Count(), 0u);
    face->Glyph(U'\u672C');
    EXPECT_EQ(missing.Count(mgNoFace), 1u);
    // Asked again by another face at that size, the face kept is passed over once more.
    TFontInstance* serif = SansAt(13, u"Times New Roman");
    ASSERT_NE(serif, nullptr);
    EXPECT_GT(InkOf(serif->Glyph(U'\u4E2D')), 13 * 4);
    EXPECT_EQ(missing.Count(), 1u);
}

// A character passed over for too many open files is measured again once the face opens: its
// advance is that of the glyph drawn, from a face that falls back to DejaVu Sans too.
TEST(Fonts, ACharacterPassedOverForTooManyOpenFilesTakesTheAdvanceOfTheGlyphDrawn) {
    const qx_testing::TempFolder dir("qx_fonts_retry_");
    const TTestFaces faces(dir.Dir(), true, false);
    for (const auto& [name, em] : {std::pair{u"Arial", 15}, {u"Times New Roman", 17}}) {
        SCOPED_TRACE(rtl::StringToUtf8(name));
        TFontInstance* face = SansAt(em, name);
        ASSERT_NE(face, nullptr);
        const int32_t box = face->Advance(U'\uE000');
        ASSERT_NE(box, em);
        {
            TFontOpenFault fault(EMFILE, -1);
            const TMissingGlyphCount missing;
            EXPECT_EQ(face->Advance(U'\u6587'), box);
            EXPECT_EQ(face->Advance(U'\U00020000'), box);
            face->Glyph(U'\u6587');
            EXPECT_EQ(missing.Count(mgNoFace), 1u); // no word of fontconfig finding no fonts
            fault.times = 0;
            EXPECT_GT(InkOf(face->Glyph(U'\u6587')), em * 4);
            EXPECT_EQ(face->Advance(U'\u6587'), em);
        }
        EXPECT_EQ(face->Advance(U'\u6587'), em);
        EXPECT_EQ(face->Advance(U'\U00020000'), box); // none has it
    }
}

// A fontconfig load that failed or found no fonts (its configuration naming no font folder,
// garbage, unclosed, missing) is not kept: within the paint it is made in it is tried once,
// every character it leaves a box counted as such, and the next paint loads the configuration
// anew, now rewritten in place to name the faces, and draws the characters with their own
// advances.
TEST(Fonts, AFontconfigLoadThatFoundNoFontsIsTriedAgainAtTheNextPaint) {
    const qx_testing::TempFolder dir("qx_fonts_nofonts_");
    const std::filesystem::path folder = dir.Dir() / "faces";
    std::filesystem::create_directories(folder);
    TTestFaces::Write(folder / "strikes.ttf", test_faces::kStrikeFace,
                      sizeof test_faces::kStrikeFace);
    const char* const configurations[] = {nullptr, "garbage\n",
                                          "<?xml version=\"1.0\"?>\n<fontconfig>", ""};
    int32_t em = 14;
    for (const char* text : configurations) {
        SCOPED_TRACE(text == nullptr ? "no folder" : *text == 0 ? "missing" : text);
        const std::filesystem::path own = dir.Dir() / std::to_string(em);
        const TOwnFontconfig none(own, {});
        if (text != nullptr && *text == 0)
            std::filesystem::remove(none.file);
        else if (text != nullptr)
            std::ofstream(none.file, std::ios::trunc) << text;
        const TFontconfigSeam seam(none.file.string(), FontFolder());
        TFontInstance* face = SansAt(em);
        ASSERT_NE(face, nullptr);
        const int32_t box = face->Advance(U'\uE000');
        {
            const TMissingGlyphCount missing;
            EXPECT_EQ(face->Advance(U'\u4E2D'), box);
            face->Glyph(U'\u4E2D');
            EXPECT_EQ(missing.Count(mgNoFonts), 1u);
            // Rewritten in place to name the faces: not read again within the paint.
            const TOwnFontconfig named(own, {folder.string()});
            face->Glyph(U'\u6587');
            face->Glyph(U'\u4E2D');
            EXPECT_EQ(missing.Count(mgNoFonts), 2u);
            EXPECT_EQ(missing.Count(mgNoFace), 0u);
        }
        const TMissingGlyphCount missing;
        face = SansAt(em);
        for (char32_t c : {U'\u4E2D', U'\u6587'}) {
            EXPECT_GT(InkOf(face->Glyph(c)), em * 4) << static_cast<uint32_t>(c);
            EXPECT_EQ(face->Advance(c), em) << static_cast<uint32_t>(c);
        }
        face->Glyph(U'\uE000');
        EXPECT_EQ(missing.Count(mgNoFace), 1u);
        EXPECT_EQ(missing.Count(mgNoFonts), 0u);
        ++em;
    }
}

// A DejaVu face asked of fontconfig while its load found no fonts is asked again at the next
// paint: the configuration, rewritten in place to name a folder holding the face, names it then.
TEST(Fonts, ADejaVuFaceAskedWhileFontconfigFoundNoFontsIsAskedAgainAtTheNextPaint) {
    const qx_testing::TempFolder dir("qx_fonts_nofonts_dejavu_");
    const std::string system = FontFolder();
    const std::filesystem::path standard = dir.Dir() / "standard";
    std::filesystem::create_directories(standard);
    const TOwnFontconfig none(dir.Dir() / "fc", {});
    const TFontconfigSeam seam(none.file.string(), standard.string());
    TFont f;
    f.Name = u"Times New Roman";
    f.SetSize(12);
    {
        const TMissingGlyphCount paint;
        EXPECT_EQ(FontInstanceFor(f), nullptr);
        EXPECT_EQ(LastFaceFailure().face, "DejaVu Serif Book");
    }
    const TOwnFontconfig named(dir.Dir() / "fc", {LinkedDejaVu(dir.Dir() / "elsewhere", system)});
    const TMissingGlyphCount paint;
    EXPECT_NE(FontInstanceFor(f), nullptr);
}

} // namespace
} // namespace gfx
