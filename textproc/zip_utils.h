// Zip file names and paths that point inside an archive (the archive's name, the marker
// ".zip/", then the entry's name), and packing a list of files into a new archive.
#pragma once

#include <cstdint>

#include "rtl/stringlist.h"
#include "rtl/strings.h"
#include "zip/archive.h"

namespace zip_utils {

// A second marker of a path inside an archive that the host may set (compared with regard to
// letter case); empty at load, cleared at unload.
extern rtl::String global_current_zip_ext_slash;

// Start-up only counts; clean-up clears global_current_zip_ext_slash.
void Initialize();
void Finalize();

// Whether the extension is ".zip" (any case), or ".zip" followed by a part number.
bool IsAZipFile(const rtl::String& fileName);
// The part number after ".zip" in the extension; -1 when there is none or it is no number.
int32_t ZipFilePlusNumber(const rtl::String& fileName);

// Whether no file of that name exists and the path holds ".zip/" (any case), or the marker
// when it is not empty.
bool IsWithinAZipFile(const rtl::String& path, const rtl::String& marker);
// The archive part of a path inside an archive, up to and including ".zip" (or the marker
// without its delimiter); '' when the path holds no marker.
rtl::String ZipFileFullFileName(const rtl::String& path, const rtl::String& marker);
// The entry part: everything after the delimiter that follows the marker; '' when none.
rtl::String ZipFileWantedFileNameWithin(const rtl::String& path, const rtl::String& marker);

// Packs every file that a line of files names (each line a file mask) into a new archive
// named zipName, which replaces a file of that name only once it is complete (a failed pack
// leaves that file as it was). With deleteOriginals, once the archive is written, a file is
// deleted only when all of these hold:
// - the packer stored it for that line, and its entry still holds it when the archive is
//   written: a file whose stored name a later, different file of the series took (by device
//   and inode) is kept, while the later file still replaces its entry;
// - the line, read as a name is read here, names it: a plain line leads to that very file, a
//   mask line's folder is the one the file was taken from. The packer reads a "\" in a line as
//   "/", while in a name here it is an ordinary character, so a line holding one deletes
//   nothing (what the packer found for it is packed all the same);
// - the path the packer took it by still leads to that file, and the file, read once more in
//   pieces, holds the bytes its entry in the written archive states (its size and CRC-32),
//   whatever its times say: a file written to, cut or replaced meanwhile, or one the run cannot
//   read again, is kept, and an archive that cannot be read back deletes nothing.
// A file kept by these rules does not make the call fail. The line's text itself is never removed.
// The file at zipName is never packed or deleted, whatever spelling a line gives it (a hard link of
// it too); a link at zipName is replaced by the archive, and the file it led to is packed like any
// other. False when packing raised an error, else true.
bool ZipASeriesOfFilesTo(const rtl::TStrings& files, const rtl::String& zipName,
                         zip::TStorePathMode storePathMode, bool deleteOriginals);

// For tests: when set, ZipASeriesOfFilesTo calls it once the archive is written and before it
// deletes any original, so that a test can change the files then. Null by default.
extern void (*ZipSeriesWrittenHook)();
// For tests: when set, ZipASeriesOfFilesTo calls it once every line's files are added and
// before the archive is written (libzip reads the files then). Null by default.
extern void (*ZipSeriesClosingHook)();

} // namespace zip_utils
