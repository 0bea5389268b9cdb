// An edit box, an up-down control and the component pack's containers, with the state the
// tools set on them.
#pragma once

#include <cstdint>

#include "ui/controls.h"
#include "ui/toolbar_controls.h"

namespace ui {

// A one-line text box; its text is the control's Text. OnChange is published.
class TCustomEdit : public TWinControl {
public:
    using TWinControl::TWinControl;
    TNotifyEvent OnChange;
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

// Containers of the component pack: a radio group (a group box whose children are choices),
// a pager with its pages, and a panel.
class TAdvOfficeRadioGroup : public TAdvGroupBox {
public:
    using TAdvGroupBox::TAdvGroupBox;
};
class TAdvOfficePager : public TWinControl {
public:
    using TWinControl::TWinControl;
};
class TAdvOfficePage : public TWinControl {
public:
    using TWinControl::TWinControl;
};
class TAdvPanel : public TWinControl {
public:
    using TWinControl::TWinControl;
};

} // namespace ui
