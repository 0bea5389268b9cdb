// How the concordance host reads a text the walk found: a file's bytes, or a zip member's from
// one open archive at a time, through the format detection into UTF-16; what is not read is
// reported with its reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "examples/concordance/conc_list.h"
#include "examples/concordance/conc_show.h"
#include "examples/concordance/conc_walk.h"
#include "rtl/strings.h"
#include "zip/archive.h"

struct UCharsetDetector;

namespace conc_read {

// One text to search: its name as shown and its UTF-16 text between two spaces. The finder
// counts a word at the separator before it, so the leading space makes the first word count
// (the positions of hits are taken back by one); it lets no hit reach the buffer's last
// character, so the trailing space lets the last word be found in a text without a final line
// break. The name is shared with the hits made from the text.
struct TText {
    conc_list::TSharedString shown;
    rtl::String text;
    int64_t bytes = 0; // the size of the file or member read
};
constexpr int32_t kLead = 1, kTrail = 1;

// For tests: while one lives, the text shown as name fails where at says: memory runs out once
// its bytes are read, or a stream error is raised then, or an error of the standard library
// (no rtl::Exception); memory runs out once its first hit is listed, or for the list at its
// second hit; the engine refuses it once its first hit is listed; or the list refuses its
// second hit, as a full list does; or memory runs out as its first hit is taken from the
// engine.
enum TFaultAt : uint8_t {
    fault_reading,
    fault_stream,
    fault_searching,
    fault_refused,
    fault_listing,
    fault_list_full,
    fault_standard,
    fault_hit
};
class TTextFault {
public:
    TTextFault(rtl::String name, TFaultAt at);
    ~TTextFault();
    TTextFault(const TTextFault&) = delete;
    TTextFault& operator=(const TTextFault&) = delete;

    // Throws as the fault in force says, if any, at the point at of the text shown as name.
    static void At(TFaultAt at, const rtl::String& name);

private:
    rtl::String name_;
    TFaultAt at_;
};

// The offset of the first byte of p[0, n) that is no part of well-formed UTF-8 (overlong
// forms, encoded surrogates and code points past U+10FFFF are not), when the bytes hold at
// least as many well-formed multi-byte sequences as bytes that are no part of UTF-8; else -1,
// and -1 when they are all UTF-8. Text in another multi-byte encoding, whose byte pairs form a
// UTF-8 sequence now and then by chance, is not UTF-8 with a stray byte. The job reports it for
// a text read in a code page.
int64_t FirstByteNotUtf8InUtf8Text(const uint8_t* p, size_t n);

// How p[0, n) stands as UTF-8: the offset of its first byte that is no part of well-formed
// UTF-8 (-1 for none), how many bytes are no part of it, and how many well-formed multi-byte
// sequences it holds. A text read as UTF-8 names its first such byte and counts the others.
struct TUtf8Tally {
    int64_t first = -1;
    int64_t bad = 0;
    int64_t multi = 0;
};
TUtf8Tally Utf8Tally(const uint8_t* p, size_t n);

// The most bytes a text can have for a search to take it: its bytes made into as few UTF-16
// units as the reader makes of any (three bytes of UTF-8 to a unit, after the mark) are no more
// than a search takes. A larger file or member is skipped, named with its size, before it is
// read.
int64_t MaxTextBytes();
// For tests: while one lives, MaxTextBytes() is bytes.
class TTextBytesBound {
public:
    explicit TTextBytesBound(int64_t bytes);
    ~TTextBytesBound();
    TTextBytesBound(const TTextBytesBound&) = delete;
    TTextBytesBound& operator=(const TTextBytesBound&) = delete;
};

// The code page of the texts that are neither UTF-8 nor UTF-16 where none is given.
constexpr uint32_t kDefaultCodePage = 1252;

// The code page that --code-page names: a number the platform converts that is a page of 8-bit
// texts, or the name a message gives one (GBK, Big5, Shift_JIS, EUC-KR, KOI8-R, ISO-8859-5,
// Windows-1251, ...; in any case); 0 for anything else (0 and 1, the system's pages, 65001,
// UTF-8, and 54936, GB18030, among them).
uint32_t CodePageNamed(std::string_view typed);
// How messages name a code page: "Windows-1252" for the default; else its name and number
// ("GBK (code page 936)"), or "code page N" for a page without a name here.
std::string CodePageShown(uint32_t page);

// Where a text read in the default page looks to ICU's charset detector like another: its first
// 8 KiB, when at least one byte in eight of them is above 0x7F, go to the detector, and its best
// match alone is taken. A page the platform converts (but ISO-8859-1, Windows-1252 and the UTF
// forms) is named with the option that reads it; a page it does not convert, as one to convert
// the text from. A multi-byte page is taken at a confidence of 90 and more (Thai in TIS-620
// comes out as EUC-KR or EUC-JP at up to 80, while legacy Chinese, Japanese and Korean prose
// comes out at 100), a single-byte one at 30 and more. One detector serves a run.
class TCodePageSniffer {
public:
    TCodePageSniffer() = default;
    ~TCodePageSniffer();
    TCodePageSniffer(const TCodePageSniffer&) = delete;
    TCodePageSniffer& operator=(const TCodePageSniffer&) = delete;
    // What a message says of a text of bytes p[0, n) read in the default page ("read as
    // Windows-1252, but it looks like ..."); "" where it says nothing.
    std::string Note(const uint8_t* p, size_t n);

    static constexpr size_t kSniffed = 8192;   // the bytes the detector sees
    static constexpr int32_t kMultiByte = 90;  // the least confidence for a multi-byte page
    static constexpr int32_t kSingleByte = 30; // and for a single-byte one

private:
    UCharsetDetector* detector_ = nullptr; // opened for the first text that needs it
};

// Reads the texts of a job in turn, keeping the archive of the last member read open. An
// archive is opened only as the regular file the walk listed, as it was then.
class TReader {
public:
    // codePage: the page of the texts that are neither UTF-8 nor UTF-16, 0 for the default,
    // which has such texts sniffed for another.
    explicit TReader(conc_show::TReporter& report, uint32_t codePage = 0)
        : report_(report), codePage_(codePage == 0 ? kDefaultCodePage : codePage),
          sniff_(codePage == 0) {}
    // Reads a text when it is to be searched; what became of it, skipped or not read (and
    // said so) when it is not one, when it is larger than a search takes (a member: than the
    // archive reader's limit, 1 GiB by default), or when reading or decoding it fails (memory
    // that runs out included). Its bytes are held once until they are decoded, so that a text
    // is held at most twice. A text or archive that cannot be opened for want of file
    // descriptors is tried once more after the archive kept open is let go; when that fails
    // too, the run is stopped, which is not said: the caller ends the run with it.
    conc_walk::TOutcome ReadText(const conc_walk::TSource& s, TText& t);
    void Close() { zip_.Close(); }

private:
    conc_show::TReporter& report_;
    zip::TZipArchive zip_; // the archive whose members are being read
    rtl::String failed_;   // the last archive that could not be opened
    uint32_t codePage_;
    bool sniff_;
    TCodePageSniffer sniffer_;

    conc_walk::TOutcome ReadMember(const conc_walk::TSource& s, std::string& bytes);
    conc_walk::TOutcome ReadFile(const conc_walk::TSource& s, std::string& bytes);
    conc_walk::TOutcome ReadWhole(const conc_walk::TSource& s, TText& t);
    // Skipped when a text of size bytes is larger than a search takes, or a member larger
    // than the archive reader's limit; else read.
    conc_walk::TOutcome TooLarge(const conc_walk::TSource& s, int64_t size);
    // The skip of a text or member for its size: how large it is, and the bound that stops it.
    conc_walk::TOutcome SkipTooLarge(const conc_walk::TSource& s, const std::string& size,
                                     const std::string& bound);
    int64_t SizeOf(const conc_walk::TSource& s);
    void Message(const std::string& s) { report_.Message(s); }
};

} // namespace conc_read
