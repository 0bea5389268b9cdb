/*
 * Two 256-entry tables, keyed by virtual-key code, hold which keys are down and which lock keys
 * are toggled on. SetKeyDown and ResetKeyStates write the tables, while GetKeyState and
 * KeyboardShiftState read them. The generic Shift, Ctrl and Alt codes read as down when either
 * side-specific code is down. TShiftKeysHeld sets the raw entries for the modifier and
 * mouse-button codes of a shift state and restores the saved entries when it is destroyed.
 */
#include "ui/keys.h"

#include <array>

namespace ui {

namespace {

std::array<bool, 256> gDown{};
std::array<bool, 256> gToggled{};

bool IsToggleKey(int32_t vk) {
    return vk == VK_CAPITAL || vk == VK_NUMLOCK || vk == VK_SCROLL;
}

// The generic modifier codes are down while either hand's key is down.
bool Down(int32_t vk) {
    // Only the three generic modifier codes consult other entries. Every other code reads its own
    // entry, so VK_LSHIFT alone does not look at VK_SHIFT.
    switch (vk) {
    case VK_SHIFT:
        return gDown[VK_SHIFT] || gDown[VK_LSHIFT] || gDown[VK_RSHIFT];
    case VK_CONTROL:
        return gDown[VK_CONTROL] || gDown[VK_LCONTROL] || gDown[VK_RCONTROL];
    case VK_MENU:
        return gDown[VK_MENU] || gDown[VK_LMENU] || gDown[VK_RMENU];
    default:
        return gDown[static_cast<size_t>(vk)];
    }
}

// kShiftKeys and kShiftItems are parallel tables: entry i of each belongs together, so both need
// the same order and length.
constexpr std::array<Word, 6> kShiftKeys{VK_SHIFT,   VK_CONTROL, VK_MENU,
                                         VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
constexpr std::array<TShiftStateItem, 6> kShiftItems{ssShift, ssCtrl,  ssAlt,
                                                     ssLeft,  ssRight, ssMiddle};

} // namespace

int16_t GetKeyState(int32_t virtualKey) {
    // An out-of-range code reads as 0, that is, up and not toggled.
    if (virtualKey < 0 || virtualKey > 255)
        return 0;
    // -32768 sets only the top bit, making the word negative while the key is down. Bit 0 is then
    // added for a toggle, so a held Caps Lock that is on reads -32767.
    int16_t result = Down(virtualKey) ? static_cast<int16_t>(-32768) : 0;
    if (gToggled[static_cast<size_t>(virtualKey)])
        result = static_cast<int16_t>(result | 1);
    return result;
}

int16_t GetAsyncKeyState(int32_t virtualKey) {
    // There is no separate asynchronous state: both queries read the same tables.
    return GetKeyState(virtualKey);
}

void SetKeyDown(int32_t virtualKey, bool down) {
    if (virtualKey < 0 || virtualKey > 255)
        return;
    auto i = static_cast<size_t>(virtualKey);
    // Only the transition from up to down flips a toggle, so repeated down reports while the key
    // is held flip it once.
    if (down && !gDown[i] && IsToggleKey(virtualKey))
        gToggled[i] = !gToggled[i];
    gDown[i] = down;
}

void ResetKeyStates() {
    gDown.fill(false);
    gToggled.fill(false);
}

TShiftState KeyboardShiftState() {
    TShiftState s;
    for (size_t i = 0; i < kShiftKeys.size(); ++i)
        if (Down(kShiftKeys[i]))
            s.Include(kShiftItems[i]);
    return s;
}

TShiftKeysHeld::TShiftKeysHeld(TShiftState shift) {
    for (size_t i = 0; i < kShiftKeys.size(); ++i) {
        // The raw entry is saved, not Down(), so the destructor writes back exactly what was
        // stored. A side-specific key that is held stays held throughout.
        was_[i] = gDown[kShiftKeys[i]];
        if (shift.Contains(kShiftItems[i]))
            gDown[kShiftKeys[i]] = true;
    }
}

TShiftKeysHeld::~TShiftKeysHeld() {
    for (size_t i = 0; i < kShiftKeys.size(); ++i)
        gDown[kShiftKeys[i]] = was_[i];
}

} // namespace ui
