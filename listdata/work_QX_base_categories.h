// The categories of a result list's entries: per entry and true column, a category text and a
// background colour, kept in the entry's annotation items. The operations are members of
// TQXBaseDataClass (declared in work_QX_base_container.h); their bodies are in
// work_QX_base_categories.cpp. Entry indices are not checked: callers keep 0 <= index < Count.
#pragma once

#include "listdata/work_QX_base_container.h"
