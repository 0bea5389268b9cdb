// Backing up and deleting the index files that belong to a corpus index.
#pragma once

#include <array>

#include "rtl/strings.h"

namespace Wdef {

// The extensions of an index's files, in the order they are handled.
inline constexpr std::array<const char16_t*, 7> kIndexFileExtensions{
    u".markup",     u".types",         u".tokens", u".base_pairs",
    u".base_index", u".base_index_cg", u".stats"};

// Copies each index file of name that exists to the same name with "_bak" after its
// extension (".types" to ".types_bak"), over an older backup; logs what it tries.
void TryToBackupIndexFiles(const rtl::String& name);
// Deletes each index file of name that exists; logs what it tries.
void TryToDeleteIndexFiles(const rtl::String& name);

} // namespace Wdef
