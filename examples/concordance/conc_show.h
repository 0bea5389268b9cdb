// What the concordance host shows: names and texts made safe for the terminal, the messages
// and progress bar on the error stream, the concordance lines (KWIC), and the picture of the
// first screen of the list-window grid.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "examples/concordance/conc_list.h"
#include "rtl/strings.h"

namespace conc_show {

std::string Utf8(const rtl::String& s);
rtl::String Wide(const std::string& s);

// The first n units of s, or n - 1 where the cut would part a surrogate pair.
std::u16string_view Head(std::u16string_view s, size_t n);
// The last n units of s, or n - 1 where the cut would part a surrogate pair.
std::u16string_view Tail(std::u16string_view s, size_t n);
// s cut in place to Head(s, n), and to Tail(s, n).
void KeepFirst(rtl::String& s, size_t n);
void KeepLast(rtl::String& s, size_t n);

// Whether the terminal takes c for a control character: C0, DEL or U+0080 to U+009F.
bool IsControl(char32_t c);
// Whether c is a bidirectional format character, which would turn the text after it about:
// U+061C, U+200E, U+200F, U+202A to U+202E and U+2066 to U+2069.
bool IsBidiFormat(char32_t c);
// Whether c separates lines or paragraphs for a reader that splits lines the Unicode way:
// U+2028 and U+2029.
bool IsLineSeparator(char32_t c);
// The length of the well-formed UTF-8 sequence that begins p[0, n), n > 0: 1 for ASCII, 0
// where the bytes there are no UTF-8 (overlong forms, encoded surrogates and code points past
// U+10FFFF are not).
size_t Utf8Length(const uint8_t* p, size_t n);
// The offset of the first byte of bytes that is no part of well-formed UTF-8; npos where there
// is none.
size_t FirstByteNotUtf8(std::string_view bytes);
// Whether the bytes are well-formed UTF-8 throughout.
bool IsUtf8(std::string_view bytes);

// How Printable shows control characters: escaped (\n, \t, \r, \x1b, \u009b, and the
// bidirectional format characters and the line and paragraph separators as \u202e and
// \u2028), for names, paths, typed arguments and reasons from the system or a library; or as a
// space, for text, which keeps its bidirectional format characters (right-to-left text uses
// them) and shows its line and paragraph separators as spaces too.
enum TControls : uint8_t { controls_escaped, controls_blanked };
constexpr size_t kShowAll = static_cast<size_t>(-1);

// A piece from outside the program as the terminal is to show it, so that it can neither
// break a line nor send the terminal a command: its control characters shown as how says, its
// bytes that are not UTF-8 as \xNN (a lone surrogate of UTF-16 as U+FFFD). What would take more
// than most columns of the terminal (at least 1; a wide character takes 2, a combining mark 0) is
// cut to at most most - 1 columns and ends with "…". Escape each piece where a message is made,
// never the finished message, which holds the program's own line breaks.
std::string Printable(std::string_view utf8, TControls how = controls_escaped,
                      size_t most = kShowAll);
std::string Printable(std::u16string_view s, TControls how = controls_escaped,
                      size_t most = kShowAll);

// A size in bytes as a message gives it: "999 bytes", then one decimal in kB, MB, GB or TB
// (powers of 1,000), as "1.0 GB".
std::string SizeShown(int64_t bytes);

// The progress bar: the engine's hit and count events move it, the yield routine draws it, at
// most every 50 ms. Its line never wraps: the name is measured with each character outside
// ASCII taking at least 2 columns, since a terminal may draw one wider than it is counted (a
// name so over-counted is only cut shorter), and a line that may show narrower than counted is
// drawn over a cleared line.
class TProgress {
public:
    // The columns of the terminal a bar is drawn on; 0 when they cannot be had.
    using TWidth = std::function<int32_t()>;
    // width: the terminal's columns, by default those of err's terminal.
    TProgress(std::FILE* err, bool on, TWidth width = {});
    ~TProgress() { Finish(); }
    void SetFile(int32_t done, int32_t total, const rtl::String& name);
    void SetPercent(float p);
    void Draw(bool force = false);
    void Finish();

private:
    std::FILE* err_;
    bool on_;
    TWidth width_;
    size_t drawn_ = 0; // the columns drawn since the bar was last cleared
    int32_t done_ = 0, total_ = 1;
    float percent_ = 0;
    rtl::String name_;
    std::chrono::steady_clock::time_point last_{};

    // The columns a line may take: all but the terminal's last.
    size_t Room() const;
};

// The messages of a job and its progress bar, which share the error stream: a message first
// clears the bar.
class TReporter {
public:
    TReporter(std::FILE* err, bool progress, TProgress::TWidth width = {})
        : err_(err), progress_(err, progress, std::move(width)) {}
    void Message(const std::string& s);
    // The message, then status.
    int Fail(int status, const std::string& s) {
        Message(s);
        return status;
    }
    TProgress& Progress() { return progress_; }

private:
    std::FILE* err_;
    TProgress progress_;
};

// The concordance lines: number, left context, hit, right context and file. The number is
// padded to five columns, or to the width of the last line's number where that is wider. Each
// context shows the 40 columns next to the hit and is padded to 40 columns, so the file stands
// in one column; each of the three text fields closes what bidirectional embedding, override
// or isolate it leaves open, so that none reaches into the next.
void PrintKwic(std::FILE* out, const conc_list::TConcList& list);

// Paints the first screen of the list-window grid and saves it as a PNG; false with a message.
// note (when given): where the save keeps its temporary file's name while it exists.
bool WritePicture(conc_list::TConcList& list, uint32_t lcid, const std::string& name,
                  TReporter& report, os::TTemporaryNote* note = nullptr);

} // namespace conc_show
