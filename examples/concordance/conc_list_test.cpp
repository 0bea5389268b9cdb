// How the concordance host's list keeps and saves its entries.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "examples/concordance/conc_list.h"
#include "examples/concordance/conc_testing.h"
#include "intl/casing.h"
#include "intl/chartypes.h"
#include "os/safe_write.h"
#include "os/safe_write_testing.h"
#include "rtl/streams.h"
#include "textproc/QXBaseHolderUnit.h"

namespace {

using namespace conc_testing;
using conc_list::TConcEntry;
using conc_list::TConcList;

// Entries come in owned: the container's Add of a raw pointer is out of reach.
template <class L>
concept AddsARawEntry = requires(L& l, TConcEntry* e) {
    l.Add(e);
};
static_assert(AddsARawEntry<work_QX_base::TQXSister> && !AddsARawEntry<TConcList>);

class ConcListKeeping : public ::testing::Test {
protected:
    QXBaseHolderUnit::TQXBaseHolder holder;
    std::unique_ptr<TConcList> list = TConcList::New(&holder);

    void SetUp() override {
        list->AddStandardHeadings();
        const conc_list::TSharedString names[] = {u"folder/first.txt", u"folder/second.txt"};
        for (int32_t i = 0; i < 3; ++i) {
            auto e = std::make_unique<TConcEntry>(list.get(), &holder);
            e->file = names[i == 2 ? 1 : 0];
            e->left.reserve(400);
            e->left = u"the text before";
            e->hit = u"light";
            e->right = u"the text after";
            e->position = 10 * i;
            e->hit_len = 5;
            e->ComputeSortWords(list->lcid);
            list->Add(std::move(e));
        }
    }
    std::string Saved() {
        rtl::TMemoryStream m;
        EXPECT_TRUE(list->SavedWithHeader(m));
        return std::string(reinterpret_cast<const char*>(m.Memory()),
                           static_cast<size_t>(m.Size()));
    }
    std::unique_ptr<TConcList> Load(const std::string& bytes) {
        rtl::TMemoryStream m;
        m.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
        m.SetPosition(0);
        return TConcList::Loaded(&holder, m);
    }
};

// An entry without a private part saves what it would with a new one, and loading keeps a
// private part only where it holds more; the hits of one file share its name.
TEST_F(ConcListKeeping, EntriesKeepOnlyWhatTheyNeedAndSaveAsBefore) {
    EXPECT_LT(list->Entry(0)->left.capacity(), 100u); // the room reserved is given back
    const std::string without = Saved();
    for (int32_t i = 0; i < list->Count(); ++i)
        EXPECT_EQ(list->Entry(i)->privateobj, nullptr);
    for (int32_t i = 0; i < list->Count(); ++i)
        list->Entry(i)->EnsurePrivateObjExists();
    EXPECT_EQ(Saved(), without);

    list->Entry(1)->SetMarked(Wdef::marcado_boss);
    auto back = Load(Saved());
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->Count(), 3);
    EXPECT_EQ(back->Entry(0)->privateobj, nullptr);
    ASSERT_NE(back->Entry(1)->privateobj, nullptr);
    EXPECT_EQ(back->Entry(1)->IsMarked(), Wdef::marcado_boss);
    EXPECT_EQ(back->Entry(2)->privateobj, nullptr);
    EXPECT_EQ(&back->Entry(0)->file.str(), &back->Entry(1)->file.str());
    EXPECT_EQ(back->Entry(0)->file, u"folder/first.txt");
    EXPECT_EQ(back->Entry(2)->file, u"folder/second.txt");
}

// The sort words as they were first made: every word of each context lower-cased, then the
// three nearest the hit kept.
std::array<rtl::String, 1 + 2 * conc_list::kSortWords> SortWordsOfEveryWord(uint32_t lcid,
                                                                            const TConcEntry& e) {
    const auto wordsOf = [lcid](const rtl::String& s) {
        std::vector<uint16_t> types(s.size());
        if (!s.empty())
            intl::ClassifyW(lcid, intl::CT_CTYPE1, s.data(), s.size(), types.data());
        std::vector<rtl::String> words;
        rtl::String w;
        for (size_t i = 0; i <= s.size(); ++i) {
            if (i < s.size() && (types[i] & (intl::C1_ALPHA | intl::C1_DIGIT))) {
                w.push_back(s[i]);
            } else if (!w.empty()) {
                words.push_back(intl::LowerCased(lcid, w));
                w.clear();
            }
        }
        return words;
    };
    std::array<rtl::String, 1 + 2 * conc_list::kSortWords> out;
    out[0] = intl::LowerCased(lcid, e.hit);
    const std::vector<rtl::String> before = wordsOf(e.left), after = wordsOf(e.right);
    for (size_t k = 0; k < static_cast<size_t>(conc_list::kSortWords); ++k) {
        if (k < before.size())
            out[1 + k] = before[before.size() - 1 - k];
        if (k < after.size())
            out[1 + conc_list::kSortWords + k] = after[k];
    }
    return out;
}

// The sort words are the three words nearest the hit on each side, as when every word of the
// contexts was lower-cased: sides with fewer words or none, letters beyond U+FFFF (cased,
// and at the edge of the piece the walk classes), digits of several scripts, lone surrogates,
// letters whose full lower case is longer, and a Turkish locale.
TEST_F(ConcListKeeping, SortWordsAreTheNearestWordsLowerCasedAsBefore) {
    const std::u16string deseret = u"\U00010400\U00010401"; // cased letters beyond U+FFFF
    const std::u16string padding(31, u'x');
    const struct {
        const char* what;
        std::u16string left, hit, right;
        uint32_t lcid;
    } cases[] = {
        {"no words", u"", u"Light", u"", 0x0409},
        {"punctuation only", u" -- ,. ", u"Light", u"!? ", 0x0409},
        {"one word each side", u"The ", u"LIGHT", u" Shines", 0x0409},
        {"two words, touching the hit", u"Of The", u"Light", u"Shines ON", 0x0409},
        {"more than three", u"Alpha Beta, Gamma; Delta Epsilon ", u"x",
         u" Zeta ETA theta IOTA kappa", 0x0409},
        {"letters beyond U+FFFF", u"A " + deseret + u" b", u"Hit", u" " + deseret + u"z " + deseret,
         0x0409},
        {"a pair at the edge of a piece", padding + u" " + deseret + padding + u" Q", u"hit",
         padding + deseret + u" " + padding + deseret + u"Y", 0x0409},
        {"lone surrogates", u"Ab\xD801 Cd\xDC00x", u"hit",
         u"\xDC00"
         u"Ef \xD801 Gh",
         0x0409},
        {"digits", u"In 1984 \u0663\u0664 \U0001D7D8X", u"hit", u" 2nd 3.14 \uFF11\uFF12", 0x0409},
        {"full lower case longer", u"\u0130STANBUL \u1E9E \uFB01", u"\u0130", u" \u0130I i\u0307",
         0x0409},
        {"Turkish", u"\u0130STANBUL IRMAK", u"Iİ", u" D\u0130ZI", 0x041F},
        {"final sigma", u"\u039F\u0394\u039F\u03A3 ", u"\u03A3", u" \u039B\u039F\u0393\u039F\u03A3",
         0x0408},
        {"long contexts", std::u16string(500, u'a') + u" Bb" + padding + u"Cc dd", u"hit",
         u"Ee " + padding + u"F g " + std::u16string(500, u'h'), 0x0409},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TConcEntry e(list.get(), &holder);
        e.left = c.left;
        e.hit = c.hit;
        e.right = c.right;
        e.ComputeSortWords(c.lcid);
        EXPECT_TRUE(e.has_sort_words);
        const auto want = SortWordsOfEveryWord(c.lcid, e);
        for (size_t k = 0; k < want.size(); ++k)
            EXPECT_EQ(rtl::StringToUtf8(e.sort_words[k]), rtl::StringToUtf8(want[k])) << k;
    }
    // Seeded contexts of words, digits, spaces, marks, pairs and lone surrogates.
    const std::u16string pieces[] = {u"a",      u"B",      u"7",      u" ",
                                     u",",      u"\u0301", u"\u0130", u"\xD801",
                                     u"\xDC00", deseret,   u"\u03A3", u"\uFF11"};
    uint32_t seed = 20261217;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int32_t round = 0; round < 400; ++round) {
        TConcEntry e(list.get(), &holder);
        for (rtl::String* side : {&e.left, &e.right})
            for (uint32_t n = next() % 90; n > 0; --n)
                *side += pieces[next() % std::size(pieces)];
        e.hit = u"Hit";
        e.ComputeSortWords(0x0409);
        EXPECT_EQ(e.sort_words, SortWordsOfEveryWord(0x0409, e)) << round;
    }
}

// A list read back computes no sort words; a sort on words computes what its entries lack,
// and sorts as the list it was saved from; a sort on files alone computes none.
TEST_F(ConcListKeeping, ALoadedListComputesSortWordsOnlyForASortOnWords) {
    const rtl::String rights[] = {u" Zebra one", u" apple TWO", u" Mango three"};
    for (int32_t i = 0; i < list->Count(); ++i) {
        list->Entry(i)->right = rights[i];
        list->Entry(i)->ComputeSortWords(list->lcid);
    }
    auto back = Load(Saved());
    ASSERT_NE(back, nullptr);
    for (int32_t i = 0; i < back->Count(); ++i) {
        EXPECT_FALSE(back->Entry(i)->has_sort_words);
        EXPECT_EQ(back->Entry(i)->sort_words, decltype(back->Entry(i)->sort_words){});
    }
    ASSERT_TRUE(back->SortBy({conc_list::sk_file}));
    EXPECT_FALSE(back->Entry(0)->has_sort_words);
    ASSERT_TRUE(back->SortBy({conc_list::sk_R1}));
    ASSERT_TRUE(list->SortBy({conc_list::sk_R1}));
    for (int32_t i = 0; i < back->Count(); ++i) {
        EXPECT_TRUE(back->Entry(i)->has_sort_words);
        EXPECT_EQ(back->Entry(i)->sort_words, list->Entry(i)->sort_words);
        EXPECT_EQ(back->Entry(i)->right, list->Entry(i)->right);
    }
    EXPECT_EQ(back->Entry(0)->sort_words[4], u"apple");
    // Every key on words computes them, the first and the last alike, also below a key on
    // places; keys on places alone compute none. The order is the saved list's own.
    using K = conc_list::TConcSortKey;
    const struct {
        const char* what;
        std::vector<K> keys;
        bool words;
    } cases[] = {
        {"C", {conc_list::sk_centre}, true},
        {"R3", {conc_list::sk_R3}, true},
        {"POS", {conc_list::sk_position}, false},
        {"FILE,POS", {conc_list::sk_file, conc_list::sk_position}, false},
        {"FILE,R1", {conc_list::sk_file, conc_list::sk_R1}, true},
        {"POS,C", {conc_list::sk_position, conc_list::sk_centre}, true},
        {"FILE,POS,L1", {conc_list::sk_file, conc_list::sk_position, conc_list::sk_L1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto again = Load(Saved());
        ASSERT_NE(again, nullptr);
        ASSERT_TRUE(again->SortBy(c.keys));
        ASSERT_TRUE(list->SortBy(c.keys));
        for (int32_t i = 0; i < again->Count(); ++i) {
            EXPECT_EQ(again->Entry(i)->has_sort_words, c.words) << i;
            EXPECT_EQ(again->Entry(i)->right, list->Entry(i)->right) << i;
        }
    }
    ASSERT_TRUE(list->SortBy({conc_list::sk_file, conc_list::sk_R1}));
    EXPECT_EQ(list->Entry(0)->right, u" apple TWO");
}

TEST_F(ConcListKeeping, ASaveFailedAtAnyStepKeepsTheOldListFile) {
    const qx_testing::TempFolder temp("qxconc_list_faults_");
    const fs::path& folder = temp.Dir();
    const fs::path file = folder / "concordance.cnc";
    rtl::String error;
    safe_write_testing::TSaveUnderFaults t(file, "the old list", [&] {
        return list->SavedToFile(rtl::String(file.u16string()), error);
    });
    EXPECT_EQ(safe_write_testing::ExpectEveryFaultKeepsTheOldFile(t), Saved());
}

// A failed save names the system's reason; a list loads back only from the very file saved,
// and says so when its name no longer holds it.
TEST_F(ConcListKeeping, ASaveGivesTheSystemsReasonAndLoadsBackTheFileItPlaced) {
    const qx_testing::TempFolder temp("qxconc_list_reasons_");
    const fs::path& folder = temp.Dir();
    const fs::path file = folder / "concordance.cnc";
    const rtl::String name(file.u16string());
    rtl::String error;
    const struct {
        const char* what;
        std::function<void(rtl::TIoFaults&)> plan;
        const char16_t* reason;
    } cases[] = {
        {"full disk", [](rtl::TIoFaults& f) { f.full_after = 0; }, u"No space left on device"},
        {"full at the end", [](rtl::TIoFaults& f) { f.full_after = 100; },
         u"No space left on device"},
        {"flush to disk", [](rtl::TIoFaults& f) { f.fail_sync = 1; }, u"Input/output error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rtl::TIoFaults faults;
        c.plan(faults);
        rtl::TIoFaultScope scope(faults);
        EXPECT_FALSE(list->SavedToFile(name, error));
        EXPECT_EQ(error, c.reason);
    }
    fs::create_directory(file);
    EXPECT_FALSE(list->SavedToFile(name, error));
    EXPECT_NE(error.find(u"Is a directory"), rtl::String::npos) << rtl::StringToUtf8(error);
    fs::remove(file);

    conc_list::TPlacedList placed;
    ASSERT_TRUE(list->SavedToFile(name, error, &placed));
    auto back = TConcList::LoadedFromFile(&holder, name, placed, error);
    ASSERT_NE(back, nullptr) << rtl::StringToUtf8(error);
    EXPECT_EQ(back->Count(), 3);
    EXPECT_EQ(placed.fd, -1); // none needed: the mode has the owner's read
    // Another run's list at the name, whole and loadable, is not taken for this one's.
    conc_list::TPlacedList ours, theirs;
    ASSERT_TRUE(list->SavedToFile(name, error, &ours));
    ASSERT_TRUE(list->SavedToFile(name, error, &theirs));
    EXPECT_EQ(TConcList::LoadedFromFile(&holder, name, ours, error), nullptr);
    EXPECT_EQ(error, u"is no longer at its name: another file took its place before it was "
                     u"loaded back");
    EXPECT_NE(TConcList::LoadedFromFile(&holder, name, theirs, error), nullptr);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a list";
    conc_list::TPlacedList damaged;
    damaged.file = os::IdentityOf(name);
    EXPECT_EQ(TConcList::LoadedFromFile(&holder, name, damaged, error), nullptr);
    EXPECT_EQ(error, u"does not load back whole");
}

// Loading a placed list back asks the system for its file's size a few times in all, not once
// or more an entry, however long the list.
TEST_F(ConcListKeeping, ALoadBackAsksTheFilesSizeAFewTimesWhateverItsLength) {
    const qx_testing::TempFolder temp("qxconc_list_asks_");
    const rtl::String name((temp.Dir() / "concordance.cnc").u16string());
    static int32_t asks = 0;
    for (const int32_t entries : {3, 3000}) {
        SCOPED_TRACE(entries);
        while (list->Count() < entries) {
            auto e = std::make_unique<TConcEntry>(list.get(), &holder);
            e->file = u"folder/more.txt";
            e->left = u"left of it";
            e->hit = u"light";
            e->right = u"right of it";
            list->Add(std::move(e));
        }
        rtl::String error;
        conc_list::TPlacedList placed;
        ASSERT_TRUE(list->SavedToFile(name, error, &placed)) << rtl::StringToUtf8(error);
        asks = 0;
        rtl::FileStatCall = [](int fd, struct ::stat* info) {
            ++asks;
            return ::fstat(fd, info);
        };
        const auto back = TConcList::LoadedFromFile(&holder, name, placed, error);
        rtl::FileStatCall = &::fstat;
        ASSERT_NE(back, nullptr) << rtl::StringToUtf8(error);
        EXPECT_EQ(back->Count(), entries);
        EXPECT_LE(asks, 3);
    }
}

// Memory that runs out while the list is read back is no fault of the file: it reaches the
// caller, which can say the list was saved whole.
TEST_F(ConcListKeeping, MemoryRunningOutInTheLoadBackIsNotADamagedList) {
    const qx_testing::TempFolder temp("qxconc_list_memory_");
    const fs::path file = temp.Dir() / "concordance.cnc";
    const rtl::String name(file.u16string());
    rtl::String error;
    conc_list::TPlacedList placed;
    ASSERT_TRUE(list->SavedToFile(name, error, &placed)) << rtl::StringToUtf8(error);
    {
        const conc_list::TPlacedStepHook noMemory(conc_list::placed_loading_back,
                                                  [] { throw std::bad_alloc(); });
        EXPECT_THROW(TConcList::LoadedFromFile(&holder, name, placed, error), std::bad_alloc);
        const std::string bytes = Saved();
        EXPECT_THROW(Load(bytes), std::bad_alloc);
    }
    EXPECT_EQ(ReadAll(file), Saved());
}

// A list has the mode it keeps from the moment it is placed, also where that mode lacks the
// owner's read, and is loaded back all the same through what the save opened.
TEST_F(ConcListKeeping, AModeWithoutTheOwnersReadIsGivenBeforeTheListIsPlaced) {
    const qx_testing::TempFolder temp("qxconc_list_modes_");
    const fs::path file = temp.Dir() / "concordance.cnc";
    const rtl::String name(file.u16string());
    const auto mode = [&] {
        struct stat st {};
        EXPECT_EQ(::lstat(file.c_str(), &st), 0);
        return st.st_mode & 07777;
    };
    const auto saveAndLoadBack = [&](mode_t kept) {
        rtl::String error;
        conc_list::TPlacedList placed;
        ASSERT_TRUE(list->SavedToFile(name, error, &placed)) << rtl::StringToUtf8(error);
        EXPECT_EQ(placed.file.mode, kept);
        EXPECT_EQ(mode(), kept);
        const auto back = TConcList::LoadedFromFile(&holder, name, placed, error);
        ASSERT_NE(back, nullptr) << rtl::StringToUtf8(error);
        EXPECT_EQ(back->Count(), 3);
        EXPECT_EQ(mode(), kept);
    };
    const struct {
        mode_t old, kept;
    } cases[] = {{0200, 0200}, {0000, 0000}, {0244, 0244},
                 {0400, 0400}, {0640, 0640}, {04200, 0200}};
    for (const auto& c : cases) {
        char what[16];
        std::snprintf(what, sizeof what, "%04o", c.old);
        SCOPED_TRACE(what);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << "the old list";
        ASSERT_EQ(::chmod(file.c_str(), c.old), 0);
        saveAndLoadBack(c.kept);
    }
    // A new list has the umask's mode.
    const struct {
        mode_t mask, kept;
    } masks[] = {{0477, 0200}, {0577, 0200}, {0277, 0400}, {0022, 0644}};
    for (const auto& c : masks) {
        char what[16];
        std::snprintf(what, sizeof what, "umask %04o", c.mask);
        SCOPED_TRACE(what);
        fs::remove(file);
        const mode_t before = ::umask(c.mask);
        saveAndLoadBack(c.kept);
        ::umask(before);
    }
}

void NoteSignal(int) {}

// While the save's handlers are in place, a signal already ignored stays ignored and the others
// are taken; at their end every action is the one before.
TEST(ConcSaveSignals, LeaveIgnoredSignalsAloneAndPutEveryActionBack) {
    const struct {
        int signal;
        void (*before)(int);
    } cases[] = {{SIGHUP, SIG_IGN}, {SIGINT, NoteSignal}, {SIGQUIT, SIG_DFL}, {SIGTERM, SIG_IGN}};
    std::vector<struct sigaction> saved(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        struct sigaction a {};
        a.sa_handler = cases[i].before;
        ASSERT_EQ(::sigaction(cases[i].signal, &a, &saved[i]), 0);
    }
    const auto handler = [](int signal) {
        struct sigaction now {};
        ::sigaction(signal, nullptr, &now);
        return now.sa_handler;
    };
    {
        const conc_list::TSaveSignals signals;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.signal);
            if (c.before == SIG_IGN) {
                EXPECT_EQ(handler(c.signal), SIG_IGN);
            } else {
                EXPECT_NE(handler(c.signal), c.before);
                EXPECT_NE(handler(c.signal), SIG_IGN);
            }
        }
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].signal);
        EXPECT_EQ(handler(cases[i].signal), cases[i].before);
        ::sigaction(cases[i].signal, &saved[i], nullptr);
    }
}

// While the run's guard lives, SIGXFSZ is ignored whatever its action was; at its end the
// action is the one before.
TEST(ConcFileSizeSignal, IsIgnoredWhileTheGuardLivesAndPutBackAfter) {
    struct sigaction saved {};
    ASSERT_EQ(::sigaction(SIGXFSZ, nullptr, &saved), 0);
    const auto handler = [] {
        struct sigaction now {};
        ::sigaction(SIGXFSZ, nullptr, &now);
        return now.sa_handler;
    };
    for (void (*before)(int) : {SIG_DFL, NoteSignal, SIG_IGN}) {
        struct sigaction a {};
        a.sa_handler = before;
        ASSERT_EQ(::sigaction(SIGXFSZ, &a, nullptr), 0);
        {
            const conc_list::TFileSizeSignalIgnored guard;
            EXPECT_EQ(handler(), SIG_IGN);
        }
        EXPECT_EQ(handler(), before);
    }
    ::sigaction(SIGXFSZ, &saved, nullptr);
}

// A second holder of a folder waits, having said so, until the first lets it go (released or
// destroyed); a folder that cannot be opened gives the system's reason.
TEST(ConcFolderLock, ASecondRunWaitsForTheFirst) {
    const qx_testing::TempFolder temp("qxconc_folder_lock_");
    const fs::path& folder = temp.Dir();
    auto first = std::make_unique<conc_list::TFolderLock>(folder.string(), nullptr);
    EXPECT_EQ(first->Error(), "");
    std::atomic<bool> waiting{false}, held{false};
    std::thread second([&] {
        conc_list::TFolderLock lock(folder.string(), [&] { waiting = true; });
        EXPECT_EQ(lock.Error(), "");
        held = true;
    });
    for (int i = 0; i < 1000 && !waiting; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(waiting);
    EXPECT_FALSE(held) << "held while the first holds the folder";
    first->Release(); // lets go before its end
    second.join();
    EXPECT_TRUE(held);
    first.reset();
    // Not held: no wait.
    bool waited = false;
    conc_list::TFolderLock again(folder.string(), [&] { waited = true; });
    EXPECT_FALSE(waited);
    EXPECT_EQ(conc_list::TFolderLock((folder / "none").string(), nullptr).Error(),
              "No such file or directory");
}

} // namespace
