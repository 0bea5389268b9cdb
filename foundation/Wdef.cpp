#include "foundation/Wdef.h"

#include "rtl/units.h"

namespace Wdef {

namespace {

rtl::LoadCounter load_counter;

} // namespace

void Initialize() {
    if (!load_counter.Enter()) {
        return;
    }
    Global_OneFilesStats = TSearchStatsRec{};
}

void Finalize() {
    if (!load_counter.Leave()) {
        return;
    }
}

} // namespace Wdef
