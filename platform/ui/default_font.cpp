/*
 * Builds one shared 8-point font on first call and returns it by reference.
 */
#include "ui/default_font.h"

namespace ui {

gfx::TFont& DefaultFont() {
    static gfx::TFont font = [] {
        gfx::TFont f;
        f.SetSize(8);
        return f;
    }();
    return font;
}

} // namespace ui
