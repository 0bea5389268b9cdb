#include "components/file_chunker.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "components/FileStuffConst.h"
#include "foundation/WinGenOk_files.h"
#include "foundation/bare_assemb.h"
#include "foundation/my_kpSmall.h"
#include "os/files.h"
#include "os/safe_write.h"
#include "os/volumes.h"
#include "rtl/bytes.h"
#include "rtl/encoding.h"
#include "rtl/exceptions.h"
#include "rtl/numbers.h"
#include "textproc/file_utils.h"
#include "ui/component_registry.h"
#include "ui/forms.h"
#include "zip/archive.h"

namespace file_chunker {

namespace {

constexpr int32_t kLaterOverhead = 8;
// Chunk 1's fixed fields after the name: ZipToo, PackLevel, ChunkSize, attributes, date, count.
constexpr int32_t kHeaderFields = 1 + 2 + 4 + 4 + 8 + 4;
constexpr int32_t kMaxChunks = 1000000;

int32_t FirstOverhead(int32_t nameBytes) {
    return 1 + nameBytes + kHeaderFields + kLaterOverhead;
}

struct TChunkHeader {
    rtl::AnsiString name;
    bool zipToo = false;
    uint16_t packLevel = 0;
    int32_t chunkSize = 0;
    int32_t attr = 0;
    double date = 0;
    int32_t count = 0;
};

void WriteHeader(rtl::TStream& s, const TChunkHeader& h) {
    std::vector<uint8_t> b(static_cast<size_t>(1 + h.name.size() + kHeaderFields));
    b[0] = static_cast<uint8_t>(h.name.size());
    std::copy(h.name.begin(), h.name.end(), b.begin() + 1);
    uint8_t* p = b.data() + 1 + h.name.size();
    rtl::PutBool(p, h.zipToo);
    rtl::PutUInt16(p + 1, h.packLevel);
    rtl::PutInt32(p + 3, h.chunkSize);
    rtl::PutInt32(p + 7, h.attr);
    rtl::PutDouble(p + 11, h.date);
    rtl::PutInt32(p + 19, h.count);
    s.WriteBuffer(b.data(), static_cast<int32_t>(b.size()));
}

// False when the stream ends inside the header.
bool ReadHeader(rtl::TStream& s, TChunkHeader& h) {
    uint8_t len = 0;
    if (s.Read(&len, 1) != 1)
        return false;
    h.name.assign(len, '\0');
    if (len > 0 && s.Read(h.name.data(), len) != len)
        return false;
    uint8_t b[kHeaderFields];
    if (s.Read(b, kHeaderFields) != kHeaderFields)
        return false;
    h.zipToo = rtl::GetBool(b);
    h.packLevel = rtl::GetUInt16(b + 1);
    h.chunkSize = rtl::GetInt32(b + 3);
    h.attr = rtl::GetInt32(b + 7);
    h.date = rtl::GetDouble(b + 11);
    h.count = rtl::GetInt32(b + 19);
    return true;
}

// What follows the last "/" or "\" of a stored name; '' for a name that is no file name (a NUL
// would end the name the system is given before its end).
rtl::String StoredFileName(const rtl::AnsiString& stored) {
    const rtl::String s = rtl::TEncoding::ANSI()->GetString(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(stored.data()), stored.size()));
    const size_t cut = s.find_last_of(u"/\\");
    rtl::String name = cut == rtl::String::npos ? s : s.substr(cut + 1);
    if (name == u"." || name == u".." || name.find(u'\0') != rtl::String::npos)
        name.clear();
    return name;
}

// The stored form of the source's file name: its bytes in the system code page, at most 255.
rtl::AnsiString StoredName(const rtl::String& source) {
    const rtl::TBytes b = rtl::TEncoding::ANSI()->GetBytes(os::ExtractFileName(source));
    return rtl::AnsiString(
        b.begin(), b.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(b.size(), 255)));
}

// The nearest folder at or above path that exists.
rtl::String NearestExistingFolder(const rtl::String& path) {
    rtl::String p = os::ExcludeTrailingPathDelimiter(path);
    while (!p.empty() && !os::DirectoryExists(p)) {
        const rtl::String up = os::ExtractFileDir(p);
        if (up == p)
            break;
        p = up;
    }
    return p;
}

rtl::String StripDelimiter(const rtl::String& s) {
    return s.size() > 1 ? os::ExcludeTrailingPathDelimiter(s) : s;
}

// The chunks a run of MakeChunkFiles placed, each as it stood once placed. A run that does not
// finish removes them, so that no set mixes the chunks of two runs, but each only where its
// name still holds that very file: the name may hold a file of a disk put in since, or nothing.
// The size and time are compared as well as the inode and device because a FAT file system
// numbers its files afresh at each mount and another disk in the same drive gets the same
// device number.
struct TPlacedChunks {
    struct TPlaced {
        rtl::String name;
        os::TFileIdentity as_placed;
    };
    std::vector<TPlaced> chunks;
    bool finished = false;

    TPlacedChunks() = default;
    TPlacedChunks(const TPlacedChunks&) = delete;
    TPlacedChunks& operator=(const TPlacedChunks&) = delete;
    ~TPlacedChunks() {
        if (finished)
            return;
        for (const TPlaced& c : chunks) {
            if (os::IdentityOfEntry(c.name) == c.as_placed)
                os::DeleteFile(c.name);
        }
    }
    // Records the chunk out has just placed at name, when name holds the file it wrote.
    void Add(const rtl::String& name, const os::TSafeFileStream& out) {
        const os::TFileIdentity made = out.Committed();
        const os::TFileIdentity now = os::IdentityOfEntry(name);
        if (made.exists && now.exists && now.device == made.device && now.inode == made.inode)
            chunks.push_back({name, now});
    }
};

} // namespace

int64_t TMyFileStream::MyCopyFrom(rtl::TStream& Source, int64_t Count) {
    std::vector<uint8_t> block(
        static_cast<size_t>(std::min<int64_t>(kChunkBlock, std::max<int64_t>(Count, 0))));
    fChecksum = 0;
    int64_t left = Count;
    while (left > 0) {
        const int32_t n = static_cast<int32_t>(std::min<int64_t>(kChunkBlock, left));
        Source.ReadBuffer(block.data(), n);
        WriteBuffer(block.data(), n);
        fChecksum = static_cast<int32_t>(bare_assemb::My4Checksum(block.data(), n));
        left -= n;
    }
    return Count;
}

TFileChunker::TFileChunker(ui::TComponent* AOwner)
    : ui::TComponent(AOwner), fChunks(std::make_unique<rtl::TStringList>()) {
    fDirCreating = fDirRestoring = fDirWorking = os::GetCurrentDir();
}

rtl::String TFileChunker::ChunkName(const rtl::String& folder, int32_t n, int32_t total) {
    return StripDelimiter(folder) + u"/chunk " + rtl::IntToStr(n) + u" of " + rtl::IntToStr(total) +
           u".tmp";
}

int32_t TFileChunker::ChunkCount(int64_t size, int32_t chunkSize, int32_t nameBytes) {
    const int64_t first = static_cast<int64_t>(chunkSize) - FirstOverhead(nameBytes);
    if (first <= 0)
        return 0;
    if (size <= first)
        return 1;
    const int64_t later = static_cast<int64_t>(chunkSize) - kLaterOverhead;
    const int64_t more = (size - first + later - 1) / later;
    return more + 1 > INT32_MAX ? 0 : static_cast<int32_t>(more + 1);
}

void TFileChunker::Stop() {
    processing = false;
    my_kpSmall::MyYieldProcess();
}

bool TFileChunker::DiskPrompt(int32_t n, int64_t needed, const rtl::String& path, bool checkSpace) {
    const rtl::String folder = NearestExistingFolder(path);
    if (!os::FileExists(path)) {
        ui::MessageBox(0,
                       FileStuffConst::_QXInsertDisk() + rtl::IntToStr(n) +
                           FileStuffConst::_QXIn() + os::MountPointOfPath(folder),
                       FileStuffConst::_QXChangeDisk(), ui::MB_OKCANCEL | ui::MB_ICONWARNING);
    }
    if (!checkSpace)
        return true;
    for (;;) {
        if (os::DiskFree(folder) >= needed)
            return true;
        const int32_t answer =
            ui::MessageBox(0,
                           FileStuffConst::_QXPressOKToDeleteA() + folder + u"\r" +
                               FileStuffConst::_QXOrFormatItYoursel(),
                           FileStuffConst::_QXNoRoom(), ui::MB_OKCANCEL | ui::MB_ICONWARNING);
        if (answer != ui::IDOK)
            return false;
        // Only the folder's own files: its sub-folders and what they hold stay.
        file_utils::DeleteAllFilesOn(folder, u"*.*", u"", false, false, false);
    }
}

int32_t TFileChunker::MakeChunkFiles() {
    processing = true;
    fDirCreating = StripDelimiter(fDirCreating);
    fDirRestoring = StripDelimiter(fDirRestoring);
    fDirWorking = StripDelimiter(fDirWorking);
    if (!os::FileExists(fSourcename))
        return 0;
    const rtl::AnsiString name = StoredName(fSourcename);
    fAttributos = os::FileGetAttr(fSourcename);
    fDataArquivo = 0;
    os::FileAge(fSourcename, fDataArquivo);

    rtl::String work;
    struct TWorkRemover {
        rtl::String& folder;
        ~TWorkRemover() {
            std::error_code ignored;
            if (!folder.empty())
                std::filesystem::remove_all(rtl::StringToUtf8(folder), ignored);
        }
    } remover{work};
    rtl::String packed;
    if (fZiptoo) {
        // libzip writes the archive by name: in a folder of our own, so that nothing another
        // user planted at a name there can be followed or replaced.
        const rtl::String zipName = os::ExtractFileName(fSourcename) + u".zip";
        work = os::MakeTemporaryFolder(fDirWorking + u"/" + zipName);
        packed = work + u"/" + zipName;
        int32_t added = 0;
        try {
            zip::TZipArchive z;
            z.Create(packed);
            z.PackLevel = fPackLevel;
            added = z.AddFiles(fSourcename, zip::spNoPath);
            z.Close();
        } catch (const rtl::Exception&) {
            throw rtl::Exception(FileStuffConst::_QXZipOperationFailed());
        }
        if (added == 0)
            return 0;
    }
    rtl::TFileStream source(fZiptoo ? packed : fSourcename, rtl::fmOpenRead | rtl::fmShareDenyNone);
    int64_t rest = source.Size();
    fOut_of = ChunkCount(rest, fChunksize, static_cast<int32_t>(name.size()));
    if (fOut_of == 0)
        return 0;
    fChunks->Clear();
    int64_t needed = fChunksize;
    int32_t written = 0;
    TPlacedChunks placed;
    for (int32_t p = 0; p < fOut_of; ++p) {
        fthis_filenum = p;
        if (fOnNewDiskNeeded && fWaitForNewDisk)
            fOnNewDiskNeeded(p + 1);
        else if (os::DiskFree(NearestExistingFolder(fDirCreating)) < needed)
            processing = DiskPrompt(p + 1, needed, fDirCreating, true);
        const rtl::String chunk = ChunkName(fDirCreating, p + 1, fOut_of);
        if (p == 0)
            fFirstFileInSet = chunk;
        fChunks->Add(chunk);
        if (!processing)
            break;
        TMyFileStream out(chunk);
        const int64_t overhead =
            p == 0 ? FirstOverhead(static_cast<int32_t>(name.size())) : kLaterOverhead;
        const int64_t room = fChunksize - overhead;
        const bool last = rest <= room;
        if (p == 0)
            WriteHeader(
                out, {name, fZiptoo, fPackLevel, fChunksize, fAttributos, fDataArquivo, fOut_of});
        rtl::WriteInt32(out, p);
        const int64_t payload = last ? rest : room;
        out.MyCopyFrom(source, payload);
        rtl::WriteInt32(out, out.fChecksum);
        out.Commit();
        placed.Add(chunk, out);
        rest -= payload;
        if (!last && rest <= fChunksize - kLaterOverhead)
            needed = rest;
        ++written;
        if (fOnChunkMade)
            fOnChunkMade(chunk, p + 1, fOut_of);
        my_kpSmall::MyYieldProcess();
        if (last)
            break;
    }
    fChunks->Clear();
    if (written != fOut_of)
        throw rtl::Exception(FileStuffConst::_QXCopyFailure());
    placed.finished = true;
    return written;
}

bool TFileChunker::RestoreAllChunks() {
    processing = true;
    fDirRestoring = StripDelimiter(fDirRestoring);
    if (!os::FileExists(fSourcename))
        return false;
    TChunkHeader header;
    {
        rtl::TFileStream first(fSourcename, rtl::fmOpenRead | rtl::fmShareDenyNone);
        if (!ReadHeader(first, header))
            return false;
    }
    const rtl::String fileName = StoredFileName(header.name);
    if (fileName.empty() || header.count < 1 || header.count > kMaxChunks)
        return false;
    fRestoredName = fDirRestoring + u"/" + fileName;
    const int32_t n = header.count;
    const rtl::String folder = os::ExtractFileDir(fSourcename);
    // The names are listed as the chunks are reached: a count read from chunk 1 costs nothing
    // until the chunks it claims are there.
    fChunks->Clear();
    if (os::FileExists(fRestoredName) && !WinGenOk::CheckedForOverWrite(fRestoredName))
        return false;

    int32_t passed = 0;
    {
        // Until Commit the join is a temporary file, removed on any failure.
        TMyFileStream out(fRestoredName);
        for (int32_t j = 0; j < n && processing; ++j) {
            fthis_filenum = j;
            const rtl::String chunk = ChunkName(folder, j + 1, n);
            fChunks->Add(chunk);
            if (fOnNewDiskNeeded && fWaitForNewDisk)
                fOnNewDiskNeeded(j + 1);
            else
                DiskPrompt(j + 1, 0, chunk, false);
            my_kpSmall::MyYieldProcess();
            rtl::TFileStream in(chunk, rtl::fmOpenRead | rtl::fmShareDenyNone);
            bool ok = true;
            int64_t overhead = kLaterOverhead;
            if (j == 0) {
                TChunkHeader again;
                ok = ReadHeader(in, again) && again.count == n;
                if (ok) {
                    fSourcename = rtl::TEncoding::ANSI()->GetString(std::span<const uint8_t>(
                        reinterpret_cast<const uint8_t*>(again.name.data()), again.name.size()));
                    ok = StoredFileName(again.name) == os::ExtractFileName(fRestoredName);
                }
                overhead = FirstOverhead(static_cast<int32_t>(again.name.size()));
            }
            const int64_t payload = in.Size() - overhead;
            if (ok && payload >= 0) {
                const int32_t index = rtl::ReadInt32(in);
                out.MyCopyFrom(in, payload);
                ftest_CheckSum = rtl::ReadInt32(in);
                ok = ftest_CheckSum == out.fChecksum && index == passed;
            } else {
                ok = false;
            }
            if (fOnRestoreOne)
                fOnRestoreOne(chunk, j + 1, n);
            if (!ok) {
                processing = false;
                break;
            }
            ++passed;
        }
        if (passed != n)
            return false;
        out.Commit();
    }
    if (os::FileSetAttr(fRestoredName, header.attr) == 0)
        os::FileSetDate(fRestoredName, header.date);
    if (fDeleteChunksAfterwards) {
        for (int32_t j = 0; j < n; ++j)
            os::DeleteFile(fChunks->Get(j));
    }
    return true;
}

void Register() {
    ui::RegisterComponents(u"Samples", {ui::ComponentClassOf<TFileChunker>(u"TFileChunker")});
}

} // namespace file_chunker
