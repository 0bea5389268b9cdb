// The tools of the suite and the tool this process is.
#pragma once

#include <cstdint>

namespace my_types_mini {

// clang-format off
enum tool_type : uint8_t {
    tt_wordlist,           // 0
    tt_concord,            // 1
    tt_keywords,           // 2
    tt_Chargrams,          // 3
    tt_QXconcgram,         // 4
    tt_viewer_aligner,     // 5
    tt_unused_6,           // 6: keeps the numbers of the later values
    tt_minimal_pairs,      // 7
    tt_file_utilities,     // 8
    tt_character_profiler, // 9
    tt_language_chooser,   // 10
    tt_API_tool,           // 11
    tt_file_viewer,        // 12
    tt_corpus_checker,     // 13
    tt_version_checker,    // 14
    tt_text_converter,     // 15
    tt_shell,              // 16: the controller program
    tt_no_tool_at_all      // 17
};
// clang-format on

// The tool this process is: tt_shell at load, set once by my_types::SetCurrentTool.
extern tool_type current_tool_var;

} // namespace my_types_mini
