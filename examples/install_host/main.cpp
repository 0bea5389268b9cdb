/*
 * Prints the size of QX8GeneralRuntimePack1_units::Units() and exits with status zero.
 */
#include "foundation/QX8GeneralRuntimePack1_units.h"
#include <cstdio>
int main() {
    std::printf("%zu units\n", QX8GeneralRuntimePack1_units::Units().size());
}
