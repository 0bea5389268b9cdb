// Loading a shared library and finding a routine in it (over dlopen, dlsym and dlclose).
#pragma once

#include "rtl/strings.h"

namespace os {

// A loaded library; nullptr for none.
using LibraryHandle = void*;

// Loads the library by its file name (searched as the system's loader searches); nullptr when
// it cannot be loaded.
LibraryHandle LoadLibraryFile(const rtl::String& fileName);
// The address of the named routine, or nullptr when the library has none.
void* FindLibraryRoutine(LibraryHandle library, const rtl::AnsiString& routineName);
// Unloads the library; false when that fails (a nullptr handle fails).
bool FreeLibraryHandle(LibraryHandle library);

} // namespace os
