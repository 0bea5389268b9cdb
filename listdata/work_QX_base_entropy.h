// The relative entropy of a lemma: how evenly an entry's frequency and its joined members'
// frequencies share their total. A member of TQXBaseDataClass (declared in
// work_QX_base_container.h); its body is in work_QX_base_entropy.cpp.
#pragma once

#include "listdata/work_QX_base_container.h"
