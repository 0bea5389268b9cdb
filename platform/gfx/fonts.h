// Fonts: TFont (name, size in points, height in pixels, style, colour, character set) and the
// faces behind it. A font name maps to a DejaVu face: Arial, Tahoma, Segoe UI, MS Sans Serif
// and unknown names to DejaVu Sans; Times New Roman to DejaVu Serif; Courier New and Consolas to
// DejaVu Sans Mono; bold and italic pick the bold and oblique files. The files are looked for
// in the font folder, and where the standard folder lacks one, fontconfig is asked for that
// family and style. A character the face lacks comes from DejaVu Sans, then from the first face
// of fontconfig's list for the DejaVu face (its family and style) whose character set holds it
// and that draws it (a face that opens without it, or gives its glyph in an image the canvas
// cannot paint, is passed over for that character only), sized at the DejaVu face's em and drawn
// on its baseline; fontconfig is first loaded there, so a text the DejaVu faces cover never
// loads it. A scalable face is drawn from its outlines, never its embedded bitmaps; a face of
// 1-bit bitmaps only is drawn with its set pixels at full ink. A run of a script that needs
// shaping (the Indic scripts and Sinhala U+0900-U+0DFF, Thai and Lao U+0E00-U+0EFF, Tibetan
// U+0F00-U+0FFF, Myanmar U+1000-U+109F, Khmer U+1780-U+17FF), with the combining marks, ZWJ and
// ZWNJ that follow it, is shaped with HarfBuzz over the face that draws the first character of
// each item (an item ends where another character of those scripts is drawn by another face),
// and is painted and measured from the shaped glyphs; every other character (Latin, Greek,
// Cyrillic, Han, Hangul, Hebrew, Arabic and the rest) is measured and drawn character by
// character, unshaped. Glyph advances are cached per face and pixel size, but for an answer of
// the moment (a face passed over for too many open files, a fontconfig load that found no
// fonts). The face "Fixed Test" needs no font file: at an em height of h pixels every character
// advances max(1, h div 2) pixels, the ascent is h - h div 4, the descent h div 4 and the text
// height h, so layout tests can compute positions exactly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "gfx/colors.h"
#include "rtl/set.h"
#include "rtl/strings.h"

namespace gfx {

enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };

using TFontStyles = rtl::Set<TFontStyle>;

using TFontCharset = uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset SYMBOL_CHARSET = 2;
constexpr TFontCharset HEBREW_CHARSET = 177;
constexpr TFontCharset ARABIC_CHARSET = 178;
constexpr TFontCharset OEM_CHARSET = 255;

// Height is in pixels (negative: the em height, the platform's character height; positive:
// the cell height, ascent plus descent); Size is in points at PixelsPerInch (96 unless the
// font belongs to a printer's canvas). Setting one sets the other, as on the platform.
class TFont {
public:
    rtl::String Name = u"Tahoma";
    TFontStyles Style;
    TColor Color = clWindowText;
    TFontCharset Charset = DEFAULT_CHARSET;

    int32_t Height() const { return height_; }
    void SetHeight(int32_t h) { height_ = h; }
    int32_t Size() const;
    void SetSize(int32_t points);
    int32_t PixelsPerInch() const { return ppi_; }
    // Changes the resolution and keeps the size in points.
    void SetPixelsPerInch(int32_t ppi);
    // Takes another font's name, style, colour, character set and size in points, keeping
    // this font's resolution (a screen font given to a printer's canvas keeps its points).
    void Assign(const TFont& source);

    friend bool operator==(const TFont&, const TFont&) = default;

private:
    int32_t height_ = -11; // 8 points at 96 dots per inch
    int32_t ppi_ = 96;
};

struct TFontMetrics {
    int32_t Ascent = 0;
    int32_t Descent = 0;
    int32_t Height = 0; // Ascent + Descent
    int32_t EmPixels = 0;
};

// One rendered glyph: 8-bit coverage, Left/Top from the pen position on the baseline.
struct TGlyphImage {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Rows = 0;
    std::vector<uint8_t> Coverage; // Width * Rows, row by row
};

class TFontInstance;

// A glyph of a shaped item: its index in the item's face, its advance and offsets in 26.6 pixels
// (y up), and its cluster, the first UTF-16 unit of the characters it draws, counted from the
// start of the text shaped.
struct TShapedGlyph {
    uint32_t Index = 0;
    int32_t XAdvance = 0;
    int32_t XOffset = 0;
    int32_t YOffset = 0;
    uint32_t Cluster = 0;
};

// Units [Start, Start + Length) of a text, shaped with Face, the face that draws them.
struct TShapedItem {
    size_t Start = 0;
    size_t Length = 0;
    TFontInstance* Face = nullptr;
    std::vector<TShapedGlyph> Glyphs; // in visual order, left to right
};

// A face at one pixel size with its cached advances and glyph images. Instances live until
// the process ends; callers keep plain pointers to them. Like the canvases, they are used from
// the user-interface thread only.
class TFontInstance {
public:
    virtual ~TFontInstance() = default;
    const TFontMetrics& Metrics() const { return metrics_; }
    // Advance of the code point c in pixels (cached).
    int32_t Advance(char32_t c);
    // The glyph image of c (cached); nullptr when nothing is drawn for it.
    virtual const TGlyphImage* Glyph(char32_t c) = 0;
    // Appends to items, in text order, the items of text that are shaped (the runs of the
    // scripts that need shaping, each cut where its face changes); the units outside them are
    // drawn character by character. A run no face has is not shaped (it is drawn as boxes).
    // False where this face shapes nothing (Fixed Test).
    virtual bool Shape(std::u16string_view text, std::vector<TShapedItem>& items);
    // The glyph image of this face's glyph index (cached by index); nullptr when nothing is
    // drawn for it.
    virtual const TGlyphImage* IndexGlyph(uint32_t index);

protected:
    virtual int32_t LoadAdvance(char32_t c) = 0;
    TFontMetrics metrics_;

private:
    std::vector<int16_t> bmpAdvances_; // -1 = not yet measured
    std::unordered_map<char32_t, int32_t> otherAdvances_;
};

// The instance for the font's name, style and height; nullptr when its face cannot be loaded
// (a missing or unreadable font file), so measuring reports failure. A face that could not be
// loaded is not tried again, except where its file could not be opened for too many open files
// (EMFILE, ENFILE: the open is tried once more at once, and again at the next lookup) and where
// fontconfig, asked for it, had found no fonts (asked again once it is loaded anew, at the next
// paint: TMissingGlyphCount).
TFontInstance* FontInstanceFor(const TFont& font);

// Why a face could not be loaded: its file's full name, and the system's reason (errno), 0 where
// the file opened but holds no face FreeType reads. afterOpen tells a failure after the file
// opened (it could not be mapped nor read); face names the face fontconfig was asked for and
// did not find ("DejaVu Sans Book"), empty where it was not asked.
struct TFaceFailure {
    std::string file;
    int code = 0;
    bool afterOpen = false;
    std::string face;
};
// How many lookups of FontInstanceFor have answered nullptr in the process, each answer counted
// (a failure kept from an earlier lookup included): a painter compares the count before and
// after its paint to learn whether it was painted without a face.
uint64_t FaceLookupsFailed();
// The failure behind the last answer of none (file empty while there has been none).
TFaceFailure LastFaceFailure();
// For tests: while one lives, the opens of font files fail with code, times of them (-1 for
// every one), as for a system out of descriptors (ENFILE) or a file that cannot be read.
struct TFontOpenFault {
    TFontOpenFault(int code, int times);
    ~TFontOpenFault();
    TFontOpenFault(const TFontOpenFault&) = delete;
    TFontOpenFault& operator=(const TFontOpenFault&) = delete;
    int code;
    int times; // the opens still to fail (-1 for every one); 0 lets them succeed again
};
// For tests: while one lives, every map of a font file fails with mapCode (as on a file system
// that cannot map files), and the read of the file that follows fails with readCode (0: the
// read succeeds).
struct TFontMapFault {
    TFontMapFault(int mapCode, int readCode);
    ~TFontMapFault();
    TFontMapFault(const TFontMapFault&) = delete;
    TFontMapFault& operator=(const TFontMapFault&) = delete;
    int mapCode;
    int readCode;
};

// Why a character was drawn as the box: no installed face draws it (none has it, or none gives
// an image the canvas paints: a face of colour bitmaps only), or fontconfig's load found no
// fonts, so that no face was asked.
enum TMissingGlyphKind : uint8_t { mgNoFace, mgNoFonts };

// While one lives, counts the different characters drawn (TFontInstance::Glyph) that no face
// draws, each drawn as the face's box, with the kind it was first counted as; a painter makes
// one around its paint. Making the outermost one lets a fontconfig load that failed or found no
// fonts be tried again (once for its life, at the first character that needs it).
class TMissingGlyphCount {
public:
    TMissingGlyphCount();
    ~TMissingGlyphCount();
    TMissingGlyphCount(const TMissingGlyphCount&) = delete;
    TMissingGlyphCount& operator=(const TMissingGlyphCount&) = delete;
    size_t Count() const { return seen_.size(); }
    size_t Count(TMissingGlyphKind kind) const;
    void Note(char32_t c, TMissingGlyphKind kind = mgNoFace);

private:
    std::unordered_map<char32_t, TMissingGlyphKind> seen_;
    TMissingGlyphCount* outer_;
};

// Notes c in the count that lives, where one does, as drawn without a glyph of its own (a mark
// a shaped item's face lacks, painted as that face's missing glyph).
void NoteMissingGlyph(char32_t c);

// For tests: while one lives, fontconfig reads only configFile (its font folders and its cache
// folder) in place of the system's configuration, and the standard font folder is
// standardFolder (looked at first, then fontconfig asked), as if no folder had been set. Its end
// puts back the system's configuration and the folder as it was.
class TFontconfigSeam {
public:
    TFontconfigSeam(const std::string& configFile, const std::string& standardFolder);
    ~TFontconfigSeam();
    TFontconfigSeam(const TFontconfigSeam&) = delete;
    TFontconfigSeam& operator=(const TFontconfigSeam&) = delete;

private:
    std::string folder_;
    bool folderSet_ = false;
};

// The folder holding the DejaVu font files (default /usr/share/fonts/truetype/dejavu). A folder
// set is the only place looked; setting the standard folder again puts back the standard lookup
// (that folder first, then fontconfig).
void SetFontFolder(const std::string& folder);
std::string FontFolder();
// Counts changes of the font folder, so holders of instances know to look them up again.
uint32_t FontFolderGeneration();

// The DejaVu file name the font maps to ("DejaVuSans-Bold.ttf"); empty for "Fixed Test".
std::string FaceFileFor(const TFont& font);

} // namespace gfx
