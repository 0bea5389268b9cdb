// The list-file format version that each tool writes into the header of its list files.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/my_types_mini_tools.h"

namespace my_types {

// By tool_type. Versions below 35 belong to the list files of the pre-32-bit generation.
// clang-format off
inline constexpr std::array<int32_t, my_types_mini::tt_no_tool_at_all + 1> CurrentSignature{
    37,  // tt_wordlist
    36,  // tt_concord
    37,  // tt_keywords
    36,  // tt_Chargrams
    37,  // tt_QXconcgram
    38,  // tt_viewer_aligner
    36,  // tt_unused_6
    37,  // tt_minimal_pairs
    36,  // tt_file_utilities
    36,  // tt_character_profiler
    36,  // tt_language_chooser
    36,  // tt_API_tool
    36,  // tt_file_viewer
    36,  // tt_corpus_checker
    36,  // tt_version_checker
    37,  // tt_text_converter
    37,  // tt_shell
    789  // tt_no_tool_at_all
};
// clang-format on

} // namespace my_types
