/*
 * Reads the name of the user the process runs as and takes the first two capital letters of a
 * name.
 */
#include "foundation/registry_utils.h"

#include <array>
#include <cerrno>

#include "intl/chartypes.h"
#include "os/user_session.h"
#include "rtl/exceptions.h"

namespace registry_utils {

rtl::String Registry_Current_User() {
    std::array<char16_t, 1024> buffer{};
    // size goes in as the buffer's capacity and comes back as the length written, with the NUL
    // counted.
    uint32_t size = buffer.size();
    if (!os::GetCurrentUserName(buffer.data(), size)) {
        rtl::RaiseLastOSError(errno);
    }
    // The size counts the terminating NUL.
    return rtl::String(buffer.data(), size > 0 ? size - 1 : 0);
}

rtl::String UpperCaseInitials(const rtl::String& name) {
    rtl::String initials;
    for (char16_t c : name) {
        // Checked before each character, so the scan stops as soon as two initials are held.
        if (initials.size() == 2) {
            break;
        }
        // Upper case is decided by the CharTypes1 classification, so accented capitals such as É
        // count.
        if ((intl::CharTypes1(c) & intl::C1_UPPER) != 0) {
            initials += c;
        }
    }
    return initials;
}

rtl::String Registry_Current_User_Initials() {
    return UpperCaseInitials(Registry_Current_User());
}

} // namespace registry_utils
