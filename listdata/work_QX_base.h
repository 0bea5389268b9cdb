// The list data model's base classes: entries and their private data, the list container and
// the sister list every tool's result list derives from. Callers include this header.
#pragma once

#include "listdata/work_QX_base_categories.h"
#include "listdata/work_QX_base_cells.h"
#include "listdata/work_QX_base_container.h"
#include "listdata/work_QX_base_entries.h"
#include "listdata/work_QX_base_entropy.h"
#include "listdata/work_QX_base_joins.h"
#include "listdata/work_QX_base_sister.h"
#include "listdata/work_QX_base_sort.h"
