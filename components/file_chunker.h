// The file chunker: splits a file into numbered chunk files of a fixed size and joins such a
// set back, checking each chunk's number and checksum, with a prompt for another disk (or to
// empty the disk) when the target has no room.
//
// Chunk file form (little-endian): chunk 1 starts with the source's file name as a short string
// (a length byte L and L bytes in the system code page), ZipToo (1 byte), PackLevel (2),
// ChunkSize (4), the source's attributes (4), its last-write time (Double, 8) and the number of
// chunks (4); every chunk then holds its index from 0 (4), its payload and the four-byte
// checksum (4) of the payload's last block of at most 61,440 bytes. Chunk 1's overhead is
// L + 32 bytes, the others' 8; every chunk but the last is exactly ChunkSize bytes long.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "os/safe_write.h"
#include "rtl/streams.h"
#include "rtl/stringlist.h"
#include "rtl/strings.h"
#include "ui/controls.h"

namespace file_chunker {

// The block size of a chunk's copies and checksum.
constexpr int32_t kChunkBlock = 61440;

using TOnChunkFileMadeEvent =
    std::function<void(const rtl::String& filename, int32_t number, int32_t out_of)>;
using TOnRestoreFileEvent =
    std::function<void(const rtl::String& filename, int32_t number, int32_t out_of)>;
using TOnNewDiskNeededEvent = std::function<void(int32_t num_done)>;

// A file stream whose copies keep the checksum of their last block. It writes a whole file
// as os::TSafeFileStream does: nothing is at the file's name before Commit.
class TMyFileStream : public os::TSafeFileStream {
public:
    using os::TSafeFileStream::TSafeFileStream;
    int32_t fChecksum = 0;
    // Copies Count bytes from Source's position in blocks of at most 61,440 bytes and sets
    // fChecksum to My4Checksum of the last block (0 for nothing copied); returns Count. A source
    // that runs short raises rtl::EReadError.
    int64_t MyCopyFrom(rtl::TStream& Source, int64_t Count);
};

class TFileChunker : public ui::TComponent {
public:
    explicit TFileChunker(ui::TComponent* AOwner);

    int32_t ftest_CheckSum = 0;
    int32_t fAttributos = 0;
    int32_t fthis_filenum = 0;
    int32_t fOut_of = 0;
    int32_t fChunksize = 1400000;
    double fDataArquivo = 0;
    bool fDeleteChunksAfterwards = false;
    bool fWaitForNewDisk = false;
    bool fZiptoo = false;
    std::unique_ptr<rtl::TStringList> fChunks;
    rtl::String fFirstFileInSet;
    rtl::String fRestoredName;
    rtl::String fDirCreating; // the three folders start as the current folder
    rtl::String fDirRestoring;
    rtl::String fDirWorking; // where ZipToo packs its temporary archive
    rtl::String fSourcename;
    uint16_t fPackLevel = 9;
    TOnChunkFileMadeEvent fOnChunkMade;
    TOnRestoreFileEvent fOnRestoreOne;
    TOnNewDiskNeededEvent fOnNewDiskNeeded;
    bool processing = false;

    const rtl::TStringList& ChunkerFilenames() const { return *fChunks; }

    // Folder + "/chunk " + n + " of " + total + ".tmp" (n from 1).
    static rtl::String ChunkName(const rtl::String& folder, int32_t n, int32_t total);
    // The number of chunks a source of size bytes needs with a stored name of nameBytes bytes;
    // 0 when ChunkSize is not above chunk 1's overhead.
    static int32_t ChunkCount(int64_t size, int32_t chunkSize, int32_t nameBytes);

    // Writes the chunk set of Sourcename into DirCreating; the number of chunks written. Each
    // chunk is written whole (os::TSafeFileStream) and counts once it was closed and put in
    // place; a chunk that fails raises its file error and leaves a file of its name as it was.
    // Raises rtl::Exception "Copy failure" when fewer were written than the set needs (the run
    // was stopped, at the disk prompt too), and "Zip operation failed" when ZipToo cannot pack
    // the source. A run that fails or stops removes the chunks it placed, each only where its
    // name still holds the very file placed (same device, inode, size and time): a file of
    // that name on a disk put in since, or an older chunk at the name of one never written,
    // stays. 0, writing nothing, for a missing source or a ChunkSize not above chunk 1's
    // overhead. ZipToo packs in a private temporary folder in DirWorking, removed afterwards.
    int32_t MakeChunkFiles();
    // Joins the set whose chunk 1 Sourcename names into DirRestoring + "/" + the stored file
    // name (RestoredName). The join goes to a temporary file that replaces RestoredName only
    // when every chunk passed and the file was closed; on failure it is removed and the result
    // is false (a file error raises). ChunkerFilenames lists the chunks reached: after a
    // restore that passed, the whole set.
    bool RestoreAllChunks();
    void Stop();

private:
    // The disk prompt for chunk n; with the space check, whether DirCreating has room.
    bool DiskPrompt(int32_t n, int64_t needed, const rtl::String& path, bool checkSpace);
};

// Registers TFileChunker on the palette page "Samples".
void Register();

} // namespace file_chunker
