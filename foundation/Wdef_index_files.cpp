/*
 * Copies or deletes the files that belong to one index. Each file's name is built by swapping the
 * extension of name for each entry of kIndexFileExtensions in turn. Files that do not exist are
 * skipped, and logging happens only while global_keeping_log is set.
 */
#include "foundation/Wdef_index_files.h"

#include "foundation/logging_utilities.h"
#include "os/files.h"
#include "rtl/format.h"
#include "textproc/file_utils.h"

namespace Wdef {

void TryToBackupIndexFiles(const rtl::String& name) {
    if (logging_utilities::global_keeping_log) {
        logging_utilities::AddToLogFile(
            rtl::Format(u"Trying to backup index files for %s", {name}));
    }
    // The extension of name itself is replaced, so any extension it already has does not matter.
    for (const char16_t* ext : kIndexFileExtensions) {
        const rtl::String file = os::ChangeFileExt(name, ext);
        if (!file_utils::DriveAndFileExist(file)) {
            continue;
        }
        // "corpus.types" backs up to "corpus.types_bak".
        const rtl::String backup = os::ChangeFileExt(name, rtl::String(ext) + u"_bak");
        if (logging_utilities::global_keeping_log) {
            logging_utilities::AddToLogFile(
                rtl::Format(u"Trying to copy %s to %s", {file, backup}));
        }
        // The result of the copy is not checked, so a failed copy goes on to the next extension.
        os::CopyFileTo(file, backup, false);
    }
}

void TryToDeleteIndexFiles(const rtl::String& name) {
    for (const char16_t* ext : kIndexFileExtensions) {
        const rtl::String file = os::ChangeFileExt(name, ext);
        if (!file_utils::DriveAndFileExist(file)) {
            continue;
        }
        if (logging_utilities::global_keeping_log) {
            logging_utilities::AddToLogFile(rtl::Format(u"Trying to delete %s", {file}));
        }
        // A file that cannot be deleted is passed over without notice.
        os::DeleteFile(file);
    }
}

} // namespace Wdef
