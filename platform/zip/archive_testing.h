// For tests of packing: the ways a file can change after the packer took it, made at once.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace archive_testing {

enum TChange : uint8_t {
    change_none,
    change_appended,  // a line added at its end
    change_truncated, // cut to its first byte
    // Its bytes overwritten in place, its size kept and its modification time put back, so
    // that only its change time tells.
    change_rewritten,
    // Another file of the same size and modification time renamed onto its name.
    change_replaced,
    change_removed,
};

inline const char* ChangeName(TChange c) {
    switch (c) {
    case change_none:
        return "unchanged";
    case change_appended:
        return "appended to";
    case change_truncated:
        return "truncated";
    case change_rewritten:
        return "rewritten with its modification time put back";
    case change_replaced:
        return "replaced by a rename";
    case change_removed:
        return "removed";
    }
    return "?";
}

inline int64_t Ns(const struct timespec& t) {
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The bytes a changed file holds: what a test expects to find there afterwards ("" when it
// was removed). bytes: what it held; at least 1 byte.
inline std::string ChangedBytes(const std::string& bytes, TChange c) {
    switch (c) {
    case change_appended:
        return bytes + "and one line more\n";
    case change_truncated:
        return bytes.substr(0, 1);
    case change_rewritten:
    case change_replaced:
        return std::string(bytes.size(), '#');
    case change_removed:
        return "";
    case change_none:
        break;
    }
    return bytes;
}

// Changes the file as c says, its bytes becoming ChangedBytes(bytes, c).
inline void Change(const std::filesystem::path& file, const std::string& bytes, TChange c) {
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0) << file;
    const std::string changed = ChangedBytes(bytes, c);
    switch (c) {
    case change_none:
        break;
    case change_appended:
        std::ofstream(file, std::ios::binary | std::ios::app) << changed.substr(bytes.size());
        break;
    case change_truncated:
        std::filesystem::resize_file(file, changed.size());
        break;
    case change_rewritten: {
        // Written again until the change time has moved on from what it was, which a clock
        // of coarse ticks may take a few writes to show.
        struct stat now {};
        do {
            const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
            ASSERT_GE(fd, 0) << file;
            ASSERT_EQ(::pwrite(fd, changed.data(), changed.size(), 0),
                      static_cast<ssize_t>(changed.size()));
            const struct timespec times[2] = {before.st_atim, before.st_mtim};
            ASSERT_EQ(::futimens(fd, times), 0);
            ::close(fd);
            ASSERT_EQ(::stat(file.c_str(), &now), 0);
        } while (Ns(now.st_ctim) == Ns(before.st_ctim));
        ASSERT_EQ(now.st_size, before.st_size);
        ASSERT_EQ(Ns(now.st_mtim), Ns(before.st_mtim));
        break;
    }
    case change_replaced: {
        const std::filesystem::path other = file.string() + ".other";
        std::ofstream(other, std::ios::binary) << changed;
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, other.c_str(), times, 0), 0);
        std::filesystem::rename(other, file);
        break;
    }
    case change_removed:
        std::filesystem::remove(file);
        break;
    }
}

} // namespace archive_testing
