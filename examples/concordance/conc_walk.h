// The concordance host's walk: the texts of a folder and its subfolders (*.txt), members of the
// zip archives there included, staying inside the folder and reporting what it leaves out that
// it would have searched.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "examples/concordance/conc_show.h"
#include "rtl/strings.h"

namespace conc_walk {

// A file the walk found, read only when it is searched: its full name and its name as shown;
// for a member of a zip archive, the archive's full name and shown name, the member's name in
// it and its number there (from 1).
struct TSource {
    rtl::String full;
    rtl::String shown;
    rtl::String archive, archiveShown, member;
    int32_t number = 0;
};

// Whether the name ends in ".zip" (any case).
bool EndsWithZip(const rtl::String& name);

// The texts under root, folder by folder in name order; names are shown relative to root. The
// file at log (when given) is left out.
std::vector<TSource> Walk(const rtl::String& root, const std::string& log,
                          conc_show::TReporter& report);

} // namespace conc_walk
