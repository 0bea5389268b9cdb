// The text-to-speech voice: Speak hands the text to the speech presenter the host installed
// (by default none: nothing is spoken). Tests install a presenter that records.
#pragma once

#include <cstdint>
#include <functional>

#include "rtl/strings.h"

namespace ui {

using TSpeechPresenter = std::function<void(const rtl::String& text, int32_t flags)>;

// Installs the presenter and returns the one it replaces; an empty one silences speech.
TSpeechPresenter SetSpeechPresenter(TSpeechPresenter presenter);

class TSpVoice {
public:
    // Hands the text and flags to the installed presenter, when there is one.
    void Speak(const rtl::String& text, int32_t flags);
};

} // namespace ui
