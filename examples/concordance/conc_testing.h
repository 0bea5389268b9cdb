// Helpers of the concordance host's tests: a job run in-process with its output and messages
// caught, a folder of its own per test, files written and read whole, output split into lines,
// zip archives built with libzip, a saved list loaded back.
#pragma once

#include <gtest/gtest.h>
// libzip names its archive type "struct zip", which would clash with namespace zip.
#define zip libzip_archive
#include <zip.h>
#undef zip

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "examples/concordance/conc_job.h"
#include "examples/concordance/conc_list.h"
#include "os/temp_folder_testing.h"
#include "rtl/streams.h"
#include "rtl/strings.h"
#include "textproc/QXBaseHolderUnit.h"

namespace conc_testing {

namespace fs = std::filesystem;

inline std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Writes the file whole, making the folders it lies in first.
inline void WriteAll(const fs::path& p, const std::string& bytes) {
    if (p.has_parent_path())
        fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string Slurp(std::FILE* f) {
    std::string s;
    std::rewind(f);
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        s.append(buf, n);
    return s;
}

// Every line of s, without its line break; a last line without one is kept too.
inline std::vector<std::string> Lines(const std::string& s) {
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t nl = s.find('\n'); nl != std::string::npos; nl = s.find('\n', at = nl + 1))
        lines.push_back(s.substr(at, nl - at));
    if (at < s.size())
        lines.push_back(s.substr(at));
    return lines;
}

// How a job or the program ended and what it wrote to its output and error streams.
struct JobResult {
    int status = -1;
    std::string out, err;
};

inline JobResult RunJob(const conc_job::TOptions& o) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int status = conc_job::Run(o, out, err);
    JobResult r{status, Slurp(out), Slurp(err)};
    std::fclose(out);
    std::fclose(err);
    return r;
}

// How a job run in a child process ended: prepared false when the child could not make itself
// ready; status is waitpid's (a signal that ended the child shows there); r what the job
// returned and wrote, when the child returned from it.
struct TChildJob {
    bool prepared = false;
    int status = 0;
    JobResult r;
};

// Runs job in a child process once prepare (run there) gives true.
inline TChildJob RunJobInChild(const std::function<bool()>& prepare,
                               const std::function<JobResult()>& job) {
    TChildJob run;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return run;
    const pid_t child = ::fork();
    if (child < 0)
        return run;
    if (child == 0) {
        ::close(pipeFds[0]);
        if (!prepare())
            ::_exit(77);
        const JobResult got = job();
        const std::string packed = std::to_string(got.status) + "\n" +
                                   std::to_string(got.out.size()) + "\n" + got.out + got.err;
        for (size_t at = 0; at < packed.size();) {
            const ssize_t n = ::write(pipeFds[1], packed.data() + at, packed.size() - at);
            if (n <= 0)
                ::_exit(78);
            at += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string packed;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buf, sizeof buf)) > 0)
        packed.append(buf, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    ::waitpid(child, &run.status, 0);
    run.prepared = !WIFEXITED(run.status) || WEXITSTATUS(run.status) != 77;
    const size_t nl1 = packed.find('\n'), nl2 = packed.find('\n', nl1 + 1);
    if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0 && nl2 != std::string::npos) {
        run.r.status = std::stoi(packed.substr(0, nl1));
        const size_t outSize = std::stoul(packed.substr(nl1 + 1, nl2 - nl1 - 1));
        run.r.out = packed.substr(nl2 + 1, outSize);
        run.r.err = packed.substr(nl2 + 1 + outSize);
    }
    return run;
}

// How a run in a child process that a signal may end came out: waitpid's status, and what its
// error stream held (written unbuffered, so a stop's text is there however it ended).
struct TStoppedJob {
    int status = 0;
    std::string err;
};

// Runs job in a child process without core files, its error stream the file errFile; job gets
// that stream and gives the exit status.
inline TStoppedJob RunJobToItsEnd(const fs::path& errFile,
                                  const std::function<int(std::FILE* err)>& job) {
    TStoppedJob run;
    const pid_t child = ::fork();
    if (child < 0)
        return run;
    if (child == 0) {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        std::FILE* err = std::fopen(errFile.c_str(), "w");
        if (err == nullptr)
            ::_exit(77);
        std::setvbuf(err, nullptr, _IONBF, 0);
        ::_exit(job(err));
    }
    ::waitpid(child, &run.status, 0);
    run.err = ReadAll(errFile);
    return run;
}

// In a child: where it is root, becomes nobody (for whom permission bits count); false when
// that cannot be done.
inline bool AsAnotherUserThanRoot() {
    if (::geteuid() != 0)
        return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

inline TChildJob RunJobInChild(const std::function<bool()>& prepare, const conc_job::TOptions& o) {
    return RunJobInChild(prepare, [&o] { return RunJob(o); });
}

// Runs f as a user other than root when the test runs as root (for whom every permission bit
// is granted), in a child process; false when that cannot be done.
inline bool AsUnprivileged(const std::function<JobResult()>& f, JobResult& r) {
    if (::geteuid() != 0) {
        r = f();
        return true;
    }
    const TChildJob run = RunJobInChild(AsAnotherUserThanRoot, f);
    if (!run.prepared || !WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0)
        return false;
    r = run.r;
    return true;
}

// One member of an archive a test builds: its name, its bytes, and how they are stored.
struct Member {
    std::string name;
    std::string bytes;
    int32_t method = ZIP_CM_DEFLATE;
    const char* password = nullptr; // traditional encryption with it, when set
};

// Writes the archive; false when libzip refuses.
inline bool WriteZip(const fs::path& file, const std::vector<Member>& members) {
    int err = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (z == nullptr)
        return false;
    for (const Member& m : members) {
        // libzip reads the bytes at close and frees them then.
        void* copy = std::malloc(std::max<size_t>(m.bytes.size(), 1));
        std::memcpy(copy, m.bytes.data(), m.bytes.size());
        zip_source_t* s = zip_source_buffer(z, copy, m.bytes.size(), 1);
        // Names are added as given, so two members may share one.
        const zip_int64_t i = s == nullptr ? -1 : zip_file_add(z, m.name.c_str(), s, 0);
        if (i < 0 && s != nullptr)
            zip_source_free(s);
        if (i < 0 || zip_set_file_compression(z, static_cast<zip_uint64_t>(i), m.method, 0) != 0 ||
            (m.password != nullptr &&
             zip_file_set_encryption(z, static_cast<zip_uint64_t>(i), ZIP_EM_TRAD_PKWARE,
                                     m.password) != 0)) {
            zip_discard(z);
            return false;
        }
    }
    return zip_close(z) == 0;
}

// Removes a tree whose paths may be longer than the system takes, one folder at a time.
inline void RemoveTreeAt(int parent, const char* name) {
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (fd < 0) {
        ::unlinkat(parent, name, 0);
        return;
    }
    std::vector<std::string> names;
    if (DIR* d = ::fdopendir(::dup(fd))) {
        while (const dirent* e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.emplace_back(e->d_name);
        ::closedir(d);
    }
    for (const std::string& n : names)
        RemoveTreeAt(fd, n.c_str());
    ::close(fd);
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

// The options of a job that searches folder for words and saves into out.
inline conc_job::TOptions JobOptions(const fs::path& folder, const fs::path& out,
                                     std::vector<std::string> words) {
    conc_job::TOptions o;
    o.folder = folder.string();
    o.out = out.string();
    o.words = std::move(words);
    return o;
}

// The list saved in file, loaded back; null when it does not load.
inline std::unique_ptr<conc_list::TConcList> LoadList(QXBaseHolderUnit::TQXBaseHolder& holder,
                                                      const fs::path& file) {
    rtl::TMemoryStream m;
    m.LoadFromFile(rtl::String(file.u16string()));
    return conc_list::TConcList::Loaded(&holder, m);
}

// A test with a folder of its own, made afresh by mkdtemp and named after the test, removed after.
class TFolderTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = qx_testing::MakeTempFolder("qxconc_" + std::string(test->test_suite_name()) + "_" +
                                         test->name() + "_");
    }
    void TearDown() override {
        if (!dir.empty())
            RemoveTreeAt(AT_FDCWD, dir.c_str());
    }
};

// A test folder holding a folder of texts to search and one for the job's output.
class TJobTest : public TFolderTest {
protected:
    fs::path texts, out;
    void SetUp() override {
        TFolderTest::SetUp();
        texts = dir / "texts";
        out = dir / "out";
        fs::create_directories(texts);
        fs::create_directories(out);
    }

    conc_job::TOptions Options(std::vector<std::string> words) const {
        return JobOptions(texts, out, std::move(words));
    }
};

inline bool Holds(const std::string& s, const std::string& part) {
    return s.find(part) != std::string::npos;
}

inline size_t Occurrences(const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
        ++n;
    return n;
}

inline bool HasUnpairedSurrogate(const std::u16string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= s.size() || s[i + 1] < 0xDC00 || s[i + 1] > 0xDFFF)
                return true;
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return true;
        }
    }
    return false;
}

// A job test whose list is sorted by position, with the saved list loaded back; the folder is
// made writable again before it is removed.
class TPositionSortedJobTest : public TJobTest {
protected:
    void TearDown() override {
        fs::permissions(dir, fs::perms::all, fs::perm_options::add);
        TJobTest::TearDown();
    }
    conc_job::TOptions Options(std::vector<std::string> words) const {
        conc_job::TOptions o = TJobTest::Options(std::move(words));
        o.sort = "POS";
        return o;
    }
    std::unique_ptr<conc_list::TConcList> Loaded() {
        return LoadList(holder, out / conc_job::ListFileName());
    }
    QXBaseHolderUnit::TQXBaseHolder holder;
};

} // namespace conc_testing
