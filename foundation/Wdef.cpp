#include "foundation/Wdef.h"

#include "foundation/logging_utilities.h"
#include "foundation/registry_utils.h"
#include "os/files.h"
#include "rtl/exceptions.h"
#include "rtl/units.h"

namespace Wdef {

namespace {

rtl::LoadCounter load_counter;

// The developer mode of this process. A user name that cannot be read means no developer,
// so the library still loads.
bool DeveloperMode() {
    try {
        return DeveloperModeFor(registry_utils::Registry_Current_User(), os::ProgramFileName());
    } catch (const rtl::Exception&) {
        return false;
    }
}

} // namespace

void Initialize() {
    if (!load_counter.Enter()) {
        return;
    }
    Global_LibraryRecs = {};
    Global_OneFilesStats = TSearchStatsRec{};
    Global_arrchar255.fill(0);
    Global_arrchar255W.fill(0);
    Global_Blank_ignoreTags = TIgnore_tag{};
    Global_Tunnick_version = DeveloperMode();
    Global_Reserved_For_Next_version = Global_Tunnick_version;
    Global_StringToDateTimeFormat() = StoredDateTimeFormat();
}

void Finalize() {
    if (!load_counter.Leave()) {
        return;
    }
    if (logging_utilities::global_keeping_log) {
        logging_utilities::AddToLogFile(u"quit wdef, ", false);
    }
    Global_FailureMessage.clear();
    Global_StringToDateTimeFormat() = rtl::DefaultFormatSettings();
}

} // namespace Wdef
