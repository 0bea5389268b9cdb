#include "gfx/fonts.h"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <hb-ft.h>
#include <hb.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unicode/uchar.h>
#include <unistd.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <unordered_set>

namespace gfx {

namespace {

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0)
        return -1;
    const double v = std::round(static_cast<double>(a) * b / c);
    // Kept inside the range so that negating the result cannot overflow.
    return static_cast<int32_t>(std::clamp(v, -2147483647.0, 2147483647.0));
}

bool SameAscii(const rtl::String& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        char16_t x = a[i];
        char y = b[i];
        if (x >= u'A' && x <= u'Z')
            x = static_cast<char16_t>(x + 32);
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y + 32);
        if (x != static_cast<char16_t>(static_cast<unsigned char>(y)))
            return false;
    }
    return i == a.size() && b[i] == 0;
}

enum Family { famSans, famSerif, famMono, famFixedTest };

Family FamilyOf(const rtl::String& name) {
    if (SameAscii(name, "Fixed Test"))
        return famFixedTest;
    if (SameAscii(name, "Times New Roman") || SameAscii(name, "DejaVu Serif"))
        return famSerif;
    if (SameAscii(name, "Courier New") || SameAscii(name, "Consolas") ||
        SameAscii(name, "DejaVu Sans Mono"))
        return famMono;
    return famSans;
}

std::string FileFor(Family f, bool bold, bool italic) {
    const int k = (bold ? 1 : 0) + (italic ? 2 : 0);
    static const char* const kSans[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                        "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};
    static const char* const kSerif[] = {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf",
                                         "DejaVuSerif-Italic.ttf", "DejaVuSerif-BoldItalic.ttf"};
    static const char* const kMono[] = {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf",
                                        "DejaVuSansMono-Oblique.ttf",
                                        "DejaVuSansMono-BoldOblique.ttf"};
    switch (f) {
    case famSerif:
        return kSerif[k];
    case famMono:
        return kMono[k];
    case famSans:
        return kSans[k];
    default:
        return {};
    }
}

// The family and style fontconfig knows a DejaVu file by ("DejaVu Sans", "Bold Oblique");
// false for a name that is none of them.
bool FamilyAndStyleOf(const std::string& file, std::string& family, std::string& style) {
    static const char* const kFamilies[] = {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"};
    static const char* const kSlanted[] = {"Oblique", "Italic", "Oblique"};
    for (Family f : {famSans, famSerif, famMono})
        for (int k = 0; k < 4; ++k) {
            if (FileFor(f, (k & 1) != 0, (k & 2) != 0) != file)
                continue;
            family = kFamilies[f];
            const std::string slant = kSlanted[f];
            style = k == 0 ? "Book" : k == 1 ? "Bold" : k == 2 ? slant : "Bold " + slant;
            return true;
        }
    return false;
}

bool IsDejaVuFamily(const char* family) {
    return std::strcmp(family, "DejaVu Sans") == 0 || std::strcmp(family, "DejaVu Serif") == 0 ||
           std::strcmp(family, "DejaVu Sans Mono") == 0;
}

TMissingGlyphCount* missingCount = nullptr;

// Counts the answers of the moment (no face found for a character while a face was passed over
// for too many open files, or while fontconfig's load found no fonts): an advance measured while
// it changed is measured again at the next need.
uint64_t momentaryAnswers = 0;

// A control character (C0, DEL, C1) is in no face: none is asked for it, and its box is not
// counted as a character a font could give.
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// A character of the scripts whose runs are shaped: the Indic scripts and Sinhala, Thai, Lao,
// Tibetan and Myanmar (U+0900-U+109F), and Khmer.
bool NeedsShaping(char32_t c) {
    return (c >= 0x0900 && c <= 0x109F) || (c >= 0x1780 && c <= 0x17FF);
}

// A character that belongs to the shaped run before it: a combining mark, ZWNJ or ZWJ.
bool JoinsShapedRun(char32_t c) {
    if (c == 0x200C || c == 0x200D)
        return true;
    const int8_t t = u_charType(static_cast<UChar32>(c));
    return t == U_NON_SPACING_MARK || t == U_COMBINING_SPACING_MARK || t == U_ENCLOSING_MARK;
}

// The longest item shaped in one piece: a longer run is cut at a character that starts a
// cluster, so that HarfBuzz's lengths and clusters stay well inside their range.
constexpr size_t kMaxShapedItem = size_t{1} << 16;
// The shaped items a face keeps, each of at most kMaxCachedItem units; all are dropped when
// there are as many, so that the memory they take stays bounded.
constexpr size_t kShapedCacheEntries = 4096;
constexpr size_t kMaxCachedItem = 64;

// A hash of texts that looks up a kept item by a view of the text.
struct UnitsHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view s) const { return std::hash<std::u16string_view>{}(s); }
};

class FixedTestInstance final : public TFontInstance {
public:
    explicit FixedTestInstance(int32_t em) {
        em = std::max(1, em);
        metrics_.EmPixels = em;
        metrics_.Descent = em / 4;
        metrics_.Ascent = em - em / 4;
        metrics_.Height = em;
        advance_ = std::max(1, em / 2);
        box_.Left = 0;
        box_.Top = metrics_.Ascent;
        box_.Width = std::max(1, advance_ - 1);
        box_.Rows = metrics_.Ascent;
        box_.Coverage.assign(static_cast<size_t>(box_.Width) * box_.Rows, 255);
    }
    const TGlyphImage* Glyph(char32_t c) override {
        return (c <= 0x20 || c == 0xA0 || box_.Rows == 0) ? nullptr : &box_;
    }

protected:
    int32_t LoadAdvance(char32_t) override { return advance_; }

private:
    int32_t advance_ = 1;
    TGlyphImage box_;
};

struct FreeTypeLibrary {
    FT_Library lib = nullptr;
    bool ok = false;
    FreeTypeLibrary() { ok = FT_Init_FreeType(&lib) == 0; }
    ~FreeTypeLibrary() {
        if (ok)
            FT_Done_FreeType(lib);
    }
};

FreeTypeLibrary& Library() {
    static FreeTypeLibrary lib;
    return lib;
}

TFontOpenFault* openFault = nullptr;
TFontMapFault* mapFault = nullptr;

void* MapFontFile(int fd, size_t size) {
    if (mapFault != nullptr) {
        errno = mapFault->mapCode;
        return MAP_FAILED;
    }
    return ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
}

// Reads the whole file at fd (size bytes, or fewer where it ends sooner) into bytes; false with
// errno where a read fails, memory runs short or nothing was read.
bool ReadFontFile(int fd, size_t size, std::vector<FT_Byte>& bytes) {
    if (mapFault != nullptr && mapFault->readCode != 0) {
        errno = mapFault->readCode;
        return false;
    }
    try {
        bytes.resize(size);
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        return false;
    }
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, bytes.data() + done, size - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    if (done == 0) {
        errno = 0;
        return false;
    }
    return true;
}

int OpenFontFileOnce(const char* path) {
    if (openFault != nullptr && openFault->times != 0) {
        if (openFault->times > 0)
            --openFault->times;
        errno = openFault->code;
        return -1;
    }
    return ::open(path, O_RDONLY | O_CLOEXEC);
}

// Opens path to read; where the system has no descriptor left, tries once more. The
// descriptor, or -1 with errno.
int OpenFontFile(const std::string& path) {
    int fd = OpenFontFileOnce(path.c_str());
    if (fd < 0 && (errno == EMFILE || errno == ENFILE))
        fd = OpenFontFileOnce(path.c_str());
    return fd;
}

class FreeTypeInstance;

// Why the answer for a character is the moment's, not kept: none (it is kept), a face passed
// over for too many open files, or fontconfig's load found no fonts.
enum Moment { momentNone, momentDescriptors, momentNoFonts };

// The face fontconfig names for c, of the list for the DejaVu file dejaVu, at the em height em,
// that draws it; nullptr where no face that can be opened draws it. moment tells whether the
// answer is the moment's.
FreeTypeInstance* SystemFaceFor(const std::string& dejaVu, int32_t em, char32_t c, Moment& moment);

class FreeTypeInstance final : public TFontInstance {
public:
    // dejaVu names the DejaVu file the face is (empty for a face fontconfig named for characters
    // the DejaVu faces lack, which has no fallback of its own).
    explicit FreeTypeInstance(std::string dejaVu = {}) : dejaVu_(std::move(dejaVu)) {}
    ~FreeTypeInstance() override {
        // The HarfBuzz font holds a reference to the face, not to the bytes unmapped below.
        if (hbBuffer_ != nullptr)
            hb_buffer_destroy(hbBuffer_);
        if (hbFont_ != nullptr)
            hb_font_destroy(hbFont_);
        if (face_)
            FT_Done_Face(face_);
        if (bytes_ != nullptr)
            ::munmap(bytes_, size_);
    }

    // Opens face index of path; cellHeight true means em is a cell height to convert to an em
    // height. False with why: the system's reason (0 where the file opened but is no face
    // FreeType reads, or a face with colour glyphs only), and whether it came after the open.
    bool Open(const std::string& path, long index, int32_t pixels, bool cellHeight,
              TFaceFailure& why) {
        FreeTypeLibrary& lib = Library();
        why = {path, 0, false, {}};
        // The file is opened and mapped here rather than by FreeType, whose error says only that
        // it could not open it: the system's reason is kept.
        const int fd = OpenFontFile(path);
        if (fd < 0) {
            why.code = errno;
            return false;
        }
        struct stat st {};
        void* bytes = MAP_FAILED;
        bool held = false;
        if (::fstat(fd, &st) != 0) {
            why = {path, errno, true, {}};
        } else if (!S_ISREG(st.st_mode) || st.st_size <= 0) {
            why.code = S_ISDIR(st.st_mode) ? EISDIR : 0;
        } else if ((bytes = MapFontFile(fd, static_cast<size_t>(st.st_size))) == MAP_FAILED) {
            // A file system that cannot map files: the file is read into memory instead.
            held = ReadFontFile(fd, static_cast<size_t>(st.st_size), held_);
            if (!held)
                why = {path, errno, true, {}};
        }
        ::close(fd);
        if (bytes == MAP_FAILED && !held)
            return false;
        const FT_Byte* data;
        if (held) {
            data = held_.data();
            size_ = held_.size();
        } else {
            bytes_ = bytes;
            size_ = static_cast<size_t>(st.st_size);
            data = static_cast<const FT_Byte*>(bytes_);
        }
        if (!lib.ok ||
            FT_New_Memory_Face(lib.lib, data, static_cast<FT_Long>(size_), index, &face_) != 0) {
            face_ = nullptr;
            return false;
        }
        // The glyph loader takes grey bitmaps: a face of colour bitmaps only is none for it.
        if (FT_HAS_COLOR(face_) && !FT_IS_SCALABLE(face_))
            return false;
        int32_t em = pixels;
        if (cellHeight) {
            const int32_t units = face_->ascender - face_->descender;
            if (units > 0)
                em = static_cast<int32_t>(
                    std::lround(static_cast<double>(pixels) * face_->units_per_EM / units));
        }
        em = std::clamp(em, 1, 2000);
        if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(em)) != 0)
            return false;
        metrics_.EmPixels = em;
        metrics_.Ascent = static_cast<int32_t>((face_->size->metrics.ascender + 63) >> 6);
        metrics_.Descent = static_cast<int32_t>((-face_->size->metrics.descender + 63) >> 6);
        metrics_.Height = metrics_.Ascent + metrics_.Descent;
        return true;
    }

    void SetFallback(FreeTypeInstance* f) { fallback_ = f; }

    // Whether this face draws c: it has c, and its glyph is an image the canvas paints or blank
    // by design (a space's).
    bool Draws(char32_t c) {
        const FT_UInt index = FT_Get_Char_Index(face_, c);
        if (index == 0)
            return false;
        OwnGlyph(c, index);
        return unpaintable_.count(c) == 0;
    }

    const TGlyphImage* Glyph(char32_t c) override {
        const FT_UInt index = FT_Get_Char_Index(face_, c);
        if (index == 0) {
            TMissingGlyphKind kind = mgNoFace;
            if (TFontInstance* other = Other(c, kind))
                return other->Glyph(c);
            // No face draws it: the box of DejaVu Sans where this face falls back to it.
            if (missingCount != nullptr && !IsControl(c))
                missingCount->Note(c, kind);
            if (fallback_)
                return fallback_->OwnGlyph(c, 0);
        }
        return OwnGlyph(c, index);
    }

    bool Shape(std::u16string_view text, std::vector<TShapedItem>& items) override {
        const size_t n = text.size();
        size_t i = 0;
        while (i < n) {
            if (!NeedsShaping(text[i])) {
                ++i;
                continue;
            }
            // An item: the face of its first character, and what follows it of the scripts
            // that need shaping while that face draws them, with the marks and joiners.
            const size_t start = i;
            FreeTypeInstance* drawer = Drawer(text[i]);
            ++i;
            while (i < n) {
                size_t units = 1;
                const char32_t c = rtl::CodePointAt(text, i, units);
                if (!JoinsShapedRun(c) &&
                    (!NeedsShaping(c) || i - start >= kMaxShapedItem || Drawer(c) != drawer))
                    break;
                if (i - start >= 2 * kMaxShapedItem)
                    break;
                i += units;
            }
            // No face has it: its boxes are drawn character by character.
            if (drawer != nullptr)
                drawer->ShapeItem(text, start, i - start, items);
        }
        return true;
    }

    const TGlyphImage* IndexGlyph(uint32_t index) override {
        auto it = indexGlyphs_.find(index);
        if (it != indexGlyphs_.end())
            return it->second.get();
        std::unique_ptr<TGlyphImage> img = RenderIndex(index);
        const TGlyphImage* p = img.get();
        indexGlyphs_.emplace(index, std::move(img));
        return p;
    }

private:
    // The face that draws c: this one where it has c, else Other's; nullptr where none has it.
    FreeTypeInstance* Drawer(char32_t c) {
        if (FT_Get_Char_Index(face_, c) != 0)
            return this;
        // Other answers this face's fallback or a face fontconfig named, both FreeType's.
        TMissingGlyphKind kind = mgNoFace;
        return static_cast<FreeTypeInstance*>(Other(c, kind));
    }

    // The HarfBuzz font over this face at its size, made at the first need with the glyph
    // loader's flags, so that its advances are the rounded ones Advance gives; nullptr where it
    // cannot be made.
    hb_font_t* HbFont() {
        if (hbFont_ == nullptr && face_ != nullptr) {
            hb_font_t* font = hb_ft_font_create_referenced(face_);
            if (font == nullptr || font == hb_font_get_empty())
                return nullptr;
            hb_ft_font_set_load_flags(font, LoadFlags());
            hbFont_ = font;
        }
        return hbFont_;
    }

    // Shapes units [start, start + length) of text with this face and appends the item, its
    // clusters counted from the text's start. An item is shaped by itself, without the text
    // around it (the run it is cut from ends at a character that joins none of its clusters), so
    // the glyphs of a short one are kept and used again: a text is measured and painted several
    // times. Nothing is appended where HarfBuzz fails.
    void ShapeItem(std::u16string_view text, size_t start, size_t length,
                   std::vector<TShapedItem>& items) {
        const std::u16string_view units = text.substr(start, length);
        auto it = shapedCache_.find(units);
        if (it == shapedCache_.end()) {
            std::vector<TShapedGlyph> glyphs;
            if (!ShapeUnits(units, glyphs))
                return;
            if (units.size() > kMaxCachedItem) {
                items.push_back({start, length, this, std::move(glyphs)});
                for (TShapedGlyph& g : items.back().Glyphs)
                    g.Cluster += static_cast<uint32_t>(start);
                return;
            }
            if (shapedCache_.size() >= kShapedCacheEntries)
                shapedCache_.clear();
            it = shapedCache_.emplace(std::u16string(units), std::move(glyphs)).first;
        }
        items.push_back({start, length, this, it->second});
        for (TShapedGlyph& g : items.back().Glyphs)
            g.Cluster += static_cast<uint32_t>(start);
    }

    // The glyphs HarfBuzz gives for units, clusters counted from their start; false where it
    // fails.
    bool ShapeUnits(std::u16string_view units, std::vector<TShapedGlyph>& glyphs) {
        hb_font_t* font = HbFont();
        if (font == nullptr)
            return false;
        if (hbBuffer_ == nullptr) {
            hbBuffer_ = hb_buffer_create();
            if (!hb_buffer_allocation_successful(hbBuffer_)) {
                hb_buffer_destroy(hbBuffer_);
                hbBuffer_ = nullptr;
                return false;
            }
        }
        hb_buffer_clear_contents(hbBuffer_);
        // A cut cluster keeps its bare mark, as drawn unshaped, rather than a dotted circle.
        hb_buffer_set_flags(hbBuffer_, HB_BUFFER_FLAG_DO_NOT_INSERT_DOTTED_CIRCLE);
        hb_buffer_add_utf16(hbBuffer_, reinterpret_cast<const uint16_t*>(units.data()),
                            static_cast<int>(units.size()), 0, static_cast<int>(units.size()));
        hb_buffer_guess_segment_properties(hbBuffer_);
        hb_shape(font, hbBuffer_, nullptr, 0);
        if (!hb_buffer_allocation_successful(hbBuffer_))
            return false;
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(hbBuffer_, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(hbBuffer_, nullptr);
        glyphs.resize(count);
        for (unsigned k = 0; k < count; ++k) {
            TShapedGlyph& g = glyphs[k];
            g.Index = info[k].codepoint;
            g.XAdvance = pos[k].x_advance;
            g.XOffset = pos[k].x_offset;
            g.YOffset = pos[k].y_offset;
            g.Cluster = info[k].cluster;
        }
        return true;
    }

    // The face that draws c, which this face lacks: DejaVu Sans, or a face fontconfig names;
    // nullptr where none draws it, with kind telling why. Decided once per character, except
    // where the answer is the moment's.
    TFontInstance* Other(char32_t c, TMissingGlyphKind& kind) {
        kind = mgNoFace;
        auto it = others_.find(c);
        if (it != others_.end())
            return it->second;
        TFontInstance* o = nullptr;
        Moment moment = momentNone;
        if (fallback_ && fallback_->Draws(c))
            o = fallback_;
        else if (!dejaVu_.empty() && !IsControl(c))
            o = SystemFaceFor(dejaVu_, metrics_.EmPixels, c, moment);
        if (moment == momentNone) {
            others_.emplace(c, o);
        } else {
            ++momentaryAnswers;
            if (o == nullptr && moment == momentNoFonts)
                kind = mgNoFonts;
        }
        return o;
    }

    // The glyph image of this face's glyph index for c (cached under c).
    const TGlyphImage* OwnGlyph(char32_t c, FT_UInt index) {
        auto it = glyphs_.find(c);
        if (it != glyphs_.end())
            return it->second.get();
        bool unpaintable = false;
        std::unique_ptr<TGlyphImage> img = RenderIndex(index, unpaintable);
        if (unpaintable)
            unpaintable_.insert(c);
        const TGlyphImage* p = img.get();
        glyphs_.emplace(c, std::move(img));
        return p;
    }

    // The flags every load of this face's glyphs takes, for its image and for its advance alike,
    // so that measuring and painting use the same glyph. A scalable face is drawn from its
    // outlines: its strikes may be 1-bit bitmaps, and their advances differ from the outlines'.
    // A face of bitmaps only gives its bitmaps whatever the flags.
    FT_Int32 LoadFlags() const {
        return FT_IS_SCALABLE(face_) ? FT_LOAD_NO_BITMAP : FT_LOAD_DEFAULT;
    }

    // The coverage image of glyph index, as the canvas paints it; nullptr where the face gives
    // no image it can paint (a blank glyph, such as a space's, included).
    std::unique_ptr<TGlyphImage> RenderIndex(FT_UInt index) {
        bool unpaintable = false;
        return RenderIndex(index, unpaintable);
    }

    // The same, with unpaintable telling a glyph that could not be loaded, or whose image comes
    // in a pixel mode the canvas cannot paint, from one blank by design. A 1-bit bitmap is
    // made coverage: its set pixels full ink.
    std::unique_ptr<TGlyphImage> RenderIndex(FT_UInt index, bool& unpaintable) {
        std::unique_ptr<TGlyphImage> img;
        unpaintable = false;
        if (FT_Load_Glyph(face_, index, LoadFlags() | FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) !=
            0) {
            unpaintable = true;
            return img;
        }
        const FT_GlyphSlot g = face_->glyph;
        if (g->bitmap.width == 0 || g->bitmap.rows == 0)
            return img;
        FT_Bitmap converted;
        FT_Bitmap_Init(&converted);
        const FT_Bitmap* bitmap = &g->bitmap;
        if (g->bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            if (FT_Bitmap_Convert(Library().lib, &g->bitmap, &converted, 1) == 0)
                bitmap = &converted;
            else
                bitmap = nullptr;
        } else if (g->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
            bitmap = nullptr;
        }
        if (bitmap == nullptr) {
            unpaintable = true;
        } else {
            // The levels 0 to num_grays - 1 as coverage 0 to 255.
            const int top = std::max(1, static_cast<int>(bitmap->num_grays) - 1);
            img = std::make_unique<TGlyphImage>();
            img->Left = g->bitmap_left;
            img->Top = g->bitmap_top;
            img->Width = static_cast<int32_t>(bitmap->width);
            img->Rows = static_cast<int32_t>(bitmap->rows);
            img->Coverage.resize(static_cast<size_t>(img->Width) * img->Rows);
            for (int32_t y = 0; y < img->Rows; ++y) {
                const unsigned char* src = bitmap->buffer + y * bitmap->pitch;
                uint8_t* dst = img->Coverage.data() + static_cast<ptrdiff_t>(y) * img->Width;
                if (top == 255)
                    std::copy(src, src + img->Width, dst);
                else
                    for (int32_t x = 0; x < img->Width; ++x)
                        dst[x] = static_cast<uint8_t>(std::min(255, src[x] * 255 / top));
            }
        }
        FT_Bitmap_Done(Library().lib, &converted);
        return img;
    }

protected:
    // The advance comes from the face that draws c, so that extents and painting agree.
    int32_t LoadAdvance(char32_t c) override {
        const FT_UInt index = FT_Get_Char_Index(face_, c);
        if (index == 0) {
            TMissingGlyphKind kind = mgNoFace;
            if (TFontInstance* other = Other(c, kind))
                return other->Advance(c);
            if (fallback_)
                return fallback_->Advance(c);
        }
        if (FT_Load_Glyph(face_, index, LoadFlags()) != 0)
            return 0;
        return static_cast<int32_t>((face_->glyph->advance.x + 32) >> 6);
    }

private:
    std::string dejaVu_;
    FT_Face face_ = nullptr;
    void* bytes_ = nullptr;     // the font file, mapped
    std::vector<FT_Byte> held_; // or read, where it could not be mapped
    size_t size_ = 0;
    FreeTypeInstance* fallback_ = nullptr;
    std::unordered_map<char32_t, TFontInstance*> others_;
    std::unordered_map<char32_t, std::unique_ptr<TGlyphImage>> glyphs_;
    std::unordered_map<uint32_t, std::unique_ptr<TGlyphImage>> indexGlyphs_; // shaped glyphs
    std::unordered_map<std::u16string, std::vector<TShapedGlyph>, UnitsHash, std::equal_to<>>
        shapedCache_; // glyphs of short items, clusters from the item's start
    hb_font_t* hbFont_ = nullptr;
    hb_buffer_t* hbBuffer_ = nullptr;
    std::unordered_set<char32_t> unpaintable_; // the characters whose glyph the canvas cannot paint
};

constexpr const char* kStandardFolder = "/usr/share/fonts/truetype/dejavu";

struct Registry {
    std::mutex mutex;
    std::string standard = kStandardFolder;
    std::string folder = kStandardFolder;
    bool folderSet = false; // set through SetFontFolder: the only place looked
    uint32_t generation = 0;
    // fontconfig: its configuration file (empty for the system's), loaded at the first need.
    std::string fcFile;
    uint32_t fcGeneration = 0;
    bool fcTried = false;
    bool fcNoFonts = false; // the load tried failed or found no fonts: tried again at a new paint
    FcConfig* fc = nullptr;
    std::map<std::string, FcFontSet*> sorts; // per DejaVu file: fontconfig's list for its face
    // Key: folder, file and pixel request; nullptr records a face that failed to load, whose
    // file and reason failures keeps under the same key.
    std::map<std::string, std::unique_ptr<TFontInstance>> instances;
    std::map<std::string, TFaceFailure> failures;
    uint64_t failedAnswers = 0; // FontInstanceFor's answers of none
    TFaceFailure lastFailure;
    ~Registry();
};

Registry& Reg() {
    Library(); // made first so that it is destroyed after every face
    static Registry r;
    return r;
}

// Drops what was loaded of fontconfig, so that it is loaded anew at the next need.
void ForgetFontconfig(Registry& reg) {
    for (auto& [file, set] : reg.sorts)
        if (set != nullptr)
            FcFontSetDestroy(set);
    reg.sorts.clear();
    if (reg.fc != nullptr)
        FcConfigDestroy(reg.fc);
    reg.fc = nullptr;
    reg.fcTried = false;
    reg.fcNoFonts = false;
    ++reg.fcGeneration;
}

// Lets a fontconfig load that failed or found no fonts be tried again at the next need. Nothing
// was opened through it nor kept from it, so the faces' keys stay as they are.
void RetryFontconfigWithoutFonts(Registry& reg) {
    if (reg.fcTried && reg.fcNoFonts) {
        reg.fcTried = false;
        reg.fcNoFonts = false;
    }
}

Registry::~Registry() {
    ForgetFontconfig(*this);
}

// fontconfig's configuration with its fonts, loaded once; nullptr where it cannot be. A load that
// fails or finds no fonts (every descriptor taken, a configuration naming no font folder) is not
// kept: fcNoFonts tells it, and the next paint loads it anew (TMissingGlyphCount).
FcConfig* Fontconfig(Registry& reg) {
    if (reg.fcTried)
        return reg.fc;
    reg.fcTried = true;
    FcConfig* c = nullptr;
    if (reg.fcFile.empty()) {
        c = FcInitLoadConfigAndFonts();
    } else if ((c = FcConfigCreate()) != nullptr &&
               !(FcConfigParseAndLoad(c, reinterpret_cast<const FcChar8*>(reg.fcFile.c_str()),
                                      FcTrue) &&
                 FcConfigBuildFonts(c))) {
        FcConfigDestroy(c);
        c = nullptr;
    }
    const FcFontSet* fonts = c != nullptr ? FcConfigGetFonts(c, FcSetSystem) : nullptr;
    reg.fcNoFonts = fonts == nullptr || fonts->nfont <= 0;
    if (reg.fcNoFonts && c != nullptr) {
        FcConfigDestroy(c);
        c = nullptr;
    }
    reg.fc = c;
    return reg.fc;
}

// A pattern of the DejaVu file's family and style, made ready for a match or sort as the API
// asks; nullptr where the file is no DejaVu face or fontconfig cannot be loaded.
FcPattern* PatternFor(Registry& reg, const std::string& file, FcConfig*& config) {
    std::string family, style;
    if (!FamilyAndStyleOf(file, family, style) || (config = Fontconfig(reg)) == nullptr)
        return nullptr;
    FcPattern* p = FcPatternCreate();
    if (p == nullptr)
        return nullptr;
    if (!FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str())) ||
        !FcPatternAddString(p, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str())) ||
        !FcConfigSubstitute(config, p, FcMatchPattern)) {
        FcPatternDestroy(p);
        return nullptr;
    }
    FcDefaultSubstitute(p);
    return p;
}

// The file and face index fontconfig names for the DejaVu file's face, where the face it finds
// is that one (the family and the style checked, at normal width).
bool FontconfigFileOf(Registry& reg, const std::string& file, std::string& path, long& index) {
    FcConfig* config = nullptr;
    FcPattern* p = PatternFor(reg, file, config);
    if (p == nullptr)
        return false;
    FcResult result = FcResultNoMatch;
    FcPattern* m = FcFontMatch(config, p, &result);
    FcPatternDestroy(p);
    if (m == nullptr)
        return false;
    std::string family, style;
    FamilyAndStyleOf(file, family, style);
    bool same = false;
    FcChar8* v = nullptr;
    for (int i = 0; !same && FcPatternGetString(m, FC_FAMILY, i, &v) == FcResultMatch; ++i)
        same = family == reinterpret_cast<const char*>(v);
    // The first style is the face's own ("Condensed Oblique" before "Oblique").
    same = same && FcPatternGetString(m, FC_STYLE, 0, &v) == FcResultMatch &&
           style == reinterpret_cast<const char*>(v);
    int width = FC_WIDTH_NORMAL, face = 0;
    if (FcPatternGetInteger(m, FC_WIDTH, 0, &width) != FcResultMatch)
        width = FC_WIDTH_NORMAL;
    same =
        same && width == FC_WIDTH_NORMAL && FcPatternGetString(m, FC_FILE, 0, &v) == FcResultMatch;
    if (same) {
        path = reinterpret_cast<const char*>(v);
        if (FcPatternGetInteger(m, FC_INDEX, 0, &face) != FcResultMatch)
            face = 0;
        index = face;
    }
    FcPatternDestroy(m);
    return same;
}

// The key part that tells where DejaVu files are looked for.
std::string PlaceKey(const Registry& reg) {
    return reg.folderSet ? reg.folder : reg.folder + "+fc" + std::to_string(reg.fcGeneration);
}

TFontInstance* Lookup(Registry& reg, const std::string& file, int32_t pixels, bool cellHeight);

TFontInstance* Lookup(Registry& reg, const std::string& file, int32_t pixels, bool cellHeight) {
    const std::string key =
        PlaceKey(reg) + "|" + file + "|" + std::to_string(pixels) + (cellHeight ? "c" : "e");
    auto it = reg.instances.find(key);
    if (it != reg.instances.end()) {
        if (it->second == nullptr)
            reg.lastFailure = reg.failures[key];
        return it->second.get();
    }
    std::unique_ptr<TFontInstance> inst;
    if (file.empty()) {
        inst = std::make_unique<FixedTestInstance>(pixels);
    } else {
        auto ft = std::make_unique<FreeTypeInstance>(file);
        const std::string path = reg.folder + "/" + file;
        TFaceFailure why;
        bool opened = ft->Open(path, 0, pixels, cellHeight, why);
        // Not in the standard folder: where fontconfig knows the face, its file is used.
        if (!opened && why.code == ENOENT && !why.afterOpen && !reg.folderSet) {
            std::string other;
            long index = 0;
            if (FontconfigFileOf(reg, file, other, index)) {
                ft = std::make_unique<FreeTypeInstance>(file);
                opened = ft->Open(other, index, pixels, cellHeight, why);
            } else {
                std::string family, style;
                FamilyAndStyleOf(file, family, style);
                why.face = family + " " + style;
            }
        }
        if (opened) {
            // Glyphs missing from Serif and Mono come from Sans of the same style.
            if (file.rfind("DejaVuSans", 0) != 0 || file.rfind("DejaVuSansMono", 0) == 0) {
                const bool bold = file.find("Bold") != std::string::npos;
                const bool italic = file.find("Oblique") != std::string::npos ||
                                    file.find("Italic") != std::string::npos;
                ft->SetFallback(static_cast<FreeTypeInstance*>(
                    Lookup(reg, FileFor(famSans, bold, italic), pixels, cellHeight)));
            }
            inst = std::move(ft);
        } else {
            reg.lastFailure = why;
            // Too many open files is the moment's, not the face's, and so is a fontconfig that
            // found no fonts to name the face from: the next lookup tries again.
            if (why.code == EMFILE || why.code == ENFILE || (!why.face.empty() && reg.fcNoFonts))
                return nullptr;
            reg.failures[key] = reg.lastFailure;
        }
    }
    TFontInstance* p = inst.get();
    reg.instances.emplace(key, std::move(inst));
    return p;
}

// fontconfig's list for the DejaVu file's face, made once (not while fontconfig has no fonts).
FcFontSet* SortFor(Registry& reg, const std::string& dejaVu) {
    auto it = reg.sorts.find(dejaVu);
    if (it != reg.sorts.end())
        return it->second;
    FcFontSet* set = nullptr;
    FcConfig* config = nullptr;
    if (FcPattern* p = PatternFor(reg, dejaVu, config)) {
        FcResult result = FcResultNoMatch;
        set = FcFontSort(config, p, FcFalse, nullptr, &result);
        FcPatternDestroy(p);
    }
    if (!reg.fcNoFonts)
        reg.sorts.emplace(dejaVu, set);
    return set;
}

FreeTypeInstance* SystemFaceFor(const std::string& dejaVu, int32_t em, char32_t c, Moment& moment) {
    Registry& reg = Reg();
    std::lock_guard<std::mutex> lock(reg.mutex);
    FcFontSet* set = SortFor(reg, dejaVu);
    if (reg.fcNoFonts)
        moment = momentNoFonts;
    if (set == nullptr)
        return nullptr;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        FcCharSet* chars = nullptr;
        FcChar8* v = nullptr;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch ||
            !FcCharSetHasChar(chars, c))
            continue;
        if (FcPatternGetString(font, FC_FAMILY, 0, &v) == FcResultMatch &&
            IsDejaVuFamily(reinterpret_cast<const char*>(v)))
            continue; // tried already
        if (FcPatternGetString(font, FC_FILE, 0, &v) != FcResultMatch)
            continue;
        const std::string path = reinterpret_cast<const char*>(v);
        int index = 0;
        if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch)
            index = 0;
        const std::string key = "fc|" + path + "|" + std::to_string(index) + "|" +
                                std::to_string(em) + "|" + std::to_string(reg.fcGeneration);
        // A face that opened is kept; where it does not draw c (its character set and its
        // characters disagree, its glyph comes in an image the canvas cannot paint), only c goes
        // on to the next face.
        auto found = reg.instances.find(key);
        if (found != reg.instances.end()) {
            auto* p = static_cast<FreeTypeInstance*>(found->second.get());
            if (p != nullptr && p->Draws(c))
                return p;
            continue; // it could not be opened, or does not draw c
        }
        auto ft = std::make_unique<FreeTypeInstance>();
        TFaceFailure why;
        if (ft->Open(path, index, em, false, why)) {
            FreeTypeInstance* p = ft.get();
            reg.instances.emplace(key, std::move(ft));
            if (p->Draws(c))
                return p;
            continue;
        }
        // Passed over for the next one; too many open files is tried again at the next need.
        if (why.code == EMFILE || why.code == ENFILE)
            moment = momentDescriptors;
        else
            reg.instances.emplace(key, nullptr);
    }
    return nullptr;
}

} // namespace

TFontOpenFault::TFontOpenFault(int code, int times) : code(code), times(times) {
    openFault = this;
}

TFontOpenFault::~TFontOpenFault() {
    openFault = nullptr;
}

TFontMapFault::TFontMapFault(int mapCode, int readCode) : mapCode(mapCode), readCode(readCode) {
    mapFault = this;
}

TFontMapFault::~TFontMapFault() {
    mapFault = nullptr;
}

void NoteMissingGlyph(char32_t c) {
    if (missingCount != nullptr && !IsControl(c))
        missingCount->Note(c);
}

TMissingGlyphCount::TMissingGlyphCount() : outer_(missingCount) {
    missingCount = this;
    if (outer_ == nullptr) {
        Registry& reg = Reg();
        std::lock_guard<std::mutex> lock(reg.mutex);
        RetryFontconfigWithoutFonts(reg);
    }
}

TMissingGlyphCount::~TMissingGlyphCount() {
    missingCount = outer_;
}

size_t TMissingGlyphCount::Count(TMissingGlyphKind kind) const {
    return static_cast<size_t>(std::count_if(seen_.begin(), seen_.end(),
                                             [kind](const auto& s) { return s.second == kind; }));
}

void TMissingGlyphCount::Note(char32_t c, TMissingGlyphKind kind) {
    seen_.emplace(c, kind);
    if (outer_ != nullptr)
        outer_->Note(c, kind);
}

TFontconfigSeam::TFontconfigSeam(const std::string& configFile, const std::string& standardFolder) {
    Registry& reg = Reg();
    std::lock_guard<std::mutex> lock(reg.mutex);
    folder_ = reg.folder;
    folderSet_ = reg.folderSet;
    ForgetFontconfig(reg);
    reg.fcFile = configFile;
    reg.standard = standardFolder;
    reg.folder = standardFolder;
    reg.folderSet = false;
    ++reg.generation;
}

TFontconfigSeam::~TFontconfigSeam() {
    Registry& reg = Reg();
    std::lock_guard<std::mutex> lock(reg.mutex);
    ForgetFontconfig(reg);
    reg.fcFile.clear();
    reg.standard = kStandardFolder;
    reg.folder = folder_;
    reg.folderSet = folderSet_;
    ++reg.generation;
}

int32_t TFont::Size() const {
    return -MulDiv(height_, 72, ppi_);
}

void TFont::SetSize(int32_t points) {
    height_ = -MulDiv(points, ppi_, 72);
}

void TFont::SetPixelsPerInch(int32_t ppi) {
    if (ppi <= 0)
        return;
    const int32_t size = Size();
    ppi_ = ppi;
    SetSize(size);
}

void TFont::Assign(const TFont& source) {
    Name = source.Name;
    Style = source.Style;
    Color = source.Color;
    Charset = source.Charset;
    if (source.ppi_ == ppi_)
        height_ = source.height_;
    else
        SetSize(source.Size());
}

int32_t TFontInstance::Advance(char32_t c) {
    const bool bmp = c < 0x10000;
    if (bmp) {
        if (bmpAdvances_.empty())
            bmpAdvances_.assign(0x10000, -1);
        if (bmpAdvances_[c] >= 0)
            return bmpAdvances_[c];
    } else if (auto it = otherAdvances_.find(c); it != otherAdvances_.end()) {
        return it->second;
    }
    // An advance measured from an answer of the moment is not kept: the face that draws c may be
    // another at the next need.
    const uint64_t moments = momentaryAnswers;
    int32_t a = LoadAdvance(c);
    const bool keep = momentaryAnswers == moments;
    if (bmp) {
        a = std::clamp(a, 0, 0x7FFF);
        if (keep)
            bmpAdvances_[c] = static_cast<int16_t>(a);
    } else if (keep) {
        otherAdvances_.emplace(c, a);
    }
    return a;
}

bool TFontInstance::Shape(std::u16string_view, std::vector<TShapedItem>&) {
    return false;
}

const TGlyphImage* TFontInstance::IndexGlyph(uint32_t) {
    return nullptr;
}

std::string FaceFileFor(const TFont& font) {
    return FileFor(FamilyOf(font.Name), font.Style.Contains(fsBold), font.Style.Contains(fsItalic));
}

TFontInstance* FontInstanceFor(const TFont& font) {
    Registry& reg = Reg();
    std::lock_guard<std::mutex> lock(reg.mutex);
    // Pixel requests are bounded so that a wild height cannot ask for huge glyph images.
    constexpr int32_t kMaxPixels = 2000;
    const int32_t height = font.Height();
    bool cell = false;
    int32_t h;
    if (height == 0)
        h = MulDiv(8, font.PixelsPerInch(), 72);
    else if (height > 0) {
        cell = true;
        h = height;
    } else
        h = height < -kMaxPixels ? kMaxPixels : -height;
    h = std::clamp(h, 1, kMaxPixels);
    const Family fam = FamilyOf(font.Name);
    if (fam == famFixedTest)
        return Lookup(reg, std::string(), h, false);
    TFontInstance* face = Lookup(
        reg, FileFor(fam, font.Style.Contains(fsBold), font.Style.Contains(fsItalic)), h, cell);
    if (face == nullptr)
        ++reg.failedAnswers;
    return face;
}

uint64_t FaceLookupsFailed() {
    Registry& reg = Reg();
    std::lock_guard<std::mutex> lock(reg.mutex);
    return reg.failedAnswers;
}

TFaceFailure LastFaceFailure() {
    Registry& reg = Reg();
    std::lock_guard<std::mutex> lock(reg.mutex);
    return reg.lastFailure;
}

void SetFontFolder(const std::string& folder) {
    Registry& reg = Reg();
    std::lock_guard<std::mutex> lock(reg.mutex);
    reg.folder = folder;
    reg.folderSet = folder != reg.standard;
    ++reg.generation;
}

std::string FontFolder() {
    Registry& reg = Reg();
    std::lock_guard<std::mutex> lock(reg.mutex);
    return reg.folder;
}

uint32_t FontFolderGeneration() {
    Registry& reg = Reg();
    std::lock_guard<std::mutex> lock(reg.mutex);
    return reg.generation;
}

} // namespace gfx
