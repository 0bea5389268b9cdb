// The office status bar: a row of panels, each a text, a progress bar or an image, any of
// them also a button. Panels keep what is set on them; every change asks the bar for a
// repaint (counted by the bar's InvalidateCount), so callers can see whether the bar was
// touched.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "rtl/strings.h"
#include "ui/controls.h"
#include "ui/imagelist.h"

namespace ui {

enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };

// Panel styles by their ordinals; the ordinals between are other styles of the component.
enum TStatusPanelStyle : uint8_t {
    psPlainText = 1,
    psProgressBar = 8,
    psImage = 9,
    psWideText = 12
};

// How a panel looks: normal, or marked (a button that is switched on).
enum TPanelAppearanceStyle : uint8_t { paNormal = 0, paMarked = 1 };

class TAdvOfficeStatusBar;

class TAdvOfficeStatusPanel {
public:
    explicit TAdvOfficeStatusPanel(TAdvOfficeStatusBar* bar, int32_t index)
        : bar_(bar), index_(index) {}
    TAdvOfficeStatusPanel(const TAdvOfficeStatusPanel&) = delete;
    TAdvOfficeStatusPanel& operator=(const TAdvOfficeStatusPanel&) = delete;

    int32_t Index() const { return index_; }

    const rtl::String& Text() const { return text_; }
    void SetText(const rtl::String& s);
    int32_t Width() const { return width_; }
    void SetWidth(int32_t w);
    TStatusPanelStyle Style() const { return style_; }
    void SetStyle(TStatusPanelStyle s);
    TPanelAppearanceStyle AppearanceStyle() const { return appearance_; }
    void SetAppearanceStyle(TPanelAppearanceStyle s);
    bool Button() const { return button_; }
    void SetButton(bool on);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    // The picture of the bar's image list shown by an image panel; -1 for none.
    int32_t ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int32_t i);
    const rtl::String& Hint() const { return hint_; }
    void SetHint(const rtl::String& s);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // The progress bar's position (0 to 100 unless set otherwise).
    int32_t ProgressPosition() const { return position_; }
    void SetProgressPosition(int32_t p);

private:
    template <class T> void Change(T& field, const T& value);
    TAdvOfficeStatusBar* bar_;
    int32_t index_;
    rtl::String text_;
    int32_t width_ = 50;
    TStatusPanelStyle style_ = psPlainText;
    TPanelAppearanceStyle appearance_ = paNormal;
    bool button_ = false;
    TAlignment alignment_ = taLeftJustify;
    int32_t imageIndex_ = -1;
    rtl::String hint_;
    bool enabled_ = true;
    int32_t position_ = 0;
};

class TAdvOfficeStatusBar : public TWinControl {
public:
    explicit TAdvOfficeStatusBar(TComponent* AOwner);
    ~TAdvOfficeStatusBar() override;

    int32_t PanelCount() const { return static_cast<int32_t>(panels_.size()); }
    // The panel at index; raises rtl::EListError for an index out of range.
    TAdvOfficeStatusPanel& Panels(int32_t index);
    // Adds a panel at the end.
    TAdvOfficeStatusPanel& AddPanel();

    // The images that image panels show (not owned); nullptr for none.
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);

private:
    std::vector<std::unique_ptr<TAdvOfficeStatusPanel>> panels_;
    TImageList* images_ = nullptr;
};

} // namespace ui
