// The catalogue of every installable file of the suite: 139 rows, 17 of them the zip
// collections themselves (kind zipped, their collection the zip file's name), the others the
// programs, libraries, packages, help, settings and data files, each with the collection it
// comes in. Only a row's size and file date change; start-up sets them to -1 and 0.
#pragma once

#include <cstdint>

#include "toolservices/QX8_installable_files_types.h"

namespace QX8_list_of_installable_files {

// The catalogue, indexed 1 to 139.
class TQuorvexFiles {
public:
    static constexpr int32_t Low = 1;
    static constexpr int32_t High = 139;
    // Row i; raises rtl::EListError "List index out of bounds (%d)" outside 1..139 or before
    // start-up.
    QX8_installable_files_types::download_rec& operator[](int32_t i);
};

extern TQuorvexFiles quorvex_files;

// Start-up fills the rows (size -1, filedate 0); clean-up releases them.
void Initialize();
void Finalize();

} // namespace QX8_list_of_installable_files
