#include "gfx/fonts.h"

#include <fcntl.h>
#include <ft2build.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <map>
#include <mutex>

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

class FreeTypeInstance final : public TFontInstance {
public:
    ~FreeTypeInstance() override {
        if (face_)
            FT_Done_Face(face_);
        if (bytes_ != nullptr)
            ::munmap(bytes_, size_);
    }

    // Opens path; cellHeight true means em is a cell height to convert to an em height. False
    // with the system's reason in code (0 where the file opened but is no face FreeType reads).
    bool Open(const std::string& path, int32_t pixels, bool cellHeight, int& code) {
        FreeTypeLibrary& lib = Library();
        // The file is opened and mapped here rather than by FreeType, whose error says only that
        // it could not open it: the system's reason is kept.
        const int fd = OpenFontFile(path);
        if (fd < 0) {
            code = errno;
            return false;
        }
        struct stat st {};
        void* bytes = MAP_FAILED;
        if (::fstat(fd, &st) != 0)
            code = errno;
        else if (!S_ISREG(st.st_mode) || st.st_size <= 0)
            code = S_ISDIR(st.st_mode) ? EISDIR : 0;
        else if ((bytes = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE,
                                 fd, 0)) == MAP_FAILED)
            code = errno;
        ::close(fd);
        if (bytes == MAP_FAILED)
            return false;
        bytes_ = bytes;
        size_ = static_cast<size_t>(st.st_size);
        code = 0;
        if (!lib.ok || FT_New_Memory_Face(lib.lib, static_cast<const FT_Byte*>(bytes_),
                                          static_cast<FT_Long>(size_), 0, &face_) != 0) {
            face_ = nullptr;
            return false;
        }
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

    void SetFallback(TFontInstance* f) { fallback_ = f; }

    const TGlyphImage* Glyph(char32_t c) override {
        auto it = glyphs_.find(c);
        if (it != glyphs_.end())
            return it->second.get();
        std::unique_ptr<TGlyphImage> img;
        const FT_UInt index = FT_Get_Char_Index(face_, c);
        if (index == 0 && fallback_)
            return fallback_->Glyph(c);
        if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) == 0) {
            const FT_GlyphSlot g = face_->glyph;
            if (g->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && g->bitmap.width > 0 &&
                g->bitmap.rows > 0) {
                img = std::make_unique<TGlyphImage>();
                img->Left = g->bitmap_left;
                img->Top = g->bitmap_top;
                img->Width = static_cast<int32_t>(g->bitmap.width);
                img->Rows = static_cast<int32_t>(g->bitmap.rows);
                img->Coverage.resize(static_cast<size_t>(img->Width) * img->Rows);
                for (int32_t y = 0; y < img->Rows; ++y) {
                    const unsigned char* src = g->bitmap.buffer + y * g->bitmap.pitch;
                    std::copy(src, src + img->Width,
                              img->Coverage.begin() + static_cast<ptrdiff_t>(y) * img->Width);
                }
            }
        }
        const TGlyphImage* p = img.get();
        glyphs_.emplace(c, std::move(img));
        return p;
    }

protected:
    int32_t LoadAdvance(char32_t c) override {
        const FT_UInt index = FT_Get_Char_Index(face_, c);
        if (index == 0 && fallback_)
            return fallback_->Advance(c);
        if (FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT) != 0)
            return 0;
        return static_cast<int32_t>((face_->glyph->advance.x + 32) >> 6);
    }

private:
    FT_Face face_ = nullptr;
    void* bytes_ = nullptr; // the font file, mapped
    size_t size_ = 0;
    TFontInstance* fallback_ = nullptr;
    std::unordered_map<char32_t, std::unique_ptr<TGlyphImage>> glyphs_;
};

struct Registry {
    std::mutex mutex;
    std::string folder = "/usr/share/fonts/truetype/dejavu";
    uint32_t generation = 0;
    // Key: folder, file and pixel request; nullptr records a face that failed to load, whose
    // file and reason failures keeps under the same key.
    std::map<std::string, std::unique_ptr<TFontInstance>> instances;
    std::map<std::string, TFaceFailure> failures;
    uint64_t failedAnswers = 0; // FontInstanceFor's answers of none
    TFaceFailure lastFailure;
};

Registry& Reg() {
    Library(); // made first so that it is destroyed after every face
    static Registry r;
    return r;
}

TFontInstance* Lookup(Registry& reg, const std::string& file, int32_t pixels, bool cellHeight);

TFontInstance* Lookup(Registry& reg, const std::string& file, int32_t pixels, bool cellHeight) {
    const std::string key =
        reg.folder + "|" + file + "|" + std::to_string(pixels) + (cellHeight ? "c" : "e");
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
        auto ft = std::make_unique<FreeTypeInstance>();
        const std::string path = reg.folder + "/" + file;
        int code = 0;
        if (ft->Open(path, pixels, cellHeight, code)) {
            // Glyphs missing from Serif and Mono come from Sans of the same style.
            if (file.rfind("DejaVuSans", 0) != 0 || file.rfind("DejaVuSansMono", 0) == 0) {
                const bool bold = file.find("Bold") != std::string::npos;
                const bool italic = file.find("Oblique") != std::string::npos ||
                                    file.find("Italic") != std::string::npos;
                ft->SetFallback(Lookup(reg, FileFor(famSans, bold, italic), pixels, cellHeight));
            }
            inst = std::move(ft);
        } else {
            reg.lastFailure = {path, code};
            // Too many open files is the moment's, not the face's: the next lookup tries again.
            if (code == EMFILE || code == ENFILE)
                return nullptr;
            reg.failures[key] = reg.lastFailure;
        }
    }
    TFontInstance* p = inst.get();
    reg.instances.emplace(key, std::move(inst));
    return p;
}

} // namespace

TFontOpenFault::TFontOpenFault(int code, int times) : code(code), times(times) {
    openFault = this;
}

TFontOpenFault::~TFontOpenFault() {
    openFault = nullptr;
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
    if (c < 0x10000) {
        if (bmpAdvances_.empty())
            bmpAdvances_.assign(0x10000, -1);
        int16_t& a = bmpAdvances_[c];
        if (a < 0)
            a = static_cast<int16_t>(std::clamp(LoadAdvance(c), 0, 0x7FFF));
        return a;
    }
    auto it = otherAdvances_.find(c);
    if (it != otherAdvances_.end())
        return it->second;
    const int32_t a = LoadAdvance(c);
    otherAdvances_.emplace(c, a);
    return a;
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
