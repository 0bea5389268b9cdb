/*
 * Checks that Speak reaches only the presenter installed at the time of the call, and that
 * restoring the previous one stops the recording.
 */
#include "ui/speech.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SpVoice, SpeaksThroughTheInstalledPresenterOnly) {
    ui::TSpVoice voice;
    voice.Speak(u"unheard", 0); // no presenter: nothing happens
    std::vector<rtl::String> said;
    const ui::TSpeechPresenter before =
        ui::SetSpeechPresenter([&](const rtl::String& t, int32_t f) {
            // Records the text and the flag, as in "hello/1"; adding the flag to '0' gives a
            // single digit only for flags 0 to 9.
            said.push_back(t + u"/" + rtl::String(1, static_cast<char16_t>(u'0' + f)));
        });
    voice.Speak(u"hello", 1);
    ui::SetSpeechPresenter(before);
    voice.Speak(u"again", 0);
    EXPECT_EQ(said, std::vector<rtl::String>{u"hello/1"});
}

} // namespace
