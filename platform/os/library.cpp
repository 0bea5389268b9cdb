/*
 * Thin wrappers over dlopen, dlsym and dlclose that turn an empty file name or a null handle into
 * a failure result instead of passing it on to the loader.
 */
#include "os/library.h"

#include <dlfcn.h>

namespace os {

LibraryHandle LoadLibraryFile(const rtl::String& fileName) {
    if (fileName.empty()) {
        return nullptr;
    }
    return dlopen(rtl::StringToUtf8(fileName).c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* FindLibraryRoutine(LibraryHandle library, const rtl::AnsiString& routineName) {
    if (library == nullptr) {
        return nullptr;
    }
    return dlsym(library, routineName.c_str());
}

bool FreeLibraryHandle(LibraryHandle library) {
    return library != nullptr && dlclose(library) == 0;
}

} // namespace os
