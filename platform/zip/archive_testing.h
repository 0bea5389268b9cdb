// For tests of packing: the ways a file can change after the packer took it, made at once, and
// archives built byte by byte for members libzip would not write.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
    // A hard link made beside it and removed: its change time moves, its bytes stay.
    change_linked,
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
    case change_linked:
        return "linked and unlinked";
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
    case change_linked:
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
    case change_linked: {
        const std::filesystem::path link = file.string() + ".link";
        std::filesystem::create_hard_link(file, link);
        std::filesystem::remove(link);
        struct stat now {};
        ASSERT_EQ(::stat(file.c_str(), &now), 0);
        ASSERT_NE(Ns(now.st_ctim), Ns(before.st_ctim)) << "the clock's tick is too coarse";
        break;
    }
    }
}

// A file a program keeps mapped (MAP_SHARED) and has written once through the mapping: its
// first byte becomes '#'. Write() then makes its second byte '#' through the same mapping,
// which moves none of its times (the kernel notes a write to a mapped page when the page is
// first written since it was last flushed to disk), nor its size. The file has 2 bytes or more.
class TMappedFile {
public:
    explicit TMappedFile(const std::filesystem::path& file) {
        fd_ = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
        struct stat st {};
        if (fd_ < 0 || ::fstat(fd_, &st) != 0 || st.st_size < 2) {
            ADD_FAILURE() << "cannot map " << file;
            return;
        }
        size_ = static_cast<size_t>(st.st_size);
        void* p = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
        if (p == MAP_FAILED) {
            ADD_FAILURE() << "cannot map " << file;
            size_ = 0;
            return;
        }
        bytes_ = static_cast<char*>(p);
        bytes_[0] = '#';
    }
    ~TMappedFile() {
        if (bytes_ != nullptr)
            ::munmap(bytes_, size_);
        if (fd_ >= 0)
            ::close(fd_);
    }
    TMappedFile(const TMappedFile&) = delete;
    TMappedFile& operator=(const TMappedFile&) = delete;

    void Write() {
        if (bytes_ != nullptr)
            bytes_[1] = '#';
    }
    // What a file of bytes holds once mapped, and once written again.
    static std::string Mapped(const std::string& bytes) { return "#" + bytes.substr(1); }
    static std::string Written(const std::string& bytes) { return "##" + bytes.substr(2); }

private:
    int fd_ = -1;
    char* bytes_ = nullptr;
    size_t size_ = 0;
};

// A member of a hand-built archive: its name, compression method and stored bytes, with the
// size and CRC-32 its headers state.
struct TRawMember {
    std::string name;
    uint16_t method = 0;
    std::string data;
    uint32_t size = 0;
    uint32_t crc = 0;
};

// The CRC-32 of bytes (the zip one, reflected, polynomial 0xEDB88320).
inline uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<uint8_t>(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A stored member whose headers state its true size and CRC-32.
inline TRawMember StoredMember(const std::string& name, const std::string& text) {
    return {name, 0, text, static_cast<uint32_t>(text.size()), Crc32(text)};
}

// The bytes of a zip archive of members: a local header and the data of each, the central
// directory, and its end record.
inline std::string RawZip(const std::vector<TRawMember>& members) {
    const auto le = [](std::string& out, uint32_t v, int bytes) {
        for (int k = 0; k < bytes; ++k)
            out += static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    // From "version needed" to the name's length: the same in both headers.
    const auto common = [&](std::string& out, const TRawMember& m) {
        le(out, 20, 2); // version needed: 2.0
        le(out, 0, 2);  // flags
        le(out, m.method, 2);
        le(out, 0x6000, 2); // 12:00
        le(out, 0x5A21, 2); // 2025-01-01
        le(out, m.crc, 4);
        le(out, static_cast<uint32_t>(m.data.size()), 4);
        le(out, m.size, 4);
        le(out, static_cast<uint32_t>(m.name.size()), 2);
        le(out, 0, 2); // extra field's length
    };
    std::string zip, central;
    for (const TRawMember& m : members) {
        const uint32_t offset = static_cast<uint32_t>(zip.size());
        le(zip, 0x04034B50, 4);
        common(zip, m);
        zip += m.name + m.data;
        le(central, 0x02014B50, 4);
        le(central, 0x0314, 2); // made by: Unix, 2.0
        common(central, m);
        le(central, 0, 2);              // comment's length
        le(central, 0, 2);              // disk
        le(central, 0, 2);              // internal attributes
        le(central, 0100644u << 16, 4); // external attributes: a regular file, 0644
        le(central, offset, 4);
        central += m.name;
    }
    const uint32_t at = static_cast<uint32_t>(zip.size());
    zip += central;
    le(zip, 0x06054B50, 4);
    le(zip, 0, 4); // this disk, the central directory's disk
    le(zip, static_cast<uint32_t>(members.size()), 2);
    le(zip, static_cast<uint32_t>(members.size()), 2);
    le(zip, static_cast<uint32_t>(central.size()), 4);
    le(zip, at, 4);
    le(zip, 0, 2); // comment's length
    return zip;
}

} // namespace archive_testing
