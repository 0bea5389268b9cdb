// Pictures and the image control: TPicture holds a bitmap or a metafile (or nothing) and saves
// it by the file name's extension; TImage is a control showing a picture, whose canvas is the
// picture's bitmap.
#pragma once

#include <memory>
#include <string>

#include "gfx/metafile.h"
#include "gfx/raster.h"
#include "rtl/exceptions.h"
#include "ui/clipboard.h"
#include "ui/controls.h"

namespace ui {

class EInvalidGraphic : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

class TPicture {
public:
    bool Empty() const { return !bitmap_ && !metafile_; }
    int32_t Width() const;
    int32_t Height() const;
    // The bitmap, made (empty) in place of whatever the picture held when it holds none.
    gfx::TBitmap& Bitmap();
    // The metafile, made likewise.
    gfx::TMetafile& Metafile();
    bool HasBitmap() const { return bitmap_ != nullptr; }
    bool HasMetafile() const { return metafile_ != nullptr; }
    // Copies in a bitmap or a metafile (replacing what the picture held), or empties it.
    void Assign(const gfx::TBitmap& bitmap);
    void Assign(const gfx::TMetafile& metafile);
    void Assign(const TPicture& other);
    void Clear();
    // Takes the clipboard's picture (else its bitmap); raises EInvalidGraphic when it holds
    // neither. The clipboard's failure to open propagates.
    void AssignFromClipboard(TClipboard& clipboard);

    // Saves by extension (case-insensitive): ".bmp" as a Windows bitmap, ".png" as PNG; a
    // metafile is drawn onto a bitmap of its size first. Other extensions (and an empty
    // picture) raise EInvalidGraphic; a file that cannot be written raises EFCreateError.
    void SaveToFile(const std::string& fileName) const;

private:
    std::unique_ptr<gfx::TBitmap> bitmap_;
    std::unique_ptr<gfx::TMetafile> metafile_;
};

class TImage : public TControl {
public:
    explicit TImage(TComponent* AOwner);
    TPicture& Picture() { return picture_; }
    // The picture's bitmap, made at the control's size when the picture is empty.
    gfx::TCanvas& Canvas();
    bool Stretch = false;
    bool Center = false;
    bool Transparent = false;

private:
    TPicture picture_;
};

} // namespace ui
