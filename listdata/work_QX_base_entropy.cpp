/*
 * Gives 0 for an entry with no joined members; otherwise the relative entropy of the entry's
 * frequency and its members' frequencies.
 */
#include "listdata/work_QX_base_entropy.h"

#include <vector>

#include "messages/maths_routines.h"

namespace work_QX_base {

float TQXBaseDataClass::LemmasRelativeEntropy(int32_t index, int32_t items_required) const {
    TQXBaseListObject* e = Get(index);
    if (!e->HasJoined())
        return 0;
    // The tests show items_required padding the array with zeros or cutting it to the largest
    // values.
    const std::vector<int32_t> a =
        e->OwnJoinlist()->AsArrayOfIntegers(e->MainWordFrequency(), items_required);
    return maths_routines::RelativeEntropy(a);
}

} // namespace work_QX_base
