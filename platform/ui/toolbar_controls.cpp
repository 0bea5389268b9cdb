#include "ui/toolbar_controls.h"

namespace ui {

gfx::TFont& ApplicationFont() {
    static gfx::TFont font;
    return font;
}

TContainBox::TContainBox(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 185, 41);
}

TAdvGlowButton::TAdvGlowButton(TComponent* AOwner) : TAdvCustomGlowButton(AOwner) {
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

TAdvOfficeCheckBox::TAdvOfficeCheckBox(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 120, 20);
}

} // namespace ui
