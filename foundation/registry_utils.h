// The name of the user the process runs as. (It reads no registry.)
#pragma once

#include "rtl/strings.h"

namespace registry_utils {

// The user name, read with room for 1024 characters; raises rtl::EOSError (the platform's
// last-error exception) when it cannot be read.
rtl::String Registry_Current_User();
// The first two upper-case letters of the user name, in order (fewer when it has fewer).
rtl::String Registry_Current_User_Initials();

// The initials of a given name, as Registry_Current_User_Initials takes them.
rtl::String UpperCaseInitials(const rtl::String& name);

} // namespace registry_utils
