/*
 * Each panel setter goes through Change, which stores a differing value and asks the owning bar to
 * repaint. The bar owns its panels through unique pointers in a vector and repaints when a panel
 * is added or the image list changes.
 */
#include "ui/statusbar.h"

#include "rtl/exceptions.h"

namespace ui {

template <class T> void TAdvOfficeStatusPanel::Change(T& field, const T& value) {
    // Equal values return early, so setting the same value again causes no repaint.
    if (field == value)
        return;
    field = value;
    // A panel built with a null bar still stores the value but asks nothing to repaint.
    if (bar_)
        bar_->Invalidate();
}

void TAdvOfficeStatusPanel::SetText(const rtl::String& s) {
    Change(text_, s);
}
void TAdvOfficeStatusPanel::SetWidth(int32_t w) {
    Change(width_, w);
}
void TAdvOfficeStatusPanel::SetStyle(TStatusPanelStyle s) {
    Change(style_, s);
}
void TAdvOfficeStatusPanel::SetAppearanceStyle(TPanelAppearanceStyle s) {
    Change(appearance_, s);
}
void TAdvOfficeStatusPanel::SetButton(bool on) {
    Change(button_, on);
}
void TAdvOfficeStatusPanel::SetAlignment(TAlignment a) {
    Change(alignment_, a);
}
void TAdvOfficeStatusPanel::SetImageIndex(int32_t i) {
    Change(imageIndex_, i);
}
void TAdvOfficeStatusPanel::SetHint(const rtl::String& s) {
    Change(hint_, s);
}
void TAdvOfficeStatusPanel::SetEnabled(bool on) {
    Change(enabled_, on);
}
void TAdvOfficeStatusPanel::SetProgressPosition(int32_t p) {
    Change(position_, p);
}

TAdvOfficeStatusBar::TAdvOfficeStatusBar(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 600, 19);
}

TAdvOfficeStatusBar::~TAdvOfficeStatusBar() {
    Destroying();
}

TAdvOfficeStatusPanel& TAdvOfficeStatusBar::Panels(int32_t index) {
    // The index is checked as a signed value before the cast, so -1 throws instead of wrapping to
    // a huge size_t.
    if (index < 0 || index >= PanelCount())
        throw rtl::EListError(u"List index out of bounds (%d)", {index});
    return *panels_[static_cast<size_t>(index)];
}

TAdvOfficeStatusPanel& TAdvOfficeStatusBar::AddPanel() {
    // The new panel's index is the count before the push, so the first panel added gets 0.
    panels_.push_back(std::make_unique<TAdvOfficeStatusPanel>(this, PanelCount()));
    Invalidate();
    return *panels_.back();
}

void TAdvOfficeStatusBar::SetImages(TImageList* images) {
    if (images_ == images)
        return;
    images_ = images;
    Invalidate();
}

} // namespace ui
