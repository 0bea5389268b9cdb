/*
 * Holds one process-wide presenter in a static; SetSpeechPresenter swaps it, and Speak forwards to
 * it only when it is non-empty.
 */
#include "ui/speech.h"

#include <utility>

namespace ui {

namespace {

TSpeechPresenter& Presenter() {
    static TSpeechPresenter presenter;
    return presenter;
}

} // namespace

TSpeechPresenter SetSpeechPresenter(TSpeechPresenter presenter) {
    // Returns the previous presenter so that a caller can put it back.
    return std::exchange(Presenter(), std::move(presenter));
}

void TSpVoice::Speak(const rtl::String& text, int32_t flags) {
    if (Presenter())
        Presenter()(text, flags);
}

} // namespace ui
