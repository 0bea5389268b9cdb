// The definitions shared by every tool. Callers include this header; each topic has its own.
#pragma once

#include "foundation/Wdef_arrchar.h"
#include "foundation/Wdef_conc_sort_features.h"
#include "foundation/Wdef_descriptives_names.h"
#include "foundation/Wdef_definition_lists.h"
#include "foundation/Wdef_font_records.h"
#include "foundation/Wdef_grid_enums.h"
#include "foundation/Wdef_grid_records.h"
#include "foundation/Wdef_host_variables.h"
#include "foundation/Wdef_language_records.h"
#include "foundation/Wdef_language_routines.h"
#include "foundation/Wdef_library_recs.h"
#include "foundation/Wdef_list_identity.h"
#include "foundation/Wdef_list_signature.h"
#include "foundation/Wdef_list_types.h"
#include "foundation/Wdef_search_records.h"
#include "foundation/Wdef_sort_names.h"
#include "foundation/Wdef_spans.h"
#include "foundation/Wdef_stored.h"
#include "foundation/Wdef_stored_date_format.h"
#include "foundation/Wdef_text_records.h"
#include "foundation/Wdef_text_stats.h"

namespace Wdef {

// Start-up: clears the shared records. Clean-up: logs "quit wdef, " when logging is on.
void Initialize();
void Finalize();

} // namespace Wdef
