// The concordance host's walk: the texts of a folder and its subfolders (*.txt), members of the
// zip archives there included, staying inside the folder and reporting what it leaves out that
// it would have searched.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "examples/concordance/conc_show.h"
#include "os/files.h"
#include "os/safe_write.h"
#include "rtl/strings.h"
#include "zip/archive.h"

namespace conc_walk {

// A file the walk found, read only when it is searched: its full name and its name as shown,
// and for a file the device and inode the walk saw at that name; for a member of a zip archive,
// the archive's full name and shown name, the member's name in it and its number there (its
// index from 1), and the archive's identity as the walk listed it.
struct TSource {
    rtl::String full;
    rtl::String shown;
    os::TFileId id;
    rtl::String archive, archiveShown, member;
    int32_t number = 0;
    os::TFileIdentity identity;
};

// Whether the name ends in ".zip" (any case).
bool EndsWithZip(const rtl::String& name);

// Opens the archive at name without blocking; it must be a regular file, and when
// identity.exists the one the walk listed (the same device, inode, size and modification
// time), else its identity is taken into identity. False, with why, when it is not opened.
bool OpenArchive(zip::TZipArchive& z, const rtl::String& name, os::TFileIdentity& identity,
                 std::string& why);

// The texts under root, folder by folder in name order, the members of each archive kept
// together; names are shown relative to root. Each folder, file and archive is taken once, by
// the first of its paths in that order; the others are reported. A folder whose own path is too
// long for the name of one of its entries is taken by a link to it where there is one. The file
// at log (when given) is left out, and so are archives whose name starts with ".".
std::vector<TSource> Walk(const rtl::String& root, const std::string& log,
                          conc_show::TReporter& report);

} // namespace conc_walk
