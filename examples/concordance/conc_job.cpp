#include "examples/concordance/conc_job.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string>

#include "examples/concordance/conc_list.h"
#include "examples/concordance/conc_read.h"
#include "examples/concordance/conc_search.h"
#include "examples/concordance/conc_show.h"
#include "examples/concordance/conc_walk.h"
#include "foundation/Wdef.h"
#include "foundation/Wdef_list_extensions.h"
#include "foundation/logging_utilities.h"
#include "foundation/my_kpSmall.h"
#include "foundation/my_types_tools.h"
#include "os/safe_write.h"
#include "rtl/exceptions.h"
#include "rtl/streams.h"
#include "textproc/QXBaseHolderUnit.h"

namespace conc_job {

namespace {

using conc_list::TConcList;
using conc_show::Printable;
using conc_show::Utf8;
using conc_show::Wide;
using rtl::String;

// Where text typed as what is not UTF-8, the message that refuses it: it names the text
// escaped and the offset of its first byte that is not UTF-8; "" where it is UTF-8. subject:
// what is not UTF-8, as the message says it ("its name is", for a name; "it is").
std::string NotUtf8(const std::string& what, std::string_view text, const char* subject) {
    const size_t bad = conc_show::FirstByteNotUtf8(text);
    if (bad == std::string_view::npos)
        return "";
    return what + " \"" + Printable(text) + "\": " + subject +
           " not valid UTF-8 (its byte at offset " + std::to_string(bad) + ")";
}

// Why path cannot be searched as the folder; "" for a folder.
std::string NotAFolder(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return "no folder \"" + Printable(path) + "\"";
    if (S_ISDIR(st.st_mode))
        return "";
    return "\"" + Printable(path) + "\" is " + (S_ISREG(st.st_mode) ? "a file, " : "") +
           "not a folder";
}

// The folder and the name of the file that an open of path for writing reaches: links
// followed, the last one too where its target does not exist yet. False where that cannot be
// told (no such folder, a link loop, a path naming no file in a folder).
bool FileReached(std::string path, struct stat& folder, std::string& name) {
    constexpr int kLinksFollowed = 40;
    for (int links = 0; links < kLinksFollowed; ++links) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            const size_t slash = path.rfind('/');
            name = slash == std::string::npos ? path : path.substr(slash + 1);
            const std::string in = slash == std::string::npos ? "." : path.substr(0, slash + 1);
            return !name.empty() && name != "." && name != ".." && ::stat(in.c_str(), &folder) == 0;
        }
        std::string target(static_cast<size_t>(st.st_size) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<size_t>(n) >= target.size())
            return false;
        target.resize(static_cast<size_t>(n));
        const size_t slash = path.rfind('/');
        path = target.starts_with('/') || slash == std::string::npos
                   ? target
                   : path.substr(0, slash + 1) + target;
    }
    return false;
}

// Whether a command-line argument has a path's form: "/", "./" or "../" first, or "/" last.
bool LooksLikePath(std::string_view a) {
    return a.starts_with("/") || a.starts_with("./") || a.starts_with("../") || a.ends_with("/");
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Why the run may not replace the file at path, as "its NAME ..." or "it ..." goes on (the
// library's replacement rule, asked of the name); "" where it may.
std::string ReplaceRefused(const std::string& path) {
    int code = 0;
    if (os::MayReplace(path, code))
        return "";
    struct stat st {};
    if (code == 0 || ::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return "is not a regular file";
    if (code == EPERM && os::FlaggedAgainstRemoval(path, false))
        return "is immutable or append-only";
    if (code == EACCES || code == EPERM) {
        if (st.st_uid != ::geteuid())
            return "belongs to another user and may not be written";
        char mode[48];
        std::snprintf(mode, sizeof mode, "is read-only (mode %04o)",
                      static_cast<unsigned>(st.st_mode & 07777));
        return mode;
    }
    return "may not be written: " + Printable(std::strerror(code));
}

// What a stop before the list is placed says of the old files: only those there are named.
std::string OldFilesKept(const std::string& list, const std::string& picture) {
    struct stat st {};
    const bool oldList = ::lstat(list.c_str(), &st) == 0;
    const bool oldPicture = ::lstat(picture.c_str(), &st) == 0;
    if (oldList && oldPicture)
        return "; the old list and picture are as they were";
    if (oldList || oldPicture)
        return std::string("; the old ") + (oldList ? "list" : "picture") + " is as it was";
    return "";
}

// Takes the entries from listed on out of the list, through its own removal, and frees them.
void TakeBack(TConcList& list, int32_t listed) {
    for (int32_t i = list.Count() - 1; i >= listed; --i) {
        const std::unique_ptr<conc_list::TConcEntry> e(list.Entry(i));
        list.Remove(i);
    }
}

class TJob {
public:
    TJob(const TOptions& o, std::FILE* out, std::FILE* err)
        : o_(o), out_(out), err_(err), report_(err, o.progress), search_(report_),
          reader_(report_, o.code_page) {}
    int Run();

private:
    const TOptions& o_;
    std::FILE* out_;
    std::FILE* err_;
    conc_show::TReporter report_;
    conc_search::TSearch search_;
    conc_read::TReader reader_;
    std::vector<conc_list::TConcSortKey> keys_;
    std::vector<conc_walk::TSource> sources_;
    int32_t filesRead_ = 0;

    // What a step answers when the run goes on to the next; else the run's exit status.
    static constexpr int kGoOn = -1;

    void Message(const std::string& s) { report_.Message(s); }
    int Fail(int status, const std::string& s) { return report_.Fail(status, s); }
    bool ParseSort();
    std::string LogIsOutput() const;
    bool MayBeReplaced(const std::string& name);
    bool Save(TConcList& list, const std::string& name, conc_list::TPlacedList& placed);
    // The steps of the run, in order; each answers kGoOn or the run's exit status.
    int CheckLog();
    int CheckArguments();
    int CheckOutput();
    int WalkFolder();
    int ReadAndSearch(TConcList& list);
    int Sort(TConcList& list);
    // Saves the list and its picture, and prints the lines from the list loaded back.
    int SaveAndShow(QXBaseHolderUnit::TQXBaseHolder& holder, std::unique_ptr<TConcList> list,
                    std::chrono::steady_clock::time_point started);
    int Show(const TConcList& list, bool pictured, std::chrono::steady_clock::time_point started);
    // Searches one text read into list; what became of it. A text that cannot be searched
    // whole is skipped, its hits taken back.
    conc_walk::TOutcome SearchText(const conc_read::TText& t, TConcList& list);

public:
    // Once the list is placed: what a stop says (the files placed), for the signal handler
    // and for a run that memory ends; null before.
    const std::string* StopText() const { return stopText_; }

private:
    std::string stoppedNothing_, stoppedBeforePicture_, stoppedAfterPicture_;
    const std::string* stopText_ = nullptr;
};

bool TJob::ParseSort() {
    size_t at = 0;
    // Split as typed, so that a key shown in a message keeps its bytes that are not UTF-8.
    const std::string& s = o_.sort;
    while (at <= s.size()) {
        const size_t comma = std::min(s.find(',', at), s.size());
        const std::string name = s.substr(at, comma - at);
        const conc_list::TConcSortKey k = conc_list::SortKeyFromName(Wide(name));
        if (k == conc_list::sk_none) {
            Message("unknown sort key \"" + Printable(name) +
                    "\" (use C, L1, L2, L3, R1, R2, R3, FILE or POS)");
            return false;
        }
        keys_.push_back(k);
        at = comma + 1;
    }
    if (keys_.size() > static_cast<size_t>(basic_types::kSortLevelCount)) {
        Message("at most three sort keys");
        return false;
    }
    for (size_t i = 1; i < keys_.size(); ++i)
        if (keys_[i] == keys_[i - 1]) {
            Message("a sort key may not repeat the one before it");
            return false;
        }
    return true;
}

// Where the log is a file that the run saves into the output folder (the list or the
// picture), what it is; else "". The log is written during the search and would be replaced by
// the save, or an old list appended to: matched by the folder and the name a list not made yet
// would have, and by device and inode where the log exists (a link to the list, a hard link).
std::string TJob::LogIsOutput() const {
    struct stat out {};
    struct stat folder {};
    struct stat log {};
    std::string name;
    const bool inOut = ::stat(o_.out.c_str(), &out) == 0 && FileReached(o_.log, folder, name) &&
                       SameFile(folder, out);
    const bool exists = ::stat(o_.log.c_str(), &log) == 0;
    const struct {
        std::string name;
        const char* what;
    } saved[] = {{ListFileName(), "the list"}, {kPictureName, "the picture"}};
    for (const auto& f : saved) {
        struct stat st {};
        if ((inOut && name == f.name) ||
            (exists && ::stat((o_.out + "/" + f.name).c_str(), &st) == 0 && SameFile(st, log)))
            return f.what;
    }
    return "";
}

// Whether the file at name, which the run saves, may be replaced now; false with a message.
bool TJob::MayBeReplaced(const std::string& name) {
    const std::string why = ReplaceRefused(name);
    if (!why.empty())
        Message("cannot save " + Printable(name) + ": it " + why);
    return why.empty();
}

// The list goes to its file as it streams, never whole in memory.
bool TJob::Save(TConcList& list, const std::string& name, conc_list::TPlacedList& placed) {
    if (!MayBeReplaced(name))
        return false;
    String error;
    if (!list.SavedToFile(Wide(name), error, &placed, &conc_list::TSaveSignals::Note())) {
        // A file put at the name since it was asked is refused in the same words.
        const std::string why = ReplaceRefused(name);
        Message("cannot save " + Printable(name) + ": " +
                (why.empty() ? Printable(error) : "it " + why));
        return false;
    }
    return true;
}

int TJob::Run() {
    const auto started = std::chrono::steady_clock::now();
    my_types::SetCurrentTool(my_types::GetShortToolFilename(my_types_mini::tt_concord));
    // The host's hooks, for the time of the job.
    struct THooks {
        bool logging = logging_utilities::global_keeping_log;
        String logName = logging_utilities::GetLogFilename();
        ~THooks() {
            my_kpSmall::Global_YieldProcessProc = nullptr;
            logging_utilities::global_keeping_log = logging;
            logging_utilities::SetLogFilename(logName);
        }
    } hooks;
    for (int (TJob::*step)() : {&TJob::CheckLog, &TJob::CheckArguments, &TJob::CheckOutput,
                                &TJob::WalkFolder})
        if (const int status = (this->*step)(); status != kGoOn)
            return status;
    QXBaseHolderUnit::TQXBaseHolder holder;
    holder.SetLCID(search_.Lcid());
    auto list = TConcList::New(&holder);
    list->lcid = search_.Lcid();
    list->AddStandardHeadings();
    if (const int status = ReadAndSearch(*list); status != kGoOn)
        return status;
    if (const int status = Sort(*list); status != kGoOn)
        return status;
    return SaveAndShow(holder, std::move(list), started);
}

// A name typed that is not UTF-8 would name another file once made a String: says so.
bool NameNotUtf8(conc_show::TReporter& report, const char* what, const std::string& name) {
    const std::string why = NotUtf8(what, name, "its name is");
    if (!why.empty())
        report.Message(why);
    return !why.empty();
}

int TJob::CheckLog() {
    if (NameNotUtf8(report_, "log file", o_.log))
        return exit_bad_input;
    // An empty name is refused as an empty --out is, not taken for no log.
    if (o_.log_named && o_.log.empty())
        return Fail(exit_bad_input, "no log file \"\"");
    if (o_.log.empty())
        return kGoOn;
    // The log is opened for each entry and written to: a FIFO there would hold the run, so
    // only a file or a device is taken. Looked at, not opened, and not made.
    struct stat st {};
    if (::stat(o_.log.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISCHR(st.st_mode))
        return Fail(exit_bad_input, "--log \"" + Printable(o_.log) + "\": it is not a regular file");
    const std::string saved = LogIsOutput();
    if (!saved.empty())
        return Fail(exit_bad_input,
                    "--log \"" + Printable(o_.log) + "\": it is " + saved + " that the run saves");
    logging_utilities::SetLogFilename(Wide(o_.log));
    logging_utilities::global_keeping_log = true;
    logging_utilities::StartNewLogSection(u"qxconc");
    // A log that cannot be written switches itself off.
    if (!logging_utilities::global_keeping_log) {
        const int e = logging_utilities::LogWriteError();
        return Fail(exit_failed, "cannot write the log file \"" + Printable(o_.log) + "\"" +
                                     (e != 0 ? ": " + Printable(std::strerror(e)) : ""));
    }
    return kGoOn;
}

int TJob::CheckArguments() {
    // A mistyped folder would be searched for as a word.
    if (o_.default_folder)
        Message("no folder given: searching " + Printable(o_.folder));
    // The folder is refused before the words: a file given as the folder with no word after it
    // is a file, not a folder, rather than a run without words.
    if (NameNotUtf8(report_, "folder", o_.folder))
        return exit_bad_input;
    if (const std::string why = NotAFolder(o_.folder); !why.empty())
        return Fail(exit_bad_input, why);
    if (o_.words.empty())
        return Fail(exit_bad_input, "no search word given\n" + Usage());
    // A word typed that is not UTF-8 would be searched for with U+FFFD in place of its bad
    // bytes, finding another word or none.
    for (const std::string& w : o_.words) {
        const std::string why = NotUtf8("search word", w, "it is");
        if (!why.empty())
            return Fail(exit_bad_input, why);
    }
    if (!search_.ParseWords(o_.words) || !ParseSort())
        return exit_bad_input;
    return kGoOn;
}

int TJob::CheckOutput() {
    if (NameNotUtf8(report_, "output folder", o_.out))
        return exit_bad_input;
    struct stat st {};
    if (::stat(o_.out.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return Fail(exit_bad_input, "no output folder \"" + Printable(o_.out) + "\"");
    if (const std::string why = OutputFolderRefused(o_.out, st); !why.empty())
        return Fail(exit_bad_input, why);
    // A folder no file can be made in (read-only, not the user's) is refused before the search;
    // the save still finds what this cannot tell, such as a full disk.
    // Asked as the library's writers ask, so that a kernel or a container without faccessat2
    // gives the same answer here as at the save.
    if (int e = 0; !os::MayAccess(o_.out, W_OK | X_OK, e)) {
        return Fail(exit_failed,
                    "output folder \"" + Printable(o_.out) +
                        "\": no file can be made in it: " + Printable(std::strerror(e)));
    }
    // A list or picture the save would refuse to replace is refused here, before the search it
    // would waste; the save asks again, as the names may change meanwhile.
    for (const std::string& name : {ListFileName(), std::string(kPictureName)})
        if (const std::string why = ReplaceRefused(o_.out + "/" + name); !why.empty())
            return Fail(exit_failed, "--out \"" + Printable(o_.out) + "\": its " + name + " " +
                                         why + "; the run would not replace it");
    return kGoOn;
}

int TJob::WalkFolder() {
    // The bar is drawn from the walk on: a run refused before it draws none.
    my_kpSmall::Global_YieldProcessProc = [this] { report_.Progress().Draw(); };
    String root = Wide(o_.folder);
    while (root.size() > 1 && root.back() == u'/')
        root.pop_back();
    std::string walkStop;
    sources_ = conc_walk::Walk(root, o_.log, report_, walkStop);
    // Too few file descriptors to list a folder or open an archive ends the run, as for a text.
    if (!walkStop.empty())
        return Fail(exit_failed, walkStop);
    return kGoOn;
}

conc_walk::TOutcome TJob::SearchText(const conc_read::TText& t, TConcList& list) {
    const int32_t listed = list.Count();
    conc_walk::TOutcome o;
    try {
        o = search_.Search(t, list);
    } catch (const std::bad_alloc&) {
        o = conc_walk::TOutcome::Skipped(Printable(t.shown), "not enough memory to search it",
                                         conc_show::SizeShown(t.bytes));
    } catch (const rtl::Exception& e) {
        o = conc_walk::TOutcome::Skipped(Printable(t.shown), "it cannot be searched",
                                         Printable(e.what()));
    }
    if (!o) {
        TakeBack(list, listed);
        Message(o.Worded());
    }
    return o;
}

int TJob::ReadAndSearch(TConcList& list) {
    // Each text is read when it is searched and let go once its hits are made.
    for (size_t i = 0; i < sources_.size(); ++i) {
        report_.Progress().SetFile(static_cast<int32_t>(i), static_cast<int32_t>(sources_.size()),
                                   sources_[i].shown);
        report_.Progress().Draw(true);
        conc_read::TText t;
        const conc_walk::TOutcome read = reader_.ReadText(sources_[i], t);
        // Too few file descriptors is the run's condition, not the text's: it ends the run
        // rather than leave out every text after it.
        if (read.kind == conc_walk::TOutcome::stopped)
            return Fail(exit_failed, read.Worded());
        // A text is searched whole or not at all: one that cannot be is skipped, and the run
        // goes on with the rest.
        if (read && SearchText(t, list))
            ++filesRead_;
    }
    reader_.Close();
    search_.NameWordsThatAddedNothing();
    return kGoOn;
}

int TJob::Sort(TConcList& list) {
    // Nothing found, or nothing found that is text.
    if (filesRead_ == 0)
        return Fail(exit_bad_input, "no text files in \"" + Printable(o_.folder) + "\"");
    if (list.Count() > 1 && !list.SortBy(keys_))
        return Fail(exit_bad_input, "the sort \"" + Printable(o_.sort) + "\" was refused");
    return kGoOn;
}

int TJob::SaveAndShow(QXBaseHolderUnit::TQXBaseHolder& holder, std::unique_ptr<TConcList> list,
                      std::chrono::steady_clock::time_point started) {
    const std::string listName = o_.out + "/" + ListFileName();
    // Another run into the same folder waits until this one has saved and loaded back its list
    // and saved its picture.
    conc_list::TFolderLock lock(o_.out, [this] {
        Message("waiting for another run that saves into \"" + Printable(o_.out) + "\" to finish");
    });
    if (!lock.Error().empty())
        Message("cannot lock \"" + Printable(o_.out) +
                "\" against other runs: " + Printable(lock.Error()));
    // A signal during a save removes its temporary file; once the list is placed, a stop says
    // which files are new, with a text made now. The handler stays while the lines are printed.
    conc_list::TSaveSignals signals;
    const std::string pictureName = o_.out + "/" + kPictureName;
    // A progress bar the stop finds drawn keeps its line.
    const std::string stopped = std::string(o_.progress ? "\n" : "") +
                                "qxconc: stopped: the list was saved as " + Printable(listName);
    stoppedNothing_ = std::string(o_.progress ? "\n" : "") + "qxconc: stopped: nothing was saved" +
                      OldFilesKept(listName, pictureName) + "\n";
    stoppedBeforePicture_ = stopped + "; the picture was not\n";
    stoppedAfterPicture_ = stopped + " and the picture as " + Printable(pictureName) + "\n";
    const auto stopSays = [&](const std::string* text) {
        stopText_ = text;
        signals.SayOnStop(::fileno(err_), text);
    };
    // From the moment each file's rename returns, a stop names it; before, it says that nothing
    // was saved.
    signals.SayOnStop(::fileno(err_), &stoppedNothing_);
    signals.SayOncePlaced(&stoppedBeforePicture_);
    conc_list::TPlacedList placed;
    if (!Save(*list, listName, placed))
        return exit_failed;
    stopSays(&stoppedBeforePicture_);
    signals.SayOncePlaced(&stoppedAfterPicture_);
    // The list loads back whole from the file saved; the list loaded serves the picture and the
    // lines, so the list made is let go first.
    const int32_t saved = list->Count();
    list.reset();
    String why;
    try {
        list = TConcList::LoadedFromFile(&holder, Wide(listName), placed, why);
    } catch (const std::bad_alloc&) {
        stopSays(nullptr);
        return Fail(exit_failed, "not enough memory to load back the saved list " +
                                     Printable(listName) + "; it was saved whole");
    }
    if (list && list->Count() != saved) {
        list.reset();
        why = u"does not load back whole";
    }
    if (!list)
        return Fail(exit_failed, "the saved list " + Printable(listName) + " " + Printable(why));
    list->lcid = search_.Lcid();
    const bool pictured = MayBeReplaced(pictureName) &&
                          conc_show::WritePicture(*list, search_.Lcid(), pictureName, report_,
                                                  &conc_list::TSaveSignals::Note());
    if (pictured)
        stopSays(&stoppedAfterPicture_);
    // The lines come from the list in memory: a reader slow to take them holds no other run.
    lock.Release();
    if (!pictured)
        Message("the list was saved as " + Printable(listName) + "; its lines follow");
    return Show(*list, pictured, started);
}

int TJob::Show(const TConcList& list, bool pictured,
               std::chrono::steady_clock::time_point started) {
    report_.Progress().Finish();
    conc_show::PrintKwic(out_, list);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(out_, "%d files, %lld words, %d hits, %.2f seconds\n", filesRead_,
                 static_cast<long long>(search_.TotalWords()), list.Count(), seconds);
    errno = 0;
    if (std::fflush(out_) != 0 || std::ferror(out_)) {
        const int e = errno;
        return Fail(exit_failed, std::string("cannot write the concordance lines") +
                                     (e != 0 ? std::string(": ") + std::strerror(e) : ""));
    }
    search_.NoteWordsInsideLongerWords();
    if (!o_.log.empty() && !logging_utilities::global_keeping_log) {
        const int e = logging_utilities::LogWriteError();
        return Fail(exit_failed, "the log file \"" + Printable(o_.log) +
                                     "\" could not be written whole" +
                                     (e != 0 ? ": " + Printable(std::strerror(e)) : ""));
    }
    return pictured ? exit_ok : exit_failed;
}

} // namespace

// The save's temporary files are named in the folder ("/.concordance.cnc.~swXXXXXX"), so a
// name they would take past the system's path limit is refused. A removed current folder stays
// open while it has no name, its link count 0; a relative name in any other removed folder
// fails its stat, and some file systems leave the count 0 for a folder they hold, so the count
// is taken for a removal only where the current folder has no name.
std::string OutputFolderRefused(const std::string& out, const struct stat& st) {
    constexpr size_t kTemporaryExtra = std::char_traits<char>::length("/..~swXXXXXX");
    const size_t longest = std::max(ListFileName().size(), std::strlen(kPictureName));
    int e = 0;
    if (out.size() + longest + kTemporaryExtra > PATH_MAX - 1) {
        e = ENAMETOOLONG;
    } else if (st.st_nlink == 0 && !out.starts_with('/')) {
        const std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
        if (cwd == nullptr && errno == ENOENT)
            e = ENOENT;
    }
    if (e == 0)
        return "";
    return "output folder \"" + Printable(out) +
           "\": no file can be made in it: " + Printable(std::strerror(e));
}

std::string ListFileName() {
    return kListFileStem + Utf8(Wdef::DefaultExtFromListType(Wdef::lt_concordance_list));
}

std::string Usage() {
    return "usage: qxconc [--sort R1,R2,L1] [--out DIR] [--log FILE] [--code-page N] [--]\n"
           "              FOLDER WORD...\n"
           "  FOLDER  the texts to search (*.txt, also inside .zip archives);\n"
           "          examples/corpus when the first word names nothing and is no\n"
           "          path (/..., ./..., ../... or .../)\n"
           "  WORD    a search word: alternatives with \"/\", wildcards * ? ^ #,\n"
           "          a context word with \" context:=word [[left,right]]\"\n"
           "  --sort  up to three of C, L1, L2, L3, R1, R2, R3, FILE, POS\n"
           "  --out   where the list file and the picture go (default: .)\n"
           "  --log   keep a log in FILE\n"
           "  --code-page  the code page of the texts that are neither UTF-8 nor\n"
           "          UTF-16, as a number (936, 1251, 874, ...) or a name (GBK,\n"
           "          Big5, Shift_JIS, EUC-KR, KOI8-R, ISO-8859-5, ...); default 1252\n"
           "  --      ends the options: FOLDER and the words follow (a word that\n"
           "          begins with - follows it)\n"
           "  -h, --help  print this text\n";
}

int WriteUsage(std::FILE* out, std::FILE* err) {
    const std::string usage = Usage();
    errno = 0;
    if (std::fwrite(usage.data(), 1, usage.size(), out) == usage.size() && std::fflush(out) == 0 &&
        !std::ferror(out))
        return exit_ok;
    const int e = errno;
    std::fprintf(err, "qxconc: cannot write the usage%s%s\n", e != 0 ? ": " : "",
                 e != 0 ? Printable(std::strerror(e)).c_str() : "");
    return exit_failed;
}

namespace {

// Takes the page typed for --code-page into o; false with a message for one whose texts are not
// read.
bool CodePageTaken(const std::string& typed, TOptions& o, std::string& error) {
    o.code_page = conc_read::CodePageNamed(typed);
    if (o.code_page != 0)
        return true;
    error = "--code-page \"" + Printable(typed) +
            "\": not a code page of texts this program reads (give one such as 936, 950, "
            "932, 949, 1251, 874 or 28597, or GBK, Big5, Shift_JIS, EUC-KR, KOI8-R or "
            "ISO-8859-7)";
    return false;
}

} // namespace

bool ParseArguments(const std::vector<std::string>& args, TOptions& o, std::string& error) {
    std::vector<std::string> rest;
    // How many of rest came before "--", where a word may not name a path.
    size_t beforeEnd = SIZE_MAX;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // "--" ends the options: what follows is the folder and the words, as they are.
        if (a == "--") {
            beforeEnd = rest.size();
            rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = Printable(a) + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        if (a == "--code-page") {
            std::string page;
            if (!value(page) || !CodePageTaken(page, o, error))
                return false;
        } else if (a == "--sort" || a == "--out" || a == "--log") {
            if (!value(a == "--sort" ? o.sort : a == "--out" ? o.out : o.log))
                return false;
            o.log_named = o.log_named || a == "--log";
        } else if (a == "-h" || a == "--help") {
            o.usage = true;
            return true;
        } else if (a.size() > 1 && a[0] == '-') {
            // A word that begins with "-" follows "--"; "-" alone is a word.
            error = "unknown option " + Printable(a);
            return false;
        } else {
            rest.push_back(a);
        }
    }
    beforeEnd = std::min(beforeEnd, rest.size());
    // The folder may be left out when the first word names nothing. A word may hold "/" (for
    // alternatives), so only what exists (a folder, or a file or anything else the run then
    // refuses as no folder) or a plain path is taken for the folder.
    struct stat st {};
    const bool first_names_something = !rest.empty() && ::lstat(rest[0].c_str(), &st) == 0;
    const bool looks_like_path = !rest.empty() && LooksLikePath(rest[0]);
    const size_t first_word = first_names_something || looks_like_path ? 1 : 0;
    o.default_folder = first_word == 0;
    if (first_word == 1)
        o.folder = rest[0];
    o.words.assign(rest.begin() + static_cast<std::ptrdiff_t>(std::min(first_word, rest.size())),
                   rest.end());
    // A second folder given, as to grep, would be searched for as a word: before "--", a word
    // with "/" that names something or has a path's form is refused.
    for (size_t i = first_word; i < beforeEnd; ++i) {
        const std::string& w = rest[i];
        if (w.find('/') == std::string::npos)
            continue;
        const char* what = nullptr;
        if (::lstat(w.c_str(), &st) == 0) {
            struct stat target {};
            what = ::stat(w.c_str(), &target) == 0 && S_ISDIR(target.st_mode) ? "names a folder"
                                                                              : "names a file";
        } else if (LooksLikePath(w)) {
            what = "has the form of a path";
        }
        if (what != nullptr) {
            error = "search word \"" + Printable(w) + "\" " + what +
                    "; give one FOLDER, then the words (a word after -- is taken as it is)";
            return false;
        }
    }
    // A folder given that is none is the run's to refuse, as it refuses it before the words.
    if (o.words.empty() && (first_word == 0 || NotAFolder(o.folder).empty())) {
        error = "no search word given";
        return false;
    }
    return true;
}

int Run(const TOptions& o, std::FILE* out, std::FILE* err) {
    // A write past the file-size limit, the log's during the search as well as a save's, fails
    // and is reported where it happens; the caller's action is back once the run returns.
    const conc_list::TFileSizeSignalIgnored fileSize;
    TJob job(o, out, err);
    // What ends the run once its list is placed says which files are new.
    const auto stopped = [&] {
        if (const std::string* text = job.StopText())
            std::fputs(text->c_str(), err);
        return exit_failed;
    };
    try {
        return job.Run();
    } catch (const std::bad_alloc&) {
        std::fputs("qxconc: not enough memory to finish the run\n", err);
        return stopped();
    } catch (const std::exception& e) {
        std::fprintf(err, "qxconc: %s\n", Printable(e.what()).c_str());
        return stopped();
    }
}

} // namespace conc_job
