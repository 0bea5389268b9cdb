#include "examples/concordance/conc_show.h"

#include <algorithm>
#include <vector>

#include "examples/concordance/conc_job.h"
#include "foundation/Wdef.h"
#include "foundation/Wdef_list_extensions.h"
#include "gfx/bitmapfiles.h"
#include "gfx/raster.h"
#include "grids/CellHandlerU.h"
#include "grids/GridHandlerU.h"
#include "os/safe_write.h"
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

std::string Printable(const String& name) {
    String r;
    for (const char16_t c : name) {
        if (c >= 0x20 && (c < 0x7F || c > 0x9F)) {
            r.push_back(c);
            continue;
        }
        static const char16_t kHex[] = u"0123456789abcdef";
        switch (c) {
        case u'\n':
            r += u"\\n";
            break;
        case u'\t':
            r += u"\\t";
            break;
        case u'\r':
            r += u"\\r";
            break;
        default:
            r += c < 0x80 ? u"\\x" : u"\\u00";
            r.push_back(kHex[c >> 4]);
            r.push_back(kHex[c & 0xF]);
        }
    }
    return Utf8(r);
}

void TProgress::SetFile(int32_t done, int32_t total, const String& name) {
    done_ = done;
    total_ = std::max(total, 1);
    percent_ = 0;
    name_ = Utf8(name);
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
    const double share = (done_ + percent_ / 100.0) / total_;
    constexpr int kWidth = 30;
    const int filled = static_cast<int>(share * kWidth + 0.5);
    std::string bar(static_cast<size_t>(filled), '#');
    bar.resize(kWidth, '.');
    std::fprintf(err_, "\r[%s] %3d%% %-40.40s", bar.c_str(), static_cast<int>(share * 100),
                 name_.c_str());
    std::fflush(err_);
    drawn_ = true;
}
void TProgress::Finish() {
    if (on_ && drawn_) {
        std::fprintf(err_, "\r%80s\r", "");
        std::fflush(err_);
        drawn_ = false;
    }
}

void TReporter::Message(const std::string& s) {
    progress_.Finish();
    std::fprintf(err_, "qxconc: %s\n", s.c_str());
}

namespace {

// The number of characters of s as a terminal shows them (one per code point).
size_t Shown(const std::string& s) {
    return static_cast<size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

} // namespace

void PrintKwic(std::FILE* out, const TConcList& list) {
    constexpr size_t kSide = 40;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TConcEntry& e = *list.Entry(i);
        String left = e.left, right = e.right;
        // The spaces next to the hit are printed as the two that frame it.
        left.resize(left.find_last_not_of(u' ') == String::npos ? 0
                                                                : left.find_last_not_of(u' ') + 1);
        right.erase(0, std::min(right.find_first_not_of(u' '), right.size()));
        KeepLast(left, kSide);
        KeepFirst(right, kSide);
        const std::string l = Utf8(left);
        std::fprintf(out, "%5d  %*s%s  %s  %-*s  %s\n", i + 1,
                     static_cast<int>(kSide - std::min(kSide, Shown(l))), "", l.c_str(),
                     Utf8(e.hit).c_str(), static_cast<int>(kSide), Utf8(right).c_str(),
                     Printable(e.file).c_str());
    }
}

bool WritePicture(TConcList& list, uint32_t lcid, const std::string& name, TReporter& report,
                  os::TTemporaryNote* note) {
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
    gfx::TBitmap picture(kPictureWidth, kPictureHeight);
    grid->PaintTo(picture.Canvas());
    grid->ClearList();
    const std::vector<uint8_t> png = gfx::EncodePng(picture);
    os::TSafeWrite w;
    w.target = Wide(name);
    w.note = note;
    String error;
    if (!os::WriteFileSafely(
            w, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), error)) {
        report.Message("cannot save " + name + ": " + Utf8(error));
        return false;
    }
    return true;
}

} // namespace conc_show
