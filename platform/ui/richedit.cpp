/*
 * A rich edit control keeps its text with every line break stored as a single CR, its character
 * formatting as a map of runs keyed by start position, and a per-paragraph numbering vector.
 * TTextAttributes, TParaAttributes and TRichEditStrings are views that call back into the owning
 * control. Every edit goes through InsertText or DeleteText, which keep the text, the runs, the
 * numbering and the selection in step, and then call Changed to invalidate the cached line starts,
 * lowercased text and detected URLs. DefaultHandler serves the control's messages, including
 * character format, event mask, URL detection, text ranges, page formatting and scrolling.
 */
#include "ui/richedit.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "intl/casing.h"
#include "intl/chartypes.h"

namespace ui {

namespace {

// Text coming in passes through Normalised and text going out through WithCrLf, so every internal
// position counts a break as one character.
constexpr char16_t kBreak = u'\r';

// CR LF, a lone CR and a lone LF each become one break.
std::u16string Normalised(const rtl::String& s) {
    // For example, "a\r\nb\nc" becomes "a\rb\rc", which is 5 characters with two breaks.
    std::u16string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char16_t c = s[i];
        if (c == u'\r') {
            out.push_back(kBreak);
            if (i + 1 < s.size() && s[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            out.push_back(kBreak);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

rtl::String WithCrLf(std::u16string_view s) {
    rtl::String out;
    // The extra sixteenth is a guess at room for the LF added after each break.
    out.reserve(s.size() + s.size() / 16);
    for (char16_t c : s) {
        if (c == kBreak)
            out += u"\r\n";
        else
            out.push_back(c);
    }
    return out;
}

int32_t CountBreaks(std::u16string_view s) {
    return static_cast<int32_t>(std::count(s.begin(), s.end(), kBreak));
}

bool IsWordChar(char16_t c) {
    return (intl::CharTypes1(c) & (intl::C1_ALPHA | intl::C1_DIGIT)) != 0;
}

// Whether s at i starts with prefix, letters compared without regard to case (ASCII).
bool HasPrefixAt(std::u16string_view s, size_t i, std::u16string_view prefix) {
    // Callers pass i < s.size(), so the subtraction cannot wrap. The prefixes are all lowercase,
    // so only s needs folding.
    if (s.size() - i < prefix.size())
        return false;
    for (size_t k = 0; k < prefix.size(); ++k) {
        char16_t c = s[i + k];
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + 32);
        if (c != prefix[k])
            return false;
    }
    return true;
}

bool IsUrlChar(char16_t c) {
    return c > u' ' && c != u'<' && c != u'>' && c != u'"';
}

bool IsTrailingPunctuation(char16_t c) {
    return std::u16string_view(u".,;:!?'\")]}").find(c) != std::u16string_view::npos;
}

// The web addresses of s by the rule of the header comment.
std::vector<CHARRANGE> FindUrls(std::u16string_view s) {
    static constexpr std::u16string_view kPrefixes[] = {u"https://", u"http://", u"ftp://",
                                                        u"mailto:",  u"file:",   u"www."};
    std::vector<CHARRANGE> found;
    size_t i = 0;
    while (i < s.size()) {
        size_t prefix = 0;
        // A prefix counts only at the start of the text or after a non-word character, so "xwww.a"
        // holds no address. The first matching prefix wins.
        if (i == 0 || !IsWordChar(s[i - 1]))
            for (std::u16string_view p : kPrefixes)
                if (HasPrefixAt(s, i, p)) {
                    prefix = p.size();
                    break;
                }
        if (prefix == 0) {
            ++i;
            continue;
        }
        size_t end = i + prefix;
        while (end < s.size() && IsUrlChar(s[end]))
            ++end;
        while (end > i + prefix && IsTrailingPunctuation(s[end - 1]))
            --end;
        if (end > i + prefix) {
            found.push_back({static_cast<int32_t>(i), static_cast<int32_t>(end)});
            i = end;
        } else {
            i += prefix;
        }
    }
    return found;
}

int32_t TwipsToDots(int32_t twips, int32_t dotsPerInch) {
    // A twip is 1/1440 inch, so 720 twips at 96 dpi is 48 dots. The 64-bit product keeps large
    // page coordinates from overflowing.
    return static_cast<int32_t>(static_cast<int64_t>(twips) * dotsPerInch / 1440);
}

} // namespace

// ---- Attributes ---------------------------------------------------------------------------

TRichCharAttributes TTextAttributes::Get() const {
    TRichEdit& re = owner_;
    // The default attributes object reads def_. The selection object reads the first selected
    // character, or the insertion attributes when nothing is selected.
    if (!selection_)
        return re.def_;
    if (re.selLength_ > 0)
        return re.AttributesAt(re.selStart_);
    return re.FromRun(re.InsertionRun(re.selStart_));
}

// fa changes DefAttributes; fr changes the runs of the selection, or the pending attributes.
template <class FA, class FR> void TTextAttributes::Change(const FA& fa, const FR& fr) {
    TRichEdit& re = owner_;
    if (!selection_) {
        fa(re.def_);
        return;
    }
    if (re.selLength_ > 0) {
        re.ApplyToRange(re.selStart_, re.selStart_ + re.selLength_, fr);
        return;
    }
    // With an empty selection, the change goes into the pending run, which the next insertion uses
    // and InsertText then clears.
    TRichEdit::TRun r = re.InsertionRun(re.selStart_);
    fr(r);
    re.pending_ = r;
    re.hasPending_ = true;
}

void TTextAttributes::SetColor(TColor c) {
    Change([&](TRichCharAttributes& a) { a.Color = c; }, [&](TRichEdit::TRun& r) { r.color = c; });
}
void TTextAttributes::SetStyle(gfx::TFontStyles s) {
    Change([&](TRichCharAttributes& a) { a.Style = s; }, [&](TRichEdit::TRun& r) { r.style = s; });
}
void TTextAttributes::SetSize(int32_t points) {
    Change([&](TRichCharAttributes& a) { a.Size = points; },
           [&](TRichEdit::TRun& r) { r.size = points; });
}
void TTextAttributes::SetName(const rtl::String& name) {
    // The face is resolved before Change so the run lambda only stores an index. The lookup
    // registers the name in the face table even when only DefAttributes changes.
    const uint16_t face = owner_.FaceIndex(name);
    Change([&](TRichCharAttributes& a) { a.Name = name; },
           [&](TRichEdit::TRun& r) { r.face = face; });
}
void TTextAttributes::SetBackColor(TColor c) {
    Change([&](TRichCharAttributes& a) { a.BackColor = c; },
           [&](TRichEdit::TRun& r) { r.back = c; });
}

TNumberingStyle TParaAttributes::Numbering() const {
    return owner_.LineNumbering(owner_.LineFromChar(owner_.selStart_));
}

void TParaAttributes::SetNumbering(TNumberingStyle n) {
    TRichEdit& re = owner_;
    int32_t first = re.LineFromChar(re.selStart_);
    // A selection that ends just after a break does not reach into the next paragraph.
    int32_t last = re.LineFromChar(re.selStart_ + std::max(re.selLength_ - 1, 0));
    for (int32_t l = first; l <= last && l < static_cast<int32_t>(re.numbering_.size()); ++l)
        re.numbering_[static_cast<size_t>(l)] = n;
}

// ---- Lines ----------------------------------------------------------------------------------

int32_t TRichEditStrings::Count() const {
    const std::u16string& t = owner_.text_;
    if (t.empty())
        return 0;
    // "a\rb" has 2 lines, "a\r" has 1 (a final break adds no line here), and "" has 0.
    return CountBreaks(t) + (t.back() == kBreak ? 0 : 1);
}

rtl::String TRichEditStrings::Get(int32_t index) const {
    if (index < 0 || index >= Count())
        Error(u"List index out of bounds (%d)", index);
    int32_t a = owner_.LineStart(index);
    int32_t b = owner_.LineStart(index + 1);
    // The line's own break is left out of the returned string.
    if (b > a && b <= owner_.TextLength() && owner_.text_[static_cast<size_t>(b - 1)] == kBreak)
        --b;
    return owner_.text_.substr(static_cast<size_t>(a), static_cast<size_t>(b - a));
}

void TRichEditStrings::Put(int32_t index, const rtl::String& s) {
    if (index < 0 || index >= Count())
        Error(u"List index out of bounds (%d)", index);
    int32_t a = owner_.LineStart(index);
    int32_t len = static_cast<int32_t>(Get(index).size());
    // Put takes the run of the line's first character. For an empty line it takes the run before
    // the line's start, the previous break, or the default run at the very start.
    TRichEdit::TRun run = owner_.InsertionRun(a + (len > 0 ? 1 : 0));
    owner_.DeleteText(a, len);
    owner_.InsertText(a, Normalised(s), run);
}

void TRichEditStrings::Insert(int32_t index, const rtl::String& s) {
    int32_t count = Count();
    if (index < 0 || index > count)
        Error(u"List index out of bounds (%d)", index);
    std::u16string ins = Normalised(s);
    // Each inserted line carries its own break. Appending after a last line that has no break
    // first adds one: with text "a", Insert(1, "b") inserts "\rb\r", giving "a\rb\r".
    ins.push_back(kBreak);
    int32_t at = owner_.TextLength();
    if (index < count)
        at = owner_.LineStart(index);
    else if (!owner_.text_.empty() && owner_.text_.back() != kBreak)
        ins.insert(ins.begin(), kBreak);
    owner_.InsertText(at, ins, owner_.InsertionRun(at));
}

void TRichEditStrings::Delete(int32_t index) {
    int32_t count = Count();
    if (index < 0 || index >= count)
        Error(u"List index out of bounds (%d)", index);
    int32_t a = owner_.LineStart(index);
    int32_t b = std::min(owner_.LineStart(index + 1), owner_.TextLength());
    if (index == count - 1 && owner_.text_.back() != kBreak && a > 0)
        --a; // the last line has no break of its own: take the one before it
    owner_.DeleteText(a, b - a);
}

void TRichEditStrings::Clear() {
    owner_.ReplaceAll(u"");
}

rtl::String TRichEditStrings::GetTextStr() const {
    return owner_.Text();
}

void TRichEditStrings::SetTextStr(const rtl::String& value) {
    owner_.SetText(value);
}

// ---- The control ----------------------------------------------------------------------------

TRichEdit::TRichEdit(TComponent* AOwner)
    : TWinControl(AOwner), lines_(*this), selAttributes_(*this, true), defAttributes_(*this, false),
      paragraph_(*this) {
    Color = gfx::clWindow;
    // The default character attributes start from the control's font, and the face name enters the
    // face table the first time a run is built from them.
    def_.Name = Font.Name;
    def_.Size = Font.Size();
    def_.Style = Font.Style;
    def_.Color = Font.Color;
}

TRichEdit::~TRichEdit() {
    Destroying();
}

rtl::String TRichEdit::Text() const {
    return WithCrLf(text_);
}

void TRichEdit::SetText(const rtl::String& s) {
    ReplaceAll(Normalised(s));
}

void TRichEdit::SetSelStart(int32_t p) {
    // Setting the start collapses the selection, so callers set the length after the start.
    selStart_ = std::clamp(p, 0, TextLength());
    selLength_ = 0;
}

void TRichEdit::SetSelLength(int32_t n) {
    selLength_ = std::clamp(n, 0, TextLength() - selStart_);
}

void TRichEdit::SelectAll() {
    selStart_ = 0;
    selLength_ = TextLength();
}

rtl::String TRichEdit::SelText() const {
    return WithCrLf(std::u16string_view(text_).substr(static_cast<size_t>(selStart_),
                                                      static_cast<size_t>(selLength_)));
}

void TRichEdit::SetSelText(const rtl::String& s) {
    // The pending run or the insertion run serves when there is one or nothing is selected.
    // Otherwise the replacement takes the format of the first selected character.
    TRun run = hasPending_ || selLength_ == 0 ? InsertionRun(selStart_) : RunAt(selStart_);
    DeleteText(selStart_, selLength_);
    std::u16string ins = Normalised(s);
    InsertText(selStart_, ins, run);
    // The caret ends after the inserted text, whose length counts each break as one.
    selStart_ += static_cast<int32_t>(ins.size());
    selLength_ = 0;
}

uint16_t TRichEdit::FaceIndex(const rtl::String& name) {
    auto it = faceIndex_.find(name);
    if (it != faceIndex_.end())
        return it->second;
    if (faces_.size() >= 0xFFFF)
        return 0; // an absurd number of faces: the first one stands in
    faces_.push_back(name);
    const auto index = static_cast<uint16_t>(faces_.size() - 1);
    faceIndex_.emplace(name, index);
    return index;
}

TRichEdit::TRun TRichEdit::ToRun(const TRichCharAttributes& a) {
    return TRun{FaceIndex(a.Name), a.Size, a.Style, a.Color, a.BackColor, a.Link};
}

TRichCharAttributes TRichEdit::FromRun(const TRun& r) const {
    TRichCharAttributes a;
    a.Name = faces_[r.face];
    a.Size = r.size;
    a.Style = r.style;
    a.Color = r.color;
    a.BackColor = r.back;
    a.Link = r.link;
    return a;
}

TRichEdit::TRun TRichEdit::DefRun() {
    return ToRun(def_);
}

const TRichEdit::TRun& TRichEdit::RunAt(int32_t p) const {
    // This needs a run keyed at or before p. That holds for any p inside non-empty text, because
    // edits always leave a run starting at 0 then.
    return std::prev(runs_.upper_bound(p))->second;
}

TRichEdit::TRun TRichEdit::InsertionRun(int32_t p) {
    if (hasPending_)
        return pending_;
    if (p > 0 && p <= TextLength()) {
        TRun r = RunAt(p - 1);
        // The link flag is dropped, so typing right after a link does not extend it.
        r.link = false;
        return r;
    }
    return DefRun();
}

TRichCharAttributes TRichEdit::AttributesAt(int32_t p) const {
    if (p < 0 || p >= TextLength())
        return def_;
    TRichCharAttributes a = FromRun(RunAt(p));
    a.Link = LinkAt(p);
    return a;
}

void TRichEdit::Changed() {
    // Each cache is rebuilt lazily by its own reader: FindText, Starts and Urls.
    lowerValid_ = false;
    startsValid_ = false;
    urlsValid_ = false;
}

void TRichEdit::SplitAt(int32_t p) {
    if (p <= 0 || p >= TextLength())
        return;
    auto it = std::prev(runs_.upper_bound(p));
    // The covering run is copied to start at p, so a later change can touch either side alone.
    // Position 0 and the text's end never need a split.
    if (it->first != p)
        runs_.emplace_hint(std::next(it), p, it->second);
}

// Joins every run from the one holding from to the one starting at to with an equal
// predecessor.
void TRichEdit::MergeAround(int32_t from, int32_t to) {
    if (runs_.empty())
        return;
    // upper_bound and one step back give the run holding from. The second step back reaches its
    // predecessor, so a run that now equals the one before it is merged too.
    auto it = runs_.upper_bound(std::max(from, 0));
    if (it != runs_.begin())
        --it;
    if (it != runs_.begin())
        --it;
    auto end = runs_.upper_bound(to);
    while (it != end) {
        auto next = std::next(it);
        if (next == runs_.end())
            break;
        if (next->second == it->second) {
            // When the merged run was the end marker, the end moves one further so the run after
            // it is still compared.
            if (next == end)
                end = std::next(next);
            runs_.erase(next);
        } else {
            it = next;
        }
    }
}

template <class F> void TRichEdit::ApplyToRange(int32_t from, int32_t to, const F& f) {
    from = std::clamp(from, 0, TextLength());
    to = std::clamp(to, from, TextLength());
    if (from == to)
        return;
    SplitAt(from);
    SplitAt(to);
    // After both splits, the runs starting in [from, to) cover exactly that range, so f touches
    // nothing outside it.
    for (auto it = runs_.find(from); it != runs_.end() && it->first < to; ++it)
        f(it->second);
    MergeAround(from, to);
}

// Moves every run starting at or after from by delta (the keys stay in order: a move to the
// right goes from the last run, a move to the left from the first).
void TRichEdit::ShiftRuns(int32_t from, int32_t delta) {
    if (delta == 0)
        return;
    std::vector<std::map<int32_t, TRun>::node_type> moved;
    for (auto it = runs_.lower_bound(from); it != runs_.end();)
        moved.push_back(runs_.extract(it++));
    for (auto& node : moved) {
        node.key() += delta;
        runs_.insert(runs_.end(), std::move(node));
    }
}

void TRichEdit::InsertText(int32_t p, const std::u16string& s, const TRun& run) {
    if (s.empty())
        return;
    int32_t n = static_cast<int32_t>(s.size());
    // Paragraph numbering: the paragraphs that the breaks make are new ones, inserted before
    // the paragraph when the text goes in at its start and ends with a break.
    int32_t breaks = CountBreaks(s);
    if (breaks > 0) {
        int32_t line = LineFromChar(p);
        bool atStart = p == 0 || text_[static_cast<size_t>(p - 1)] == kBreak;
        size_t where = static_cast<size_t>(std::max(line, 0));
        if (!(atStart && s.back() == kBreak))
            ++where;
        where = std::min(where, numbering_.size());
        numbering_.insert(numbering_.begin() + static_cast<std::ptrdiff_t>(where),
                          static_cast<size_t>(breaks), nsNone);
    }
    // The split keeps the text after p in its old run once the later runs have moved right by n,
    // and runs_[p] then covers the inserted text.
    SplitAt(p);
    ShiftRuns(p, n);
    text_.insert(static_cast<size_t>(p), s);
    runs_[p] = run;
    MergeAround(p, p + n);
    // Pending attributes apply to one insertion only.
    hasPending_ = false;
    Changed();
    // Text inserted before the selection moves it; text inserted inside it lengthens it.
    if (p < selStart_)
        selStart_ += n;
    else if (p < selStart_ + selLength_)
        selLength_ += n;
}

void TRichEdit::DeleteText(int32_t p, int32_t n) {
    n = std::min(n, TextLength() - p);
    if (n <= 0)
        return;
    int32_t breaks = CountBreaks(
        std::u16string_view(text_).substr(static_cast<size_t>(p), static_cast<size_t>(n)));
    if (breaks > 0) {
        size_t first = static_cast<size_t>(LineFromChar(p)) + 1;
        size_t last = std::min(first + static_cast<size_t>(breaks), numbering_.size());
        if (first < last)
            numbering_.erase(numbering_.begin() + static_cast<std::ptrdiff_t>(first),
                             numbering_.begin() + static_cast<std::ptrdiff_t>(last));
    }
    SplitAt(p);
    SplitAt(p + n);
    // The runs wholly inside the deleted range go, and the run that began at p + n moves left to
    // p. Deleting all the text leaves no runs.
    runs_.erase(runs_.lower_bound(p), runs_.lower_bound(p + n));
    ShiftRuns(p + n, -n);
    text_.erase(static_cast<size_t>(p), static_cast<size_t>(n));
    MergeAround(p, p);
    Changed();
    selStart_ = std::min(selStart_, TextLength());
    selLength_ = std::min(selLength_, TextLength() - selStart_);
}

void TRichEdit::ReplaceAll(const std::u16string& s) {
    text_ = s;
    runs_.clear();
    if (!text_.empty())
        runs_[0] = DefRun();
    // There is one numbering entry per paragraph: breaks plus one, even for empty text.
    numbering_.assign(static_cast<size_t>(CountBreaks(text_) + 1), nsNone);
    hasPending_ = false;
    selStart_ = 0;
    selLength_ = 0;
    firstVisible_ = 0;
    Changed();
}

const std::vector<int32_t>& TRichEdit::Starts() const {
    if (!startsValid_) {
        starts_.clear();
        starts_.push_back(0);
        for (size_t i = 0; i < text_.size(); ++i)
            if (text_[i] == kBreak)
                starts_.push_back(static_cast<int32_t>(i + 1));
        startsValid_ = true;
    }
    return starts_;
}

int32_t TRichEdit::LineFromChar(int32_t p) const {
    const std::vector<int32_t>& s = Starts();
    p = std::clamp(p, 0, TextLength());
    return static_cast<int32_t>(std::upper_bound(s.begin(), s.end(), p) - s.begin()) - 1;
}

int32_t TRichEdit::LineStart(int32_t line) const {
    const std::vector<int32_t>& s = Starts();
    if (line < 0)
        return 0;
    if (static_cast<size_t>(line) >= s.size())
        return TextLength();
    return s[static_cast<size_t>(line)];
}

TNumberingStyle TRichEdit::LineNumbering(int32_t line) const {
    if (line < 0 || static_cast<size_t>(line) >= numbering_.size())
        return nsNone;
    return static_cast<TNumberingStyle>(numbering_[static_cast<size_t>(line)]);
}

int32_t TRichEdit::VisibleLineCount() const {
    int32_t h = std::abs(Font.Height());
    // The font height may be negative, hence abs. At least one line always counts as visible.
    return h <= 0 ? 1 : std::max(1, ClientHeight() / h);
}

int32_t TRichEdit::FindText(const rtl::String& searchStr, int32_t startPos, int32_t length,
                            TSearchTypes options) {
    if (searchStr.empty() || text_.empty())
        return -1;
    const int64_t len = TextLength();
    const int64_t start = std::clamp<int64_t>(startPos, 0, len);
    // A negative length searches to the end of the text. A match must end at or before end, not
    // merely start before it.
    const int64_t end = length < 0 ? len : std::min<int64_t>(start + length, len);
    const bool matchCase = options.Contains(stMatchCase);
    std::u16string needle = Normalised(searchStr);
    if (!matchCase) {
        if (!lowerValid_) {
            lower_ = intl::PlainLowerCased(text_);
            lowerValid_ = true;
        }
        intl::PlainLowerCaseInPlace(needle.data(), needle.size());
    }
    // The lowercased copy is cached until the next edit, and the needle is lowered to match.
    std::u16string_view hay = matchCase ? std::u16string_view(text_) : std::u16string_view(lower_);
    const size_t n = needle.size();
    const bool whole = options.Contains(stWholeWord);
    size_t from = static_cast<size_t>(start);
    while (true) {
        size_t p = hay.find(needle, from);
        if (p == std::u16string_view::npos || static_cast<int64_t>(p + n) > end)
            return -1;
        // In "cat scatter", searching "cat" whole-word from 1 finds 5, rejects it because 's'
        // precedes it, retries from 6, and returns -1.
        if (!whole || ((p == 0 || !IsWordChar(hay[p - 1])) &&
                       (p + n >= hay.size() || !IsWordChar(hay[p + n]))))
            return static_cast<int32_t>(p);
        from = p + 1;
    }
}

void TRichEdit::ScrollTo(int32_t first) {
    int32_t lines = std::max(1, lines_.Count());
    firstVisible_ = std::clamp(first, 0, lines - 1);
}

void TRichEdit::SetCharFormat(TMessage& message) {
    const auto* cf = reinterpret_cast<const CHARFORMAT2*>(message.LParam);
    message.Result = 0;
    // A missing pointer or a structure of the wrong size leaves the result 0 and changes nothing.
    if (!cf || cf->cbSize != sizeof(CHARFORMAT2))
        return;
    int32_t from = selStart_;
    int32_t to = selStart_ + selLength_;
    if (message.WParam == (SCF_WORD | SCF_SELECTION)) {
        // With SCF_WORD and a bare caret, the range grows to the word around it. Other WParam
        // values are refused below.
        if (selLength_ == 0) {
            while (from > 0 && IsWordChar(text_[static_cast<size_t>(from - 1)]))
                --from;
            while (to < TextLength() && IsWordChar(text_[static_cast<size_t>(to)]))
                ++to;
        }
    } else if (message.WParam != SCF_SELECTION) {
        return;
    }
    const uint32_t mask = cf->dwMask;
    const uint32_t fx = cf->dwEffects;
    uint16_t face = 0;
    if (mask & CFM_FACE) {
        size_t n = 0;
        // The face name is read up to its first null, or all 32 characters when there is none.
        while (n < 32 && cf->szFaceName[n])
            ++n;
        face = FaceIndex(rtl::String(cf->szFaceName, n));
    }
    auto apply = [&](TRun& a) {
        auto styleBit = [&](uint32_t m, gfx::TFontStyle s) {
            if (!(mask & m))
                return;
            if (fx & m)
                a.style.Include(s);
            else
                a.style.Exclude(s);
        };
        styleBit(CFM_BOLD, gfx::fsBold);
        styleBit(CFM_ITALIC, gfx::fsItalic);
        styleBit(CFM_UNDERLINE, gfx::fsUnderline);
        styleBit(CFM_STRIKEOUT, gfx::fsStrikeOut);
        if (mask & CFM_LINK)
            a.link = (fx & CFE_LINK) != 0;
        if (mask & CFM_COLOR)
            a.color = (fx & CFE_AUTOCOLOR) ? gfx::clWindowText : TColor(cf->crTextColor);
        if (mask & CFM_BACKCOLOR)
            a.back = (fx & CFE_AUTOBACKCOLOR) ? gfx::clNone : TColor(cf->crBackColor);
        if (mask & CFM_SIZE)
            a.size = cf->yHeight / 20;
        if (mask & CFM_FACE)
            a.face = face;
    };
    // An empty range goes into the pending run, as typing attributes for the next insertion.
    if (from == to) {
        TRun a = InsertionRun(from);
        apply(a);
        pending_ = a;
        hasPending_ = true;
    } else {
        ApplyToRange(from, to, apply);
    }
    message.Result = 1;
}

// ---- Links, typing and the mouse on characters ---------------------------------------------

const std::vector<CHARRANGE>& TRichEdit::Urls() const {
    if (!urlsValid_) {
        // With detection off, the cache holds an empty list until EM_AUTOURLDETECT turns detection
        // back on.
        urls_ = autoUrl_ ? FindUrls(text_) : std::vector<CHARRANGE>();
        urlsValid_ = true;
    }
    return urls_;
}

bool TRichEdit::LinkAt(int32_t p) const {
    if (p < 0 || p >= TextLength())
        return false;
    if (RunAt(p).link)
        return true;
    const std::vector<CHARRANGE>& urls = Urls();
    // FindUrls returns ranges in ascending, non-overlapping order, so the last range starting at
    // or before p is the only candidate.
    auto it = std::upper_bound(urls.begin(), urls.end(), p,
                               [](int32_t v, const CHARRANGE& r) { return v < r.cpMin; });
    return it != urls.begin() && p < std::prev(it)->cpMax;
}

bool TRichEdit::LinkRange(int32_t p, int32_t& cpMin, int32_t& cpMax) const {
    if (!LinkAt(p))
        return false;
    cpMin = p;
    // The range grows both ways while LinkAt holds, so a run flagged as a link that touches a
    // detected address is reported as one range.
    while (LinkAt(cpMin - 1))
        --cpMin;
    cpMax = p + 1;
    while (LinkAt(cpMax))
        ++cpMax;
    return true;
}

void TRichEdit::KeyPress(char16_t& Key) {
    TWinControl::KeyPress(Key);
    // A base handler that sets Key to 0 has consumed the key.
    if (Key == 0 || ReadOnly)
        return;
    if (Key == 8) {
        // Backspace with a bare caret selects the character before it and deletes that. At
        // position 0 it changes nothing.
        if (selLength_ == 0 && selStart_ > 0) {
            --selStart_;
            selLength_ = 1;
        }
        SetSelText(u"");
    } else if (Key == u'\r' || Key == u'\t' || (Key >= u' ' && Key != 127)) {
        SetSelText(rtl::String(1, Key));
    }
}

void TRichEdit::MouseOnChar(uint32_t msg, WPARAM keys, int32_t p) {
    p = std::clamp(p, 0, TextLength());
    ENLINK link;
    // EN_LINK goes to the host only when its event-mask bit is set and p lies on a link.
    if ((eventMask_ & ENM_LINK) && LinkRange(p, link.chrg.cpMin, link.chrg.cpMax)) {
        link.nmhdr.hwndFrom = Handle();
        link.nmhdr.code = EN_LINK;
        link.msg = msg;
        link.wParam = keys;
        if (Perform(CN_NOTIFY, 0, reinterpret_cast<LPARAM>(&link)) != 0)
            return; // the host took the mouse message
    }
    if (msg == WM_LBUTTONDOWN) {
        SetSelStart(p);
    } else if (msg == WM_LBUTTONDBLCLK) {
        int32_t from = p;
        int32_t to = std::min(p + 1, TextLength());
        // A double click on a word character selects the whole word. Otherwise it selects the one
        // character at p, or nothing at the text's end.
        if (p < TextLength() && IsWordChar(text_[static_cast<size_t>(p)])) {
            while (from > 0 && IsWordChar(text_[static_cast<size_t>(from - 1)]))
                --from;
            while (to < TextLength() && IsWordChar(text_[static_cast<size_t>(to)]))
                ++to;
        }
        SetSelStart(from);
        SetSelLength(to - from);
    }
}

void TRichEdit::ClickChar(int32_t p) {
    MouseOnChar(WM_LBUTTONDOWN, MK_LBUTTON, p);
    MouseOnChar(WM_LBUTTONUP, 0, p);
}

void TRichEdit::DoubleClickChar(int32_t p) {
    // The message order is down, up, double-click, up: the sequence a real double click produces.
    ClickChar(p);
    MouseOnChar(WM_LBUTTONDBLCLK, MK_LBUTTON, p);
    MouseOnChar(WM_LBUTTONUP, 0, p);
}

LRESULT TRichEdit::GetTextRange(const TEXTRANGE& range) const {
    if (!range.lpstrText)
        return 0;
    const int32_t len = TextLength();
    const int32_t from = std::clamp(range.chrg.cpMin, 0, len);
    // A negative cpMax means the end of the text. The buffer must hold n + 1 characters for the
    // terminating null.
    const int32_t to = range.chrg.cpMax < 0 ? len : std::clamp(range.chrg.cpMax, 0, len);
    const int32_t n = std::max(0, to - from);
    std::copy_n(text_.begin() + from, n, range.lpstrText);
    range.lpstrText[n] = 0;
    return n;
}

// ---- Laying the text down a page ---------------------------------------------------------------

namespace {

// One piece of a laid-out line: characters of one run.
struct TLinePiece {
    int32_t from = 0;
    int32_t to = 0;
    // Width is the cumulative extent of the piece's characters in device dots.
    int32_t width = 0;
    int32_t ascent = 0;
    gfx::TFont font;
    TColor back = gfx::clNone;
};

} // namespace

LRESULT TRichEdit::FormatRange(bool render, const FORMATRANGE& range) {
    // The flag stays set until EM_FORMATRANGE arrives with LParam 0.
    formatCached_ = true;
    const int32_t len = TextLength();
    const int32_t from = std::clamp(range.chrg.cpMin, 0, len);
    const int32_t to = range.chrg.cpMax < 0 ? len : std::clamp(range.chrg.cpMax, from, len);
    // With no canvas or an empty range, nothing is laid out and the end position is returned.
    if (!range.hdc || from >= to)
        return to;
    gfx::TCanvas& canvas = *range.hdc;
    const gfx::TFont savedFont = canvas.Font;
    const gfx::TBrush savedBrush = canvas.Brush;
    const int32_t dpiX = std::max(1, canvas.GetDeviceCaps(gfx::LOGPIXELSX));
    const int32_t dpiY = std::max(1, canvas.GetDeviceCaps(gfx::LOGPIXELSY));
    // The rectangle is given in twips and converted with each axis's own resolution.
    const int32_t left = TwipsToDots(range.rc.Left, dpiX);
    const int32_t width = TwipsToDots(range.rc.Right, dpiX) - left;
    const int32_t bottom = TwipsToDots(range.rc.Bottom, dpiY);
    int32_t y = TwipsToDots(range.rc.Top, dpiY);

    auto useFont = [&](const TRun& r) {
        canvas.Font.Name = faces_[r.face];
        canvas.Font.SetSize(r.size);
        canvas.Font.Style = r.style;
        canvas.Font.Color = r.color;
    };
    std::vector<TLinePiece> pieces;
    std::vector<int32_t> dx;
    int32_t p = from;
    while (p < to) {
        // One line from p: pieces of runs up to the paragraph's end or the width.
        int32_t paraEnd = p;
        while (paraEnd < to && text_[static_cast<size_t>(paraEnd)] != kBreak)
            ++paraEnd;
        pieces.clear();
        int32_t x = 0;
        int32_t lineEnd = paraEnd;
        int32_t lastBlank = -1; // the position after the last blank on the line
        int32_t q = p;
        while (q < paraEnd && lineEnd == paraEnd) {
            auto next = runs_.upper_bound(q);
            int32_t runEnd = next == runs_.end() ? len : next->first;
            // Pieces are also capped at max(64, width + 1) characters, which bounds each
            // measurement; a capped piece simply continues in the next pass.
            runEnd = std::min({runEnd, paraEnd, q + std::max(64, width + 1)});
            const TRun& run = RunAt(q);
            useFont(run);
            gfx::TSize size;
            std::u16string_view piece(text_.data() + q, static_cast<size_t>(runEnd - q));
            // dx receives the extent up to and including each character of the piece.
            canvas.GetTextExtentExPoint(piece, 0, nullptr, &dx, size);
            int32_t k = 0;
            for (; k < runEnd - q; ++k) {
                if (text_[static_cast<size_t>(q + k)] == u' ') {
                    lastBlank = q + k + 1; // blanks may hang past the edge
                    continue;
                }
                const int32_t right = x + (k < static_cast<int32_t>(dx.size()) ? dx[k] : 0);
                // Only a non-blank character can overflow. The line's first character always fits,
                // so each line advances. The break goes after the last blank seen, or else at the
                // overflowing character.
                if (right > width && q + k > p) {
                    lineEnd = lastBlank > p ? lastBlank : q + k;
                    break;
                }
            }
            TLinePiece lp;
            lp.from = q;
            lp.to = q + k;
            // The piece's width is the extent of its last taken character, or 0 for a piece that
            // took none.
            lp.width = k > 0 && k <= static_cast<int32_t>(dx.size()) ? dx[k - 1] : 0;
            gfx::TFontMetrics m;
            canvas.GetTextMetrics(m);
            lp.ascent = m.Ascent;
            lp.font = canvas.Font;
            lp.back = run.back;
            pieces.push_back(lp);
            x += lp.width;
            q += k;
        }
        if (pieces.empty()) {
            // An empty paragraph: as high as the font of its break (or of the text's end).
            const TRun& run =
                p < len ? RunAt(p) : (len > 0 ? RunAt(len - 1) : runs_.begin()->second);
            useFont(run);
            TLinePiece lp;
            lp.from = lp.to = p;
            lp.font = canvas.Font;
            pieces.push_back(lp);
        }
        // Pieces past a break inside a piece that wrapped at an earlier blank are dropped.
        while (pieces.size() > 1 && pieces.back().from >= lineEnd)
            pieces.pop_back();
        int32_t ascent = 0;
        int32_t descent = 0;
        for (TLinePiece& lp : pieces) {
            lp.to = std::min(lp.to, lineEnd);
            canvas.Font = lp.font;
            gfx::TFontMetrics m;
            canvas.GetTextMetrics(m);
            ascent = std::max(ascent, m.Ascent);
            descent = std::max(descent, m.Descent);
        }
        // A line that does not fit ends the page, and the returned p is that line's start.
        if (y + ascent + descent > bottom)
            break;
        if (render) {
            int32_t px = left;
            for (TLinePiece& lp : pieces) {
                if (lp.to <= lp.from)
                    continue;
                canvas.Font = lp.font;
                canvas.Brush.Style = lp.back == gfx::clNone ? gfx::bsClear : gfx::bsSolid;
                if (lp.back != gfx::clNone)
                    canvas.Brush.Color = lp.back;
                gfx::TFontMetrics m;
                canvas.GetTextMetrics(m);
                const std::u16string_view t(text_.data() + lp.from,
                                            static_cast<size_t>(lp.to - lp.from));
                const int32_t w = canvas.TextWidth(t);
                // Each piece is shifted down by the line's ascent minus its own, so pieces in
                // different fonts share one baseline.
                canvas.TextOut(px, y + ascent - m.Ascent, rtl::String(t));
                px += w;
            }
        }
        y += ascent + descent;
        p = lineEnd;
        // Only a line that ends at its paragraph's break skips that break. A wrapped line's
        // successor starts at lineEnd.
        if (p < to && p == paraEnd)
            ++p; // past the break
    }
    canvas.Font = savedFont;
    canvas.Brush = savedBrush;
    // The return value is the first position not laid out, where the next page should begin.
    return p;
}

void TRichEdit::DefaultHandler(TMessage& message) {
    switch (message.Msg) {
    case EM_SETCHARFORMAT:
        SetCharFormat(message);
        return;
    case EM_GETEVENTMASK:
        message.Result = static_cast<LRESULT>(eventMask_);
        return;
    case EM_SETEVENTMASK:
        // The previous mask is returned, then replaced.
        message.Result = static_cast<LRESULT>(eventMask_);
        eventMask_ = static_cast<uint32_t>(message.LParam);
        return;
    case EM_AUTOURLDETECT:
        autoUrl_ = message.WParam != 0;
        urlsValid_ = false;
        message.Result = 0;
        return;
    case EM_GETTEXTRANGE:
        message.Result =
            message.LParam ? GetTextRange(*reinterpret_cast<const TEXTRANGE*>(message.LParam)) : 0;
        return;
    case EM_FORMATRANGE:
        // LParam 0 releases the cached formatting state without laying anything out.
        if (message.LParam == 0) {
            formatCached_ = false;
            message.Result = 0;
        } else {
            message.Result = FormatRange(message.WParam != 0,
                                         *reinterpret_cast<const FORMATRANGE*>(message.LParam));
        }
        return;
    case EM_LINEFROMCHAR:
        // A position past the end is clamped to the text length.
        message.Result = LineFromChar(message.WParam < 0 ? selStart_
                                                         : static_cast<int32_t>(std::min<WPARAM>(
                                                               message.WParam, TextLength())));
        return;
    case EM_GETFIRSTVISIBLELINE:
        message.Result = firstVisible_;
        return;
    case EM_LINESCROLL:
        ScrollTo(firstVisible_ + static_cast<int32_t>(message.LParam));
        message.Result = 1;
        return;
    case EM_SCROLLCARET: {
        int32_t line = LineFromChar(selStart_);
        int32_t visible = VisibleLineCount();
        if (line < firstVisible_)
            ScrollTo(line);
        else if (line >= firstVisible_ + visible)
            ScrollTo(line - visible + 1);
        message.Result = 0;
        return;
    }
    case EM_SETMARGINS:
        if (message.WParam & EC_LEFTMARGIN)
            leftMargin_ = static_cast<int32_t>(message.LParam & 0xFFFF);
        if (message.WParam & EC_RIGHTMARGIN)
            rightMargin_ = static_cast<int32_t>((message.LParam >> 16) & 0xFFFF);
        message.Result = 0;
        return;
    default:
        // Any other message goes to the base control's handler.
        TWinControl::DefaultHandler(message);
    }
}

} // namespace ui
