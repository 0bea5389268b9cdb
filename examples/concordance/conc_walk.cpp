#include "examples/concordance/conc_walk.h"

#include <algorithm>
#include <exception>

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

bool EndsWithZip(const String& name) {
    return name.size() >= 4 && intl::PlainUpperCased(name.substr(name.size() - 4)) == u".ZIP";
}

namespace {

// The archives of a folder the walker did not open, or could not list whole, and the
// archives inside them, which are not searched, are reported by name.
void CheckArchives(const String& folder, const String& prefix, const std::vector<String>& listed,
                   const std::vector<String>& broken, conc_show::TReporter& report) {
    const String dir = os::IncludeTrailingPathDelimiter(folder);
    for (const os::TSearchRec& r : os::FindEntries(dir, u"*.zip", os::faAnyFile)) {
        if ((r.Attr & os::faDirectory) != 0)
            continue;
        const String full = dir + r.Name;
        const String shown =
            full.compare(0, prefix.size(), prefix) == 0 ? full.substr(prefix.size()) : full;
        zip::TZipArchive z;
        try {
            z.Open(full);
        } catch (const std::exception& e) {
            report.Message("cannot read archive " + Printable(shown) + ": " + e.what());
            continue;
        }
        if (std::find(listed.begin(), listed.end(), r.Name) == listed.end())
            report.Message("cannot read archive " + Printable(shown));
        else if (std::find(broken.begin(), broken.end(), r.Name) != broken.end())
            report.Message("archive " + Printable(shown) +
                           " could not be read whole: some of its members are left out");
        for (int32_t i = 0; i < z.FileCount(); ++i) {
            String name;
            try {
                name = z.Entry(i).FileName;
            } catch (const std::exception&) {
                continue;
            }
            if (EndsWithZip(name))
                report.Message("not searching " + Printable(shown + u"/" + name) +
                               ": an archive inside an archive is not searched");
        }
    }
}

} // namespace

std::vector<TSource> Walk(const String& root, const std::string& logName,
                          conc_show::TReporter& report) {
    std::vector<TSource> sources;
    PeruseDir::TPeruseDir walker(u"*.txt", u"*", u"*.txt", u"", u"", true, true, false, false,
                                 false, false);
    std::vector<String> dirs{root};
    walker.fOnFoundDir = [&](const String& d) { dirs.push_back(d); };
    // The archives the walker opened in the folder at hand, and those it could not list whole.
    std::vector<String> listed, broken;
    String listing;
    walker.fOnZipStartReading = [&](const String& z) { listed.push_back(listing = z); };
    walker.fOnDoneZipReading = [&](int32_t) { listing.clear(); };
    walker.fOnZipProblem = [&](rtl::TObject*) {
        if (!listing.empty() && (broken.empty() || broken.back() != listing))
            broken.push_back(listing);
    };
    const String prefix = root.back() == u'/' ? root : root + u'/';
    // The walk stays inside the folder, and says which entries it leaves out that it would
    // have searched: folders, and files the masks take (dot-files are never searched).
    os::TFindEntriesOptions find;
    find.within = root;
    find.onLeftOut = [&](const os::TLeftOutEntry& e) {
        const String name = os::ExtractFileName(e.path);
        if (name.starts_with(u".") || (!e.folder && !os::MatchesFileMask(name, u"*.txt") &&
                                       !os::MatchesFileMask(name, u"*.zip")))
            return;
        const bool inside = e.path.compare(0, prefix.size(), prefix) == 0;
        report.Message("skipping " + Printable(inside ? e.path.substr(prefix.size()) : e.path) +
                       ": " + Utf8(e.why));
    };
    const os::TFindEntriesScope findScope(std::move(find));
    walker.ProcessAllSubDirectories(root);
    std::sort(dirs.begin() + 1, dirs.end());
    // The log, when it lies among the texts, is no text of the corpus.
    const os::TFileIdentity log =
        logName.empty() ? os::TFileIdentity{} : os::IdentityOf(Wide(logName));
    for (const String& d : dirs) {
        PeruseDir::TFolderful folder(d);
        listed.clear();
        broken.clear();
        try {
            folder.FillList(walker);
        } catch (const std::exception& e) {
            report.Message("cannot list " + Utf8(d) + ": " + e.what());
            continue;
        }
        CheckArchives(d, prefix, listed, broken, report);
        folder.fSetSort(PeruseDir::sr_sort_by_name);
        const String& dirName = folder.fGetDirName();
        for (int32_t i = 0; i < folder.fGetTotalFiles(); ++i) {
            TSource s;
            s.full = folder.fGetAFullname(i);
            s.shown = s.full.compare(0, prefix.size(), prefix) == 0 ? s.full.substr(prefix.size())
                                                                    : s.full;
            if (folder.fGetIsZipfile(i)) {
                // The archive's name is the first part after the folder.
                const size_t slash = s.full.compare(0, dirName.size(), dirName) == 0
                                         ? s.full.find(u'/', dirName.size())
                                         : String::npos;
                if (slash == String::npos) {
                    report.Message("cannot read " + Printable(s.shown) +
                                   ": not a member of an archive here");
                    continue;
                }
                s.archive = s.full.substr(0, slash);
                s.member = s.full.substr(slash + 1);
                s.archiveShown = s.shown.substr(0, s.shown.size() - s.member.size() - 1);
                s.number = folder.fGetASearchRec(i).Number_Within_Zip;
            } else if (log.exists) {
                const os::TFileIdentity id = os::IdentityOf(s.full);
                if (id.exists && id.device == log.device && id.inode == log.inode)
                    continue;
            }
            sources.push_back(std::move(s));
        }
    }
    return sources;
}

} // namespace conc_walk
