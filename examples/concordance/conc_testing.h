// Helpers of the concordance host's tests: a job run in-process with its output and messages
// caught, a folder of its own per test, files written and read whole, zip archives built with
// libzip.
#pragma once

#include <gtest/gtest.h>
// libzip names its archive type "struct zip", which would clash with namespace zip.
#define zip libzip_archive
#include <zip.h>
#undef zip

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "examples/concordance/conc_job.h"

namespace conc_testing {

namespace fs = std::filesystem;

inline std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteAll(const fs::path& p, const std::string& bytes) {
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

struct JobResult {
    int status;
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

// A test with a folder of its own, made empty first and removed after.
class TJobTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) /
              ("qxconc_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir / "texts");
        fs::create_directories(dir / "out");
    }
    void TearDown() override { fs::remove_all(dir); }

    conc_job::TOptions Options(std::vector<std::string> words) const {
        conc_job::TOptions o;
        o.folder = (dir / "texts").string();
        o.out = (dir / "out").string();
        o.words = std::move(words);
        return o;
    }
};

inline bool Holds(const std::string& s, const std::string& part) {
    return s.find(part) != std::string::npos;
}

} // namespace conc_testing
