/*
 * Saves the clipboard's enhanced metafile to a file, and puts text on the clipboard, retrying when
 * opening or setting it throws.
 */
#include "toolservices/clipboard_Utils.h"

#include <chrono>
#include <thread>

#include "rtl/exceptions.h"
#include "ui/clipboard.h"
#include "ui/image.h"

namespace clipboard_Utils {

bool CopyClipBoardMetafileToFile(const rtl::String& FileName) {
    ui::TClipboard& clipboard = ui::Clipboard();
    if (!clipboard.HasFormat(ui::CF_ENHMETAFILE) || clipboard.Metafile() == nullptr) {
        return false;
    }
    ui::TPicture picture;
    picture.Assign(*clipboard.Metafile());
    picture.SaveToFile(rtl::StringToUtf8(FileName));
    return true;
}

bool CopyToClipboard(const rtl::String& s) {
    constexpr int kAttempts = 3;
    for (int attempts = 0;;) {
        try {
            ui::TClipboard& clipboard = ui::Clipboard();
            clipboard.Open();
            try {
                clipboard.SetAsText(s);
            } catch (...) {
                // Closing before rethrowing keeps the clipboard from staying open into the next
                // attempt.
                clipboard.Close();
                throw;
            }
            clipboard.Close();
            return true;
        } catch (const std::exception&) {
            ++attempts;
            if (attempts >= kAttempts) {
                throw rtl::Exception(u"Cannot set clipboard");
            }
            // The wait grows with each failure: 100 ms after the first and 200 ms after the
            // second; the third failure raises instead.
            std::this_thread::sleep_for(std::chrono::milliseconds(100 * attempts));
        }
    }
}

} // namespace clipboard_Utils
