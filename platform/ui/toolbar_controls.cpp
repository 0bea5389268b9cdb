/*
 * The constructors only set default bounds. TElComboBox keeps its text in the chosen case and its
 * selection inside the text; its setters store text through TCustomComboBox::SetText and then fix
 * selStart_ and selLength_ themselves.
 */
#include "ui/toolbar_controls.h"

#include <algorithm>

#include "rtl/ansi_strings.h"

namespace ui {

// One shared font, created on first use and handed out by reference.
gfx::TFont& ApplicationFont() {
    static gfx::TFont font;
    return font;
}

TContainBox::TContainBox(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 185, 41);
}

TAdvGlowButton::TAdvGlowButton(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 100, 25);
}

TAdvSmoothButton::TAdvSmoothButton(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 135, 40);
}

void TAdvSmoothButton::CorrectForScreen(float monitorFontScale) {
    correction_ = monitorFontScale;
    Invalidate();
}

TAdvSmoothListBox::TAdvSmoothListBox(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 250, 250);
}

TAdvGroupBox::TAdvGroupBox(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 185, 105);
}

TAdvSpinEdit::TAdvSpinEdit(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 121, 22);
}

TCustomComboBox::TCustomComboBox(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 145, 21);
}

rtl::String TElComboBox::Cased(const rtl::String& s) const {
    switch (charCase_) {
    case ecUpperCase:
        return rtl::AnsiUpperCase(s);
    case ecLowerCase:
        return rtl::AnsiLowerCase(s);
    default:
        return s;
    }
}

void TElComboBox::SetText(const rtl::String& s) {
    TCustomComboBox::SetText(Cased(s));
    // The caret goes to the end of the cased text: "abc" gives a start of 3 and a length of 0.
    selStart_ = static_cast<int32_t>(Text().size());
    selLength_ = 0;
}

void TElComboBox::SetCharCase(TEditCharCase c) {
    charCase_ = c;
    // The selection is saved first because SetText below moves it to the end; restoring it clamps
    // it to the re-cased text.
    const int32_t start = selStart_, length = selLength_;
    SetText(Text());
    SetSelStart(start);
    SetSelLength(length);
}

void TElComboBox::SetSelStart(int32_t start) {
    selStart_ = std::clamp(start, 0, static_cast<int32_t>(Text().size()));
    // The length is shortened so the selection never runs past the end: for text "abcde", a length
    // of 4 and a start of 3 give a length of 2.
    selLength_ = std::min(selLength_, static_cast<int32_t>(Text().size()) - selStart_);
}

void TElComboBox::SetSelLength(int32_t length) {
    // The length is clamped to the room left after selStart_, so set SelStart before SelLength.
    selLength_ = std::clamp(length, 0, static_cast<int32_t>(Text().size()) - selStart_);
}

rtl::String TElComboBox::SelText() const {
    return Text().substr(static_cast<size_t>(selStart_), static_cast<size_t>(selLength_));
}

void TElComboBox::SetSelText(const rtl::String& s) {
    const rtl::String inserted = Cased(s);
    rtl::String t = Text();
    // The inserted text is cased first; replacing a zero-length range just inserts at selStart_.
    t.replace(static_cast<size_t>(selStart_), static_cast<size_t>(selLength_), inserted);
    const int32_t caret = selStart_ + static_cast<int32_t>(inserted.size());
    TCustomComboBox::SetText(t);
    selStart_ = caret;
    selLength_ = 0;
}

TAdvOfficeCheckBox::TAdvOfficeCheckBox(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 120, 20);
}

} // namespace ui
