/*
 * Tests the entry container of the list classes: pointer storage (growth, index checks, packing,
 * clearing), the byte layout of the saved base part and of a whole list file, reads that must fail
 * without changing the list, zapping with and without undo, reducing, unjoining, Set-column
 * discovery and save-as file names. Each fixture test works on one TTestList built on a shared
 * holder. The byte-building helpers write the exact images the code is expected to produce, so a
 * change to the stored format must be made in both places. Storage tests put raw addresses in
 * place of entries and must empty the list with ForgetEntries before it is destroyed.
 */
#include "listdata/work_QX_base_container.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/my_kpSmall.h"
#include "listdata/work_QX_base_testing.h"
#include "os/safe_write_testing.h"
#include "os/temp_folder_testing.h"
#include "rtl/bytes.h"
#include "rtl/exceptions.h"
#include "rtl/streams.h"

namespace {

using namespace work_QX_base;
using work_QX_base_testing::TTestEntry;
using work_QX_base_testing::TTestList;

using Bytes = std::vector<uint8_t>;

// Appends v as four bytes through rtl::PutInt32, so the byte order is whatever the stream code
// uses.
void Int32(Bytes& b, int32_t v) {
    const size_t at = b.size();
    b.resize(at + 4);
    rtl::PutInt32(&b[at], v);
}
// Appends a length byte and then the raw characters; the length must fit in one byte, since the
// cast keeps only the low eight bits.
void ShortString(Bytes& b, const std::string& s) {
    b.push_back(static_cast<uint8_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
}

// The base part of a list with no formulas and no headings: the header of
// `entries` entries of version `version`, made from the file "a.txt", its temp1
// 7, then the sentinel.
Bytes BasePart(int32_t version, int32_t entries, bool sentinel = true) {
    Bytes b;
    Int32(b, 0); // formulas
    Int32(b, 0); // headings: count, list type, version -8, count
    b.push_back(Wdef::lt_none_in_use);
    Int32(b, -8);
    Int32(b, 0);
    Int32(b, version); // header: 20 raw bytes
    Int32(b, 0);
    b.insert(b.end(), {1, 0, 1, 0});
    Int32(b, entries);
    Int32(b, 0);
    ShortString(b, "a.txt");
    ShortString(b, "");
    ShortString(b, "");
    // Byte 4 of the 212-byte overspill block is where temp1 is stored. Reading this part must give
    // GetOverSpillExtraSavedDatatemp1() == 7, and the saving tests set 7 before they save.
    Bytes overspill(212, 0);
    overspill[4] = 7;
    b.insert(b.end(), overspill.begin(), overspill.end());
    // Leaving the sentinel out builds the images the version tests need: parts of version 9 carry
    // none, and a version-10 part without one must be refused.
    if (sentinel)
        Int32(b, sentinel_const);
    return b;
}

// Distinct pointers for the storage tests, which never look behind them.
struct TSlots {
    // The 64 bytes give 64 distinct addresses, so indexes must stay within 0..63; the growth test
    // uses i % 64 for that reason. The pointers are only compared and never dereferenced.
    std::array<uint8_t, 64> bytes{};
    TQXBaseListObject* operator[](int i) {
        return reinterpret_cast<TQXBaseListObject*>(&bytes[static_cast<size_t>(i)]);
    }
};

class ContainerTest : public ::testing::Test {
protected:
    // Declared before list, so the list is built after its holder and destroyed before it.
    QXBaseHolderUnit::TQXBaseHolder holder;
    std::unique_ptr<TTestList> list = TTestList::New(&holder);
    TSlots slot;

    // Reads the stored pointers back in index order, for whole-list comparisons.
    std::vector<TQXBaseListObject*> Contents() const {
        std::vector<TQXBaseListObject*> v;
        for (int32_t i = 0; i < list->Count(); ++i)
            v.push_back(list->Get(i));
        return v;
    }
    void ForgetEntries() { list->ClearButNotGridHeadings(); } // the slots are not entries
};

// The expected steps grow by 4 while the capacity is at most 8, by 16 while it is at most 64, and
// then by a quarter of the capacity: 76 + 76/4 = 95 and 95 + 95/4 = 118 (integer division).
TEST_F(ContainerTest, GrowthSteps) {
    std::vector<int32_t> caps;
    for (int i = 0; i < 100; ++i) {
        list->Add(slot[i % 64]);
        // Records a value only when it changes, so each growth step appears once.
        if (caps.empty() || caps.back() != list->Capacity())
            caps.push_back(list->Capacity());
    }
    EXPECT_EQ(caps, (std::vector<int32_t>{4, 8, 12, 28, 44, 60, 76, 95, 118}));
    ForgetEntries();
}

TEST_F(ContainerTest, InsertAndRemoveMovePointersAndCheckTheirIndex) {
    for (int i = 0; i < 3; ++i)
        list->Add(slot[i]);
    // Both insertions return the Count before inserting (3 here, 4 below), not the position that
    // was given.
    EXPECT_EQ(list->Insert(0, slot[9]), 3);
    EXPECT_EQ(Contents(), (std::vector<TQXBaseListObject*>{slot[9], slot[0], slot[1], slot[2]}));
    EXPECT_EQ(list->Insert(4, slot[8]), 4); // at Count: appends
    EXPECT_EQ(list->Get(4), slot[8]);
    // Index 4 is removed first; removing 0 first would shift slot 8 down to index 3.
    list->Remove(4);
    list->Remove(0);
    EXPECT_EQ(Contents(), (std::vector<TQXBaseListObject*>{slot[0], slot[1], slot[2]}));

    // Each call is out of range and must throw rtl::Exception with exactly this message. Insert
    // accepts 0..Count, Remove accepts 0..Count-1, and SetCapacity refuses values below Count as
    // well as kMaxEntryCapacity itself.
    const struct {
        std::function<void()> call;
        const char16_t* message;
    } bad[] = {
        {[&] { list->Insert(-1, slot[5]); }, u"Inserting entry -1 (Count=3)"},
        {[&] { list->Insert(4, slot[5]); }, u"Inserting entry 4 (Count=3)"},
        {[&] { list->Remove(3); }, u"Removing entry 3 (Count=3)"},
        {[&] { list->Remove(-1); }, u"Removing entry -1 (Count=3)"},
        {[&] { list->SetCapacity(2); }, u"NewCapacity 2"},
        {[&] { list->SetCapacity(kMaxEntryCapacity); }, u"NewCapacity 134217728"},
    };
    // A call that returns normally is a failure. An exception of any other type escapes and fails
    // the test.
    for (const auto& c : bad) {
        try {
            c.call();
            ADD_FAILURE() << "no exception";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    // None of the refused calls may have changed the stored pointers.
    EXPECT_EQ(Contents(), (std::vector<TQXBaseListObject*>{slot[0], slot[1], slot[2]}));
    ForgetEntries();
}

TEST_F(ContainerTest, PackKeepsTheOrderOfWhatRemainsAndYieldsWithAWholeList) {
    for (int i = 0; i < 8; ++i)
        list->Add(slot[i]);
    // Nulls sit at both ends and as a pair in the middle.
    for (int i : {0, 3, 4, 7})
        list->Put(i, nullptr);
    int32_t yields = 0;
    bool whole = true;
    // Each yield during Pack checks that no null is visible, so Pack must never call the yield
    // hook with a half-compacted array.
    my_kpSmall::Global_YieldProcessProc = [&] {
        ++yields;
        for (int32_t i = 0; i < list->Count(); ++i)
            whole = whole && list->Get(i) != nullptr;
    };
    list->Pack();
    // The hook is global; resetting it stops later code from calling into this test's captured
    // locals after they are gone.
    my_kpSmall::Global_YieldProcessProc = nullptr;
    // The survivors keep their relative order.
    EXPECT_EQ(Contents(), (std::vector<TQXBaseListObject*>{slot[1], slot[2], slot[5], slot[6]}));
    EXPECT_GE(yields, 1);
    EXPECT_TRUE(whole);
    ForgetEntries();
}

TEST_F(ContainerTest, ClearFreesNoEntryAndEmptiesTheArray) {
    int32_t freed = 0;
    // The entries are owned here, so Clear must only drop the pointers; freed would count any
    // entry that Clear destroyed.
    std::vector<std::unique_ptr<TTestEntry>> mine;
    for (int i = 0; i < 5; ++i) {
        mine.push_back(std::make_unique<TTestEntry>(list.get(), &holder, u"w", i));
        mine.back()->freed = &freed;
        list->Add(mine.back().get());
    }
    // Set before Clear and expected back from TotalRowCount afterwards: Clear empties the array
    // but keeps this setting.
    list->ColumnTotalRowsToShow = 2;
    list->Clear();
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(list->Capacity(), 0);
    EXPECT_EQ(freed, 0);
    EXPECT_EQ(list->TotalRowCount(Wdef::grid_concordance), 2);
}

TEST_F(ContainerTest, BasePartIsWrittenByteForByte) {
    // These two values match what BasePart writes: the file name "a.txt" and temp1 7.
    list->StoredListInfo->fdata.info_derives_from_filename = u"a.txt";
    list->SetOverSpillExtraSavedDatatemp1(7);
    rtl::TBytesStream s;
    // Calls the base class's SaveToStream explicitly, so only the base part is written.
    ASSERT_TRUE(list->TQXBaseDataClass::SaveToStream(s));
    // A list whose version was never set saves kLowestSavedVersion.
    EXPECT_EQ(s.Bytes(), BasePart(kLowestSavedVersion, 0));
    // A later version is kept.
    list->SetVersionNumber(30);
    rtl::TBytesStream s30;
    ASSERT_TRUE(list->TQXBaseDataClass::SaveToStream(s30));
    EXPECT_EQ(s30.Bytes(), BasePart(30, 0));
}

TEST_F(ContainerTest, TheSentinelIsReadFromVersionTenOn) {
    const struct {
        int32_t version;
        bool sentinel;
        bool ok;
    } cases[] = {{9, false, true}, {10, true, true}, {21, true, true}, {10, false, false}};
    for (const auto& c : cases) {
        auto l = TTestList::New(&holder);
        Bytes b = BasePart(c.version, 0, c.sentinel);
        rtl::TBytesStream s(b);
        EXPECT_EQ(l->TQXBaseDataClass::ReadFromStream(s), c.ok) << c.version;
        if (c.ok) {
            // A successful read consumes the whole part, sentinel included.
            EXPECT_EQ(s.Position(), static_cast<int64_t>(b.size()));
            EXPECT_EQ(l->GetVersionNumber(), c.version);
            EXPECT_EQ(l->GetOverSpillExtraSavedDatatemp1(), 7);
        }
    }
}

// A list with content: two entries, one heading, a header of version 25.
class ReadFailureTest : public ContainerTest {
protected:
    void SetUp() override {
        list->AddABlankEntryWithMainWord(u"one");
        list->AddABlankEntryWithMainWord(u"two");
        list->GridHeadings()->AddOne(Wdef::TGrid_head32{});
        list->SetVersionNumber(25);
        // One recorded undo action, so ExpectUnchanged also shows that a failed read leaves the
        // undo list alone.
        list->UndoList->InsertOneInteger(work_base_elements::a_deleting, list->Get(1));
    }
    void ExpectUnchanged() {
        EXPECT_EQ(list->Count(), 2);
        EXPECT_EQ(list->GetMainWordAsString(1), u"two");
        EXPECT_EQ(list->GridHeadings()->Count(), 1);
        EXPECT_EQ(list->GetVersionNumber(), 25);
        EXPECT_EQ(list->UndoList->fUndoActions->Count(), 1);
    }
};

TEST_F(ReadFailureTest, AWrongSentinelOrACutBasePartLeavesTheListAsItWas) {
    Bytes wrong = BasePart(21, 0);
    // Flipping the low bit of the last byte spoils the sentinel while the length stays right.
    wrong.back() ^= 1;
    std::vector<Bytes> bad = {wrong};
    const Bytes whole = BasePart(21, 0);
    // The cuts fall inside the leading counts (2 and 6), inside the version header (30), inside
    // the overspill (100), and one byte short of the end.
    for (size_t cut : {size_t(2), size_t(6), size_t(30), size_t(100), whole.size() - 1})
        bad.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
    for (const Bytes& b : bad) {
        rtl::TBytesStream s(b);
        // Every one of them must fail and leave the content built in SetUp as it was.
        EXPECT_FALSE(list->TQXBaseDataClass::ReadFromStream(s)) << b.size();
        ExpectUnchanged();
    }
}

TEST_F(ReadFailureTest, AReadWhileTheListIsBusyIsRefused) {
    rtl::TBytesStream s(BasePart(21, 0));
    {
        // The scope marks the list busy with do_sort until the closing brace.
        TListBusyScope busy(*list, Wdef::do_sort);
        EXPECT_FALSE(list->TQXBaseDataClass::ReadFromStream(s));
    }
    ExpectUnchanged();
    // Leaving the scope returns the list to no_action, and the refused read did not change that.
    EXPECT_EQ(list->ListBusy(), Wdef::no_action);
}

} // namespace

// Five entries a..e; b and d are deleted, c is joined elsewhere.
class ZapTest : public ContainerTest {
protected:
    int32_t freed = 0;
    // Each entry reports its destruction through freed. The three flagged entries b, c and d are
    // the ones a zap takes, so a and e are kept.
    void SetUp() override {
        for (const char16_t* w : {u"a", u"b", u"c", u"d", u"e"}) {
            list->AddABlankEntryWithMainWord(w);
            list->Entry(list->Count() - 1)->freed = &freed;
        }
        list->DeleteOne(1, true);
        list->DeleteOne(3, true);
        list->Get(2)->EnsurePrivateObjExists();
        list->Get(2)->privateobj->fdetails.joined_elsewhere = true;
        list->Get(0)->EnsurePrivateObjExists(); // a private object without flags stays
    }
    // Members of the derived fixture are destroyed before the base's list, and destroying entries
    // writes to freed, so the list must go first.
    void TearDown() override { list.reset(); } // before freed goes
};

TEST_F(ZapTest, AZapThatCannotBeUndoneFreesTheEntries) {
    // Without undo, the three removed entries are freed at once, counted in lifetimezaps, and the
    // list is marked as edited.
    EXPECT_TRUE(list->Zap(Wdef::undoable_no));
    EXPECT_EQ(list->Words(), (std::vector<rtl::String>{u"a", u"e"}));
    EXPECT_EQ(freed, 3);
    EXPECT_EQ(list->StoredListInfo->fdata.lifetimezaps, 3);
    EXPECT_FALSE(list->GetCanUnDo());
    EXPECT_TRUE(list->ListModified.Contains(Wdef::mod_edited));
    EXPECT_EQ(list->ListBusy(), Wdef::no_action);
    // Nothing left to remove: False, nothing recorded.
    EXPECT_FALSE(list->Zap(Wdef::undoable_yes));
    EXPECT_FALSE(list->GetCanUnDo());
}

TEST_F(ZapTest, AnUndoableZapKeepsTheEntriesForUndoAndRedo) {
    std::vector<std::pair<rtl::String, int32_t>> reports;
    // Captures each report's text and number; the bool argument is ignored.
    list->OnReportUnOrRedoAction = [&](const rtl::String& s, bool, int32_t n) {
        reports.emplace_back(s, n);
    };
    EXPECT_TRUE(list->Zap(Wdef::undoable_yes));
    EXPECT_EQ(freed, 0);
    ASSERT_TRUE(list->GetCanUnDo());
    // One report, naming the action that would undo the zap.
    EXPECT_EQ(reports, (std::vector<std::pair<rtl::String, int32_t>>{{u"UnZap", 1}}));
    // The undo action's zap list holds the three removed entries.
    TZapHolderList& zl = *list->UndoList->fUndoActions->Get(0)->zap_list;
    ASSERT_EQ(zl.Count(), 3);

    // Undo puts all five entries back and takes the three off lifetimezaps.
    EXPECT_TRUE(list->UnZap(zl));
    EXPECT_EQ(list->Count(), 5);
    EXPECT_EQ(list->StoredListInfo->fdata.lifetimezaps, 0);
    EXPECT_GE(list->alph_settings, 2); // sorted alphabetically after the undo
    EXPECT_TRUE(list->PrivateZap(zl)); // redo removes the same entries again
    EXPECT_EQ(list->Words(), (std::vector<rtl::String>{u"a", u"e"}));
    EXPECT_EQ(list->StoredListInfo->fdata.lifetimezaps, 3);
    // Neither undo nor redo frees anything, because the entries stay with the action.
    EXPECT_EQ(freed, 0);
    list->UndoList.reset(); // the action owns the zapped entries
    EXPECT_EQ(freed, 3);
}

TEST_F(ZapTest, AZapDuringABusyListIsRefused) {
    TListBusyScope busy(*list, Wdef::do_sort);
    EXPECT_FALSE(list->Zap(Wdef::undoable_no));
    // A refused zap removes nothing.
    EXPECT_EQ(list->Count(), 5);
}

TEST_F(ZapTest, ReduceToFreesTheLastEntries) {
    // Keeps the first two entries whatever their flags, so b survives although it is deleted; c, d
    // and e are freed.
    list->ReduceTo(false, 2);
    EXPECT_EQ(list->Words(), (std::vector<rtl::String>{u"a", u"b"}));
    EXPECT_EQ(freed, 3);
    list->ReduceTo(false, 0); // a target below 1 does nothing
    EXPECT_EQ(list->Count(), 2);
}

TEST_F(ZapTest, ReduceToAtRandomStopsWhenNothingMayGo) {
    class TKeepAll : public TTestList {
    public:
        using TTestList::TTestList;
        // Refuses every entry, so random reduction has nothing it may remove.
        bool CanDeleteRandomly(int32_t) override { return false; }
    };
    TKeepAll keep(&holder);
    for (int i = 0; i < 4; ++i)
        keep.AddABlankEntryWithMainWord(u"x");
    // Must return with all four entries rather than keep looking for one to delete.
    keep.ReduceTo(true, 2);
    EXPECT_EQ(keep.Count(), 4);
    // With the default rule, two of the five entries go, and both are freed.
    list->ReduceTo(true, 3);
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(freed, 2);
}

TEST_F(ZapTest, UnJoinAllFreesOnlyMembersCreatedByLoading) {
    int32_t members = 0;
    // Owned by e's join list once added, because AddPrivateJoinInstance takes the pointer.
    auto loaded = std::make_unique<TTestEntry>(list.get(), &holder, u"m", 1);
    loaded->freed = &members;
    list->Get(4)->EnsurePrivateObjExists();
    list->Get(4)->AddPrivateJoinInstance(std::move(loaded));
    list->Get(0)->JoinFrom(list->Get(1)); // b, an entry of the list, joined under a
    // Only the member added as owned is freed; b stays a list entry and is not freed.
    list->UnJoinAll();
    EXPECT_EQ(members, 1);
    EXPECT_EQ(freed, 0);
    for (int32_t i = 0; i < list->Count(); ++i) {
        EXPECT_FALSE(list->GetJoinedElsewhere(i));
        EXPECT_FALSE(list->Get(i)->HasJoined());
        // The list file stores the flag: a head left with no members has none made by loading.
        EXPECT_FALSE(list->Get(i)->PrivateDetails().join_created_in_load);
    }
}

// ---- a list file of the tests' host ----

void EntryData(Bytes& b, int32_t freq, const std::u16string& w) {
    // Writes the frequency, the character count, and then each UTF-16 unit low byte first.
    Int32(b, freq);
    Int32(b, static_cast<int32_t>(w.size()));
    for (char16_t c : w) {
        b.push_back(static_cast<uint8_t>(c & 0xFF));
        b.push_back(static_cast<uint8_t>(c >> 8));
    }
}
// An entry's private part: no extra fonts, the deleted byte, marker 254, version 4, the 28
// detail bytes (bookmark at 20), no categories.
void PrivatePart(Bytes& b, bool deleted, int32_t bookmark) {
    Int32(b, 0); // extra fonts: count, record version
    Int32(b, 3);
    b.push_back(deleted ? 1 : 0);
    // Marker 254 as two bytes, low byte first.
    b.push_back(254);
    b.push_back(0);
    Int32(b, 4);
    Bytes details(28, 0);
    // Byte 0 of the details repeats the part's version; byte 6 is 1 for a deleted entry, as is the
    // separate byte before the marker.
    details[0] = 4;
    details[6] = deleted ? 1 : 0;
    rtl::PutInt32(&details[20], bookmark);
    b.insert(b.end(), details.begin(), details.end());
    Int32(b, 0); // categories
}

// The first n of the host's entries cat (12, bookmark 3), dog (5, deleted) and eel (1, nothing
// private), with their private parts.
Bytes HostEntries(int32_t n) {
    Bytes b;
    EntryData(b, 12, u"cat");
    PrivatePart(b, false, 3);
    EntryData(b, 5, u"dog");
    PrivatePart(b, true, 0);
    // Any n of 2 or less gives only cat and dog.
    if (n > 2) {
        // eel has nothing private, yet it still gets a full private part: the save writes a
        // default part for it, as the test of entries with nothing private checks.
        EntryData(b, 1, u"eel");
        PrivatePart(b, false, 0);
    }
    return b;
}

// The host's file of HostEntries(n).
Bytes HostFile(int32_t n) {
    Bytes b;
    Int32(b, 37); // list-file header of the word-list tool
    Int32(b, 0);
    Int32(b, 0);
    Int32(b, 0);
    ShortString(b, "Word List32");
    // Pads the host's header with zeros to 57 bytes, where the base part begins.
    b.resize(57, 0);
    // The base part's entry count must match the entries that follow.
    const Bytes base = BasePart(kLowestSavedVersion, n);
    b.insert(b.end(), base.begin(), base.end());
    const Bytes entries = HostEntries(n);
    b.insert(b.end(), entries.begin(), entries.end());
    return b;
}

Bytes TwoEntryFile() {
    return HostFile(2);
}

class ListFileTest : public ContainerTest {
protected:
    // One folder per test, named after the running test.
    std::filesystem::path folder = qx_testing::MakeTempFolder(
        "qx_listfile_" +
        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_");
    std::filesystem::path file = folder / "two.lst";

    void SetUp() override {
        list->StoredListInfo->fdata.info_derives_from_filename = u"a.txt";
        list->SetOverSpillExtraSavedDatatemp1(7);
        // This content is what HostFile(2) encodes: cat 12 with bookmark 3, and dog 5 marked
        // deleted.
        list->AddEntry(std::make_unique<TTestEntry>(list.get(), &holder, u"cat", 12));
        list->AddEntry(std::make_unique<TTestEntry>(list.get(), &holder, u"dog", 5));
        list->SetABookmark(3, 0);
        list->DeleteOne(1, true);
    }
    // Removes the folder together with any file the test left in it.
    void TearDown() override { std::filesystem::remove_all(folder); }
    static Bytes Read(const std::filesystem::path& f) {
        std::ifstream in(f, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const std::filesystem::path& f, const Bytes& b) {
        std::ofstream out(f, std::ios::binary);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
};

TEST_F(ListFileTest, ATwoEntryListIsSavedByteForByteAndReadBack) {
    ASSERT_TRUE(list->SaveToFile(file));
    EXPECT_EQ(Read(file), TwoEntryFile());
    // A successful save leaves no temporary .saving file beside the list.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".saving"));

    // Loads from the expected image rather than from the save, so the load is tested on its own.
    Write(file, TwoEntryFile());
    auto back = TTestList::LoadFromFile(&holder, file);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->Count(), 2);
    EXPECT_EQ(back->Entry(0)->word, u"cat");
    EXPECT_EQ(back->Entry(0)->freq, 12);
    EXPECT_EQ(back->GetBookMarkNumber(0), 3);
    EXPECT_FALSE(back->GetDeleted(0));
    EXPECT_EQ(back->Entry(1)->word, u"dog");
    EXPECT_TRUE(back->GetDeleted(1));
    EXPECT_EQ(back->GetVersionNumber(), kLowestSavedVersion);
    EXPECT_EQ(back->StoredListInfo->fdata.info_derives_from_filename, u"a.txt");
    // Loaded entries point back to the new list as their parent.
    EXPECT_EQ(back->Entry(1)->Parent, back.get());
}

TEST_F(ListFileTest, EntriesWithNothingPrivateGetNoPrivateObjectFromSaveOrLoad) {
    list->AddEntry(std::make_unique<TTestEntry>(list.get(), &holder, u"eel", 1));
    ASSERT_TRUE(list->SaveToFile(file));
    // Saving writes a default private part for eel without creating a private object for it.
    EXPECT_FALSE(list->Entry(2)->PrivateObjExists());
    const Bytes saved = Read(file);
    EXPECT_EQ(saved, HostFile(3));

    auto back = TTestList::LoadFromFile(&holder, file);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->Count(), 3);
    EXPECT_TRUE(back->Entry(0)->PrivateObjExists()); // the bookmark
    EXPECT_TRUE(back->Entry(1)->PrivateObjExists()); // the deleted flag
    // A part that reads back as a default one creates no object.
    EXPECT_FALSE(back->Entry(2)->PrivateObjExists());
    EXPECT_EQ(back->GetBookMarkNumber(0), 3);
    EXPECT_TRUE(back->GetDeleted(1));
    EXPECT_EQ(back->Entry(2)->word, u"eel");
    // Saved again, the entries come out as they were read (the base part now has headings).
    ASSERT_TRUE(back->SaveToFile(file));
    const Bytes again = Read(file);
    const Bytes entries = HostEntries(3);
    ASSERT_GE(again.size(), entries.size());
    EXPECT_EQ(Bytes(again.end() - static_cast<std::ptrdiff_t>(entries.size()), again.end()),
              entries);
}

TEST_F(ListFileTest, ATruncatedFileDoesNotLoad) {
    const Bytes whole = TwoEntryFile();
    // The cuts fall inside the host header, at its end, inside the base part (70), early in the
    // entries (330) and near the end; none of them may load.
    for (size_t cut :
         {size_t(20), size_t(57), size_t(70), size_t(330), whole.size() - 30, whole.size() - 1}) {
        Write(file, Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
        EXPECT_EQ(TTestList::LoadFromFile(&holder, file), nullptr) << cut;
    }
}

TEST_F(ListFileTest, EveryFailedWriteCloseOrRenameKeepsTheOldFile) {
    const Bytes want = TwoEntryFile();
    // The string the helper returns is compared with the full two-entry image.
    EXPECT_EQ(safe_write_testing::ExpectEveryFaultKeepsTheOldFile(safe_write_testing::Unsynced(
                  {file, "old list", [&] { return list->SaveToFile(file); }})),
              std::string(want.begin(), want.end()));
}

TEST_F(ListFileTest, AFailedSaveLeavesTheOldFileAsItWas) {
    ASSERT_TRUE(list->SaveToFile(file));
    const Bytes old = Read(file);
    list->AddEntry(std::make_unique<TTestEntry>(list.get(), &holder, u"eel", 1));
    // Forces the third entry's save to fail partway through.
    list->Entry(2)->fail_on_save = true;
    EXPECT_FALSE(list->SaveToFile(file));
    // The file keeps the bytes of the earlier save, and no temporary file remains.
    EXPECT_EQ(Read(file), old);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".saving"));
}

namespace {

TEST(SetColumns, ReadingAListFindsItsSetColumnsAmongTheHeadings) {
    QXBaseHolderUnit::TQXBaseHolder holder;
    auto l = TTestList::New(&holder); // the word list's Set column is 8
    const auto heading = [](int16_t col, bool computedSet, const char16_t* caption) {
        Wdef::TGrid_head32 h;
        h.original_column = col;
        h.extra_computed = computedSet;
        // Only the computed heading is given the Set type; the others are plain parsed floats.
        h.extra_column_type = computedSet ? Wdef::tnc_extra_set : Wdef::tnc_parsed_float;
        h.heading = caption;
        return h;
    };
    l->GridHeadings()->AddOne(heading(1, false, u"Word"));
    l->GridHeadings()->AddOne(heading(8, false, u"Set"));
    // Column 11 counts as a Set column because it is computed and typed tnc_extra_set; column 8
    // counts because it is the list type's own.
    l->GridHeadings()->AddOne(heading(11, true, u"Mine"));
    l->GridHeadings()->AddOne(heading(12, false, u"Other"));
    rtl::TBytesStream s;
    ASSERT_TRUE(l->TQXBaseDataClass::SaveToStream(s));
    s.SetPosition(0);
    auto back = TTestList::New(&holder);
    ASSERT_TRUE(back->TQXBaseDataClass::ReadFromStream(s));
    // The Set columns are found while the headings are read back, in heading order.
    Useful_Classes_base::TQXActiveLongintList& sets = *back->ColumnSetnums();
    ASSERT_EQ(sets.Count(), 2);
    EXPECT_EQ(sets.GetAValue(0), 8);
    EXPECT_EQ(sets.GetAValue(1), 11);
    // The current Set column is the last one found.
    EXPECT_EQ(sets.CurrentItemValue(), 11);
    EXPECT_TRUE(back->IsASetColumnColumn(8));
    EXPECT_FALSE(back->IsASetColumnColumn(12));
    const Useful_Classes_base::TStringAndIntegerRec info = back->GetCurrentSetColumnInfo();
    EXPECT_EQ(info.i, 2);
    EXPECT_EQ(info.s, u"Mine");
}

TEST(SaveAsFormat, TheExtensionFollowsTheFormatAndTheListType) {
    struct Case {
        const char16_t* name;
        basic_types::TSave_as_format format;
        Wdef::TQuorvexList list;
        const char16_t* result;
    };
    // The paths cover replacing an extension, adding one, a folder name with a dot that must stay,
    // and the default extension for a concordance.
    const Case cases[] = {
        {u"/data/my list.lst", basic_types::as_txt, Wdef::lt_word_list, u"/data/my list.txt"},
        {u"/data/words", basic_types::as_xml, Wdef::lt_word_list, u"/data/words.xml"},
        {u"/d/a.b/c.old", basic_types::as_default_for_list, Wdef::lt_concordance_list,
         u"/d/a.b/c.cnc"},
        {u"/d/c.txt", basic_types::as_Excel_spreadsheet, Wdef::lt_keyword_list, u"/d/c.xlsx"},
    };
    // Names the failing case in UTF-8.
    for (const Case& c : cases)
        EXPECT_EQ(TQXBaseDataClass::ChangedFileNameForSaveASFormat(c.name, c.format, c.list),
                  c.result)
            << rtl::StringToUtf8(c.name);
}

} // namespace
