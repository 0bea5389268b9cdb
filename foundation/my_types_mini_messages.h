// The records of the messages that the tools send each other through the host; the libraries
// only declare them.
#pragma once

#include <cstdint>

#include "foundation/my_types_mini_tools.h"
#include "ui/application.h"

namespace my_types_mini {

struct Tcode_and_tool {
    uint16_t code = 0;
    tool_type calling_tool = tt_shell;
};

struct my_message_type {
    Tcode_and_tool code_and_tool;
    ui::HWND window_which_sent_it = 0;
};

enum TMenuMatch : uint8_t { mm_textbuf_is_template, mm_menu_is_template };

} // namespace my_types_mini
