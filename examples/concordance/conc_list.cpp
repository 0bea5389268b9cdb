#include "examples/concordance/conc_list.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <iterator>
#include <new>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "foundation/Useful_Classes_base_streamstrings.h"
#include "foundation/Wdef_list_signature.h"
#include "intl/casing.h"
#include "intl/chartypes.h"
#include "listdata/headingsU.h"
#include "rtl/bytes.h"

namespace conc_list {

namespace {

using Useful_Classes_base::ReadWholeAString;
using Useful_Classes_base::WriteAString;

constexpr int32_t kEntryInts = 12;

// The units of s that belong to words (letters and digits), classed a piece at a time as a
// walk asks for them, so that a walk that stops near its start classes no more. A unit is
// classed with its neighbours on either side, as in the whole of s, so the two units of a
// surrogate pair take the pair's class and a word never ends between them.
class TWordUnits {
public:
    TWordUnits(uint32_t lcid, const rtl::String& s) : lcid_(lcid), s_(s) {}

    // Whether s[i] is in a word; i below the size of s. forward: the walk goes on to higher
    // indexes (else lower), so the piece classed is the one that lies ahead.
    bool InWord(size_t i, bool forward) {
        if (i < from_ || i - from_ >= count_) {
            const size_t n = s_.size();
            from_ = forward ? i : (i + 1 >= kPiece ? i + 1 - kPiece : 0);
            count_ = std::min(kPiece, n - from_);
            // One unit more on each side where s has one, so a pair cut by the piece's edge is
            // classed whole.
            const size_t lo = from_ > 0 ? from_ - 1 : 0;
            const size_t hi = std::min(n, from_ + count_ + 1);
            types_.fill(0);
            intl::ClassifyW(lcid_, intl::CT_CTYPE1, s_.data() + lo, hi - lo, types_.data());
            first_ = from_ - lo;
        }
        return (types_[first_ + (i - from_)] & (intl::C1_ALPHA | intl::C1_DIGIT)) != 0;
    }

private:
    static constexpr size_t kPiece = 32;
    uint32_t lcid_;
    const rtl::String& s_;
    std::array<uint16_t, kPiece + 2> types_{};
    size_t from_ = 0; // the piece classed is s[from_, from_ + count_)
    size_t count_ = 0;
    size_t first_ = 0; // where s[from_]'s class stands in types_
};

// The kSortWords words of s nearest its end (fromEnd) or its start, nearest first, each
// lower-cased alone, into out; where s has fewer, the rest of out is left as it is.
void NearestWords(uint32_t lcid, const rtl::String& s, bool fromEnd, rtl::String* out) {
    TWordUnits units(lcid, s);
    const std::u16string_view text(s);
    size_t found = 0;
    if (fromEnd) {
        for (size_t i = s.size(); i > 0 && found < static_cast<size_t>(kSortWords);) {
            while (i > 0 && !units.InWord(i - 1, false))
                --i;
            const size_t end = i;
            while (i > 0 && units.InWord(i - 1, false))
                --i;
            if (i < end)
                out[found++] = intl::LowerCased(lcid, text.substr(i, end - i));
        }
    } else {
        for (size_t i = 0; i < s.size() && found < static_cast<size_t>(kSortWords);) {
            while (i < s.size() && !units.InWord(i, true))
                ++i;
            const size_t start = i;
            while (i < s.size() && units.InWord(i, true))
                ++i;
            if (start < i)
                out[found++] = intl::LowerCased(lcid, text.substr(start, i - start));
        }
    }
}

} // namespace

TConcSortKey SortKeyFromName(const rtl::String& name) {
    const rtl::String n = intl::PlainUpperCased(name);
    static const struct {
        const char16_t* name;
        TConcSortKey key;
    } names[] = {{u"C", sk_centre}, {u"L1", sk_L1},     {u"L2", sk_L2},
                 {u"L3", sk_L3},    {u"R1", sk_R1},     {u"R2", sk_R2},
                 {u"R3", sk_R3},    {u"FILE", sk_file}, {u"POS", sk_position}};
    for (const auto& k : names)
        if (n == k.name)
            return k.key;
    return sk_none;
}

void TConcEntry::ComputeSortWords(uint32_t lcid) {
    sort_words = {};
    sort_words[0] = intl::LowerCased(lcid, hit);
    NearestWords(lcid, left, true, &sort_words[1]);
    NearestWords(lcid, right, false, &sort_words[1 + kSortWords]);
    has_sort_words = true;
}

bool TConcEntry::SaveToStream(rtl::TStream& Stream) {
    uint8_t head[4 * kEntryInts];
    using namespace wdef_mini;
    const int32_t ints[kEntryInts] = {position,
                                      hit_len,
                                      word,
                                      number[sentence_stats],
                                      place[sentence_stats],
                                      number[paragraph_stats],
                                      place[paragraph_stats],
                                      number[heading_stats],
                                      place[heading_stats],
                                      number[section_stats],
                                      place[section_stats],
                                      permille};
    for (int32_t i = 0; i < kEntryInts; ++i)
        rtl::PutInt32(head + 4 * i, ints[i]);
    Stream.WriteBuffer(head, sizeof head);
    return WriteAString(Stream, file) && WriteAString(Stream, left) && WriteAString(Stream, hit) &&
           WriteAString(Stream, right);
}

bool TConcEntry::ReadFromStream(rtl::TStream& Stream) {
    uint8_t head[4 * kEntryInts];
    if (Stream.Read(head, sizeof head) != sizeof head)
        return false;
    using namespace wdef_mini;
    int32_t* ints[kEntryInts] = {&position,
                                 &hit_len,
                                 &word,
                                 &number[sentence_stats],
                                 &place[sentence_stats],
                                 &number[paragraph_stats],
                                 &place[paragraph_stats],
                                 &number[heading_stats],
                                 &place[heading_stats],
                                 &number[section_stats],
                                 &place[section_stats],
                                 &permille};
    for (int32_t i = 0; i < kEntryInts; ++i)
        *ints[i] = rtl::GetInt32(head + 4 * i);
    if (position < 0 || hit_len < 0)
        return false;
    rtl::String name;
    if (!ReadWholeAString(Stream, name))
        return false;
    file = std::move(name);
    return ReadWholeAString(Stream, left) && ReadWholeAString(Stream, hit) &&
           ReadWholeAString(Stream, right);
}

TConcList::TConcList(QXBaseHolderUnit::TQXBaseHolder* holder)
    : TQXSister(
          holder,
          [](TQXSister* parent, QXBaseHolderUnit::TQXBaseHolder* granny) {
              return std::make_unique<TConcEntry>(parent, granny);
          },
          Wdef::grid_concordance, Wdef::lt_concordance_list, 0) {}

// The list frees its entries, as a tool does.
TConcList::~TConcList() {
    for (int32_t i = 0; i < Count(); ++i)
        FreeEntry(i);
    Clear();
}

TConcEntry* TConcList::Add(std::unique_ptr<TConcEntry> e) {
    // Contexts are cut from longer texts and would keep their room.
    e->left.shrink_to_fit();
    e->hit.shrink_to_fit();
    e->right.shrink_to_fit();
    TConcEntry* p = e.get();
    AddEntry(std::move(e));
    return p;
}

void TConcList::AddStandardHeadings() {
    // As a tool does: the heading list takes the concordance's type with its standard set.
    GridHeadings()->LoadStandardSet(ListType());
}

rtl::String TConcList::KeyText(const TConcEntry& e, TConcSortKey key) {
    switch (key) {
    case sk_centre:
    case sk_L1:
    case sk_L2:
    case sk_L3:
    case sk_R1:
    case sk_R2:
    case sk_R3:
        return e.sort_words[static_cast<size_t>(key - sk_centre)];
    case sk_file:
        return e.file;
    default:
        return {};
    }
}

void TConcList::SetBase(TQXBaseListObject* p, basic_types::TSortLevel stage) {
    const auto& e = *static_cast<TConcEntry*>(p);
    if (fKeys[stage] == sk_position) {
        base_compare_int = e.position;
        base_compare_string = e.file;
    } else {
        base_compare_string = KeyText(e, fKeys[stage]);
    }
}

int32_t TConcList::CompareKey(void* p) {
    const auto& e = *static_cast<TConcEntry*>(p);
    if (fKeys[FSortStage] == sk_position) {
        const int32_t byFile = BaseStringComparison(e.file);
        return byFile != 0 ? byFile : IntegerComparison(e.position);
    }
    return BaseStringComparison(KeyText(e, fKeys[FSortStage]));
}

bool TConcList::SortBy(const std::vector<TConcSortKey>& keys) {
    if (keys.empty() || keys.size() > static_cast<size_t>(basic_types::kSortLevelCount))
        return false;
    fKeys = {};
    for (size_t L = 0; L < keys.size(); ++L) {
        if (keys[L] == sk_none)
            return false;
        const auto level = static_cast<basic_types::TSortLevel>(L);
        // Column 0 keeps the level's direction as set below.
        if (!DoSet1Sort(level, 0, keys[L]))
            return false;
        SetSortAscending(level, true);
        fKeys[L] = keys[L];
    }
    const bool byWords = std::any_of(keys.begin(), keys.end(),
                                     [](TConcSortKey k) { return k >= sk_centre && k <= sk_R3; });
    for (int32_t i = 0; byWords && i < Count(); ++i)
        if (TConcEntry* e = Entry(i); !e->has_sort_words)
            e->ComputeSortWords(lcid);
    for (size_t L = 0; L < keys.size(); ++L)
        QXSortSettings.comparesorts[L] =
            work_base_elements::SortMethodOf(this, &TConcList::CompareKey);
    DoASort(-1, 0, Count() - 1);
    return true;
}

bool TConcList::SaveToStream(rtl::TStream& Stream) {
    if (!TQXSister::SaveToStream(Stream))
        return false;
    // An entry without a private part writes a new one's, without making one of its own.
    work_QX_base::TPrivateObj blank;
    for (int32_t i = 0; i < Count(); ++i) {
        TQXBaseListObject* e = Get(i);
        if (!e->SaveToStream(Stream))
            return false;
        const bool saved = e->privateobj
                               ? e->SavePrivateToStream(this, Stream, StoredListInfo->fdata)
                               : blank.SaveToStream(this, Stream, StoredListInfo->fdata);
        if (!saved)
            return false;
    }
    return StoredListInfo->ResaveEntries(Stream);
}

bool TConcList::ReadFromStream(rtl::TStream& Stream) {
    if (!TQXSister::ReadFromStream(Stream))
        return false;
    const int32_t n = StoredListInfo->fdata.entries;
    // Every entry takes at least its integers and four string counts.
    constexpr int64_t kLeast = 4 * kEntryInts + 16;
    if (n < 0 || kLeast * n > Stream.Size() - Stream.Position())
        return false;
    if (Capacity() < Count() + n)
        SetCapacity(Count() + n);
    // The hits of one file share its name.
    std::unordered_map<rtl::String, TSharedString> names;
    for (int32_t i = 0; i < n; ++i) {
        auto e = std::make_unique<TConcEntry>(this, Patroa);
        if (!e->ReadFromStream(Stream))
            return false;
        e->file = names.try_emplace(e->file.str(), e->file).first->second;
        e->EnsurePrivateObjExists();
        if (!e->ReadPrivateFromStream(this, Stream, StoredListInfo->fdata))
            return false;
        if (e->privateobj->SavesAsANewOne())
            e->privateobj.reset();
        AddEntry(std::move(e)); // its sort words wait for a sort
    }
    return true;
}

bool TConcList::SavedWithHeader(rtl::TStream& Stream) {
    Wdef::TCheckSignature sig;
    return Wdef::DiskSignatureISOKForToolAndList(sig, my_types_mini::tt_concord, ListType(), Stream,
                                                 Wdef::writing) &&
           SaveToStream(Stream);
}

namespace {

const TPlacedStepHook* placedHook = nullptr;

// A descriptor to read back the temporary file temp of out, opened while it can be read: where
// its mode lacks the owner's read, the read is lent for the open only, so that no lend reaches
// the file placed. -1 with errno where it cannot be opened.
int OpenToReadBack(os::TSafeFileStream& out, const std::string& temp) {
    constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(temp.c_str(), kFlags);
    const uint32_t bits = out.Mode();
    if (fd >= 0 || errno != EACCES || (bits & S_IRUSR) != 0)
        return fd;
    if (!out.SetMode(bits | S_IRUSR))
        return -1;
    fd = ::open(temp.c_str(), kFlags);
    const int code = errno;
    if (!out.SetMode(bits)) {
        const int given = errno;
        if (fd >= 0)
            ::close(fd);
        errno = given;
        return -1;
    }
    errno = code;
    return fd;
}

} // namespace

TPlacedList::~TPlacedList() {
    if (fd >= 0)
        ::close(fd);
}

TPlacedStepHook::TPlacedStepHook(TPlacedStep at, std::function<void()> run)
    : at_(at), run_(std::move(run)) {
    placedHook = this;
}

TPlacedStepHook::~TPlacedStepHook() {
    placedHook = nullptr;
}

void TPlacedStepHook::At(TPlacedStep at) {
    if (placedHook != nullptr && placedHook->at_ == at && placedHook->run_)
        placedHook->run_();
}

bool TConcList::SavedToFile(const rtl::String& fileName, rtl::String& error, TPlacedList* placed,
                            os::TTemporaryNote* note) {
    // The temporary file's name, which the read back opens, is kept in a note of its own where
    // the caller gives none.
    os::TTemporaryNote own;
    os::TTemporaryNote* const named = note != nullptr ? note : &own;
    try {
        // A list replaced keeps its permission bits (and owner); a new one gets a new file's,
        // as the kernel made its temporary file under the umask.
        os::TSafeFileStream out(fileName, os::place_replacing, os::ModeToKeep(fileName), named);
        // Where the file's mode lacks the owner's read, it is opened for the read back now, while
        // it can be; else by name once placed, which needs no descriptor more during the save.
        TPlacedList back;
        if (placed != nullptr && (out.Mode() & S_IRUSR) == 0 &&
            (back.fd = OpenToReadBack(out, named->Name())) < 0) {
            error = rtl::Utf8ToString(std::strerror(errno));
            return false; // out removes its temporary file
        }
        // The stream's messages leave out why a write failed; the system's reason is kept.
        const auto writeFailed = [&] {
            error = rtl::Utf8ToString(std::strerror(out.WriteError()));
            return false; // out removes its temporary file
        };
        try {
            if (!SavedWithHeader(out)) {
                if (out.WriteError() != 0)
                    return writeFailed();
                error = u"the list would not stream";
                return false;
            }
            out.Commit(true);
        } catch (const rtl::EWriteError&) {
            if (out.WriteError() == 0)
                throw;
            return writeFailed();
        }
        if (placed != nullptr) {
            if (placed->fd >= 0)
                ::close(placed->fd);
            placed->file = out.Committed();
            placed->fd = std::exchange(back.fd, -1);
        }
    } catch (const std::exception& e) {
        error = rtl::Utf8ToString(e.what());
        return false;
    }
    return true;
}

std::unique_ptr<TConcList> TConcList::Loaded(QXBaseHolderUnit::TQXBaseHolder* holder,
                                             rtl::TStream& Stream) {
    auto l = New(holder);
    try {
        Wdef::TCheckSignature sig;
        if (!Wdef::DiskSignatureISOKForToolAndList(sig, my_types_mini::tt_concord, l->ListType(),
                                                   Stream, Wdef::reading))
            return nullptr;
        TPlacedStepHook::At(placed_loading_back);
        if (!l->ReadFromStream(Stream))
            return nullptr;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        return nullptr;
    }
    return l;
}

std::unique_ptr<TConcList> TConcList::LoadedFromFile(QXBaseHolderUnit::TQXBaseHolder* holder,
                                                     const rtl::String& fileName,
                                                     TPlacedList& placed, rtl::String& error) {
    // Without blocking, should something other than a file have taken the name.
    int fd = std::exchange(placed.fd, -1);
    if (fd < 0)
        fd = ::open(rtl::StringToUtf8(fileName).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = u"cannot be opened to load it back: " + rtl::Utf8ToString(std::strerror(errno));
        return nullptr;
    }
    // The file read is the one placed, and the name still holds it.
    const auto isPlaced = [&](const struct stat& st) {
        return S_ISREG(st.st_mode) && placed.file.exists && st.st_dev == placed.file.device &&
               st.st_ino == placed.file.inode;
    };
    struct stat st {};
    struct stat atName {};
    if (::fstat(fd, &st) != 0 || !isPlaced(st) ||
        ::stat(rtl::StringToUtf8(fileName).c_str(), &atName) != 0 || !isPlaced(atName)) {
        ::close(fd);
        error = u"is no longer at its name: another file took its place before it was loaded back";
        return nullptr;
    }
    rtl::TFileStream in(fileName, rtl::TFileStream::TOpenFile{fd});
    std::unique_ptr<TConcList> list = Loaded(holder, in);
    if (!list)
        error = u"does not load back whole";
    return list;
}

Wdef::TGrid_data_rec TConcList::DrawgridDataRec(int32_t ACol, int32_t& aRow,
                                                Wdef::TGrid_alternatives kind) {
    const int32_t dataRow = aRow;
    Wdef::TGrid_data_rec d = TQXSister::DrawgridDataRec(ACol, aRow, kind);
    if (dataRow <= 0 || aRow < 0 || aRow >= Count())
        return d;
    const TConcEntry& e = *Entry(aRow);
    d.show_word = true;
    switch (d.TrueColumn) {
    case col_concordance: {
        // The painter centres the hit (1-based midpoint) and colours the span the list's font
        // list gives it.
        d.concord_full_length_text = e.left + e.hit + e.right;
        d.concordance_midpoint = static_cast<int32_t>(e.left.size()) + 1;
        d.concordance_hit_len = static_cast<int32_t>(e.hit.size());
        d.word_details[my_types::dgso_main] = e.hit;
        Wdef::TExtraFontList& spans = *MainExtraFontList();
        spans.Clear();
        Wdef::TExtraFontRec span;
        span.basics.switch_on_at_char = static_cast<int32_t>(e.left.size());
        span.basics.switch_off_at_char = static_cast<int32_t>(e.left.size() + e.hit.size());
        span.basics.colour_rec.colours = {hit_colours[0], hit_colours[1], hit_colours[2],
                                          hit_colours[3]};
        span.applies_to = Wdef::efc_centre_word;
        spans.AddOne(span);
        break;
    }
    case col_file:
        d.word_details[my_types::dgso_main] = e.file;
        break;
    default: {
        using namespace wdef_mini;
        static const struct {
            TConcColumn column;
            int32_t TConcEntry::*field;
            Ttext_stats stats;
            bool place;
        } numbers[] = {{col_sentence, nullptr, sentence_stats, false},
                       {col_sentence_pos, nullptr, sentence_stats, true},
                       {col_paragraph, nullptr, paragraph_stats, false},
                       {col_paragraph_pos, nullptr, paragraph_stats, true},
                       {col_heading, nullptr, heading_stats, false},
                       {col_heading_pos, nullptr, heading_stats, true},
                       {col_section, nullptr, section_stats, false},
                       {col_section_pos, nullptr, section_stats, true},
                       {col_word, &TConcEntry::word, word_stats, false},
                       {col_percent, &TConcEntry::permille, word_stats, false}};
        for (const auto& n : numbers) {
            if (n.column != d.TrueColumn)
                continue;
            const int32_t v = n.field ? e.*n.field : (n.place ? e.place : e.number)[n.stats];
            d.data_type = Wdef::ddt_number;
            d.n_and_disp.computed_value =
                n.column == col_percent ? static_cast<float>(v) / 10 : static_cast<float>(v);
        }
        break;
    }
    }
    return d;
}

namespace {

constexpr int kSaveSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

os::TTemporaryNote g_note;

// The text a signal that ends the program writes, and where; the text it writes instead once
// the save under way has put its file in place.
std::atomic<const std::string*> g_stopText{nullptr};
std::atomic<const std::string*> g_placedText{nullptr};
std::atomic<int> g_stopFd{-1};

// Removes the temporary file of the save under way, writes the text set for a stop, then ends
// the program with the signal. Only async-signal-safe calls: the text was made beforehand.
void RemoveTemporaryAndEnd(int signal) {
    g_note.RemoveNamedFile();
    const std::string* text = g_stopText.load();
    if (const std::string* placed = g_placedText.load(); placed != nullptr && g_note.Placed())
        text = placed;
    const int fd = g_stopFd.load();
    if (text != nullptr && fd >= 0) {
        // A closed reader fails the write instead of ending the program by SIGPIPE, so the
        // status stays the signal's.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGPIPE, &ignore, nullptr);
        for (size_t at = 0; at < text->size();) {
            const ssize_t n = ::write(fd, text->data() + at, text->size() - at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            at += static_cast<size_t>(n);
        }
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

bool Ignored(const struct sigaction& a) {
    return (a.sa_flags & SA_SIGINFO) == 0 && a.sa_handler == SIG_IGN;
}

} // namespace

TSaveSignals::TSaveSignals() {
    static_assert(std::size(kSaveSignals) == std::extent_v<decltype(old_)>);
    struct sigaction a {};
    a.sa_handler = RemoveTemporaryAndEnd;
    sigemptyset(&a.sa_mask);
    for (int s : kSaveSignals)
        sigaddset(&a.sa_mask, s);
    for (size_t i = 0; i < std::size(kSaveSignals); ++i) {
        // A signal the program was told to ignore stays ignored: it ends nothing, so there is
        // nothing to clean up.
        ::sigaction(kSaveSignals[i], nullptr, &old_[i]);
        ignored_[i] = Ignored(old_[i]);
        if (ignored_[i])
            continue;
        ::sigaction(kSaveSignals[i], &a, &old_[i]);
    }
}

TSaveSignals::~TSaveSignals() {
    SayOncePlaced(nullptr);
    SayOnStop(-1, nullptr);
    for (size_t i = 0; i < std::size(kSaveSignals); ++i)
        if (!ignored_[i])
            ::sigaction(kSaveSignals[i], &old_[i], nullptr);
}

os::TTemporaryNote& TSaveSignals::Note() {
    return g_note;
}

void TSaveSignals::SayOnStop(int fd, const std::string* text) {
    // The text is taken away first and given last, so the handler never sees a text with
    // another's descriptor.
    g_stopText.store(nullptr);
    g_stopFd.store(fd);
    g_stopText.store(text);
}

void TSaveSignals::SayOncePlaced(const std::string* text) {
    // Until the text is given, the one of SayOnStop holds; a mark left by an earlier save is
    // taken away first, so the text speaks only of the next file placed.
    g_placedText.store(nullptr);
    g_note.Forget();
    g_placedText.store(text);
}

TFileSizeSignalIgnored::TFileSizeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &old_);
}

TFileSizeSignalIgnored::~TFileSizeSignalIgnored() {
    ::sigaction(SIGXFSZ, &old_, nullptr);
}

TFolderLock::TFolderLock(const std::string& folder, const std::function<void()>& waiting) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int held = fd_ < 0 ? -1 : ::flock(fd_, LOCK_EX | LOCK_NB);
    if (held != 0 && fd_ >= 0 && errno == EWOULDBLOCK) {
        if (waiting)
            waiting();
        while ((held = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
        }
    }
    if (held != 0)
        error_ = std::strerror(errno);
}

TFolderLock::~TFolderLock() {
    Release();
}

void TFolderLock::Release() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

} // namespace conc_list
