#include "examples/concordance/conc_show.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>
#include <vector>

#include "examples/concordance/conc_job.h"
#include "foundation/Wdef.h"
#include "foundation/Wdef_list_extensions.h"
#include "gfx/bitmapfiles.h"
#include "gfx/fonts.h"
#include "gfx/raster.h"
#include "grids/CellHandlerU.h"
#include "grids/GridHandlerU.h"
#include "intl/chartypes.h"
#include "os/safe_write.h"
#include "textproc/file_utils_text.h"
#include "ui/forms.h"

namespace conc_show {

using conc_job::kConcordanceWidth;
using conc_job::kFileWidth;
using conc_job::kPictureHeight;
using conc_job::kPictureWidth;
using conc_list::TConcEntry;
using conc_list::TConcList;
using rtl::String;

std::string Utf8(const String& s) {
    return rtl::StringToUtf8(s);
}
String Wide(const std::string& s) {
    return rtl::Utf8ToString(s);
}

namespace {

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}
// Whether a cut of s before its unit k would part a surrogate pair.
bool PartsAPair(std::u16string_view s, size_t k) {
    return k > 0 && k < s.size() && IsHighSurrogate(s[k - 1]) && IsLowSurrogate(s[k]);
}

} // namespace

std::u16string_view Head(std::u16string_view s, size_t n) {
    return s.substr(0, PartsAPair(s, n) ? n - 1 : n);
}
std::u16string_view Tail(std::u16string_view s, size_t n) {
    if (s.size() <= n)
        return s;
    const size_t from = s.size() - n;
    return s.substr(PartsAPair(s, from) ? from + 1 : from);
}
void KeepFirst(String& s, size_t n) {
    s.resize(Head(s, n).size());
}
void KeepLast(String& s, size_t n) {
    s.erase(0, s.size() - Tail(s, n).size());
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool IsBidiFormat(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

bool IsLineSeparator(char32_t c) {
    return c == 0x2028 || c == 0x2029;
}

size_t Utf8Length(const uint8_t* p, size_t n) {
    return p[0] < 0x80 ? 1 : static_cast<size_t>(file_utils::Utf8SequenceLength(p, n));
}

size_t FirstByteNotUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    for (size_t i = 0; i < bytes.size();) {
        const size_t len = Utf8Length(p + i, bytes.size() - i);
        if (len == 0)
            return i;
        i += len;
    }
    return std::string_view::npos;
}

bool IsUtf8(std::string_view bytes) {
    return FirstByteNotUtf8(bytes) == std::string_view::npos;
}

namespace {

// How the columns of what is shown are counted: as the terminal's width tables give them, or
// with every character outside ASCII taking at least 2, for a line that must never wrap
// whatever width a terminal draws a character in.
enum TCount : uint8_t { count_exact, count_at_least_two };

// What the terminal is shown, cut to at most most columns with "…" in place of the rest.
class TShown {
public:
    TShown(TControls how, size_t most, TCount count = count_exact)
        : how_(how), count_(count), most_(std::max<size_t>(most, 1)) {}

    // A code point, its UTF-8 bytes given.
    void Add(char32_t c, std::string_view bytes) {
        if (how_ == controls_escaped && (IsBidiFormat(c) || IsLineSeparator(c)))
            Escape("\\u", c, 4);
        else if (how_ == controls_blanked && (IsControl(c) || IsLineSeparator(c)))
            Piece(" ", 1);
        else if (!IsControl(c))
            Piece(bytes, Width(c));
        else if (c == u'\n')
            Piece("\\n", 2);
        else if (c == u'\t')
            Piece("\\t", 2);
        else if (c == u'\r')
            Piece("\\r", 2);
        else
            Escape(c < 0x80 ? "\\x" : "\\u00", c);
    }
    // A byte that is no part of UTF-8: shown by its value, whatever how.
    void AddByte(uint8_t b) { Escape("\\x", b); }

    std::string Take() { return std::move(out_); }
    // The columns counted for what Take gives ("…" taking one).
    size_t Columns() const { return cut_ ? fitsColumns_ + 1 : shown_; }

private:
    TControls how_;
    TCount count_;
    size_t most_;
    std::string out_;
    size_t shown_ = 0;
    size_t fits_ = 0;        // the length of out_ that shows in at most most_ - 1 columns
    size_t fitsColumns_ = 0; // the columns of those fits_ bytes
    bool cut_ = false;

    size_t Width(char32_t c) const {
        const auto w = static_cast<size_t>(intl::TerminalColumns(c));
        return count_ == count_at_least_two && c >= 0x80 ? std::max<size_t>(w, 2) : w;
    }

    // prefix, then v in digits hexadecimal digits.
    void Escape(const char* prefix, char32_t v, int digits = 2) {
        static const char kHex[] = "0123456789abcdef";
        std::string e = prefix;
        for (int d = digits - 1; d >= 0; --d)
            e.push_back(kHex[v >> (4 * d) & 0xF]);
        Piece(e, e.size());
    }
    void Piece(std::string_view piece, size_t width) {
        if (cut_)
            return;
        if (shown_ + width > most_) {
            out_.resize(fits_);
            out_ += "\u2026";
            cut_ = true;
            return;
        }
        out_ += piece;
        shown_ += width;
        if (shown_ < most_) {
            fits_ = out_.size();
            fitsColumns_ = shown_;
        }
    }
};

// The code point that starts at byte i of s and the length of its UTF-8 form; a length of 0
// where the bytes there are no UTF-8.
size_t Decoded(std::string_view s, size_t i, char32_t& c) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    const size_t len = Utf8Length(p + i, s.size() - i);
    if (len == 0)
        return 0;
    if (len == 1) {
        c = p[i];
        return 1;
    }
    // The lead byte's bits, then six from each other byte.
    c = p[i] & (0x7F >> len);
    for (size_t k = 1; k < len; ++k)
        c = c << 6 | (p[i + k] & 0x3F);
    return len;
}

// What Printable gives, in a TShown that counts its columns as it was made to.
void Show(std::string_view utf8, TShown& r) {
    for (size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        const size_t len = Decoded(utf8, i, c);
        if (len == 0) {
            r.AddByte(static_cast<uint8_t>(utf8[i]));
            ++i;
            continue;
        }
        r.Add(c, utf8.substr(i, len));
        i += len;
    }
}

} // namespace

std::string Printable(std::string_view utf8, TControls how, size_t most) {
    TShown r(how, most);
    Show(utf8, r);
    return r.Take();
}

std::string Printable(std::u16string_view s, TControls how, size_t most) {
    return Printable(rtl::StringToUtf8(s), how, most);
}

std::string SizeShown(int64_t bytes) {
    if (bytes < 1000)
        return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    static const char* const kUnits[] = {"kB", "MB", "GB", "TB"};
    double v = static_cast<double>(bytes) / 1000;
    size_t u = 0;
    // A value that one decimal would show as 1000.0 goes to the next unit.
    while (v >= 999.95 && u + 1 < std::size(kUnits)) {
        v /= 1000;
        ++u;
    }
    char s[32];
    std::snprintf(s, sizeof s, "%.1f %s", v, kUnits[u]);
    return s;
}

namespace {

// The columns a terminal gives text that Printable made.
size_t Columns(std::string_view s) {
    size_t columns = 0;
    for (size_t i = 0; i < s.size();) {
        char32_t c = 0;
        const size_t len = std::max<size_t>(Decoded(s, i, c), 1);
        columns += static_cast<size_t>(intl::TerminalColumns(c));
        i += len;
    }
    return columns;
}

// The columns of the bar's parts: the bar between its brackets, the brackets and the space
// after them, the share ("100%"), and at most the file's name, after a space.
constexpr size_t kBarWidth = 30, kBarFrame = 3, kBarShare = 4, kBarName = 40;
// The columns taken where the terminal's cannot be had.
constexpr int32_t kDefaultColumns = 80;

int32_t ColumnsOf(std::FILE* f) {
    winsize w{};
    return ::ioctl(::fileno(f), TIOCGWINSZ, &w) == 0 ? w.ws_col : 0;
}

} // namespace

TProgress::TProgress(std::FILE* err, bool on, TWidth width)
    : err_(err), on_(on), width_(std::move(width)) {
    if (!width_)
        width_ = [err] { return ColumnsOf(err); };
}

size_t TProgress::Room() const {
    const int32_t columns = width_();
    return static_cast<size_t>(columns > 0 ? columns : kDefaultColumns) - 1;
}

void TProgress::SetFile(int32_t done, int32_t total, const String& name) {
    done_ = done;
    total_ = std::max(total, 1);
    percent_ = 0;
    name_ = name;
}
void TProgress::SetPercent(float p) {
    percent_ = std::clamp(p, 0.0f, 100.0f);
}
void TProgress::Draw(bool force) {
    if (!on_)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (!force && now - last_ < std::chrono::milliseconds(50))
        return;
    last_ = now;
    // The line keeps off the terminal's last column, where it could wrap. What does not fit
    // goes in turn: the name, then the bar; where not even the share fits, nothing is drawn.
    const size_t room = Room();
    if (room < kBarShare)
        return;
    size_t bar = 0, name = 0;
    if (room >= kBarFrame + kBarWidth + kBarShare + 2) {
        bar = kBarWidth;
        name = std::min(kBarName, room - (kBarFrame + kBarWidth + kBarShare + 1));
    } else if (room >= kBarFrame + 1 + kBarShare) {
        bar = std::min(kBarWidth, room - kBarFrame - kBarShare);
    }
    const double share = (done_ + percent_ / 100.0) / total_;
    std::string line;
    if (bar > 0) {
        const size_t filled = std::min(bar, static_cast<size_t>(share * bar + 0.5));
        line = "[" + std::string(filled, '#') + std::string(bar - filled, '.') + "] ";
    }
    char percent[8];
    std::snprintf(percent, sizeof percent, "%3d%%", static_cast<int>(share * 100));
    line += percent;
    // The columns counted for the line (the bar and the share are ASCII), and the fewest a
    // terminal may show it in, as the width tables count: the name's characters outside ASCII
    // are counted at least 2 columns, so that a terminal drawing them wider than the tables say
    // still has room.
    size_t width = line.size(), fewest = width;
    if (name > 0) {
        TShown shown(controls_escaped, name, count_at_least_two);
        Show(Utf8(name_), shown);
        const size_t counted = shown.Columns(), pad = name - std::min(name, counted);
        const std::string cut = shown.Take();
        line += " " + cut;
        line.append(pad, ' ');
        width += 1 + counted + pad;
        fewest += 1 + Columns(cut) + pad;
    }
    // Over what a longer line drawn before left, within the width. A line that may show
    // narrower than that clears it first.
    const size_t cover = std::min(drawn_, room), pad = cover - std::min(cover, width);
    line.append(pad, ' ');
    const bool clear = fewest + pad < cover;
    std::fprintf(err_, "\r%*s%s%s", clear ? static_cast<int>(cover) : 0, "", clear ? "\r" : "",
                 line.c_str());
    std::fflush(err_);
    drawn_ = std::max(drawn_, std::max(width, cover));
}
void TProgress::Finish() {
    if (on_ && drawn_ > 0) {
        // Within the width, where the terminal has narrowed since.
        const size_t clear = std::min(drawn_, Room());
        std::fprintf(err_, "\r%*s\r", static_cast<int>(clear), "");
        std::fflush(err_);
        drawn_ = 0;
    }
}

void TReporter::Message(const std::string& s) {
    progress_.Finish();
    std::fprintf(err_, "qxconc: %s\n", s.c_str());
}

namespace {

// A character of a field of a concordance line as the line shows it (a control character or
// a line separator as a space, a lone surrogate as U+FFFD, as Printable with controls_blanked
// shows them), and the columns it takes.
struct TFieldChar {
    char32_t c;
    uint32_t columns;
};

// The characters of s as a field shows them, into chars. Printable ASCII, most of a text, is
// taken as it is at one column a character.
void FieldChars(std::u16string_view s, std::vector<TFieldChar>& chars) {
    chars.resize(s.size()); // at most one character a unit
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0x20 && c < 0x7F) {
            chars[n++] = {c, 1};
            continue;
        }
        if (PartsAPair(s, i + 1)) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00u);
            ++i;
        } else if (IsHighSurrogate(s[i]) || IsLowSurrogate(s[i])) {
            c = 0xFFFD;
        }
        if (IsControl(c) || IsLineSeparator(c))
            c = U' ';
        chars[n++] = {c, static_cast<uint32_t>(intl::TerminalColumns(c))};
    }
    chars.resize(n);
}

// Where a field cut to its last n columns begins, between characters. What shows nothing and
// belongs to the character before it (a combining mark, a joiner) goes with that character
// when it is cut.
size_t LastColumnsFrom(const std::vector<TFieldChar>& chars, size_t n) {
    size_t from = chars.size(), columns = 0;
    while (from > 0) {
        columns += chars[from - 1].columns;
        if (columns > n)
            break;
        --from;
    }
    if (from == 0)
        return 0;
    while (from < chars.size() && chars[from].columns == 0 && !IsBidiFormat(chars[from].c))
        ++from;
    return from;
}

// Where a field cut to its first n columns ends, between characters, keeping what shows
// nothing after the last character kept.
size_t FirstColumnsTo(const std::vector<TFieldChar>& chars, size_t n) {
    size_t to = 0, columns = 0;
    while (to < chars.size()) {
        columns += chars[to].columns;
        if (columns > n)
            break;
        ++to;
    }
    return to;
}

size_t ColumnsOf(const std::vector<TFieldChar>& chars, size_t from, size_t to) {
    size_t columns = 0;
    for (size_t i = from; i < to; ++i)
        columns += chars[i].columns;
    return columns;
}

// Appends the characters [from, to) of a field to line, then closes whatever embedding,
// override or isolate they leave open, innermost first: a PDF for each embedding or override,
// a PDI for each isolate, matched as the bidirectional algorithm matches them. Nothing is added
// to a field that leaves nothing open. No paragraph separator ends them: the field shows it as
// a space. open: room for what is open, kept between calls.
void AppendField(std::string& line, const std::vector<TFieldChar>& chars, size_t from, size_t to,
                 std::string& open) {
    open.clear(); // 'e' for an embedding or override, 'i' for an isolate, innermost last
    for (size_t i = from; i < to; ++i) {
        const char32_t c = chars[i].c;
        if (c < 0x80) {
            line.push_back(static_cast<char>(c));
            continue;
        }
        rtl::AppendUtf8(line, c);
        if (c >= 0x202A && c <= 0x202E && c != 0x202C) {
            open.push_back('e');
        } else if (c >= 0x2066 && c <= 0x2068) {
            open.push_back('i');
        } else if (c == 0x202C) {
            // A PDF closes an embedding opened since the last isolate that is still open.
            if (!open.empty() && open.back() == 'e')
                open.pop_back();
        } else if (c == 0x2069) {
            // A PDI closes the last isolate open and whatever was opened inside it.
            const size_t isolate = open.rfind('i');
            if (isolate != std::string::npos)
                open.resize(isolate);
        }
    }
    for (size_t k = open.size(); k > 0; --k)
        line += open[k - 1] == 'e' ? "\u202C" : "\u2069";
}

bool IsPrintableAscii(char16_t u) {
    return u >= 0x20 && u < 0x7F;
}

// Appends units of printable ASCII to line, as they are.
void AppendAscii(std::string& line, std::u16string_view units) {
    const size_t at = line.size();
    line.resize(at + units.size());
    std::transform(units.begin(), units.end(), line.begin() + static_cast<std::ptrdiff_t>(at),
                   [](char16_t u) { return static_cast<char>(u); });
}

// Where the n + 1 units of a context next to the hit are printable ASCII (or all of it is), it
// is cut at n units, one column each, with nothing that shows nothing beside the cut: the
// units kept, through shown; false where the cut needs the characters.
bool AsciiLeft(std::u16string_view s, size_t n, std::u16string_view& shown) {
    const size_t look = std::min(s.size(), n + 1);
    if (!std::all_of(s.end() - static_cast<std::ptrdiff_t>(look), s.end(), IsPrintableAscii))
        return false;
    shown = s.substr(s.size() - std::min(s.size(), n));
    return true;
}
bool AsciiRight(std::u16string_view s, size_t n, std::u16string_view& shown) {
    const size_t look = std::min(s.size(), n + 1);
    if (!std::all_of(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(look), IsPrintableAscii))
        return false;
    shown = s.substr(0, n);
    return true;
}

} // namespace

void PrintKwic(std::FILE* out, const TConcList& list) {
    constexpr size_t kSide = 40;
    // Every number takes the columns of the last one, and at least five.
    const size_t number = std::max<size_t>(5, std::to_string(list.Count()).size());
    // Kept from line to line: each line is made in them without allocating.
    std::vector<TFieldChar> left, hit, right;
    std::string line, open;
    // A file's lines follow one another: its name is made printable once for them.
    String lastFile;
    std::string fileShown = Printable(lastFile);
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TConcEntry& e = *list.Entry(i);
        // The spaces next to the hit are printed as the two that frame it.
        std::u16string_view l = e.left, r = e.right;
        l = l.substr(0, l.find_last_not_of(u' ') == std::u16string_view::npos
                            ? 0
                            : l.find_last_not_of(u' ') + 1);
        r.remove_prefix(std::min(r.find_first_not_of(u' '), r.size()));
        // The texts' control characters and line separators are shown as spaces; the name's
        // are escaped. Each context keeps the 40 columns next to the hit and is padded to 40.
        // A field of printable ASCII where it is cut is copied as it is.
        std::u16string_view asciiLeft, asciiRight;
        const bool leftAscii = AsciiLeft(l, kSide, asciiLeft);
        const bool rightAscii = AsciiRight(r, kSide, asciiRight);
        const bool hitAscii = std::all_of(e.hit.begin(), e.hit.end(), IsPrintableAscii);
        size_t from = 0, to = 0, lw = asciiLeft.size(), rw = asciiRight.size();
        if (!leftAscii) {
            FieldChars(l, left);
            from = LastColumnsFrom(left, kSide);
            lw = ColumnsOf(left, from, left.size());
        }
        if (!rightAscii) {
            FieldChars(r, right);
            to = FirstColumnsTo(right, kSide);
            rw = ColumnsOf(right, 0, to);
        }
        if (e.file.str() != lastFile) {
            lastFile = e.file.str();
            fileShown = Printable(lastFile);
        }
        line.clear();
        char n[16];
        const int digits = std::snprintf(n, sizeof n, "%d", i + 1);
        line.append(number - std::min(number, static_cast<size_t>(digits)), ' ');
        line.append(n, static_cast<size_t>(digits));
        line.append(2 + kSide - std::min(kSide, lw), ' ');
        if (leftAscii)
            AppendAscii(line, asciiLeft);
        else
            AppendField(line, left, from, left.size(), open);
        line += "  ";
        if (hitAscii) {
            AppendAscii(line, e.hit);
        } else {
            FieldChars(e.hit, hit);
            AppendField(line, hit, 0, hit.size(), open);
        }
        line += "  ";
        if (rightAscii)
            AppendAscii(line, asciiRight);
        else
            AppendField(line, right, 0, to, open);
        line.append(kSide - std::min(kSide, rw) + 2, ' ');
        line += fileShown;
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), out);
    }
}

namespace {

// Why a face could not be loaded, in the user's words.
std::string FaceFailureText(const gfx::TFaceFailure& f) {
    if (!f.face.empty()) {
        const size_t slash = f.file.rfind('/');
        return "the font file " + Printable(f.file.substr(slash + 1)) + " is not in " +
               Printable(f.file.substr(0, slash)) + ", and fontconfig found no face " +
               Printable(f.face);
    }
    return "the font file " + Printable(f.file) +
           (f.afterOpen ? " cannot be read (" : " cannot be opened (") +
           Printable(f.code != 0 ? std::strerror(f.code) : "it holds no face FreeType reads") + ")";
}

// What a paint's count of boxes says: a message for each kind of box it drew, none for none.
std::vector<std::string> BoxesMessages(const gfx::TMissingGlyphCount& missing) {
    std::vector<std::string> said;
    const auto characters = [](size_t n) {
        return std::to_string(n) + (n == 1 ? " character" : " characters");
    };
    if (const size_t n = missing.Count(gfx::mgNoFace))
        said.push_back(std::string("the picture shows as ") + (n == 1 ? "a box " : "boxes ") +
                       characters(n) + " that no installed font can draw");
    if (const size_t n = missing.Count(gfx::mgNoFonts))
        said.push_back("the picture shows " + characters(n) +
                       (n == 1 ? " drawn as a box" : " drawn as boxes") +
                       ": fontconfig found no fonts");
    return said;
}

// Paints the first screen of the list-window grid into picture; false, with why, where a face
// it needed could not be loaded (a face lookup answered none during the paint, a failure kept
// from an earlier paint included). boxes gets what its count of the characters it drew as boxes
// says.
bool PaintedWithItsFonts(TConcList& list, uint32_t lcid, gfx::TBitmap& picture, std::string& why,
                         std::vector<std::string>& boxes) {
    Wdef::Tfixed_lang_details32 lang;
    lang.lcid = lcid;
    Wdef::SetARecFontname(lang.new_win_font, u"DejaVu Sans");
    lang.new_win_font.fontsize = 10;
    Wdef::TWordHandling4ColourRecsArray sets{};
    for (auto& s : sets)
        s.colourset.colours = {0x000000, 0xFFFFFF, 0xFFFFFF, 0x800000};
    Wdef::TWordHandling1ColourRecsArray singles{};
    singles.fill(0x808080);
    Wdef::TRulerPlotWordCloudColoursRec plot;
    plot.colours.fill(0x808080);

    const uint64_t failedBefore = gfx::FaceLookupsFailed();
    const gfx::TMissingGlyphCount missing;
    ui::TForm form{nullptr};
    auto* grid = ui::MakeOwned<GridHandlerU::TQX_Grid>(&form);
    CellHandlerU::TQXGridCellHandler handler;
    handler.InitialSetup(lang, plot, singles, sets, nullptr, false);
    grid->SetBounds(0, 0, kPictureWidth, kPictureHeight);
    grid->SetCellManager(&handler);
    grid->MatchGridToListType(list.ListType(), Wdef::grid_concordance, &list);
    grid->SetColWidths(conc_list::col_concordance, kConcordanceWidth);
    // The columns this host leaves empty (set, tag, date) and the sentence and paragraph
    // columns, which stay 0 without sentence and paragraph markers, are folded away.
    for (int32_t c : {2, 3, 5, 6, 7, 8, 14})
        grid->SetColWidths(c, 0);
    grid->SetColWidths(conc_list::col_file, kFileWidth);
    conc_list::TPlacedStepHook::At(conc_list::placed_painting);
    grid->PaintTo(picture.Canvas());
    grid->ClearList();
    boxes = BoxesMessages(missing);
    if (gfx::FaceLookupsFailed() == failedBefore)
        return true;
    why = FaceFailureText(gfx::LastFaceFailure());
    return false;
}

} // namespace

bool WritePicture(TConcList& list, uint32_t lcid, const std::string& name, TReporter& report,
                  os::TTemporaryNote* note) {
    try {
        // A picture painted without its font is not saved: the old one stays.
        gfx::TBitmap picture(kPictureWidth, kPictureHeight);
        std::string why;
        std::vector<std::string> boxes;
        if (!PaintedWithItsFonts(list, lcid, picture, why, boxes)) {
            report.Message("cannot paint the picture: " + why);
            return false;
        }
        const std::vector<uint8_t> png = gfx::EncodePng(picture);
        os::TSafeWrite w;
        w.target = Wide(name);
        w.mode = os::ModeToKeep(w.target); // a picture replaced keeps its permission bits
        w.note = note;
        String error;
        if (!os::WriteFileSafely(
                w, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                error)) {
            report.Message("cannot save " + Printable(name) + ": " + Printable(error));
            return false;
        }
        for (const std::string& said : boxes)
            report.Message(said);
        return true;
    } catch (const std::bad_alloc&) {
        report.Message("not enough memory to paint the picture " + Printable(name) +
                       "; it was not saved");
    } catch (const std::exception& e) {
        report.Message("cannot paint the picture " + Printable(name) + ": " + Printable(e.what()));
    }
    return false;
}

} // namespace conc_show
