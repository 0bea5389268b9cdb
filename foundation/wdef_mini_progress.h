// The progress record a tool sends to show its progress, and the main form's window.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "gfx/colors.h"
#include "rtl/object.h"
#include "rtl/set.h"
#include "ui/application.h"

namespace wdef_mini {

enum tprogress_types : uint8_t {
    progress_percent_this,
    progress_percent_overall,
    progress_mensagem_curta, // the short message
    progress_mensagem_longa, // the long message
    progress_show,
    progress_speed,
    progress_set_total_words,
    progress_memory,
    progress_clear_all,
    progress_clear_bars,
    progress_timeToGo,
    progress_error,
    progress_fatal_error
};
using tProgress_set = rtl::Set<tprogress_types>;

struct tProgressParams {
    tprogress_types main = progress_percent_this;
    tProgress_set other_requests;
    std::array<int32_t, 2> percents{}; // the current text, overall
    gfx::TPoint Centre;
    int32_t total_words = 0;
    int32_t running_words = 0;
    std::array<char16_t, 201> mensagem_curta{}; // up to 200 characters and a NUL
    std::array<char16_t, 201> mensagem_longa{};
};

// The window of the tool's main form; set by the host, 0 at load.
extern ui::HWND global_own_HWnd;

// A component asks the host for the centre of its main form.
using TGetCentreOfMainFormEvent = std::function<void(rtl::TObject* Sender, gfx::TPoint& Centre)>;

} // namespace wdef_mini
