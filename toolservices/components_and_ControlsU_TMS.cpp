/*
 * Sizes and places a tool's controls from the host's image height, the screen's pixels per inch
 * and the current style, and copies published property values through run-time type information.
 * The toolbar layout uses each child's class to pick its height and to find the trailing run of
 * glow buttons that shares the leftover width. The property helpers walk ui::GetPropList, filtered
 * by kind and name.
 */
#include "toolservices/components_and_ControlsU_TMS.h"

#include <exception>

#include "messages/tool_ImageLists.h"
#include "messages/tool_image_basics.h"
#include "rtl/numbers.h"
#include "textproc/My_TMSStyleBase.h"
#include "textproc/TMS_utils.h"
#include "ui/application.h"
#include "ui/imagelist.h"

namespace components_and_ControlsU_TMS {

namespace {

using tool_image_basics::GlobalImageHeight;

// rtl::Round rounds halves to even, as the tests show: 11.5 gives 12 and 22.5 gives 22.
int32_t Round32(double v) {
    return static_cast<int32_t>(rtl::Round(v));
}

bool KeepsItsHeight(const ui::TControl* c) {
    return dynamic_cast<const ui::TElComboBox*>(c) ||
           dynamic_cast<const ui::TAdvOfficeCheckBox*>(c) ||
           dynamic_cast<const ui::TAdvOfficeComboBox*>(c);
}

// The kinds a clone copies.
ui::TTypeKinds CopiedKinds() {
    using namespace ui;
    return TTypeKinds{tkInteger, tkChar,  tkEnumeration, tkFloat,   tkString,  tkSet,      tkClass,
                      tkMethod,  tkWChar, tkLString,     tkWString, tkUString, tkProcedure};
}

} // namespace

int32_t AdjustSizesInToolbar(ui::TContainBox& Box) {
    const int32_t n = Box.ControlCount();
    int32_t L = 0;
    // L ends one past the last child that is not a glow button. The glow buttons from L on form
    // the trailing group; with only glow buttons, L is 0 and all of them share the width.
    for (int32_t i = 0; i < n; ++i)
        if (!dynamic_cast<ui::TAdvGlowButton*>(Box.Controls(i)))
            L = i + 1;
    const int32_t T = n - L;
    const int32_t Gap = ui::Screen().PixelsPerInch / 12;
    int32_t X = Gap;
    // The height is set before ClientHeight is read, so the children are sized to the new height;
    // an image height of 20 gives 36.
    Box.SetHeight(Round32(GlobalImageHeight * 1.8));
    const int32_t clientHeight = Box.ClientHeight();
    for (int32_t i = 0; i < n; ++i) {
        ui::TControl* c = Box.Controls(i);
        if (auto* glow = dynamic_cast<ui::TAdvGlowButton*>(c)) {
            glow->Images = &tool_ImageLists::ImageListMain();
            glow->SetTop(0);
            glow->SetHeight(clientHeight);
        } else {
            if (!KeepsItsHeight(c))
                c->SetHeight(Round32(0.9 * clientHeight));
            c->SetTop(Round32((clientHeight - c->Height()) / 2.0));
        }
        // Children before L, glow buttons included, keep their widths and each is followed by a
        // gap.
        if (i < L) {
            c->SetLeft(X);
            X += c->Width() + Gap;
        }
    }
    if (T > 0) {
        // Equal shares of what remains; the division's remainder stays unused.
        const int32_t share = (Box.ClientWidth() - X) / T;
        // Trailing buttons sit edge to edge: a box 500 wide with X at 213 and four buttons gives
        // 71 each, at 213, 284, 355 and 426.
        for (int32_t i = L; i < n; ++i) {
            ui::TControl* c = Box.Controls(i);
            c->SetLeft(X);
            c->SetWidth(share);
            X += share;
        }
    }
    // With no trailing group, X includes the gap after the last control: 8 + 40 + 8 + 30 + 8 = 94.
    return X;
}

void ConfigureASmoothButton(ui::TAdvSmoothButton& Button, float Scale, int32_t ImageIndex) {
    // The scaled height snaps to the nearest image height: 20 x 1.5 = 30 gives 32, so the button
    // is 43 high and, with an application font of 10, its font size is 12.
    const int32_t H = ui::IntegerToNearestImageHeight(Round32(GlobalImageHeight * double{Scale}));
    Button.CorrectForScreen(tool_image_basics::GlobalMonitorFontScale);
    Button.Appearance.Font.SetSize(Round32(ui::ApplicationFont().Size() * double{Scale} * 0.8));
    Button.SetHeight(Round32(H * 1.35));
    if (ImageIndex >= 0) {
        Button.Appearance.Images = &tool_ImageLists::ImageListMain_Times(Scale);
        Button.Appearance.ImageIndex = tool_ImageLists::ImageListMainNum(ImageIndex, H);
    }
}

void SetASmoothButtonStatusFontAndFill(ui::TAdvSmoothButton& Button) {
    Button.Status.Font.Color =
        TMS_utils::GetABaseTMSHighlightedTextColour(My_TMSStyleBase::Global_TMSStyle);
    Button.Status.FillColor =
        TMS_utils::GetABaseTMSHighlightBackgroundColour(My_TMSStyleBase::Global_TMSStyle);
}

void SetStringlistToAdvSmoothItems(const rtl::TStringList& List, ui::TAdvSmoothListBox& Box) {
    rtl::TStringList& items = Box.Items();
    // Bracketing the refill makes it a single change for listeners. The catch keeps EndUpdate
    // paired with BeginUpdate when an add throws, then passes the exception on.
    items.BeginUpdate();
    try {
        items.Clear();
        for (int32_t i = 0; i < List.Count(); ++i)
            items.Add(List.Strings(i));
    } catch (...) {
        items.EndUpdate();
        throw;
    }
    items.EndUpdate();
}

void SetAdvSpineditsMinMax(ui::TAdvGroupBox& Group, float MinValue, float MaxValue) {
    for (int32_t i = 0; i < Group.ControlCount(); ++i)
        if (auto* spin = dynamic_cast<ui::TAdvSpinEdit*>(Group.Controls(i))) {
            spin->MinFloatValue = MinValue;
            spin->MaxFloatValue = MaxValue;
            spin->CheckMinValue = true;
            spin->CheckMaxValue = true;
        }
}

void ClearEmptyLines(ui::TCustomComboBox& Combo) {
    rtl::TStringList& items = Combo.Items();
    // A blank after the first non-blank item stays, and an all-blank list ends empty.
    while (items.Count() > 0 && items.Strings(0).empty())
        items.Delete(0);
}

bool GetPropertyList(const rtl::TObject& Obj, std::vector<rtl::String>& Names, ui::TTypeKinds Kinds,
                     const rtl::String& Name) {
    // Earlier contents never survive, and the comparison with Name is case-sensitive.
    Names.clear();
    for (const ui::TPropInfo* p : ui::GetPropList(Obj))
        if (Kinds.Contains(p->Kind) && p->Name == Name)
            Names.push_back(p->Name);
    return !Names.empty();
}

bool CloneComponents(ui::TComponent& Source, ui::TComponent& Dest) {
    const ui::TTypeKinds kinds = CopiedKinds();
    std::vector<const ui::TPropInfo*> copied;
    for (const ui::TPropInfo* p : ui::GetPropList(Source))
        if (kinds.Contains(p->Kind) && rtl::Pos(p->Name, u",Left,Top,") == 0)
            copied.push_back(p);
    if (copied.empty())
        return false;
    try {
        for (const ui::TPropInfo* from : copied) {
            const ui::TPropInfo* to = ui::GetPropInfo(Dest, from->Name);
            // A property Dest lacks, or has with another kind, is skipped and does not make the
            // result false.
            if (!to || to->Kind != from->Kind)
                continue;
            switch (from->Kind) {
            case ui::tkClass:
                // Dest ends up referring to the same object, and in the next case calling the same
                // handler.
                to->SetObject(Dest, from->GetObject(Source));
                break;
            case ui::tkMethod:
                to->Method(Dest) = from->Method(Source);
                break;
            default:
                to->SetValue(Dest, from->GetValue(Source));
                break;
            }
        }
    } catch (const std::exception&) {
        // Values copied before the failure stay, and only std::exception is caught.
        return false;
    }
    return true;
}

} // namespace components_and_ControlsU_TMS
