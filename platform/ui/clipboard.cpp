/*
 * Implements the in-process clipboard's nested openings, its empty-on-first-write rule and the
 * test hook that makes openings fail. Each read or write wraps itself in a Session that opens on
 * construction and closes on destruction. Open clears emptied_ on the outermost opening and Close
 * on the last closing. Adding empties every format only while emptied_ is false, so the first
 * write of an outermost opening replaces everything and later writes in it add alongside.
 */
#include "ui/clipboard.h"

namespace ui {

void TClipboard::Open() {
    if (openCount_ == 0) {
        // Failures are spent only on an outermost opening; a nested Open never fails. On a throw
        // openCount_ is unchanged, and the Session's destructor never runs, so no Close is
        // unbalanced.
        if (failures_ > 0) {
            --failures_;
            throw EClipboardException(u"Cannot open clipboard");
        }
        ++opened_;
        emptied_ = false;
    }
    ++openCount_;
}

void TClipboard::Close() {
    if (openCount_ == 0)
        return;
    if (--openCount_ == 0)
        emptied_ = false;
}

void TClipboard::Clear() {
    Session s(*this);
    hasText_ = false;
    text_.clear();
    metafile_.reset();
    bitmap_.reset();
    // Marked emptied so writes later in the same opening add instead of emptying again.
    emptied_ = true;
}

void TClipboard::Adding() {
    if (!emptied_) {
        hasText_ = false;
        text_.clear();
        metafile_.reset();
        bitmap_.reset();
        emptied_ = true;
    }
}

bool TClipboard::HasFormat(uint16_t format) const {
    switch (format) {
    case CF_TEXT:
    case CF_OEMTEXT:
    case CF_UNICODETEXT:
        return hasText_;
    case CF_ENHMETAFILE:
    case CF_METAFILEPICT:
        return metafile_ != nullptr;
    case CF_BITMAP:
    case CF_DIB:
        return bitmap_ != nullptr;
    default:
        return false;
    }
}

rtl::String TClipboard::AsText() {
    Session s(*this);
    return hasText_ ? text_ : rtl::String();
}

void TClipboard::SetAsText(const rtl::String& text) {
    Session s(*this);
    Adding();
    text_ = text;
    hasText_ = true;
}

void TClipboard::Assign(const gfx::TMetafile& picture) {
    Session s(*this);
    Adding();
    metafile_ = std::make_unique<gfx::TMetafile>(picture);
}

void TClipboard::Assign(const gfx::TBitmap& bitmap) {
    Session s(*this);
    Adding();
    bitmap_ = std::make_unique<gfx::TBitmap>();
    bitmap_->Assign(bitmap);
}

// Drops any opening still held as well, so a test that threw out of an Open starts from a closed
// clipboard.
void TClipboard::Reset() {
    openCount_ = 0;
    emptied_ = false;
    failures_ = 0;
    opened_ = 0;
    hasText_ = false;
    text_.clear();
    metafile_.reset();
    bitmap_.reset();
}

TClipboard& Clipboard() {
    static TClipboard clipboard;
    return clipboard;
}

} // namespace ui
