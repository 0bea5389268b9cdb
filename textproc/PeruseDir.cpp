/*
 * Lists the files of a folder into TMySearchRecList records, together with the members of any zip
 * archives found there, and walks its subfolders. TPeruseDir applies the file, folder, zip and
 * exclusion masks, the hidden and system tests and the caller's callbacks. In each-file-once mode
 * it remembers the identity of each file and folder taken, so that a second path to one is
 * reported through fFindWalk and not listed. That walk defers folders reached through links, and
 * folders whose entries are too long to reach, until every plain name has had its turn. TFolderful
 * pairs one folder name with its list and saves or loads both to a stream. A panic state stops
 * every loop, and MyYieldProcess runs between steps.
 */
#include "textproc/PeruseDir.h"

#include <climits>

#include <algorithm>
#include <utility>

#include "foundation/logging_utilities.h"
#include "foundation/my_kpSmall.h"
#include "rtl/bytes.h"
#include "rtl/exceptions.h"
#include "rtl/format.h"
#include "zip/archive.h"

namespace PeruseDir {

using Useful_Classes_base::global_panic_state;

namespace {

// A stored record is 20 bytes: the date as a double at offset 0, the low 32 bits of the size at 8,
// Attr at 12, the zip member number at 16 and the next 16 bits of the size at 18. The name follows
// as a 4-byte count and two bytes per character, so each file takes at least 24 bytes.
constexpr int32_t kRecordBytes = 20;
// The least a stored file takes: its record and the count of its name.
constexpr int64_t kLeastBytesPerFile = kRecordBytes + 4;

// Only panic_stop_asap and higher count as a hard stop; the walk loops also stop on any panic
// other than panic_no_panic.
bool HardStop() {
    return global_panic_state >= basic_types::panic_stop_asap;
}

void Log(const rtl::String& text) {
    if (logging_utilities::global_keeping_log)
        logging_utilities::AddToLogFile(text);
}

// Returns a negative, zero or positive result for the chosen key; sr_sort_none and any unknown key
// give 0, so they leave the order as it is.
int32_t CompareByKey(const TMySearchRec& a, const TMySearchRec& b, TMySearchRecSort key) {
    using namespace Useful_Classes_base;
    switch (key) {
    case sr_sort_by_name:
        return Compare2StringsCaseInsensitively(a.ShortName, b.ShortName);
    case sr_sort_by_date:
        return CompareDoubles(a.DateTime, b.DateTime);
    case sr_sort_by_size:
        return CompareInt64s(a.Size, b.Size);
    case sr_sort_by_attr:
        return CompareLongints(a.Attr, b.Attr);
    case sr_sort_by_extension:
        return Compare2StringsCaseInsensitively(os::ExtractFileExt(a.ShortName),
                                                os::ExtractFileExt(b.ShortName));
    default:
        return 0;
    }
}

// Whether a stored record names a file inside the folder whose name with its trailing "/" is
// prefix: a plain file's short name is one name (not empty, "." or "..", no "/"); a zip entry's
// is a path under the folder with no ".." step.
bool NamesAFileIn(const TMySearchRec& r, const rtl::String& prefix) {
    const rtl::String& name = r.ShortName;
    if (r.Number_Within_Zip <= 0)
        return !name.empty() && name != u"." && name != u".." &&
               name.find(u'/') == rtl::String::npos;
    // With prefix "/d/", the name "/d/a.zip/x.txt" passes; "/d/" itself fails the length test, and
    // "/d/a.zip/../../e" fails because of its ".." step.
    return name.size() > prefix.size() && name.starts_with(prefix) &&
           !os::HasParentStep(std::u16string_view(name).substr(prefix.size()));
}

bool EndsWithZip(const rtl::String& name) {
    // The test ignores case, so "A.ZIP" counts; a name shorter than four characters never does.
    return name.size() >= 4 &&
           rtl::SameText(std::u16string_view(name).substr(name.size() - 4), u".zip");
}

} // namespace

bool SameFile(const TMySearchRec& a, const TMySearchRec& b) {
    // Two records are the same file when their size, time and name (compared with case) all match;
    // Attr and the zip member number are ignored.
    return a.Size == b.Size && a.DateTime == b.DateTime && a.ShortName == b.ShortName;
}

// ---- TMySearchRecList -------------------------------------------------------------------

void TMySearchRecList::Clear() {
    rtl::TObjectList::Clear();
    // A cleared list holds no order, so Find scans it from the start until SetSort picks a key.
    fSort = sr_sort_none;
}

int32_t TMySearchRecList::AddRec(const TMySearchRec& rec) {
    // Appends a copy of the record at the end and returns its index.
    return Add(std::make_unique<TMySearchRecHolder>(rec));
}

TMySearchRecHolder* TMySearchRecList::Holder(int32_t i) const {
    // Out of range returns null; every caller below checks for that, except where i has already
    // been bounded by Count.
    if (i < 0 || i >= Count())
        return nullptr;
    return static_cast<TMySearchRecHolder*>(Get(i));
}

TMySearchRec TMySearchRecList::GetAMySearchRec(int32_t i) const {
    const TMySearchRecHolder* h = Holder(i);
    // An index out of range gives a default-constructed record.
    return h != nullptr ? h->data : TMySearchRec{};
}

// Returns the index of the record that matches item by SameFile, or -1. An unsorted list is
// scanned from the start. A sorted list is binary-searched on the sort key, and when the key
// matches but the record is another file (two files of one size under sr_sort_by_size, say), the
// list is scanned instead, because equal keys can lie on either side of mid.
int32_t TMySearchRecList::Find(const TMySearchRec& item) const {
    auto linear = [&]() -> int32_t {
        for (int32_t i = 0; i < Count(); ++i) {
            if (SameFile(Holder(i)->data, item))
                return i;
        }
        return -1;
    };
    if (fSort == sr_sort_none)
        return linear();
    int32_t lo = 0, hi = Count() - 1;
    while (lo <= hi) {
        my_kpSmall::MyYieldProcess();
        const int32_t mid = lo + (hi - lo) / 2;
        const TMySearchRec& rec = Holder(mid)->data;
        const int32_t c = CompareByKey(rec, item, fSort);
        if (c == 0)
            return SameFile(rec, item) ? mid : linear();
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

void TMySearchRecList::SetSort(TMySearchRecSort wanted) {
    // Choosing sr_sort_none only records the choice; the current order is kept.
    if (wanted == fSort)
        return;
    fSort = wanted;
    if (wanted == sr_sort_none)
        return;
    // The list stores rtl::TObject pointers as void*, so each one is cast back to its holder
    // before the records are compared.
    Sort([wanted](void* a, void* b) {
        return CompareByKey(static_cast<TMySearchRecHolder*>(static_cast<rtl::TObject*>(a))->data,
                            static_cast<TMySearchRecHolder*>(static_cast<rtl::TObject*>(b))->data,
                            wanted);
    });
}

// Writes the count, then for each record the 20 fixed bytes and its name. A size of 0x100000005 is
// stored as 5 at offset 8 and 1 at offset 18; bits above 48 are not stored. The method returns
// false when a name cannot be written or an rtl::Exception is raised, and the stream may then hold
// part of the list.
bool TMySearchRecList::SaveToStream(rtl::TStream& Stream) const {
    try {
        rtl::WriteInt32(Stream, Count());
        for (int32_t i = 0; i < Count(); ++i) {
            const TMySearchRec& r = Holder(i)->data;
            uint8_t b[kRecordBytes];
            const uint64_t size = static_cast<uint64_t>(r.Size);
            rtl::PutDouble(b, r.DateTime);
            rtl::PutUInt32(b + 8, static_cast<uint32_t>(size & 0xFFFFFFFFu));
            rtl::PutInt32(b + 12, r.Attr);
            rtl::PutInt16(b + 16, r.Number_Within_Zip);
            rtl::PutUInt16(b + 18, static_cast<uint16_t>((size >> 32) & 0xFFFFu));
            Stream.WriteBuffer(b, kRecordBytes);
            if (!Useful_Classes_base::WriteAString(Stream, r.ShortName))
                return false;
        }
        return true;
    } catch (const rtl::Exception&) {
        return false;
    }
}

bool TMySearchRecList::ReadFromStream(rtl::TStream& Stream) {
    // The list is cleared first, so any failure leaves it empty.
    Clear();
    try {
        const int32_t n = rtl::ReadInt32(Stream);
        const int64_t left = Stream.Size() - Stream.Position();
        // A count the remaining bytes cannot hold is rejected before any record is read: 1000
        // files need at least 24000 bytes after the count, and a negative count fails at once.
        if (n < 0 || static_cast<int64_t>(n) * kLeastBytesPerFile > left)
            return false;
        for (int32_t i = 0; i < n; ++i) {
            uint8_t b[kRecordBytes];
            Stream.ReadBuffer(b, kRecordBytes);
            TMySearchRec r;
            r.DateTime = rtl::GetDouble(b);
            // Rebuilds the 48-bit size from its two parts, the reverse of SaveToStream.
            r.Size = static_cast<int64_t>(static_cast<uint64_t>(rtl::GetUInt32(b + 8)) |
                                          (static_cast<uint64_t>(rtl::GetUInt16(b + 18)) << 32));
            r.Attr = rtl::GetInt32(b + 12);
            r.Number_Within_Zip = rtl::GetInt16(b + 16);
            const int64_t countAt = Stream.Position();
            r.ShortName = Useful_Classes_base::ReadAString(Stream);
            // The name must have used exactly its 4-byte count plus two bytes per character: "ab"
            // is 8 bytes. Anything else is treated as a damaged stream.
            if (Stream.Position() - countAt != 4 + 2 * static_cast<int64_t>(r.ShortName.size()))
                throw rtl::EReadError(u"Stream read error");
            AddRec(r);
        }
        return true;
    } catch (const rtl::Exception&) {
        Clear();
        return false;
    }
}

// ---- TFolderful -------------------------------------------------------------------------

TFolderful::TFolderful(const rtl::String& ADirname)
    : fThisList(std::make_unique<TMySearchRecList>()),
      fDirname(os::IncludeTrailingPathDelimiter(ADirname)) {}

bool TFolderful::FillList(TPeruseDir& t) {
    // fDirname always ends with its delimiter, as HandleAllFilesIn uses it to build full names.
    return t.HandleAllFilesIn(fDirname, fThisList.get());
}

// The layout is the sort key as one byte, fstarts, fends, fdirnum, the folder name, then the list
// itself. The method returns false on any write failure.
bool TFolderful::SaveToStream(rtl::TStream& Stream) const {
    try {
        rtl::WriteUInt8(Stream, fSort);
        rtl::WriteInt32(Stream, fstarts);
        rtl::WriteInt32(Stream, fends);
        rtl::WriteInt32(Stream, fdirnum);
        if (!Useful_Classes_base::WriteAString(Stream, fDirname))
            return false;
        return fThisList->SaveToStream(Stream);
    } catch (const rtl::Exception&) {
        return false;
    }
}

// Every value is read into a local and the fields are assigned only after all checks pass, so a
// failed read leaves the fields as they were and the list empty.
bool TFolderful::ReadFromStream(rtl::TStream& Stream) {
    fThisList->Clear();
    try {
        const uint8_t sort = rtl::ReadUInt8(Stream);
        // A byte beyond the last sort key has no meaning and rejects the stream.
        if (sort > sr_sort_by_extension)
            return false;
        const int32_t starts = rtl::ReadInt32(Stream);
        const int32_t ends = rtl::ReadInt32(Stream);
        const int32_t dirnum = rtl::ReadInt32(Stream);
        const int64_t countAt = Stream.Position();
        rtl::String dirname = Useful_Classes_base::ReadAString(Stream);
        if (Stream.Position() - countAt != 4 + 2 * static_cast<int64_t>(dirname.size()))
            return false;
        // A file's full name is the folder name and its short name joined as they stand, so the
        // folder name must end with its "/" (as written): without it "/h" and "x.txt" would
        // name "/hx.txt", and an empty one a file of whatever the current folder is.
        if (dirname.empty() || dirname.back() != os::PathDelim)
            return false;
        if (!fThisList->ReadFromStream(Stream))
            return false;
        // One record that does not name a file inside dirname rejects the whole list, so
        // fGetAFullname can only build names under that folder.
        for (int32_t i = 0; i < fThisList->Count(); ++i) {
            if (!NamesAFileIn(fThisList->Holder(i)->data, dirname)) {
                fThisList->Clear();
                return false;
            }
        }
        fSort = static_cast<TMySearchRecSort>(sort);
        // The list's key is set directly and no sort runs; the stored order is taken as already
        // sorted by that key.
        fThisList->fSort = fSort;
        fstarts = starts;
        fends = ends;
        fdirnum = dirnum;
        fDirname = std::move(dirname);
        return true;
    } catch (const rtl::Exception&) {
        fThisList->Clear();
        return false;
    }
}

// An index out of range gives an empty name.
rtl::String TFolderful::fGetAShortName(int32_t i) const {
    const TMySearchRecHolder* h = fThisList->Holder(i);
    return h != nullptr ? h->data.ShortName : rtl::String();
}

rtl::String TFolderful::fGetAFullname(int32_t i) const {
    const TMySearchRecHolder* h = fThisList->Holder(i);
    if (h == nullptr)
        return {};
    // A zip member's ShortName already holds the folder, the archive name and the member path, so
    // it is returned unchanged.
    if (h->data.Number_Within_Zip > 0)
        return h->data.ShortName;
    return fDirname + h->data.ShortName;
}

TMySearchRec TFolderful::fGetASearchRec(int32_t i) const {
    return fThisList->GetAMySearchRec(i);
}

// For a zip member the folder is removed from the front: with fDirname "/d/", "/d/a.zip/x.txt"
// becomes "a.zip/x.txt". A plain file keeps its short name, and an index out of range gives an
// empty record.
TMySimpleSearchRec TFolderful::fGetASimpleSearchRec(int32_t i) const {
    TMySimpleSearchRec s;
    const TMySearchRecHolder* h = fThisList->Holder(i);
    if (h == nullptr)
        return s;
    s.DateTime = h->data.DateTime;
    s.Size = h->data.Size;
    s.ShortName = h->data.ShortName;
    if (h->data.Number_Within_Zip > 0 && s.ShortName.starts_with(fDirname))
        s.ShortName.erase(0, fDirname.size());
    return s;
}

int64_t TFolderful::GetAFileSize(int32_t i) const {
    const TMySearchRecHolder* h = fThisList->Holder(i);
    // -1 stands for an index out of range, since a real size is never negative.
    return h != nullptr ? h->data.Size : -1;
}

bool TFolderful::fGetIsZipfile(int32_t i) const {
    const TMySearchRecHolder* h = fThisList->Holder(i);
    return h != nullptr && h->data.Number_Within_Zip > 0;
}

int32_t TFolderful::fGetTotalFiles() const {
    // A missing list counts as zero files.
    return fThisList ? fThisList->Count() : 0;
}

void TFolderful::fSetSort(TMySearchRecSort s) {
    // The list is re-sorted first and the key is then recorded here too, so SaveToStream writes
    // the key the list is actually sorted by.
    fThisList->SetSort(s);
    fSort = s;
}

// Only a plain file can be renamed. A zip member, an index out of range or a failed move throws
// with the old full name. On success only the short name changes, and the record keeps its place
// even in a list sorted by name.
void TFolderful::fSetAFullName(int32_t i, const rtl::String& NewName) {
    const rtl::String old = fGetAFullname(i);
    TMySearchRecHolder* h = fThisList->Holder(i);
    // MoveFileTo never replaces what is already at NewName.
    if (h == nullptr || h->data.Number_Within_Zip > 0 || !os::MoveFileTo(old, NewName))
        throw rtl::Exception(u"cannot rename %s", {old});
    h->data.ShortName = os::ExtractFileName(NewName);
}

void TFolderful::Clear() {
    fThisList->Clear();
}

// ---- TPeruseDir -------------------------------------------------------------------------

TPeruseDir::TPeruseDir(const rtl::String& filemask, const rtl::String& dirmask,
                       const rtl::String& zipmask, const rtl::String& excluded_dirs_mask,
                       const rtl::String& excluded_exts, bool ACheckingMACOS_files, bool zips_too,
                       bool TreatZipsLikeAnyOtherFile, bool AcceptSystemFiles,
                       bool AcceptHiddenFiles, bool AcceptHiddenFolders)
    : fFilemaskStr(filemask), fCheckingMACOS_files(ACheckingMACOS_files),
      fTreatZipsLikeAnyOtherFile(TreatZipsLikeAnyOtherFile), fAcceptSystemFiles(AcceptSystemFiles),
      fAcceptHiddenFiles(AcceptHiddenFiles), fAcceptHiddenFolders(AcceptHiddenFolders),
      fExamineZips(zips_too) {
    // Each argument is split into a list of single masks by BuildAMask.
    WideMasks::BuildAMask(fFilemasks, filemask);
    WideMasks::BuildAMask(fDirmasks, dirmask);
    WideMasks::BuildAMask(fZipMasks, zipmask);
    WideMasks::BuildAMask(fDirExcludeMasks, excluded_dirs_mask);
    WideMasks::BuildAMask(fExtExcludeMasks, excluded_exts);
    for (rtl::String& m : fDirExcludeMasks) {
        if (!m.empty() && !m.starts_with(u"*/"))
            m = u"*/" + m;
    }
}

bool TPeruseDir::IsDot_UnderscoreFile(const rtl::String& name) {
    // Names that begin "._" are the ones skipped when fCheckingMACOS_files is set.
    return name.starts_with(u"._");
}

bool TPeruseDir::IsExcludedFolder(const rtl::String& path) const {
    return !fDirExcludeMasks.empty() &&
           WideMasks::WhereInAMask(os::ExcludeTrailingPathDelimiter(path), fDirExcludeMasks) >= 0;
}

bool TPeruseDir::ExcludedByNameAlone() const {
    // Such a mask matches a path that ends with "/" and the name; a wildcard could reach across
    // a delimiter, and a path differs from another one before its last name.
    for (const rtl::String& m : fDirExcludeMasks) {
        if (!m.empty() &&
            (!m.starts_with(u"*/") || m.find_first_of(u"*?/;", 2) != rtl::String::npos))
            return false;
    }
    return true;
}

bool TPeruseDir::HasExcludedExtension(const rtl::String& name) const {
    return !fExtExcludeMasks.empty() &&
           WideMasks::WhereInAMask(os::ExtractFileExt(name), fExtExcludeMasks) >= 0;
}

bool TPeruseDir::PassesHiddenFileFolderTest(const os::TSearchRec& FindData, bool IsFolder) const {
    // Only entries with the hidden attribute depend on the accept flags; everything else passes.
    if ((FindData.Attr & os::faHidden) == 0)
        return true;
    return IsFolder ? fAcceptHiddenFolders : fAcceptHiddenFiles;
}

// The first path taken for an identity wins. take_new also records a file's path-to-identity
// mapping in fTakenIds. The same path again gives take_same_path without a report. Another path is
// reported as left out, naming the path that was kept, and gives take_second_path.
TPeruseDir::TTake TPeruseDir::Take(TTaken& taken, const rtl::String& path, os::TFileId id,
                                   bool folder, const char16_t* what) {
    const auto [at, added] = taken.emplace(id, path);
    if (added) {
        if (!folder)
            fTakenIds[path] = id;
        return take_new;
    }
    if (at->second == path)
        return take_same_path;
    os::TLeftOutEntry e;
    e.path = path;
    e.folder = folder;
    e.why = rtl::String(u"it is another path to the ") + what + u" taken as " + at->second;
    e.kept = at->second;
    fFindWalk.Report(std::move(e));
    return take_second_path;
}

// Turns the entry kind into the reason reported for a file passed over; any other kind gets the
// general wording.
void TPeruseDir::ReportNotRegular(const rtl::String& path, os::TEntryKind kind) {
    os::TLeftOutEntry e;
    e.path = path;
    switch (kind) {
    case os::ek_fifo:
        e.why = u"it is a FIFO, not a regular file";
        break;
    case os::ek_device:
        e.why = u"it is a device, not a regular file";
        break;
    case os::ek_socket:
        e.why = u"it is a socket, not a regular file";
        break;
    case os::ek_broken_link:
        e.why = u"it is a link that leads nowhere";
        break;
    default:
        e.why = u"it is not a regular file";
        break;
    }
    fFindWalk.Report(std::move(e));
}

// Looks up the identity recorded for a file taken by this exact full name.
bool TPeruseDir::TakenIdentity(const rtl::String& full, os::TFileId& id) const {
    const auto at = fTakenIds.find(full);
    if (at == fTakenIds.end())
        return false;
    id = at->second;
    return true;
}

void TPeruseDir::ProcessAllSubDirectories(const rtl::String& s) {
    // A walk starts afresh.
    fTakenFolders.clear();
    fTakenFiles.clear();
    fTakenIds.clear();
    fWalkedWith.clear();
    fMet.clear();
    const rtl::String root = os::ExcludeTrailingPathDelimiter(s);
    uint64_t dev = 0, ino = 0;
    std::vector<os::TFileId> path;
    // When the root's identity cannot be read, path stays empty and Met does not link first-level
    // folders under a parent.
    if (os::FileIdentity(s, dev, ino)) {
        path.push_back({dev, ino});
        // The root is taken and met under its name without the trailing delimiter, with its length
        // in UTF-8 bytes, the unit every other length uses.
        if (fEachFileOnce) {
            fTakenFolders.emplace(path.back(), root);
            TFolderMet& met = fMet[path.back()];
            met.met = true;
            met.bytes = rtl::StringToUtf8(root).size();
            met.path = root;
        }
    }
    TLater later;
    for (const rtl::String& mask : fDirmasks) {
        if (mask.empty())
            continue;
        // The root counts as walked with this mask, so a link leading back to it does not walk it
        // again with the same mask.
        if (fEachFileOnce && !path.empty())
            fWalkedWith.emplace(path.back(), mask);
        // The queue exists only in each-file-once mode; otherwise links are entered where they are
        // met, and the ancestor check in WalkFolder ends loops.
        WalkFolder(root, mask, path, fEachFileOnce ? &later : nullptr);
    }
    // Taking each folder once, the walk takes a folder by a name without a link where one
    // reaches it, and only then follows the links, in the order they were met: a link to a
    // folder taken is another path to it, and one to a folder no such name reaches (inside a
    // folder left out, under one that cannot be listed, or named too long to be read) is the
    // way in. A folder met by a path too long for one of its entries waits until no link is
    // left to follow, so that a path that reaches the whole folder takes it first, and is then
    // taken by the shortest path met to it, the shortest first: a folder met meanwhile can only
    // give longer paths. The links met meanwhile join the end of their queue.
    size_t nextLink = 0;
    while (global_panic_state == basic_types::panic_no_panic) {
        if (nextLink < later.links.size()) {
            const TLaterFolder link = later.links[nextLink++];
            TakeFolder(link, true, path, &later);
        } else if (!later.order.empty()) {
            // One cramped folder can be queued several times, because Shorten queues it again
            // whenever a shorter path turns up. Entries after the first one taken are skipped.
            const size_t next = later.order.top().second;
            later.order.pop();
            if (later.taken[next])
                continue;
            later.taken[next] = true;
            const TLaterFolder cramped = later.cramped[next];
            TakeCramped(cramped, path, &later);
        } else {
            break;
        }
        my_kpSmall::MyYieldProcess();
    }
}

// Offers the folder the path it was just found by, measured in UTF-8 bytes, and records it under
// its parent, path.back(), by name. When the parent's shortest path is known, the folder is also
// offered that path plus its name: a parent at 10 bytes with a 1-byte delimiter and the name "abc"
// gives 14.
void TPeruseDir::Met(const std::vector<os::TFileId>& path, const rtl::String& name, os::TFileId id,
                     const rtl::String& full, TLater* later) {
    const bool byName = ExcludedByNameAlone();
    TFolderMet& met = fMet[id];
    Shorten({&met, rtl::StringToUtf8(full).size(), nullptr, nullptr, full}, byName, later);
    if (path.empty())
        return;
    // The folder walked may have a shorter path than the one it is walked by.
    TFolderMet& in = fMet[path.back()];
    // A name under a parent keeps the first folder recorded for it.
    const auto [below, added] = in.below.try_emplace(name, TBelow{&met, 0});
    if (added)
        below->second.bytes = rtl::StringToUtf8(name).size();
    if (!in.met)
        return;
    const size_t bytes = in.bytes + in.DelimiterBytes() + below->second.bytes;
    // A path kept as the folder above and a name follows that folder's, which it gets through
    // the name only where the name there is this folder's.
    if (byName && below->second.folder == &met)
        Shorten({&met, bytes, &in, &below->first, {}}, byName, later);
    else
        Shorten({&met, bytes, nullptr, nullptr,
                 os::IncludeTrailingPathDelimiter(ShortestPath(in)) + name},
                byName, later);
}

// Uses a worklist instead of recursion. An offer replaces a folder's path only when it is strictly
// shorter. Each improvement queues the folder's deferred entries again with the new length and
// passes a longer offer to every folder below it.
void TPeruseDir::Shorten(TOffer offer, bool byName, TLater* later) {
    std::vector<TOffer> work;
    work.push_back(std::move(offer));
    while (!work.empty()) {
        TOffer o = std::move(work.back());
        work.pop_back();
        TFolderMet& f = *o.folder;
        // Offers of equal length are refused, so the first path of a given length stays. A path
        // around a loop only grows, so the propagation always ends.
        if (f.met && f.bytes <= o.bytes)
            continue;
        f.met = true;
        f.bytes = o.bytes;
        f.above = o.above;
        f.name = o.name;
        f.path = std::move(o.path);
        if (later != nullptr) {
            for (const size_t i : f.waiting)
                later->order.emplace(f.bytes, i);
        }
        if (f.below.empty())
            continue;
        const size_t delimiter = f.DelimiterBytes();
        const rtl::String prefix =
            byName ? rtl::String() : os::IncludeTrailingPathDelimiter(ShortestPath(f));
        for (const auto& [name, below] : f.below) {
            TOffer next{below.folder, f.bytes + delimiter + below.bytes, &f, &name, {}};
            // When exclusion can depend on more than the last name, each folder below gets a full
            // path string, and one that an exclusion mask matches is offered nothing.
            if (!byName) {
                next.above = nullptr;
                next.name = nullptr;
                next.path = prefix + name;
                if (IsExcludedFolder(next.path))
                    continue;
            }
            work.push_back(std::move(next));
        }
    }
}

// Climbs the parent links to the nearest folder that holds a path of its own, then appends the
// names on the way down: path "/r" with names "a" and "b" gives "/r/a/b".
rtl::String TPeruseDir::ShortestPath(const TFolderMet& f) {
    std::vector<const rtl::String*> names;
    const TFolderMet* at = &f;
    for (; at->above != nullptr; at = at->above)
        names.push_back(at->name);
    if (names.empty())
        return at->path;
    rtl::String path = os::IncludeTrailingPathDelimiter(at->path);
    for (auto n = names.rbegin(); n != names.rend(); ++n) {
        if (n != names.rbegin())
            path += os::PathDelim;
        path += **n;
    }
    return path;
}

// The folder's slot index is kept in its waiting list, so Shorten can queue it again when a
// shorter path is found.
void TPeruseDir::Defer(const TLaterFolder& f, TLater& later) {
    const size_t i = later.cramped.size();
    later.cramped.push_back(f);
    later.taken.push_back(false);
    // The walk met the folder (Met) before it defers it.
    TFolderMet& met = fMet.at(f.id);
    met.waiting.push_back(i);
    later.order.emplace(met.bytes, i);
}

// A folder not yet taken is first taken by the shortest path met to it, when that differs from
// f.full; taking f afterwards then counts as another path to it. deferCramped is false here, so
// neither call defers again.
void TPeruseDir::TakeCramped(const TLaterFolder& f, std::vector<os::TFileId>& path, TLater* later) {
    if (!fTakenFolders.contains(f.id)) {
        const rtl::String shortest = ShortestPath(fMet.at(f.id));
        if (shortest != f.full)
            TakeFolder({shortest, f.id, f.mask}, false, path, later);
    }
    TakeFolder(f, false, path, later);
}

// Decides whether some entry of the folder may be unreachable by its path. Where PATH_MAX is 4096
// and NAME_MAX 255, a 3839-byte path passes the quick test (3839 + 1 + 255 = 4095) and needs no
// search.
bool TPeruseDir::Cramped(const rtl::String& full) const {
    // The longest path the system takes, in bytes, and the longest name in a folder.
    constexpr size_t kLongestPath = PATH_MAX - 1;
    constexpr size_t kLongestName = NAME_MAX;
    if (rtl::StringToUtf8(full).size() + 1 + kLongestName <= kLongestPath)
        return false;
    // A search of its own reports each entry whose details cannot be read (and each name that
    // is not UTF-8, its bad bytes shown longer than they are); one whose path is too long is
    // one the folder's own path cannot reach. Nothing goes to the walk's reporter.
    bool cramped = false;
    os::TFindEntriesOptions probe;
    // It opens the folder as the walk's own searches do.
    probe.opening = fFindWalk.Options().opening;
    probe.onLeftOut = [&cramped, &full](const os::TLeftOutEntry& e) {
        // Only an entry below this folder whose path is longer than kLongestPath marks it as
        // cramped.
        if (e.path.size() > full.size() && rtl::StringToUtf8(e.path).size() > kLongestPath)
            cramped = true;
    };
    os::TFindEntriesWalk walk(std::move(probe));
    os::FindEntries(full, u"*", os::faAnyFile, &walk);
    return cramped;
}

void TPeruseDir::TakeFolder(const TLaterFolder& f, bool deferCramped,
                            std::vector<os::TFileId>& path, TLater* later) {
    // A folder met for the first time by a path too long for its entries waits in the queue.
    if (deferCramped && !fTakenFolders.contains(f.id) && Cramped(f.full)) {
        Defer(f, *later);
        return;
    }
    const TTake t = Take(fTakenFolders, f.full, f.id, true, u"folder");
    // Found again by the same path (under another folder mask): walked with this mask too,
    // but not reported again. Found by another path: not taken, but the folder is walked by
    // the path it was taken by with this mask, which another mask may have left unwalked.
    const rtl::String full = t == take_second_path ? fTakenFolders.at(f.id) : f.full;
    EnterFolder(full, f.id, f.mask, t == take_new, path, later);
}

// The count and fOnFoundDir fire only for a folder taken for the first time. In each-file-once
// mode fWalkedWith lets each folder and mask pair be walked once. The id stays on path during the
// walk, giving Met the parent and WalkFolder its loop check.
void TPeruseDir::EnterFolder(const rtl::String& full, os::TFileId id, const rtl::String& mask,
                             bool report, std::vector<os::TFileId>& path, TLater* later) {
    if (report) {
        ++fsubdir_counter;
        if (fOnFoundDir)
            fOnFoundDir(full);
        my_kpSmall::MyYieldProcess();
    }
    if (!HardStop() && (!fEachFileOnce || fWalkedWith.emplace(id, mask).second)) {
        path.push_back(id);
        WalkFolder(full, mask, path, later);
        path.pop_back();
    }
}

void TPeruseDir::WalkFolder(const rtl::String& folder, const rtl::String& mask,
                            std::vector<os::TFileId>& path, TLater* later) {
    my_kpSmall::MyYieldProcess();
    const std::vector<os::TSearchRec> entries =
        os::FindEntries(folder, mask, os::faAnyFile, &fFindWalk);
    const rtl::String prefix = os::IncludeTrailingPathDelimiter(folder);
    for (const os::TSearchRec& e : entries) {
        my_kpSmall::MyYieldProcess();
        // Names that begin with "." are skipped, which covers "." and "..".
        if ((e.Attr & os::faDirectory) != 0 && !e.Name.starts_with(u".") &&
            PassesHiddenFileFolderTest(e, true) && !HardStop()) {
            const rtl::String full = prefix + e.Name;
            if (!IsExcludedFolder(full)) {
                if (later != nullptr)
                    Met(path, e.Name, e.Id, full, later);
                // In each-file-once mode a link is only queued here; ProcessAllSubDirectories
                // follows it once no plain name is left to walk.
                if (later != nullptr && (e.Attr & os::faSymLink) != 0)
                    later->links.push_back({full, e.Id, mask});
                else if (fEachFileOnce)
                    TakeFolder({full, e.Id, mask}, true, path, later);
                else if (std::find(path.begin(), path.end(), e.Id) == path.end())
                    EnterFolder(full, e.Id, mask, true, path, later);
            }
        }
        if (global_panic_state != basic_types::panic_no_panic)
            break;
    }
}

// Returns true when at least one member was accepted, even when list is null. An archive that
// cannot be opened calls fOnZipProblem, returns false and is not counted as examined.
bool TPeruseDir::AddAZip(TMySearchRecList* list, const rtl::String& dir,
                         const rtl::String& zipname) {
    bool any = false;
    zip::TZipArchive archive;
    archive.OnFileSkip = [this](zip::TZipArchive&, const rtl::String&, zip::TZipSkipReason) {
        if (fOnZipProblem)
            fOnZipProblem(this);
    };
    try {
        archive.Open(dir + zipname);
    } catch (const rtl::Exception&) {
        if (fOnZipProblem)
            fOnZipProblem(this);
        return false;
    }
    if (fOnZipStartReading)
        fOnZipStartReading(zipname);
    ++fzips_examined;
    try {
        const int32_t count = archive.FileCount();
        for (int32_t i = 0; i < count; ++i) {
            my_kpSmall::MyYieldProcess();
            if (fOnZipReading)
                fOnZipReading(i, count);
            // A member is listed by its number from 1, stored in an Int16: members past that
            // cannot be told apart and are left out, as are names with a ".." step, which
            // would reach outside the archive's place.
            if (i + 1 > INT16_MAX)
                break;
            const zip::TZipEntry e = archive.Entry(i);
            const rtl::String& name = e.FileName;
            // Folder entries, whether marked by a trailing "/" or by the attribute, are skipped.
            if (name.empty() || name.back() == u'/' || (e.Attr & zip::faDirectory) != 0 ||
                os::HasParentStep(name))
                continue;
            if (WideMasks::WhereInAMask(name, fZipMasks) < 0 || HasExcludedExtension(name))
                continue;
            ++ftotal_files_in_zips;
            TMySearchRec r;
            // e.g. dir "/d/", archive "a.zip" and member "x/y.txt" give "/d/a.zip/x/y.txt".
            r.ShortName = dir + zipname + u"/" + name;
            r.DateTime = e.DateTime;
            r.Size = e.UncompressedSize;
            r.Attr = static_cast<int32_t>(e.Attr);
            r.Number_Within_Zip = static_cast<int16_t>(i + 1);
            if (fOnCheckFileAcceptableEvent && !fOnCheckFileAcceptableEvent(r, true))
                continue;
            any = true;
            if (list != nullptr)
                list->AddRec(r);
        }
    } catch (const rtl::Exception&) {
        if (fOnZipProblem)
            fOnZipProblem(this);
    }
    if (fOnDoneZipReading)
        fOnDoneZipReading(fzips_examined);
    return any;
}

bool TPeruseDir::HandleAllFilesIn(const rtl::String& dir, TMySearchRecList* ASearchRecList) {
    bool result = false;
    Log(rtl::Format(u"searching %s for %s", {dir, fFilemaskStr}));
    const rtl::String folder = os::IncludeTrailingPathDelimiter(dir);
    if (fExamineZips) {
        // The archive mask keeps the file mask's part before its first "." and adds fZipExtension:
        // "abc*.txt" gives "abc*" plus the extension, and a mask with no "." gives "*" plus it.
        const size_t dot = fFilemaskStr.find(u'.');
        const rtl::String zipMask =
            (dot == rtl::String::npos ? rtl::String(u"*") : fFilemaskStr.substr(0, dot)) +
            fZipExtension;
        for (const os::TSearchRec& e : os::FindEntries(dir, zipMask, os::faAnyFile, &fFindWalk)) {
            if (global_panic_state != basic_types::panic_no_panic)
                break;
            if ((e.Attr & os::faDirectory) != 0)
                continue;
            // An archive reached by a second path is not read again.
            if (fEachFileOnce &&
                Take(fTakenFiles, folder + e.Name, e.Id, false, u"archive") == take_second_path)
                continue;
            if (AddAZip(ASearchRecList, folder, e.Name))
                result = true;
            my_kpSmall::MyYieldProcess();
        }
    }
    for (size_t m = 0; m < fFilemasks.size(); ++m) {
        const rtl::String& mask = fFilemasks[m];
        if (mask.empty())
            continue;
        const std::vector<os::TSearchRec> entries =
            os::FindEntries(dir, mask, os::faAnyFile, &fFindWalk);
        if (!entries.empty() && HardStop())
            Log(u"processing stopped");
        for (const os::TSearchRec& e : entries) {
            if (HardStop())
                break;
            bool listedByEarlierMask = false;
            // A file that an earlier mask matched was already handled in an earlier pass, so it is
            // skipped without listing it twice.
            for (size_t k = 0; k < m && !listedByEarlierMask; ++k)
                listedByEarlierMask =
                    !fFilemasks[k].empty() && os::MatchesFileMask(e.Name, fFilemasks[k]);
            bool ignored = true;
            if ((e.Attr & os::faDirectory) != 0 || listedByEarlierMask) {
                ignored = false; // skipped without a log line
            } else if (PassesHiddenFileFolderTest(e, false) &&
                       !(fCheckingMACOS_files && IsDot_UnderscoreFile(e.Name))) {
                // A file with an excluded extension, or a ".zip" file when zips are not treated as
                // files, is logged as found but not listed.
                const bool takenByName = !HasExcludedExtension(e.Name) &&
                                         (fTreatZipsLikeAnyOtherFile || !EndsWithZip(e.Name));
                if (!fAcceptSystemFiles && (e.Attr & os::faSysFile) != 0) {
                    // Not a regular file: passed over, and said so where it would be taken.
                    if (takenByName)
                        ReportNotRegular(folder + e.Name, e.Kind);
                } else {
                    Log(u"\t" + rtl::Format(u"found %s", {e.Name}));
                    ignored = false;
                    if (takenByName) {
                        TMySearchRec r;
                        r.Size = e.Size;
                        r.Attr = e.Attr;
                        r.ShortName = e.Name;
                        r.DateTime = e.Time;
                        // The callback's veto comes before Take, so a vetoed file does not claim
                        // its identity and a later path to it can still be listed.
                        if (fOnCheckFileAcceptableEvent && !fOnCheckFileAcceptableEvent(r, false)) {
                            ignored = true;
                        } else if (fEachFileOnce && Take(fTakenFiles, folder + e.Name, e.Id, false,
                                                         u"file") == take_second_path) {
                            ignored = true;
                        } else {
                            result = true;
                            if (ASearchRecList != nullptr)
                                ASearchRecList->AddRec(r);
                        }
                    }
                }
            }
            if (ignored)
                Log(rtl::Format(u"ignoring %s (%d)", {e.Name, e.Attr}));
            my_kpSmall::MyYieldProcess();
        }
    }
    return result;
}

} // namespace PeruseDir
