// Sorting of a result list: the sort settings, the three-level sort with its yielding
// quicksort, the base compare routines and the private compares. The operations are members of
// TQXBaseDataClass (declared in work_QX_base_container.h); their bodies are in
// work_QX_base_sort.cpp.
//
// A level's compare method compares an entry with the key that SetBase (or SetPrivateBase)
// stored from the pivot or from the head of a run. While a sort runs, compare_ID_base holds
// the pivot's or run head's index and compare_ID_with the index of the entry being compared.
#pragma once

#include "listdata/work_QX_base_container.h"
