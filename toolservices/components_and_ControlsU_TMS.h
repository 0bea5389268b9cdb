// Helpers for a tool's controls: laying out its button strip, sizing smooth buttons for the
// screen's scale, filling smooth list boxes and spin edits, trimming combo boxes, and copying
// the published property values of one component to another.
#pragma once

#include <cstdint>
#include <vector>

#include "rtl/stringlist.h"
#include "rtl/strings.h"
#include "ui/toolbar_controls.h"
#include "ui/typinfo.h"

namespace components_and_ControlsU_TMS {

// Places the box's children from the left with gaps of (pixels per inch) div 12, the trailing
// glow buttons sharing the width that remains; sets the box's height from GlobalImageHeight.
// The right edge of the last placed control (the gap for an empty box).
int32_t AdjustSizesInToolbar(ui::TContainBox& Box);

// Sizes the button and its font for Scale; with ImageIndex >= 0 (an image tag) it shows that
// tool image from the tool image list of its size.
void ConfigureASmoothButton(ui::TAdvSmoothButton& Button, float Scale, int32_t ImageIndex);
// The status indicator gets the style's highlighted text and background colours.
void SetASmoothButtonStatusFontAndFill(ui::TAdvSmoothButton& Button);
// The box's items become the strings of List, in one update.
void SetStringlistToAdvSmoothItems(const rtl::TStringList& List, ui::TAdvSmoothListBox& Box);
// Every spin edit directly in Group gets that range, with its checks on.
void SetAdvSpineditsMinMax(ui::TAdvGroupBox& Group, float MinValue, float MaxValue);
// Removes the empty items before the first item that is not empty.
void ClearEmptyLines(ui::TCustomComboBox& Combo);

// Names becomes the names of Obj's published properties of the given kinds that equal Name
// (in the order of the class's property list); true when there is any.
bool GetPropertyList(const rtl::TObject& Obj, std::vector<rtl::String>& Names, ui::TTypeKinds Kinds,
                     const rtl::String& Name);
// Copies Source's published property values (all but Left and Top) to the properties of the
// same name and kind of Dest: objects and events by reference, the others by value. False when
// there is nothing to copy or a copy fails (what was copied before stays).
bool CloneComponents(ui::TComponent& Source, ui::TComponent& Dest);

} // namespace components_and_ControlsU_TMS
