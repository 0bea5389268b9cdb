// The controls of a tool's button strip and option panels: the container box of a strip,
// glow buttons, smooth buttons (with their appearance and status indicator), the smooth list
// box, group boxes with spin edits, combo boxes and the office check box, and the application
// object's font. Headless: they keep what is set on them.
#pragma once

#include <cstdint>

#include "gfx/colors.h"
#include "gfx/fonts.h"
#include "rtl/stringlist.h"
#include "ui/controls.h"
#include "ui/imagelist.h"

namespace ui {

// The font of the application object (the size controls scale from).
gfx::TFont& ApplicationFont();

// The container that holds a tool's button strip.
class TContainBox : public TWinControl {
public:
    explicit TContainBox(TComponent* AOwner);
};

class TAdvGlowButton : public TWinControl {
public:
    explicit TAdvGlowButton(TComponent* AOwner);
    TImageList* Images = nullptr; // not owned
    int32_t ImageIndex = -1;
};

class TAdvSmoothButton : public TWinControl {
public:
    explicit TAdvSmoothButton(TComponent* AOwner);

    struct TAppearance {
        gfx::TFont Font;
        TImageList* Images = nullptr; // not owned
        int32_t ImageIndex = -1;
    };
    // The status indicator drawn over the button's corner.
    struct TStatus {
        gfx::TFont Font;
        gfx::TColor FillColor = gfx::clRed;
    };
    TAppearance Appearance;
    TStatus Status;

    // The button's own correction for the screen's resolution and the user's font scaling;
    // the factor last applied (1 until corrected).
    void CorrectForScreen(float monitorFontScale);
    float ScreenCorrection() const { return correction_; }

private:
    float correction_ = 1.0f;
};

// A list of items shown with their captions.
class TAdvSmoothListBox : public TWinControl {
public:
    explicit TAdvSmoothListBox(TComponent* AOwner);
    // The items' captions, in order.
    rtl::TStringList& Items() { return items_; }

private:
    rtl::TStringList items_;
};

class TAdvGroupBox : public TWinControl {
public:
    explicit TAdvGroupBox(TComponent* AOwner);
};

// A spin edit of floating-point values: it keeps its range and the switches of the checks
// against each end (headless, it holds no value to check).
class TAdvSpinEdit : public TWinControl {
public:
    explicit TAdvSpinEdit(TComponent* AOwner);
    double MinFloatValue = 0;
    double MaxFloatValue = 0;
    bool CheckMinValue = false;
    bool CheckMaxValue = false;
};

class TCustomComboBox : public TWinControl {
public:
    explicit TCustomComboBox(TComponent* AOwner);
    rtl::TStringList& Items() { return items_; }

private:
    rtl::TStringList items_;
};

enum TEditCharCase : uint8_t { ecNormal, ecUpperCase, ecLowerCase };

// The type-in combo box: its edit text with a selection (SelStart 0-based, SelLength
// characters) and a character case that text set on it takes. OnChange is fired by whoever
// changes the text on the user's behalf; setting Text does not fire it.
class TElComboBox : public TCustomComboBox {
public:
    using TCustomComboBox::TCustomComboBox;

    // Setting the text converts it to the character case and selects nothing (the caret at
    // the end).
    void SetText(const rtl::String& s) override;
    TEditCharCase CharCase() const { return charCase_; }
    // Converts the text already there as well.
    void SetCharCase(TEditCharCase c);

    int32_t SelStart() const { return selStart_; }
    int32_t SelLength() const { return selLength_; }
    // Both kept inside the text.
    void SetSelStart(int32_t start);
    void SetSelLength(int32_t length);
    rtl::String SelText() const;
    // Replaces the selection (inserts at SelStart when it is empty); the caret ends after it.
    void SetSelText(const rtl::String& s);

    TNotifyEvent OnChange;

private:
    rtl::String Cased(const rtl::String& s) const;
    TEditCharCase charCase_ = ecNormal;
    int32_t selStart_ = 0;
    int32_t selLength_ = 0;
};

class TAdvOfficeComboBox : public TCustomComboBox {
public:
    using TCustomComboBox::TCustomComboBox;
};

class TAdvOfficeCheckBox : public TWinControl {
public:
    explicit TAdvOfficeCheckBox(TComponent* AOwner);
    bool Checked = false;
};

} // namespace ui
