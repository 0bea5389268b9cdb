// The definitions shared by every tool. Callers include this header; each topic has its own.
#pragma once

#include "foundation/Wdef_arrchar.h"
#include "foundation/Wdef_cell_text.h"
#include "foundation/Wdef_conc_sort_features.h"
#include "foundation/Wdef_condition_texts.h"
#include "foundation/Wdef_definition_lists.h"
#include "foundation/Wdef_descriptives_names.h"
#include "foundation/Wdef_file_records.h"
#include "foundation/Wdef_font_records.h"
#include "foundation/Wdef_grid_enums.h"
#include "foundation/Wdef_grid_records.h"
#include "foundation/Wdef_host_variables.h"
#include "foundation/Wdef_index_files.h"
#include "foundation/Wdef_keyword_records.h"
#include "foundation/Wdef_language_records.h"
#include "foundation/Wdef_language_routines.h"
#include "foundation/Wdef_library_recs.h"
#include "foundation/Wdef_list_extensions.h"
#include "foundation/Wdef_list_files.h"
#include "foundation/Wdef_list_identity.h"
#include "foundation/Wdef_list_signature.h"
#include "foundation/Wdef_list_types.h"
#include "foundation/Wdef_maths_functions.h"
#include "foundation/Wdef_measurement.h"
#include "foundation/Wdef_message_tables.h"
#include "foundation/Wdef_old_records.h"
#include "foundation/Wdef_option_texts.h"
#include "foundation/Wdef_option_types.h"
#include "foundation/Wdef_paths.h"
#include "foundation/Wdef_search_records.h"
#include "foundation/Wdef_settings_records.h"
#include "foundation/Wdef_small_utils.h"
#include "foundation/Wdef_spans.h"
#include "foundation/Wdef_stored.h"
#include "foundation/Wdef_text_records.h"
#include "foundation/Wdef_text_selection.h"
#include "foundation/Wdef_text_stats.h"
#include "foundation/Wdef_timing.h"

namespace Wdef {

// Start-up: clears the shared records and the scratch buffers, sets the developer mode (False
// when the user name cannot be read) and builds the stored date format. Clean-up: logs "quit wdef,
// " when logging is on, then releases the failure text and the stored date format.
void Initialize();
void Finalize();

} // namespace Wdef
