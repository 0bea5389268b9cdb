/*
 * TPicture holds at most one of a bitmap or a metafile; every call that fills one slot first
 * empties the other, and a picture with neither slot filled is empty. Bitmap() and Metafile()
 * create their slot on demand, while the Assign overloads copy a source into a fresh object before
 * they swap it in. SaveToFile picks the encoder from the lowercased extension, drawing a metafile
 * onto a temporary bitmap first. AssignFromClipboard opens the clipboard and closes it through a
 * local guard. TImage's Canvas draws into the picture's bitmap, creating one at the control's size
 * when the picture is empty.
 */
#include "ui/image.h"

#include <algorithm>
#include <cctype>

#include "gfx/bitmapfiles.h"

namespace ui {

namespace {

// Returns the extension with its dot, lowercased, but only when the last dot comes after the last
// slash: "a.BMP" gives ".bmp", while "dir.v2/file" and "file" give an empty string, which
// SaveToFile rejects.
std::string LowerExtension(const std::string& name) {
    auto slash = name.find_last_of('/');
    auto dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string ext = name.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

} // namespace

int32_t TPicture::Width() const {
    // An empty picture reads as 0 wide. The order of the tests matters only for emptiness, because
    // the members below never leave both slots filled.
    return bitmap_ ? bitmap_->Width() : metafile_ ? metafile_->Width() : 0;
}

int32_t TPicture::Height() const {
    return bitmap_ ? bitmap_->Height() : metafile_ ? metafile_->Height() : 0;
}

gfx::TBitmap& TPicture::Bitmap() {
    if (!bitmap_) {
        // Dropping the metafile keeps the at-most-one rule. A bitmap that is already held is
        // returned unchanged, with its contents intact.
        metafile_.reset();
        bitmap_ = std::make_unique<gfx::TBitmap>();
    }
    return *bitmap_;
}

gfx::TMetafile& TPicture::Metafile() {
    if (!metafile_) {
        bitmap_.reset();
        metafile_ = std::make_unique<gfx::TMetafile>();
    }
    return *metafile_;
}

void TPicture::Assign(const gfx::TBitmap& bitmap) {
    // The copy is built before anything is released, so if copying throws, the picture keeps what
    // it held.
    auto copy = std::make_unique<gfx::TBitmap>();
    copy->Assign(bitmap);
    metafile_.reset();
    bitmap_ = std::move(copy);
}

void TPicture::Assign(const gfx::TMetafile& metafile) {
    // The metafile is copy-constructed, whereas the bitmap overload default-constructs and then
    // calls Assign; either way the old slot is reset only after the copy exists.
    auto copy = std::make_unique<gfx::TMetafile>(metafile);
    bitmap_.reset();
    metafile_ = std::move(copy);
}

void TPicture::Assign(const TPicture& other) {
    if (&other == this)
        return;
    // The source's kind decides which overload runs, and an empty source empties this picture.
    if (other.bitmap_)
        Assign(*other.bitmap_);
    else if (other.metafile_)
        Assign(*other.metafile_);
    else
        Clear();
}

void TPicture::Clear() {
    bitmap_.reset();
    metafile_.reset();
}

void TPicture::AssignFromClipboard(TClipboard& clipboard) {
    // Closer's destructor runs on every exit, including the EInvalidGraphic throw below and a
    // throw from Assign, so the clipboard is never left open. A metafile on the clipboard is
    // preferred over a bitmap.
    clipboard.Open();
    struct Closer {
        TClipboard& c;
        ~Closer() { c.Close(); }
    } closer{clipboard};
    if (const gfx::TMetafile* m = clipboard.Metafile())
        Assign(*m);
    else if (const gfx::TBitmap* b = clipboard.Bitmap())
        Assign(*b);
    else
        throw EInvalidGraphic(u"Unsupported clipboard format");
}

void TPicture::SaveToFile(const std::string& fileName) const {
    if (Empty())
        throw EInvalidGraphic(u"The picture is empty");
    std::string ext = LowerExtension(fileName);
    // The extension is checked before anything is drawn, so a wrong name fails cheaply even for a
    // metafile picture.
    if (ext != ".bmp" && ext != ".png")
        throw EInvalidGraphic(u"Unknown picture file extension (" + rtl::Utf8ToString(ext) + u")");
    const gfx::TBitmap* source = bitmap_.get();
    gfx::TBitmap drawn;
    if (!source) {
        // The bitmap is at least 1 by 1, so a metafile of zero size still produces a writable
        // image. A held bitmap is saved directly, without a copy.
        drawn.SetSize(std::max(1, metafile_->Width()), std::max(1, metafile_->Height()));
        gfx::PlayMetafile(*metafile_, drawn.Canvas());
        source = &drawn;
    }
    if (ext == ".bmp")
        gfx::SaveBmpFile(*source, fileName);
    else
        gfx::SavePngFile(*source, fileName);
}

TImage::TImage(TComponent* AOwner) : TControl(AOwner) {
    SetBounds(0, 0, 105, 105);
}

gfx::TCanvas& TImage::Canvas() {
    // An empty picture gets a bitmap of the control's current size (105 by 105 for a fresh
    // TImage). A metafile is not converted; the next check rejects it.
    if (picture_.Empty())
        picture_.Bitmap().SetSize(Width(), Height());
    if (!picture_.HasBitmap())
        throw EInvalidOperation(u"Can only modify an image if it contains a bitmap");
    return picture_.Bitmap().Canvas();
}

} // namespace ui
