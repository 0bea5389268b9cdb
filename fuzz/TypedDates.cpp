// A date as a user types it (the bytes as UTF-16), parsed and shown again.
#include "foundation/JulianDateRoutines.h"
#include "fuzz/fuzz_target.h"

int FuzzTypedDates(const uint8_t* data, size_t size) {
    const double jd = JulianDateRoutines::UserStrDateAndTimeParsed(fuzz::Utf16Of(data, size));
    JulianDateRoutines::JulianToStringRemovingConst(jd, basic_types::tlpb_days, false);
    return 0;
}
