// The concordance host's result list: one entry per hit (its file, position, the text before
// and after it, and where it stands in sentences, paragraphs, headings and sections), derived
// from TQXSister as a tool's list is, sorted on up to three levels by the words around the hit,
// shown in the list-window grid and saved as a list file.
//
// Entry data in a saved list: twelve Int32 (position, hit length, word number, then number and
// position in the sentence, paragraph, heading and section, then the place in the file in
// tenths of a per cent), then the file name, the text before the hit, the hit and the text
// after it as stream strings; each followed by the entry's private part.
#pragma once

#include <signal.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Wdef.h"
#include "foundation/wdef_mini.h"
#include "listdata/work_QX_base.h"
#include "os/safe_write.h"
#include "rtl/streams.h"
#include "rtl/strings.h"

namespace conc_list {

using work_QX_base::TQXBaseListObject;
using work_QX_base::TQXSister;

// The words a sort may use, three either side of the hit.
constexpr int32_t kSortWords = 3;

// What a sort level compares: the hit itself, a word left (L1 next to the hit) or right of
// it, the file, or the position in the file.
enum TConcSortKey : int16_t {
    sk_none,
    sk_centre,
    sk_L1,
    sk_L2,
    sk_L3,
    sk_R1,
    sk_R2,
    sk_R3,
    sk_file,
    sk_position
};
// "C", "L1".."L3", "R1".."R3", "FILE", "POS" (any case); sk_none for anything else.
TConcSortKey SortKeyFromName(const rtl::String& name);

// The columns of a concordance list that this host fills (its standard headings).
enum TConcColumn : int16_t {
    col_number = 0,
    col_concordance = 1,
    col_word = 4,
    col_sentence = 5,
    col_sentence_pos = 6,
    col_paragraph = 7,
    col_paragraph_pos = 8,
    col_heading = 9,
    col_heading_pos = 10,
    col_section = 11,
    col_section_pos = 12,
    col_file = 13,
    col_percent = 15
};

// A string that many entries hold alike (the file of every hit in one file), kept once and
// shared; it reads as a plain string.
class TSharedString {
public:
    TSharedString() = default;
    TSharedString(rtl::String s) : p_(std::make_shared<const rtl::String>(std::move(s))) {}
    TSharedString(const char16_t* s) : TSharedString(rtl::String(s)) {}

    const rtl::String& str() const { return p_ ? *p_ : Empty(); }
    operator const rtl::String&() const { return str(); }
    operator std::u16string_view() const { return str(); }
    size_t size() const { return str().size(); }
    bool empty() const { return str().empty(); }
    const char16_t* c_str() const { return str().c_str(); }
    rtl::String::const_iterator begin() const { return str().begin(); }
    rtl::String::const_iterator end() const { return str().end(); }
    friend bool operator==(const TSharedString& a, std::u16string_view b) { return a.str() == b; }

private:
    static const rtl::String& Empty() {
        static const rtl::String empty;
        return empty;
    }
    std::shared_ptr<const rtl::String> p_;
};

class TConcEntry : public TQXBaseListObject {
public:
    using TQXBaseListObject::TQXBaseListObject;

    TSharedString file;   // as shown: relative to the folder walked
    rtl::String left;     // the text before the hit, as shown
    rtl::String hit;      // the hit as it stands in the text
    rtl::String right;    // the text after the hit
    int32_t position = 0; // character index of the hit in its text
    int32_t hit_len = 0;
    int32_t word = 0; // the hit's word number in its text
    // Number and position of the hit's sentence, paragraph, heading and section, indexed by
    // wdef_mini::Ttext_stats (sentence_stats .. section_stats).
    std::array<int32_t, wdef_mini::kTextStatsCount> number{}, place{};
    int32_t permille = 0; // where the hit stands in its text, in tenths of a per cent

    // Lower-cased sort words: [0] the hit, [1..3] L1..L3, [4..6] R1..R3. Filled by
    // ComputeSortWords when the search finds the hit; an entry loaded from a file has none
    // until a sort on words needs them (SortBy computes the ones an entry lacks).
    std::array<rtl::String, 1 + 2 * kSortWords> sort_words;
    bool has_sort_words = false;
    // The hit and the kSortWords words nearest it on each side (runs of letters and digits),
    // each lower-cased alone; a side with fewer leaves the rest empty.
    void ComputeSortWords(uint32_t lcid);

    rtl::String MainWordOnly() override { return hit; }
    int32_t MainWordLength() override { return static_cast<int32_t>(hit.size()); }
    int32_t MainWordFrequency() override { return 1; }
    bool SaveToStream(rtl::TStream& Stream) override;
    bool ReadFromStream(rtl::TStream& Stream) override;
};

// A list file a save put in place: the file (exists, device, inode and the permission bits it
// was given) and a descriptor open on it to read it back (-1 for none), closed with it.
struct TPlacedList {
    os::TFileIdentity file;
    int fd = -1;
    TPlacedList() = default;
    ~TPlacedList();
    TPlacedList(const TPlacedList&) = delete;
    TPlacedList& operator=(const TPlacedList&) = delete;
};

// For tests: while one lives, what runs at a step of the run once its list is placed: the
// list's load back (inside Loaded, once the file's header is read) or the picture's paint.
enum TPlacedStep : uint8_t { placed_loading_back, placed_painting };
class TPlacedStepHook {
public:
    TPlacedStepHook(TPlacedStep at, std::function<void()> run);
    ~TPlacedStepHook();
    TPlacedStepHook(const TPlacedStepHook&) = delete;
    TPlacedStepHook& operator=(const TPlacedStepHook&) = delete;

    // Runs what the hook in force has for at, if any.
    static void At(TPlacedStep at);

private:
    TPlacedStep at_;
    std::function<void()> run_;
};

class TConcList : public TQXSister {
public:
    explicit TConcList(QXBaseHolderUnit::TQXBaseHolder* holder);
    ~TConcList() override;

    static std::unique_ptr<TConcList> New(QXBaseHolderUnit::TQXBaseHolder* holder) {
        return Create<TConcList>(holder);
    }

    // The locale of the list's language: it lower-cases the sort words.
    uint32_t lcid = 0x0409;

    TConcEntry* Entry(int32_t i) const { return static_cast<TConcEntry*>(Get(i)); }
    // Appends an entry; the list owns it. Its texts give back the room they do not use.
    TConcEntry* Add(std::unique_ptr<TConcEntry> e);
    // The headings of a concordance list, in place of those held: the heading list takes the
    // list's type and its standard set (or the customised set, when one was saved).
    void AddStandardHeadings();

    // Sets the sort levels to the keys (at most three, none repeating the level above) and
    // sorts every entry ascending, yielding as it goes. False, sorting nothing, for an empty
    // or too long key list or a level that is refused.
    bool SortBy(const std::vector<TConcSortKey>& keys);

    // The list-file header of the concordance tool, then the base part and the entries.
    bool SaveToStream(rtl::TStream& Stream) override;
    bool ReadFromStream(rtl::TStream& Stream) override;
    bool SavedWithHeader(rtl::TStream& Stream);
    // Saves the list file (header and list) as fileName, streamed to a temporary file that
    // replaces it only once complete and flushed to disk. False with a reason in error (the
    // system's, such as "No space left on device", when a write failed); the old file stays
    // then. A file replaced keeps its permission bits and, where the process may, its owner and
    // group (os::ModeToKeep); a new one gets a new file's mode, the umask's. The file has those
    // bits from the moment it is placed. placed (when given): the file put in place, and where
    // its mode lacks the owner's read, a descriptor to read it back, opened on the temporary file
    // while it could be read (the owner's read lent to the temporary file for that open only).
    // note (when given): where the temporary file's name is kept while it exists.
    bool SavedToFile(const rtl::String& fileName, rtl::String& error, TPlacedList* placed = nullptr,
                     os::TTemporaryNote* note = nullptr);
    // A new list read from the bytes of a list file; nil when they are not a whole
    // concordance list. Entries share their file names, and keep a private part only when it
    // holds more than a new one. Memory that runs out is no fault of the bytes: std::bad_alloc
    // reaches the caller.
    static std::unique_ptr<TConcList> Loaded(QXBaseHolderUnit::TQXBaseHolder* holder,
                                             rtl::TStream& Stream);
    // The list read back through placed's descriptor (which it takes), or opened at fileName
    // where it has none, from the file a save placed, once fileName is checked to hold that
    // very file still (its device and inode);
    // nil, with the end of a sentence about the saved list in error, when the name holds
    // another file or the file is no whole list. std::bad_alloc reaches the caller.
    static std::unique_ptr<TConcList> LoadedFromFile(QXBaseHolderUnit::TQXBaseHolder* holder,
                                                     const rtl::String& fileName,
                                                     TPlacedList& placed, rtl::String& error);

    file_utils::TQXFileFormat TextFormat() override { return file_utils::fc_UTF16; }
    void DoASort(int32_t, int32_t start, int32_t finish) override { SortThem(start, finish); }
    void SetBase(TQXBaseListObject* p, basic_types::TSortLevel stage) override;
    Wdef::TGrid_data_rec DrawgridDataRec(int32_t ACol, int32_t& aRow,
                                         Wdef::TGrid_alternatives kind) override;

    // The colours of the hit in a painted line: text, selected text, background, selected
    // background.
    std::array<int32_t, 4> hit_colours{0x0000C0, 0x00FFFF, 0xFFFFFF, 0x800000};

private:
    // The container's Add of a raw pointer stays out of reach: entries come in owned.
    using TQXSister::Add;
    std::array<TConcSortKey, basic_types::kSortLevelCount> fKeys{};
    int32_t CompareKey(void* p);
    static rtl::String KeyText(const TConcEntry& e, TConcSortKey key);
};

// While it lives, SIGINT, SIGTERM, SIGHUP and SIGQUIT remove the temporary file of the save
// under way (the one Note() names), write the text SayOnStop set, if any, and end the program
// with the signal. A signal already ignored when it is made is left as it is. The actions in
// force before are put back at its end. One lives at a time.
class TSaveSignals {
public:
    TSaveSignals();
    ~TSaveSignals();
    TSaveSignals(const TSaveSignals&) = delete;
    TSaveSignals& operator=(const TSaveSignals&) = delete;

    // Where the saves keep their temporary file's name for the handler.
    static os::TTemporaryNote& Note();
    // The text a signal that ends the program writes to fd from now on (made beforehand, and
    // kept by the caller while it is set, or until the guard ends); null for none.
    void SayOnStop(int fd, const std::string* text);
    // The text a signal writes instead (to SayOnStop's fd) once the next save through Note() has
    // put its file in place, from the moment its rename returned; null for none.
    void SayOncePlaced(const std::string* text);

private:
    struct sigaction old_[4];
    bool ignored_[4] = {}; // ignored already, and left so
};

// While it lives, SIGXFSZ is ignored, so that a write past the file-size limit (the log's, the
// list's, the picture's, the lines') fails with EFBIG and is reported where it happens, a save
// cleaning up as on a full disk, instead of ending the program. The action in force before is
// put back at its end.
class TFileSizeSignalIgnored {
public:
    TFileSizeSignalIgnored();
    ~TFileSizeSignalIgnored();
    TFileSizeSignalIgnored(const TFileSizeSignalIgnored&) = delete;
    TFileSizeSignalIgnored& operator=(const TFileSizeSignalIgnored&) = delete;

private:
    struct sigaction old_;
};

// Holds the folder a run saves into against other runs, from before its save until it is
// released or destroyed: an exclusive lock on the folder itself, which the system lets go when
// the run ends, however it ends, so none is left behind. A run that finds the folder held calls
// waiting, then waits its turn.
class TFolderLock {
public:
    TFolderLock(const std::string& folder, const std::function<void()>& waiting);
    ~TFolderLock();
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;

    // "" once held; else the system's reason why the folder could not be locked.
    const std::string& Error() const { return error_; }
    // Lets the folder go before the end (nothing when it is not held).
    void Release();

private:
    int fd_ = -1;
    std::string error_;
};

} // namespace conc_list
