// A readable string (the bytes as UTF-16) turned into its work string, and that written
// readable again.
#include "fuzz/fuzz_target.h"
#include "textproc/my_string_functions_readable.h"

int FuzzReadableStringCodes(const uint8_t* data, size_t size) {
    const rtl::String typed = fuzz::Utf16Of(data, size);
    const rtl::String work = my_string_functions::QXFormattedReadableStringToWorkString(typed);
    my_string_functions::QXFormattedWorkStringToReadableString(work, 32);
    return 0;
}
