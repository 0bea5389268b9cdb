/*
 * Turns a grid cell into a text cell that shows only its main word, marked not applicable.
 */
#include "foundation/Wdef_cell_not_applicable.h"

#include "foundation/GeneralRuntime2Const.h"

namespace Wdef {

void SetDataRecStringNonApplicable(TGrid_data_rec& rec) {
    // An exact match on the empty-cell marker keeps the value and blanks the word. Any other value
    // is replaced by the not-applicable marker.
    if (rec.n_and_disp.computed_value == -999998.0f) {
        rec.word_details[my_types::dgso_main].clear();
    } else {
        rec.word_details[my_types::dgso_main] = GeneralRuntime2Const::_QXNonApplicable();
        rec.n_and_disp.computed_value = -999999.0f;
    }
    rec.data_type = ddt_string;
    rec.show_word = true;
    rec.Show_prefix = false;
    rec.show_suffix = false;
    rec.NonApplicable = true;
}

} // namespace Wdef
