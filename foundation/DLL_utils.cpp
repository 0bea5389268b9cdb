/*
 * Wraps the os layer's library calls: one load plus one routine lookup, and a close that frees the
 * handle and resets the record.
 */
#include "foundation/DLL_utils.h"

namespace DLL_utils {

Tlibrary_rec FindLibraryFunction(const rtl::String& libraryName, const rtl::String& routineName) {
    Tlibrary_rec rec;
    rec.Hinst = os::LoadLibraryFile(libraryName);
    if (rec.Hinst != nullptr) {
        rec.FPointer = os::FindLibraryRoutine(rec.Hinst, rtl::StringToUtf8(routineName));
    }
    return rec;
}

bool CloseLibraryFunction(Tlibrary_rec& rec) {
    const bool freed = os::FreeLibraryHandle(rec.Hinst);
    rec = Tlibrary_rec{};
    return freed;
}

} // namespace DLL_utils
