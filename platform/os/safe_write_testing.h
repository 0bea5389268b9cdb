// For tests of whole-file saves: runs one save once undisturbed, counting the write calls,
// flushes, closes and renames it makes, then once for each of them with that step failing, with
// the first flush to disk failing, and with the disk full after a few byte counts; each time the
// old file is put back first. Every disturbed run must report failure (false, or an exception)
// and leave the old file byte for byte as it was with no other file left in its folder; the
// undisturbed run must succeed, flush its file to disk before placing it, keep the old file's
// permission bits and leave nothing but the file.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "os/safe_write.h"
#include "rtl/streams.h"

namespace safe_write_testing {

// Runs check in a forked child (a memory limit set there leaves the test's own), which exits
// with the status check returns; the child's wait status, -1 when it could not be run.
inline int InChild(const std::function<int()>& check) {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(check());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return status;
}

struct TSaveUnderFaults {
    TSaveUnderFaults(std::filesystem::path file_, std::string old_bytes_,
                     std::function<bool()> save_, std::function<void()> reset_ = {})
        : file(std::move(file_)), old_bytes(std::move(old_bytes_)), save(std::move(save_)),
          reset(std::move(reset_)) {}

    std::filesystem::path file; // the file the save replaces
    std::string old_bytes;      // what it holds before each run
    // The save: true when it reports success; an exception it raises counts as failure.
    std::function<bool()> save;
    // Puts back whatever else the save depends on, before each run (optional).
    std::function<void()> reset;
    // Whether a replacement keeps the old file's permission bits (checked when true).
    bool keeps_mode = true;
    // Whether the save flushes its file to disk (checked when true): a save meant not to sets
    // it false.
    bool syncs = true;
    // The fault plan's chunk in every run: the bytes a safe write writes, and a copy reads and
    // writes, at a time; 0 for their default.
    size_t chunk = 0;
};

// The save t describes, meant not to flush its file to disk: os::WriteFileReplacing, and the
// saves built on it, place their file without a flush so that a save costs no more than its
// writing, as does TSafeFileStream::Commit() without sync.
inline TSaveUnderFaults Unsynced(TSaveUnderFaults t) {
    t.syncs = false;
    return t;
}

inline std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::set<std::string> FolderNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

// The disturbed runs of a job whose undisturbed run made counted: each of its steps failing in
// turn, then the disk full after each of fulls bytes that the run wrote fewer than.
inline std::vector<rtl::TIoFaults> FaultPlans(const rtl::TIoFaults& counted,
                                              const std::set<int64_t>& fulls) {
    std::vector<rtl::TIoFaults> plans;
    for (int32_t n = 1; n <= counted.steps; ++n) {
        rtl::TIoFaults f;
        f.fail_step = n;
        plans.push_back(f);
    }
    for (const int64_t full : fulls) {
        if (full < 0 || full >= counted.bytes)
            continue;
        rtl::TIoFaults f;
        f.full_after = full;
        plans.push_back(f);
    }
    return plans;
}

inline std::string FaultPlanText(const rtl::TIoFaults& plan, const rtl::TIoFaults& counted) {
    return "failing step " + std::to_string(plan.fail_step) + " of " +
           std::to_string(counted.steps) + ", sync " + std::to_string(plan.fail_sync) + " of " +
           std::to_string(counted.syncs) + ", disk full after " + std::to_string(plan.full_after) +
           " of " + std::to_string(counted.bytes) + " bytes";
}

// Runs the save as the test describes; the bytes of the file after the undisturbed run (for
// the test to check), or "" when that run already failed.
inline std::string ExpectEveryFaultKeepsTheOldFile(const TSaveUnderFaults& t) {
    const std::filesystem::path folder = t.file.parent_path();
    auto prepare = [&] {
        std::filesystem::remove(t.file);
        std::ofstream(t.file, std::ios::binary) << t.old_bytes;
        std::filesystem::permissions(t.file, std::filesystem::perms(0640));
        if (t.reset)
            t.reset();
    };
    auto run = [&](std::string& what) {
        try {
            return t.save();
        } catch (const std::exception& e) {
            what = e.what();
            return false;
        }
    };

    prepare();
    const std::set<std::string> names = FolderNames(folder);
    rtl::TIoFaults counted;
    {
        rtl::TIoFaults plain;
        plain.chunk = t.chunk;
        rtl::TIoFaultScope scope(plain);
        std::string what;
        const bool ok = run(what);
        counted = rtl::IoFaults();
        EXPECT_TRUE(ok) << "undisturbed save failed: " << what;
        if (!ok)
            return {};
    }
    const std::string saved = FileBytes(t.file);
    EXPECT_NE(saved, t.old_bytes) << "the test's save changes nothing";
    struct stat st {};
    ::stat(t.file.c_str(), &st);
    if (t.keeps_mode) {
        EXPECT_EQ(st.st_mode & 07777, 0640u) << "permission bits not kept";
    }
    EXPECT_EQ(FolderNames(folder), names);
    EXPECT_GT(counted.writes, 0);
    EXPECT_GT(counted.renames, 0) << "the save does not replace the file whole";
    std::vector<rtl::TIoFaults> plans =
        FaultPlans(counted, {0, 1, counted.bytes / 2, counted.bytes - 1});
    if (t.syncs) {
        EXPECT_GT(counted.syncs, 0) << "the save does not flush its file to disk";
        if (counted.syncs > 0) {
            rtl::TIoFaults firstSync;
            firstSync.fail_sync = 1;
            plans.push_back(firstSync);
        }
    }

    for (rtl::TIoFaults& plan : plans) {
        plan.chunk = t.chunk;
        SCOPED_TRACE(FaultPlanText(plan, counted));
        prepare();
        bool ok = false;
        std::string what;
        {
            rtl::TIoFaultScope scope(plan);
            ok = run(what);
        }
        EXPECT_FALSE(ok) << "a failed save reported success";
        EXPECT_EQ(FileBytes(t.file), t.old_bytes) << "the old file was harmed";
        EXPECT_EQ(FolderNames(folder), names) << "a temporary file was left";
    }
    return saved;
}

// While it lives, files are opened as where /proc is not mounted: the descriptor folder that
// reads open their checked file through names a folder that is not there.
class WithoutDescriptorFolder {
public:
    WithoutDescriptorFolder() : old_(os::DescriptorFolder.exchange("/nonexistent/fd/")) {}
    ~WithoutDescriptorFolder() { os::DescriptorFolder = old_; }
    WithoutDescriptorFolder(const WithoutDescriptorFolder&) = delete;
    WithoutDescriptorFolder& operator=(const WithoutDescriptorFolder&) = delete;

private:
    const char* old_;
};

} // namespace safe_write_testing
