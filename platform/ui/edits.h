// An edit box and an up-down control, with the state the tools set on them.
#pragma once

#include <cstdint>

#include "ui/controls.h"

namespace ui {

// A one-line text box; its text is the control's Text.
class TCustomEdit : public TWinControl {
public:
    using TWinControl::TWinControl;
};

class TEdit : public TCustomEdit {
public:
    using TCustomEdit::TCustomEdit;
};

// An up-down (spin) control: a position between a minimum and a maximum (0 to 100 at first).
class TUpDown : public TWinControl {
public:
    using TWinControl::TWinControl;
    int32_t Min = 0;
    int32_t Max = 100;
    int32_t Position = 0;
};

} // namespace ui
