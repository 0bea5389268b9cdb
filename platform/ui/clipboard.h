// The clipboard: in-process, holding UTF-16 text, a picture (an enhanced metafile) and a
// bitmap. As on the platform, each write empties the clipboard first unless the writer holds
// it open (then only the first write of that opening empties it), so text and picture can go
// on together between Open and Close. Reads and writes outside an Open open and close it
// themselves.
//
// Tests can make it fail: FailNextOpens(n) makes the next n openings raise EClipboardException
// ("Cannot open clipboard"), as when another program holds it.
#pragma once

#include <cstdint>
#include <memory>

#include "gfx/metafile.h"
#include "gfx/raster.h"
#include "rtl/exceptions.h"
#include "rtl/strings.h"

namespace ui {

constexpr uint16_t CF_TEXT = 1;
constexpr uint16_t CF_BITMAP = 2;
constexpr uint16_t CF_METAFILEPICT = 3;
constexpr uint16_t CF_OEMTEXT = 7;
constexpr uint16_t CF_DIB = 8;
constexpr uint16_t CF_UNICODETEXT = 13;
constexpr uint16_t CF_ENHMETAFILE = 14;

class EClipboardException : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

class TClipboard {
public:
    // Openings nest; Close undoes one (a Close without an Open does nothing).
    void Open();
    void Close();
    bool IsOpen() const { return openCount_ > 0; }
    // Empties the clipboard.
    void Clear();

    // Text formats answer for text (each can be read as the others); the metafile formats for
    // a picture; CF_BITMAP and CF_DIB for a bitmap.
    bool HasFormat(uint16_t format) const;

    // The text; empty when the clipboard holds none.
    rtl::String AsText();
    void SetAsText(const rtl::String& text);
    // Puts a copy of the picture / bitmap on the clipboard.
    void Assign(const gfx::TMetafile& picture);
    void Assign(const gfx::TBitmap& bitmap);
    // The picture or bitmap held; nullptr when none.
    const gfx::TMetafile* Metafile() const { return metafile_.get(); }
    const gfx::TBitmap* Bitmap() const { return bitmap_.get(); }

    // Test hooks: the next n openings fail; how many openings have been made.
    void FailNextOpens(int32_t n) { failures_ = n < 0 ? 0 : n; }
    int32_t OpenCount() const { return opened_; }
    // Empties the clipboard and clears the failures and the count.
    void Reset();

private:
    // An opening for one write or read; closes on destruction.
    struct Session {
        explicit Session(TClipboard& c) : c_(c) { c_.Open(); }
        ~Session() { c_.Close(); }
        TClipboard& c_;
    };
    void Adding();

    int32_t openCount_ = 0;
    bool emptied_ = false;
    int32_t failures_ = 0;
    int32_t opened_ = 0;
    bool hasText_ = false;
    rtl::String text_;
    std::unique_ptr<gfx::TMetafile> metafile_;
    std::unique_ptr<gfx::TBitmap> bitmap_;
};

// The process's clipboard.
TClipboard& Clipboard();

} // namespace ui
