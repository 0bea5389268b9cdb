// Loads all seven libraries (their units start at load) and reports their unit tables.
#include <cstdio>

#include "components/QX8MyFileStuff_units.h"
#include "components/QX8RicheditPack_units.h"
#include "foundation/QX8GeneralRuntimePack1_units.h"
#include "grids/QX8GridCellHandler_2019A_units.h"
#include "grids/QX8TextStringGrid_units.h"
#include "listdata/QX8GeneralRuntimePack3_units.h"
#include "messages/QX8GeneralRuntimePack2_units.h"

int main() {
    // Each size is read once while the array is initialized, in the listed order, so every Units()
    // call runs before any line is printed.
    struct {
        const char* name;
        // size_t matches the %zu conversion in the printf below; a different type there would make
        // the call undefined.
        size_t units;
    } libs[] = {
        {"QX8GeneralRuntimePack1", QX8GeneralRuntimePack1_units::Units().size()},
        {"QX8GeneralRuntimePack2", QX8GeneralRuntimePack2_units::Units().size()},
        {"QX8GeneralRuntimePack3", QX8GeneralRuntimePack3_units::Units().size()},
        {"QX8GridCellHandler_2019A", QX8GridCellHandler_2019A_units::Units().size()},
        {"QX8TextStringGrid", QX8TextStringGrid_units::Units().size()},
        {"QX8MyFileStuff", QX8MyFileStuff_units::Units().size()},
        {"QX8RicheditPack", QX8RicheditPack_units::Units().size()},
    };
    // Prints the seven rows in array order, one line per library, whatever the order of the
    // includes.
    for (const auto& l : libs) {
        std::printf("%s: %zu units with work at load\n", l.name, l.units);
    }
    return 0;
}
