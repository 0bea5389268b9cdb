// How the concordance host's list keeps and saves its entries.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "examples/concordance/conc_list.h"
#include "examples/concordance/conc_testing.h"
#include "os/safe_write_testing.h"
#include "rtl/streams.h"
#include "textproc/QXBaseHolderUnit.h"

namespace {

using namespace conc_testing;
using conc_list::TConcEntry;
using conc_list::TConcList;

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

TEST_F(ConcListKeeping, ASaveFailedAtAnyStepKeepsTheOldListFile) {
    const fs::path folder = fs::path(::testing::TempDir()) / "qxconc_list_faults";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "concordance.cnc";
    rtl::String error;
    safe_write_testing::TSaveUnderFaults t(file, "the old list", [&] {
        return list->SavedToFile(rtl::String(file.u16string()), error);
    });
    t.keeps_mode = false; // a new list file gets a new file's permission bits
    EXPECT_EQ(safe_write_testing::ExpectEveryFaultKeepsTheOldFile(t), Saved());
    fs::remove_all(folder);
}

} // namespace
