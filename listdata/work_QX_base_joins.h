// Joins, matches, deletions, zaps, undo and redo of a result list. The operations are members
// of TQXBaseDataClass (work_QX_base_container.h) and TQXSister (work_QX_base_sister.h); their
// bodies are in work_QX_base_joins.cpp.
//
// Joins are one level deep: a head's join list holds its members, each marked joined
// elsewhere; a member heads nothing and a head is joined nowhere. A member is another entry of
// the list, held by its head without being owned, except members created by loading and
// members that left the list for good while their head stayed: those the head owns.
#pragma once

#include "listdata/work_QX_base_container.h"
#include "listdata/work_QX_base_sister.h"
