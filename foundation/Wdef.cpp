#include "foundation/Wdef.h"

#include "foundation/logging_utilities.h"
#include "rtl/units.h"

namespace Wdef {

namespace {

rtl::LoadCounter load_counter;

} // namespace

void Initialize() {
    if (!load_counter.Enter()) {
        return;
    }
    Global_LibraryRecs = {};
    Global_OneFilesStats = TSearchStatsRec{};
    Global_Blank_ignoreTags = TIgnore_tag{};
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
