#include "examples/concordance/conc_walk.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <map>
#include <numeric>
#include <utility>

#include "foundation/WideMasks.h"
#include "intl/casing.h"
#include "os/files.h"
#include "os/safe_write.h"
#include "textproc/PeruseDir.h"
#include "zip/archive.h"

namespace conc_walk {

using conc_show::Printable;
using conc_show::Utf8;
using conc_show::Wide;
using rtl::String;

TOutcome TOutcome::Skipped(std::string name, std::string reason, std::string note,
                           std::string detail) {
    return {skipped, std::move(name), std::move(reason), std::move(note), std::move(detail)};
}
TOutcome TOutcome::Unread(std::string name, std::string reason) {
    return {unread, std::move(name), std::move(reason), "", ""};
}
TOutcome TOutcome::Stopped(std::string name, std::string reason) {
    return {stopped, std::move(name), std::move(reason), "", ""};
}

std::string TOutcome::Worded() const {
    if (kind == read || (kind == skipped && reason.empty()))
        return "";
    return (kind == skipped ? "skipping " : "cannot read ") + name + ": " + reason +
           (note.empty() ? "" : " (" + note + ")") + (detail.empty() ? "" : ": " + detail);
}

namespace {

// The texts, as files and as members of archives.
constexpr const char16_t* kTextMask = u"*.txt";

// A name as shown: relative to the walk's folder (prefix, with its "/") when inside it.
String Shown(const String& full, const String& prefix) {
    return full.compare(0, prefix.size(), prefix) == 0 ? full.substr(prefix.size()) : full;
}

} // namespace

bool EndsWithZip(const String& name) {
    return name.size() >= 4 && intl::PlainUpperCased(name.substr(name.size() - 4)) == u".ZIP";
}

bool OpenArchive(zip::TZipArchive& z, const String& name, os::TFileIdentity& identity,
                 std::string& why, int* code) {
    z.Close();
    int unused = 0;
    int& error = code != nullptr ? *code : unused;
    error = 0;
    // A FIFO at the name must not hold the run up: the open does not wait for a writer.
    const int fd = ::open(Utf8(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        why = std::strerror(error);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "it is not a regular file";
        return false;
    }
    // Members are listed by their index, so the archive read must be the one listed, as it was.
    const os::TFileIdentity opened = os::IdentityOfStat(st);
    if (identity.exists && !(opened == identity)) {
        ::close(fd);
        why = "it is not the archive the walk listed (it was replaced or changed)";
        return false;
    }
    identity = opened;
    errno = 0;
    try {
        z.OpenDescriptor(fd, name);
    } catch (const std::exception& e) {
        // libzip's own copy of the descriptor leaves the system's error in errno.
        error = errno;
        why = e.what();
        return false;
    }
    return true;
}

std::string TooManyOpenFiles(int code) {
    if (code == ENFILE)
        return "too many open files in the system";
    if (code != EMFILE)
        return "";
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        return "too many open files (limit " + std::to_string(limit.rlim_cur) + ")";
    return "too many open files";
}

bool OpenOrRunOut(const std::function<bool(int& code)>& open, const std::function<void()>& letGo,
                  std::string& stop) {
    stop.clear();
    int code = 0;
    if (open(code))
        return true;
    if (TooManyOpenFiles(code).empty())
        return false;
    if (letGo)
        letGo();
    code = 0;
    if (open(code))
        return true;
    stop = TooManyOpenFiles(code);
    return false;
}

namespace {
TOpenFault* openFault = nullptr;
} // namespace

TOpenFault::TOpenFault(String name, int code, bool always)
    : name_(std::move(name)), code_(code), always_(always) {
    openFault = this;
}
TOpenFault::~TOpenFault() {
    openFault = nullptr;
}
int TOpenFault::At(const String& name) {
    TOpenFault* f = openFault;
    if (f == nullptr || f->spent_ || f->name_ != name)
        return 0;
    f->spent_ = !f->always_;
    return f->code_;
}

namespace {

// The archives of a folder (those whose name starts with "." are left out, as dot-files are),
// each opened once: the members the mask takes are added to members, archive by archive and
// in each by its index there, and archive[k] tells which archive member k is of. The search
// is the walk's, so it stays inside the walk's folder; an archive reached before by another
// path (taken holds those of the walk) is reported and left out. Archives that cannot be read
// and members that are not searched are reported by name; an archive that cannot be opened for
// too many open files, even once more, sets stop and ends the listing.
void CheckArchives(os::TFindEntriesWalk& walk, std::map<os::TFileId, String>& taken,
                   const String& dir, const String& prefix, std::vector<TSource>& members,
                   std::vector<size_t>& archive, size_t& archives, conc_show::TReporter& report,
                   std::string& stop) {
    for (const os::TSearchRec& r : os::FindEntries(dir, u"*.zip", os::faAnyFile, &walk)) {
        if ((r.Attr & os::faDirectory) != 0 || r.Name.starts_with(u"."))
            continue;
        const String full = dir + r.Name;
        if (r.Kind == os::ek_regular) {
            const auto [at, added] = taken.emplace(r.Id, full);
            if (!added && at->second != full) {
                os::TLeftOutEntry e;
                e.path = full;
                e.why = u"it is another path to the archive taken as " + at->second;
                e.kept = at->second;
                walk.Report(std::move(e));
                continue;
            }
        }
        const String shown = Shown(full, prefix);
        zip::TZipArchive z;
        os::TFileIdentity identity;
        std::string why, outOf;
        // The walk keeps nothing open between its opens, so it has nothing to let go of.
        const bool opened = OpenOrRunOut(
            [&](int& code) {
                code = TOpenFault::At(shown);
                if (code == 0)
                    return OpenArchive(z, full, identity, why, &code);
                why = std::strerror(code);
                return false;
            },
            nullptr, outOf);
        if (!outOf.empty()) {
            stop = TOutcome::Stopped(Printable(shown), outOf).Worded();
            return;
        }
        if (!opened) {
            report.Message(TOutcome::Unread("archive " + Printable(shown), Printable(why)).Worded());
            continue;
        }
        for (int32_t i = 0; i < z.FileCount(); ++i) {
            zip::TZipEntry e;
            try {
                e = z.Entry(i);
            } catch (const std::exception&) {
                report.Message("not searching member " + std::to_string(i + 1) + " of archive " +
                               Printable(shown) + ": its name and details cannot be read");
                continue;
            }
            const String& name = e.FileName;
            if (EndsWithZip(name))
                report.Message("not searching " + Printable(shown + u"/" + name) +
                               ": an archive inside an archive is not searched");
            // Folder entries and empty names hold no text.
            if (name.empty() || name.back() == u'/' || (e.Attr & zip::faDirectory) != 0 ||
                !WideMasks::MatchesMask(name, kTextMask))
                continue;
            TSource s;
            s.archive = full;
            s.archiveShown = shown;
            s.member = name;
            s.full = full + u"/" + name;
            s.shown = shown + u"/" + name;
            s.number = i + 1;
            s.identity = identity;
            members.push_back(std::move(s));
            archive.push_back(archives);
        }
        ++archives;
    }
}

// The order of items by key without regard to case, as the walker's name comparison has it:
// each key upper-cased once, in full, the keys then compared by code unit. Items whose keys
// upper-case alike keep their order, so two runs give the same. (That comparison itself is no
// strict weak order to sort with: it calls "é" and "É" each less than the other.)
std::vector<size_t> ByName(const std::vector<String>& keys) {
    std::vector<std::u16string> upper;
    upper.reserve(keys.size());
    for (const String& k : keys)
        upper.push_back(intl::FullUpperCased(0, k));
    std::vector<size_t> order(keys.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&upper](size_t a, size_t b) { return upper[a] < upper[b]; });
    return order;
}

} // namespace

std::vector<TSource> Walk(const String& root, const std::string& logName,
                          conc_show::TReporter& report, std::string& stop) {
    stop.clear();
    std::vector<TSource> sources;
    // The walker lists the files; the archives are listed here, from the archive opened.
    PeruseDir::TPeruseDir walker(u"*.txt", u"*", u"*.txt", u"", u"", true, false, false, false,
                                 false, false);
    std::vector<String> dirs{root};
    walker.fOnFoundDir = [&](const String& d) { dirs.push_back(d); };
    const String prefix = root.back() == u'/' ? root : root + u'/';
    // The walk stays inside the folder, takes each folder and file once, and says which entries
    // it leaves out that it would have searched: folders, and files the masks take (dot-files
    // are never searched).
    os::TFindEntriesOptions find;
    find.within = root;
    find.onLeftOut = [&](const os::TLeftOutEntry& e) {
        const String name = os::ExtractFileName(e.path);
        if (name.starts_with(u".") || (!e.folder && !os::MatchesFileMask(name, u"*.txt") &&
                                       !os::MatchesFileMask(name, u"*.zip")))
            return;
        report.Message(
            TOutcome::Skipped(Printable(Shown(e.path, prefix)),
                              !e.kept.empty()
                                  ? "it is another path to " + Printable(Shown(e.kept, prefix))
                                  : Printable(e.why))
                .Worded());
    };
    // A folder is listed as an archive is opened, once more after too many open files; once
    // that fails too the walk ends, and nothing more is opened.
    int stopCode = 0;
    find.opening = [&](const String& folder, const std::function<int()>& open) {
        if (!stop.empty())
            return stopCode;
        const String shown = Shown(folder, prefix);
        int error = 0;
        std::string outOf;
        OpenOrRunOut(
            [&](int& code) {
                code = TOpenFault::At(shown);
                if (code == 0)
                    code = open();
                error = code;
                return code == 0;
            },
            nullptr, outOf);
        if (!outOf.empty()) {
            stop = "cannot list " + Printable(shown) + ": " + outOf;
            stopCode = error;
        }
        return error;
    };
    walker.fFindWalk = os::TFindEntriesWalk(std::move(find));
    walker.fEachFileOnce = true;
    walker.ProcessAllSubDirectories(root);
    if (!stop.empty())
        return {};
    std::sort(dirs.begin() + 1, dirs.end());
    // The log, when it lies among the texts, is no text of the corpus.
    const os::TFileIdentity log =
        logName.empty() ? os::TFileIdentity{} : os::IdentityOf(Wide(logName));
    // The archives taken, by what they are, with the path each was taken by.
    std::map<os::TFileId, String> takenArchives;
    for (const String& d : dirs) {
        PeruseDir::TFolderful folder(d);
        try {
            folder.FillList(walker);
        } catch (const std::exception& e) {
            report.Message("cannot list " + Printable(d) + ": " + Printable(e.what()));
            continue;
        }
        const String& dirName = folder.fGetDirName();
        // The archives' members, then the files, each keyed as the walker names it: a member
        // by its full name, a file by its own.
        std::vector<TSource> found;
        std::vector<size_t> archive;
        size_t archives = 0;
        CheckArchives(walker.fFindWalk, takenArchives, dirName, prefix, found, archive, archives,
                      report, stop);
        if (!stop.empty())
            return {};
        const size_t members = found.size();
        std::vector<String> keys;
        keys.reserve(members + static_cast<size_t>(folder.fGetTotalFiles()));
        for (const TSource& m : found)
            keys.push_back(m.full);
        for (int32_t i = 0; i < folder.fGetTotalFiles(); ++i) {
            TSource s;
            s.full = folder.fGetAFullname(i);
            s.shown = Shown(s.full, prefix);
            keys.push_back(folder.fGetAShortName(i));
            found.push_back(std::move(s));
        }
        const std::vector<size_t> order = ByName(keys);
        // Each archive's members together, in name order, at the place of its first member:
        // archives whose names differ only in case would interleave theirs, and the reader
        // keeps one archive open at a time.
        std::vector<std::vector<size_t>> byArchive(archives);
        for (const size_t k : order)
            if (k < members)
                byArchive[archive[k]].push_back(k);
        for (const size_t k : order) {
            if (k < members) {
                for (const size_t m : byArchive[archive[k]])
                    sources.push_back(std::move(found[m]));
                byArchive[archive[k]].clear();
                continue;
            }
            TSource& s = found[k];
            if (!walker.TakenIdentity(s.full, s.id)) {
                report.Message(
                    TOutcome::Unread(Printable(s.shown), "the walk did not take it").Worded());
                continue;
            }
            if (log.exists && s.id == os::TFileId{log.device, log.inode})
                continue;
            sources.push_back(std::move(s));
        }
    }
    return sources;
}

} // namespace conc_walk
