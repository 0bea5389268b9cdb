// Looking up one routine in an optional library; these serve the hosts.
#pragma once

#include "os/library.h"
#include "rtl/strings.h"

namespace DLL_utils {

// The routine found (nullptr when none) and the library it was found in (nullptr when none;
// a library handle is pointer-sized here).
struct Tlibrary_rec {
    void* FPointer = nullptr;
    os::LibraryHandle Hinst = nullptr;
};

// Loads the library and looks the routine up by its 8-bit name. A library that cannot be
// loaded gives a zero record; a missing routine gives FPointer nullptr with Hinst set, and the
// caller still closes it with CloseLibraryFunction.
Tlibrary_rec FindLibraryFunction(const rtl::String& libraryName, const rtl::String& routineName);
// Frees the library and zeroes the record in any case; returns whether freeing succeeded.
bool CloseLibraryFunction(Tlibrary_rec& rec);

} // namespace DLL_utils
