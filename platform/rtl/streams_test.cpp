/*
 * Checks the stream contract declared in rtl/streams.h against memory, bytes and file streams:
 * short counts, 64-bit buffer counts moved in pieces, seeking past the end, SetSize, CopyFrom,
 * open and close errors, the fault plan, the size a reading file stream keeps, whole-file saves
 * and UTF-16LE string streams. The StreamFiles fixture gives each test its own folder, and
 * EachKind builds one content in every stream kind so a single loop holds them all to the same
 * rules. Tests that need failures or counts install a TIoFaultScope or swap FileStatCall for the
 * life of a local object. That object must be made before the calls it should see and must outlive
 * them.
 */
#include "rtl/streams.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "os/safe_write_testing.h"
#include "os/temp_folder_testing.h"
#include "rtl/exceptions.h"
#include "rtl/streams_testing.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A fresh folder per test, removed afterwards.
class StreamFiles : public testing::Test {
protected:
    // The folder's prefix carries the test's name, so each test works in a folder of its own.
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        dir_ = qx_testing::MakeTempFolder("qx_streams_" + std::string(info->name()) + "_");
    }
    // Removes the whole folder, including files that a failed test left behind.
    void TearDown() override { fs::remove_all(dir_); }

    // File streams take String names, so the path is given as UTF-8 and converted.
    rtl::String Name(const std::string& leaf) const {
        return rtl::Utf8ToString((dir_ / leaf).string());
    }
    // Setup goes through std::ofstream rather than TFileStream, so a fault in the stream under
    // test cannot spoil a test's input.
    void WriteFile(const std::string& leaf, const Bytes& bytes) const {
        std::ofstream(dir_ / leaf, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // Reads back through std::ifstream for the same reason; istreambuf_iterator in binary mode
    // keeps every byte as stored.
    Bytes ReadFile(const std::string& leaf) const {
        std::ifstream in(dir_ / leaf, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir_;
};

// Sizes the buffer from Size() and rewinds, so if Size() claims more bytes than the stream yields,
// ReadBuffer raises instead of returning a short copy. The position is left at the end.
Bytes ReadAll(rtl::TStream& s) {
    Bytes b(static_cast<size_t>(s.Size()));
    s.SetPosition(0);
    s.ReadBuffer(b.data(), static_cast<int32_t>(b.size()));
    return b;
}

// The same content in each kind of stream.
std::vector<std::pair<std::string, std::unique_ptr<rtl::TStream>>>
EachKind(const Bytes& content, const rtl::String& fileName) {
    // The memory stream gets its content by WriteBuffer, the bytes stream by its constructor, and
    // the file stream by fmCreate plus WriteBuffer. The file's bytes may still sit in its buffer,
    // so every file case also reads after writing.
    std::vector<std::pair<std::string, std::unique_ptr<rtl::TStream>>> kinds;
    auto memory = std::make_unique<rtl::TMemoryStream>();
    memory->WriteBuffer(content.data(), static_cast<int32_t>(content.size()));
    kinds.emplace_back("memory", std::move(memory));
    kinds.emplace_back("bytes", std::make_unique<rtl::TBytesStream>(content));
    auto file = std::make_unique<rtl::TFileStream>(fileName, rtl::fmCreate);
    file->WriteBuffer(content.data(), static_cast<int32_t>(content.size()));
    kinds.emplace_back("file", std::move(file));
    // Every stream is rewound, so each test starts at position 0 whatever way the content went in.
    for (auto& kind : kinds)
        kind.second->SetPosition(0);
    return kinds;
}

TEST_F(StreamFiles, ShortReadReturnsTheCountAndReadBufferRaises) {
    for (auto& [kind, s] : EachKind({1, 2, 3, 4, 5}, Name("short"))) {
        uint8_t buffer[8] = {};
        s->SetPosition(3);
        EXPECT_EQ(s->Read(buffer, 8), 2) << kind;
        EXPECT_EQ(buffer[0], 4) << kind;
        EXPECT_EQ(buffer[1], 5) << kind;
        EXPECT_EQ(s->Position(), 5) << kind;
        EXPECT_EQ(s->Read(buffer, 8), 0) << kind << ": at the end";
        EXPECT_EQ(s->Read(buffer, -1), 0) << kind << ": negative count";

        // Five bytes from position 3 leave only 4 and 5, so asking for 3 falls one short and must
        // raise.
        s->SetPosition(3);
        try {
            s->ReadBuffer(buffer, 3);
            ADD_FAILURE() << kind << ": no EReadError";
        } catch (const rtl::EReadError& e) {
            EXPECT_STREQ(e.what(), "Stream read error") << kind;
        }
        s->SetPosition(5);
        // At the end a zero count is not short, so ReadBuffer must not raise.
        EXPECT_NO_THROW(s->ReadBuffer(buffer, 0)) << kind << ": nothing asked, nothing short";
    }
}

// A stream that records the calls made of it without touching their bytes, so that counts
// past 32 bits can be asked for over a small buffer; each call moves what it is asked for, up
// to take bytes in all.
class TCallRecorder : public rtl::TStream {
public:
    // take is the budget for all calls together: each call is granted what it asks until the
    // budget is spent.
    explicit TCallRecorder(int64_t take) : take_(take) {}
    struct TCall {
        // Relative to base, so a piece's offset shows where inside the caller's buffer it was
        // placed.
        int64_t offset; // from the buffer ReadBuffer or WriteBuffer was given
        int32_t count;
        bool operator==(const TCall&) const = default;
    };
    std::vector<TCall> calls;
    // Must be set to the buffer passed to ReadBuffer or WriteBuffer, or the recorded offsets mean
    // nothing.
    const uint8_t* base = nullptr;

    int32_t Read(void* buffer, int32_t count) override {
        return Moved(static_cast<const uint8_t*>(buffer), count);
    }
    int32_t Write(const void* buffer, int32_t count) override {
        return Moved(static_cast<const uint8_t*>(buffer), count);
    }
    // The piece tests never seek, so any answer does.
    int64_t Seek(int64_t, rtl::TSeekOrigin) override { return 0; }

private:
    // Grants min(take_, count), never below zero. For example, take 5 and a first piece of
    // INT32_MAX gives 5 and leaves take_ at 0.
    int32_t Moved(const uint8_t* at, int32_t count) {
        calls.push_back({at - base, count});
        const auto n = static_cast<int32_t>(std::clamp<int64_t>(take_, 0, count));
        take_ -= n;
        return n;
    }
    int64_t take_;
};

// ReadBuffer and WriteBuffer take 64-bit counts: a count that fits 32 bits is one call, as
// before; a larger one goes in pieces of at most INT32_MAX bytes, each at its place, and a
// piece that falls short raises. A negative count raises without a call.
TEST(StreamBufferCounts, CountsPast32BitsGoInPiecesAndAShortPieceRaises) {
    constexpr int64_t kMax = INT32_MAX;
    using TCall = TCallRecorder::TCall;
    // 2^32 is 2 * INT32_MAX + 2, so a count of 2^32 goes as two full pieces and a third of 2 bytes
    // at offset 2 * kMax; adding 100 makes that third piece 102. In the two short cases, a budget
    // of kMax leaves the second piece with 0 of 1, and a budget of 5 falls short in the first
    // piece, so no second call is made. Negative counts make no call at all.
    const struct Case {
        int64_t count;
        int64_t take; // what the stream moves in all
        std::vector<TCall> calls;
        bool raises;
    } cases[] = {
        {0, 0, {}, false},
        {100, 100, {{0, 100}}, false},
        {kMax, kMax, {{0, INT32_MAX}}, false},
        {kMax + 1, kMax + 1, {{0, INT32_MAX}, {kMax, 1}}, false},
        {int64_t{1} << 32,
         int64_t{1} << 32,
         {{0, INT32_MAX}, {kMax, INT32_MAX}, {2 * kMax, 2}},
         false},
        {(int64_t{1} << 32) + 100,
         (int64_t{1} << 32) + 100,
         {{0, INT32_MAX}, {kMax, INT32_MAX}, {2 * kMax, 102}},
         false},
        {kMax + 1, kMax, {{0, INT32_MAX}, {kMax, 1}}, true},
        {kMax + 1, 5, {{0, INT32_MAX}}, true},
        {-1, 0, {}, true},
        {-(int64_t{1} << 32) + 100, 100, {}, true},
    };
    // The recorder never touches the bytes, so a one-byte buffer can stand in for counts of
    // gigabytes.
    uint8_t buffer[1] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        for (const bool reading : {true, false}) {
            // A fresh recorder for each direction, since Moved spends the budget.
            TCallRecorder s(c.take);
            s.base = buffer;
            bool raised = false;
            try {
                if (reading)
                    s.ReadBuffer(buffer, c.count);
                else
                    s.WriteBuffer(buffer, c.count);
            } catch (const rtl::EReadError& e) {
                raised = reading;
                EXPECT_STREQ(e.what(), "Stream read error");
            } catch (const rtl::EWriteError& e) {
                raised = !reading;
                EXPECT_STREQ(e.what(), "Stream write error");
            }
            EXPECT_EQ(raised, c.raises) << (reading ? "read" : "write");
            EXPECT_EQ(s.calls, c.calls) << (reading ? "read" : "write");
        }
    }
}

TEST_F(StreamFiles, SeekPastTheEndReadsNothingAndAWriteThereFillsTheGapWithZeros) {
    for (auto& [kind, s] : EachKind({1, 2, 3, 4}, Name("seek"))) {
        // From the end of four bytes, -1 gives 3; then -2 from 3 gives 1; then 8 lies four bytes
        // past the end.
        EXPECT_EQ(s->Seek(-1, rtl::soEnd), 3) << kind;
        EXPECT_EQ(s->Seek(-2, rtl::soCurrent), 1) << kind;
        EXPECT_EQ(s->Seek(8, rtl::soBeginning), 8) << kind;
        uint8_t b = 0;
        EXPECT_EQ(s->Read(&b, 1), 0) << kind;
        EXPECT_EQ(s->Size(), 4) << kind << ": seeking does not grow";
        b = 9;
        // The write at 8 fills bytes 4 to 7 with zeros and makes the size 9.
        s->WriteBuffer(&b, 1);
        EXPECT_EQ(s->Size(), 9) << kind;
        EXPECT_EQ(ReadAll(*s), (Bytes{1, 2, 3, 4, 0, 0, 0, 0, 9})) << kind;
    }
}

TEST_F(StreamFiles, SetSizeTruncatesExtendsAndKeepsThePositionInside) {
    for (auto& [kind, s] : EachKind({1, 2, 3, 4, 5, 6}, Name("size"))) {
        s->SetPosition(5);
        // The position 5 lies past the new size 3, so it moves to 3. A memory stream does this
        // because the position is beyond the end; a file stream always moves to newSize.
        s->SetSize(3);
        EXPECT_EQ(s->Size(), 3) << kind;
        EXPECT_EQ(s->Position(), 3) << kind;
        // Growing back to 5 adds zero bytes rather than restoring the old 4 and 5.
        s->SetSize(5);
        EXPECT_EQ(ReadAll(*s), (Bytes{1, 2, 3, 0, 0})) << kind;
    }
}

TEST(StreamCopyFrom, CountZeroCopiesTheWholeSourceFromItsStart) {
    // Bytes are i * 7 truncated to 8 bits, so a copy taken from the wrong offset shows up as a
    // mismatch.
    Bytes big(100000);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<uint8_t>(i * 7);
    struct Case {
        const char* what;
        int64_t startAt;
        int64_t count;
        int64_t expectedCount;
        size_t from; // first byte of the source copied
    };
    // With count 0 the source position 5000 is ignored and all 100000 bytes are copied from 0. The
    // other cases copy from the current position, and the last reaches exactly the end.
    const Case cases[] = {
        {"count 0 from the middle", 5000, 0, 100000, 0},
        {"count across blocks", 10, 70000, 70000, 10},
        {"count to the end", 99990, 10, 10, 99990},
    };
    for (const Case& c : cases) {
        rtl::TBytesStream source(big);
        // The target holds 'x' and is positioned after it, so the copied bytes must land after the
        // existing content.
        rtl::TBytesStream target(Bytes{'x'});
        target.SetPosition(1);
        source.SetPosition(c.startAt);
        EXPECT_EQ(target.CopyFrom(source, c.count), c.expectedCount) << c.what;
        Bytes expected{'x'};
        expected.insert(expected.end(), big.begin() + c.from,
                        big.begin() + c.from + c.expectedCount);
        EXPECT_EQ(target.Bytes(), expected) << c.what;
    }
    rtl::TBytesStream source(Bytes{1, 2, 3});
    rtl::TMemoryStream target;
    source.SetPosition(1);
    // From position 1 only 2 of the 3 bytes remain, so the copy runs short. A negative count
    // raises as well.
    EXPECT_THROW(target.CopyFrom(source, 3), rtl::EReadError) << "source runs short";
    EXPECT_THROW(target.CopyFrom(source, -1), rtl::EReadError);
}

// Turns the kind and message of the exception into one string, so a single EXPECT_EQ checks both.
// Other exceptions escape and fail the test.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const rtl::EFCreateError& e) {
        return std::string("EFCreateError: ") + e.what();
    } catch (const rtl::EFOpenError& e) {
        return std::string("EFOpenError: ") + e.what();
    }
    return "no error";
}

TEST_F(StreamFiles, OpenAndCreateFailuresNameTheFile) {
    const std::string missing = (dir_ / "missing.dat").string();
    const std::string inMissingFolder = (dir_ / "no folder" / "new.dat").string();
    const std::string folder = dir_.string();
    struct Case {
        std::string name;
        uint16_t mode;
        std::string expected;
    };
    // The text after the file name is the system's message for the error: missing file, missing
    // folder, or a folder given where a file is wanted, by both open and create.
    const Case cases[] = {
        {missing, rtl::fmOpenRead,
         "EFOpenError: Cannot open file \"" + missing + "\". No such file or directory"},
        {missing, rtl::fmOpenReadWrite | rtl::fmShareDenyNone,
         "EFOpenError: Cannot open file \"" + missing + "\". No such file or directory"},
        {inMissingFolder, rtl::fmCreate,
         "EFCreateError: Cannot create file \"" + inMissingFolder +
             "\". No such file or directory"},
        {folder, rtl::fmOpenRead,
         "EFOpenError: Cannot open file \"" + folder + "\". Is a directory"},
        {folder, rtl::fmCreate,
         "EFCreateError: Cannot create file \"" + folder + "\". Is a directory"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf([&] { rtl::TFileStream(rtl::Utf8ToString(c.name), c.mode); }), c.expected)
            << c.name << " mode " << c.mode;
}

TEST_F(StreamFiles, ModesAndUtf8FileNames) {
    const std::string leaf = "d\xC3\xA9j\xC3\xA0 \xE2\x82\xAC.bin"; // "déjà €.bin"
    WriteFile(leaf, {1, 2, 3, 4});
    {
        // fmOpenWrite does not truncate, and the end of this block runs the destructor, which
        // writes the buffered byte out before ReadFile looks.
        rtl::TFileStream s(Name(leaf), rtl::fmOpenWrite | rtl::fmShareExclusive);
        s.WriteBuffer("\x09", 1); // no truncation: the rest stays
    }
    EXPECT_EQ(ReadFile(leaf), (Bytes{9, 2, 3, 4}));
    {
        rtl::TFileStream s(Name(leaf), rtl::fmOpenRead | rtl::fmShareDenyWrite);
        EXPECT_EQ(s.FileName(), Name(leaf));
        EXPECT_EQ(s.Size(), 4);
        // A stream that can only read reports 0 bytes written, and WriteBuffer turns that into
        // EWriteError.
        EXPECT_EQ(s.Write("x", 1), 0) << "a read-only stream writes nothing";
        EXPECT_THROW(s.WriteBuffer("x", 1), rtl::EWriteError);
    }
    {
        rtl::TFileStream s(Name(leaf), rtl::fmCreate);
        EXPECT_EQ(s.Size(), 0) << "fmCreate empties an existing file";
        s.WriteBuffer("ab", 2);
        s.SetPosition(0);
        char back[2] = {};
        // The bytes just written are read back through the same stream after rewinding, which
        // shows that fmCreate opened it for reading too.
        s.ReadBuffer(back, 2); // created for reading and writing
        EXPECT_EQ(std::string(back, 2), "ab");
    }
}

TEST_F(StreamFiles, CloseReportsAFailedClose) {
    {
        rtl::TFileStream s(Name("ok.bin"), rtl::fmCreate);
        s.WriteBuffer("ab", 2);
        s.Close();
        EXPECT_EQ(s.Write("c", 1), 0) << "a closed stream writes nothing";
        // The failing closes below come after this block, so this stream closes normally and its
        // file keeps both bytes.
        s.Close(); // a second close does nothing
    }
    EXPECT_EQ(ReadFile("ok.bin"), (Bytes{'a', 'b'}));
    streams_testing::FailingCloses failing;
    rtl::TMemoryStream memory;
    memory.WriteBuffer("xy", 2);
    // Under FailingCloses a save raises EWriteError, as SaveToFile's contract gives for a failed
    // close.
    EXPECT_THROW(memory.SaveToFile(Name("memory.bin")), rtl::EWriteError);
    rtl::TFileStream s(Name("bad.bin"), rtl::fmCreate);
    s.WriteBuffer("ab", 2);
    try {
        s.Close();
        ADD_FAILURE() << "no error";
    } catch (const rtl::EWriteError& e) {
        // The reason is the system's message for EIO.
        EXPECT_EQ(std::string(e.what()),
                  "Cannot close file \"" + (dir_ / "bad.bin").string() + "\". Input/output error");
    }
}

// The fault plan reaches a file stream's writes and closes: a full disk shows at Flush, a
// failed close at Close, and a stream only read closes without counting.
TEST_F(StreamFiles, InjectedFaultsReachWritesAndCloses) {
    {
        rtl::TIoFaults full;
        // The disk takes 3 bytes in all. The five-byte write is only taken into the buffer, so the
        // loss first shows when Flush writes it out.
        full.full_after = 3;
        rtl::TIoFaultScope scope(full);
        rtl::TFileStream s(Name("full.bin"), rtl::fmCreate);
        s.WriteBuffer("abcde", 5);
        EXPECT_THROW(s.Flush(), rtl::EWriteError);
        EXPECT_EQ(s.Write("f", 1), 0) << "nothing is taken after a loss";
        // Only the three bytes the disk accepted are counted, and only they reach the file.
        EXPECT_EQ(rtl::IoFaults().bytes, 3);
    }
    EXPECT_EQ(ReadFile("full.bin"), (Bytes{'a', 'b', 'c'}));
    WriteFile("in.bin", {1});
    rtl::TIoFaults closes;
    closes.fail_close = 1;
    rtl::TIoFaultScope scope(closes);
    {
        rtl::TFileStream in(Name("in.bin"), rtl::fmOpenRead);
        in.Close();
    }
    rtl::TFileStream out(Name("out.bin"), rtl::fmCreate);
    out.WriteBuffer("x", 1);
    EXPECT_THROW(out.Close(), rtl::EWriteError);
    // The single write is the buffer's write-out inside Close. The two steps are that write and
    // the failed close.
    EXPECT_EQ(rtl::IoFaults().closes, 1);
    EXPECT_EQ(rtl::IoFaults().writes, 1);
    EXPECT_EQ(rtl::IoFaults().steps, 2);
}

// Counts the size asks of file streams while it lives.
class CountedStats {
public:
    CountedStats() {
        asks = 0;
        // asks is static because a lambda converted to a plain function pointer cannot capture.
        rtl::FileStatCall = [](int fd, struct ::stat* info) {
            ++asks;
            return ::fstat(fd, info);
        };
    }
    // Puts the real fstat back so later tests are not counted.
    ~CountedStats() { rtl::FileStatCall = &::fstat; }
    CountedStats(const CountedStats&) = delete;
    CountedStats& operator=(const CountedStats&) = delete;
    static inline int32_t asks = 0;
};

// The ways a test opens a file stream on a file: by name with a mode, or on a descriptor.
struct TOpening {
    const char* name;
    std::function<std::unique_ptr<rtl::TFileStream>(const rtl::String&)> open;
    // True when the stream can only read and so should answer Size() from what it kept.
    bool onlyReads;
};

std::unique_ptr<rtl::TFileStream> OnDescriptor(const rtl::String& name, int flags) {
    const int fd = ::open(rtl::StringToUtf8(name).c_str(), flags | O_CLOEXEC);
    EXPECT_GE(fd, 0) << rtl::StringToUtf8(name);
    // The stream takes over the descriptor and closes it. An O_RDWR descriptor makes a writable
    // stream.
    return std::make_unique<rtl::TFileStream>(name, rtl::TFileStream::TOpenFile{fd});
}

const TOpening kOpenings[] = {
    {"by name for reading",
     [](const rtl::String& n) {
         return std::make_unique<rtl::TFileStream>(n, rtl::fmOpenRead | rtl::fmShareDenyWrite);
     },
     true},
    {"an O_RDONLY descriptor", [](const rtl::String& n) { return OnDescriptor(n, O_RDONLY); },
     true},
    {"by name for reading and writing",
     [](const rtl::String& n) {
         return std::make_unique<rtl::TFileStream>(n, rtl::fmOpenReadWrite);
     },
     false},
    {"an O_RDWR descriptor", [](const rtl::String& n) { return OnDescriptor(n, O_RDWR); }, false},
};

// A stream that can only read answers its size without a system call, however often it is
// asked and wherever it reads inside the file; one that can write asks each time.
TEST_F(StreamFiles, AReadingStreamKnowsItsSizeWithoutAskingTheSystem) {
    WriteFile("five.bin", {1, 2, 3, 4, 5});
    for (const TOpening& o : kOpenings) {
        SCOPED_TRACE(o.name);
        auto s = o.open(Name("five.bin"));
        // Made after the open, so the size the open asks for is not counted.
        CountedStats counted;
        uint8_t got[5] = {};
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(s->Size(), 5);
            s->SetPosition(i);
            EXPECT_EQ(s->Read(got, 1), 1);
            EXPECT_EQ(got[0], i + 1);
        }
        EXPECT_EQ(s->Seek(-1, rtl::soEnd), 4);
        EXPECT_EQ(s->Read(got, 5), 1) << "the last byte, short as the file ends";
        s->SetPosition(9);
        EXPECT_EQ(s->Read(got, 1), 0) << "past the end";
        // A writable stream asks five times: once for each of the four Size calls and once for the
        // Seek from the end. Reads inside the file, the short last read that ends exactly at the
        // size, and the read past the end cost a reading stream nothing.
        EXPECT_EQ(CountedStats::asks, o.onlyReads ? 0 : 5);
        s->Close();
        EXPECT_EQ(s->Size(), 0) << "a closed stream has no file";
    }
}

// A file that changes under a reading stream is seen as its reads see it: grown, a read takes
// the new bytes and the size follows; cut beyond what was read, a read there is short and the
// size follows.
TEST_F(StreamFiles, AReadingStreamLearnsOfAChangedFileFromItsReads) {
    constexpr int32_t kBuffer = rtl::TFileStream::kBufferSize;
    for (const TOpening& o : kOpenings) {
        SCOPED_TRACE(o.name);
        WriteFile("grows.bin", {1, 2, 3, 4, 5});
        auto s = o.open(Name("grows.bin"));
        uint8_t got[16] = {};
        // The file is smaller than the buffer, so the buffer now holds all five bytes as they were
        // at the open.
        EXPECT_EQ(s->Read(got, 2), 2); // the buffer holds the whole file as it was
        std::ofstream(dir_ / "grows.bin", std::ios::binary | std::ios::app).write("\x06", 1);
        // Bytes 3 to 5 come from the buffer and 6 from the file. Finding a byte past the kept size
        // 5 makes the stream ask again, which gives 6.
        EXPECT_EQ(s->Read(got, 16), 4);
        EXPECT_EQ(Bytes(got, got + 4), (Bytes{3, 4, 5, 6}));
        EXPECT_EQ(s->Size(), 6);
        EXPECT_EQ(s->Seek(0, rtl::soEnd), 6);

        WriteFile("cut.bin", Bytes(3 * kBuffer, 7));
        s = o.open(Name("cut.bin"));
        // The file is three buffers long, so only its first kBuffer bytes are held.
        EXPECT_EQ(s->Read(got, 10), 10); // the buffer holds the first kBuffer bytes
        fs::resize_file(dir_ / "cut.bin", kBuffer + 100);
        s->SetPosition(kBuffer + 50);
        // kBuffer + 50 lies outside the held bytes. The read there finds 16 of the 50 that remain
        // but comes short of the old end, 3 * kBuffer, so the size is asked again.
        EXPECT_EQ(s->Read(got, 16), 16);
        EXPECT_EQ(s->Size(), kBuffer + 100);
        std::vector<uint8_t> big(2 * kBuffer);
        s->SetPosition(10);
        // From 10 to the cut end at kBuffer + 100, only kBuffer + 90 bytes remain.
        EXPECT_EQ(s->Read(big.data(), 2 * kBuffer), kBuffer + 90) << "a read past the buffer";
        fs::resize_file(dir_ / "cut.bin", 1000);
        s->SetPosition(kBuffer + 20);
        // Past the new end of 1000 the read gets nothing. Coming short of the kept kBuffer + 100
        // makes the size 1000.
        EXPECT_EQ(s->Read(big.data(), kBuffer), 0) << "past the new end";
        EXPECT_EQ(s->Size(), 1000);
        s->SetPosition(500);
        // From 500 only 500 bytes remain before the end at 1000.
        EXPECT_EQ(s->Read(big.data(), kBuffer), 500) << "short of the old end";
        EXPECT_EQ(s->Size(), 1000);
    }
}

// A save replaces the file whole: interrupted at any step it leaves the old file as it was,
// and a link at the name is replaced by the file saved, the file it led to untouched.
TEST_F(StreamFiles, MemoryStreamSaveReplacesTheFileWhole) {
    fs::create_directory(dir_ / "saved");
    rtl::TMemoryStream m;
    m.WriteBuffer("new bytes\0 of the save", 23);
    const fs::path file = dir_ / "saved" / "out.bin";
    // The comma makes the lambda return true after the void SaveToFile. The helper's result is
    // compared with all 23 saved bytes, the embedded zero included.
    EXPECT_EQ(safe_write_testing::ExpectEveryFaultKeepsTheOldFile(safe_write_testing::Unsynced(
                  {file, "the old file",
                   [&] { return m.SaveToFile(rtl::Utf8ToString(file.string())), true; }})),
              std::string("new bytes\0 of the save", 23));

    WriteFile("target.bin", {1, 2, 3});
    fs::create_symlink(dir_ / "target.bin", dir_ / "link.bin");
    // Saving through a link's name puts a new file at the name instead of writing into the file
    // the link leads to.
    m.SaveToFile(Name("link.bin"));
    EXPECT_FALSE(fs::is_symlink(dir_ / "link.bin")) << "the link is replaced";
    EXPECT_EQ(ReadFile("link.bin"), Bytes(m.Memory(), m.Memory() + m.Size()));
    EXPECT_EQ(ReadFile("target.bin"), (Bytes{1, 2, 3})) << "the file the link led to is untouched";

    // A save that cannot be made raises as a file stream's creation does.
    fs::create_directory(dir_ / "folder");
    // A missing folder and a name that holds a folder each raise EFCreateError, with the system's
    // reason after the name.
    for (const auto& [leaf, reason] :
         {std::pair<std::string, std::string>{"none/out.bin", "No such file or directory"},
          {"folder", "Is a directory"}}) {
        try {
            m.SaveToFile(Name(leaf));
            ADD_FAILURE() << leaf << ": no error";
        } catch (const rtl::EFCreateError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Cannot create file \"" + (dir_ / leaf).string() + "\". " + reason);
        }
    }
}

TEST_F(StreamFiles, MemoryStreamLoadsAndSavesFiles) {
    WriteFile("in.bin", {5, 6, 7});
    rtl::TMemoryStream m;
    m.LoadFromFile(Name("in.bin"));
    ASSERT_EQ(m.Size(), 3);
    EXPECT_EQ(m.Memory()[2], 7);
    // A fresh stream starts at 0, and the load keeps that position.
    EXPECT_EQ(m.Position(), 0);
    m.SetPosition(3);
    // Position 3 is the end, so the byte is appended and the content becomes 5, 6, 7, 8.
    m.WriteBuffer("\x08", 1);
    m.SaveToFile(Name("out.bin"));
    EXPECT_EQ(ReadFile("out.bin"), (Bytes{5, 6, 7, 8}));
    EXPECT_THROW(m.LoadFromFile(Name("absent.bin")), rtl::EFOpenError);
    EXPECT_EQ(m.Size(), 4) << "a failed load keeps the content";

    rtl::TMemoryStream copy;
    m.SaveToStream(copy);
    // The second save continues at the target's position 4 rather than overwriting, giving 8
    // bytes.
    m.SaveToStream(copy);
    EXPECT_EQ(copy.Size(), 8) << "saving writes at the target's position";
    m.Clear();
    EXPECT_EQ(m.Size(), 0);
    EXPECT_EQ(m.Position(), 0);
    // Memory() is null while the stream is empty.
    EXPECT_EQ(m.Memory(), nullptr);
}

// The buffered file stream against a memory stream given the same operations: writes small
// and larger than the buffer, seeks back and past the end, overwrites, reads, size changes.
TEST_F(StreamFiles, BufferedFileStreamMatchesAMemoryStream) {
    // A fixed seed makes a failing step, reported by its index, come back on every run.
    std::mt19937 rng(20261215);
    // Larger than the buffer, so about one operation in eight moves more than the buffer holds.
    // The block at twice this size holds the largest count, big + 99.
    const int32_t big = rtl::TFileStream::kBufferSize + 17;
    rtl::TMemoryStream memory;
    {
        rtl::TFileStream file(Name("buffered"), rtl::fmCreate);
        std::vector<uint8_t> block(static_cast<size_t>(2 * big));
        std::vector<uint8_t> got(block.size()), want(block.size());
        for (int step = 0; step < 3000; ++step) {
            const uint32_t what = rng() % 10;
            const int32_t n = (rng() % 8 == 0) ? big + static_cast<int32_t>(rng() % 100)
                                               : static_cast<int32_t>(rng() % 40);
            // The operation mix is 0-3 write, 4-6 read, 7-8 seek, and 9 a size change in one case
            // out of four.
            if (what < 4) {
                for (int32_t i = 0; i < n; ++i)
                    block[static_cast<size_t>(i)] = static_cast<uint8_t>(rng());
                ASSERT_EQ(file.Write(block.data(), n), memory.Write(block.data(), n)) << step;
            } else if (what < 7) {
                ASSERT_EQ(file.Read(got.data(), n), memory.Read(want.data(), n)) << step;
                ASSERT_TRUE(std::equal(got.begin(), got.begin() + n, want.begin())) << step;
            } else if (what < 9) {
                const int64_t size = memory.Size();
                // The target lies anywhere up to 49 bytes past the end. The modulus is at least
                // 50, so it is never zero.
                const int64_t to = static_cast<int64_t>(rng() % static_cast<uint32_t>(size + 50));
                const auto origin = static_cast<rtl::TSeekOrigin>(rng() % 3);
                const int64_t offset = origin == rtl::soBeginning ? to
                                       : origin == rtl::soCurrent ? to - memory.Position()
                                                                  : to - size;
                ASSERT_EQ(file.Seek(offset, origin), memory.Seek(offset, origin)) << step;
            } else if (rng() % 4 == 0) {
                const int64_t size = static_cast<int64_t>(rng() % 3000);
                file.SetSize(size);
                memory.SetSize(size);
                // A file stream always moves to the new size, but a memory stream moves only when
                // its position is beyond it, so the memory stream is moved to keep the two alike.
                memory.SetPosition(size); // the file stream moves there
            }
            ASSERT_EQ(file.Position(), memory.Position()) << step;
            ASSERT_EQ(file.Size(), memory.Size()) << step;
        }
        // Writes out the buffer before the destructor, so a failed write-out raises here instead
        // of being swallowed.
        file.Flush();
    }
    const Bytes on_disk = ReadFile("buffered");
    ASSERT_EQ(on_disk.size(), static_cast<size_t>(memory.Size()));
    EXPECT_TRUE(std::equal(on_disk.begin(), on_disk.end(), memory.Memory()));
}

// A write the system refuses (a full disk) is never lost in the buffer: the buffered bytes
// fail at Flush or at a Seek that leaves them, and every later write gives a short count.
TEST(BufferedFileStream, AFailedWriteOutIsReported) {
    const uint8_t bytes[4] = {1, 2, 3, 4};
    {
        // On Linux every write to /dev/full fails with ENOSPC, so the failure lies in the system
        // and not in a fault plan.
        rtl::TFileStream full(u"/dev/full", rtl::fmOpenWrite);
        EXPECT_EQ(full.Write(bytes, 4), 4); // taken into the buffer
        EXPECT_THROW(full.Flush(), rtl::EWriteError);
        // After the loss the stream is marked failed: writes give 0 and Flush keeps raising.
        EXPECT_EQ(full.Write(bytes, 4), 0);
        EXPECT_THROW(full.WriteBuffer(bytes, 4), rtl::EWriteError);
        EXPECT_THROW(full.Flush(), rtl::EWriteError);
    }
    {
        rtl::TFileStream full(u"/dev/full", rtl::fmOpenWrite);
        full.WriteBuffer(bytes, 4);
        EXPECT_EQ(full.Position(), 4); // asking the position writes nothing out
        // Seeking away from the buffered bytes writes them out, and that is where the failure
        // shows.
        EXPECT_THROW(full.Seek(0, rtl::soBeginning), rtl::EWriteError);
    }
    {
        rtl::TFileStream full(u"/dev/full", rtl::fmOpenWrite);
        std::vector<uint8_t> large(static_cast<size_t>(rtl::TFileStream::kBufferSize));
        // A write as large as the buffer is not taken into it; it goes to the system at once and
        // reports the 0 bytes it moved.
        EXPECT_EQ(full.Write(large.data(), static_cast<int32_t>(large.size())), 0);
    }
    {
        rtl::TFileStream full(u"/dev/full", rtl::fmOpenWrite);
        full.WriteBuffer(bytes, 1);
    } // the destructor's failure is swallowed
}

TEST(TStringStreamText, HoldsUtf16LittleEndianBytes) {
    rtl::TStringStream s(u"A\u00E9\u20AC");
    // Each UTF-16 unit becomes two bytes, low byte first, so the euro sign's unit 0x20AC is stored
    // as AC 20.
    EXPECT_EQ(s.Bytes(), (Bytes{0x41, 0x00, 0xE9, 0x00, 0xAC, 0x20}));
    EXPECT_EQ(s.Position(), 0);
    EXPECT_EQ(s.DataString(), u"A\u00E9\u20AC");
    s.SetPosition(6);
    // Writing at the end adds three bytes, for nine in all. B and the zero form one unit, and the
    // ninth byte, C, has no partner.
    s.WriteBuffer("B\0C", 3);
    EXPECT_EQ(s.DataString(), u"A\u00E9\u20ACB") << "an odd last byte is left out";
    EXPECT_EQ(rtl::TStringStream().DataString(), u"");
}

} // namespace
