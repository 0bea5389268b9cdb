/*
 * Tests the entry base against its stored form and its list behaviour: the private part is checked
 * byte for byte as written, read back in each older form, cut short and fed bad counts, and its
 * save is checked against a stream that refuses writes. Little-endian byte helpers build the
 * expected parts. TWordEntry gives the word, affix, frequency and dispersion methods fixed answers
 * so the base's own code can be traced. Further tests cover category setters, join ownership and
 * frequency arrays. The list tests give entries a real TQXSister whose numbers are computed from
 * row and column.
 */
#include "listdata/work_QX_base_entries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

#include "foundation/Pointer_UTILS.h"
#include "listdata/work_QX_base.h"
#include "messages/Base_HeadingsU.h"
#include "rtl/streams.h"
#include "textproc/My_TMSStyleBase.h"
#include "textproc/TMS_utils.h"

namespace work_QX_base {
namespace {

using Bytes = std::vector<uint8_t>;
using work_base_elements::TStoredListInfo;

// Low byte first, as the private part is stored; 254 gives the bytes 254, 0.
void PutLE16(Bytes& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

// Shifting the unsigned value by 0, 8, 16 and 24 bits keeps negatives exact: -1 gives four bytes
// of 255.
void PutLE32(Bytes& b, int32_t v) {
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    }
}

// Int32 count of UTF-16 code units, then each unit as two little-endian bytes, so u"N" takes 6
// bytes and u"" takes 4.
void PutStreamString(Bytes& b, const rtl::String& s) {
    PutLE32(b, static_cast<int32_t>(s.size()));
    for (char16_t c : s) {
        PutLE16(b, c);
    }
}

// An empty extra font list as a list of version 20 or later stores it: count 0,
// version 3.
void PutEmptyFontList(Bytes& b) {
    // These 8 bytes open every part built for headers of version 20 or later; the version-12 test
    // writes a lone count instead.
    PutLE32(b, 0);
    PutLE32(b, 3);
}

// A memory stream that takes only the first `limit` bytes written to it.
class TFullStream : public rtl::TBytesStream {
public:
    // The limit counts from the stream's start, not from each write.
    explicit TFullStream(int64_t limit) : limit_(limit) {}
    int32_t Write(const void* buffer, int32_t count) override {
        // Room left before the limit, never below 0: with limit 7, position 4 and an 8-byte write,
        // 3 bytes are stored and 3 returned, which the save sees as a failing stream.
        const int64_t room = std::max<int64_t>(0, limit_ - Position());
        return rtl::TBytesStream::Write(buffer,
                                        static_cast<int32_t>(std::min<int64_t>(room, count)));
    }

private:
    int64_t limit_;
};

// An entry of a tool: a word with its affixes and frequency.
class TWordEntry : public TQXBaseListObject {
public:
    // No list and no holder, so only methods that need neither run; tests that need a list set
    // Parent themselves.
    TWordEntry(rtl::String p, rtl::String w, rtl::String s, int32_t f)
        : TQXBaseListObject(nullptr, nullptr), prefix(std::move(p)), word(std::move(w)),
          suffix(std::move(s)), freq(f) {}
    explicit TWordEntry(int32_t f = 0) : TWordEntry(u"", u"", u"", f) {}

    rtl::String MainWordOnly() override { return word; }
    rtl::String MainWordPrefix() override { return prefix; }
    rtl::String MainWordSuffix() override { return suffix; }
    int32_t MainWordFrequency() override { return freq; }
    // The fixed 3 and 0.5 let WordDatumAndNeutralBodies see that JoinedWordDatum takes n_files and
    // dispersion from these overrides.
    int32_t MainNTexts() override { return 3; }
    float GetDispersion() override { return 0.5f; }

    rtl::String prefix, word, suffix;
    int32_t freq;
};

// Only the stored version and can_save_deleted are set; the latter decides whether the separate
// deleted byte is written and read, and 21 keeps the version-20 font list form.
TStoredListInfo Header(bool can_save_deleted, int32_t version = 21) {
    TStoredListInfo h;
    h.stored_version_number = version;
    h.can_save_deleted = can_save_deleted;
    return h;
}

// The private part of an entry that is deleted, matched, marked as a group
// member, with bookmark 9 and one category "N" in true column 4 with colour
// $FF.
Bytes Version4Part(bool with_deleted_byte) {
    // Laid out in the header's order: font list, optional deleted byte, marker 254, version 4, 28
    // detail bytes, then one category item (count 1, true column 4, colour 0xFF, "N"); with the
    // deleted byte it is 61 bytes long.
    Bytes b;
    PutEmptyFontList(b);
    if (with_deleted_byte) {
        b.push_back(1);
    }
    PutLE16(b, 254);
    PutLE32(b, 4);
    // These must equal the record exactly as FillVersion4Entry leaves it, compared whole.
    const Bytes details{4, 0, 0, 0, 0, 1, 1, 2, 0, 0, 0, 0, 0, 0,
                        0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0};
    b.insert(b.end(), details.begin(), details.end());
    PutLE32(b, 1);
    PutLE32(b, 4);
    PutLE32(b, 0xFF);
    PutStreamString(b, u"N");
    return b;
}

// Builds in memory the entry whose save Version4Part spells out; the private object is made first
// because fdetails is reached through privateobj directly, while the two setters would create it
// themselves.
void FillVersion4Entry(TWordEntry& e) {
    e.EnsurePrivateObjExists();
    e.privateobj->fdetails.deleted = true;
    e.privateobj->fdetails.matched = true;
    e.privateobj->fdetails.marcacao = Wdef::marcado_subordinate;
    e.SetABookMarknumber(9);
    e.SetCategory({4, 0xFF, u"N"});
}

// Each reader must give the neutral answer without a private object, and calls that change nothing
// (clearing colours, an empty category text) must not create one.
TEST(PrivateObj, EntryWithoutPrivatePartReportsNothing) {
    TWordEntry e;
    EXPECT_FALSE(e.PrivateObjExists());
    EXPECT_FALSE(e.IsDeleted());
    EXPECT_FALSE(e.IsMatched());
    EXPECT_FALSE(e.JoinedElsewhere());
    EXPECT_FALSE(e.HasJoined());
    EXPECT_EQ(e.IsMarked(), Wdef::marcado_clear);
    EXPECT_EQ(e.JoinCount(), 0);
    EXPECT_EQ(e.OwnJoinlist(), nullptr);
    const auto d = e.PrivateDetails();
    EXPECT_EQ(d.version, 0);
    EXPECT_EQ(d.bookmark, 0);
    EXPECT_EQ(d.tag_number_1Based, 0);
    const auto c = e.GetCategory(3);
    EXPECT_EQ(c.true_column_number, 0);
    EXPECT_EQ(c.s, u"");
    // With no item for the column, GetCategory gives the standard background, expected here as
    // 0xFFFFFF.
    EXPECT_EQ(c.background_colour, 0xFFFFFF);
    e.ClearCategoryColour(-1);
    e.SetCategoryString(u"", 3); // an empty text creates nothing
    EXPECT_FALSE(e.PrivateObjExists());

    rtl::TBytesStream s;
    // Nothing is written when there is no private object; nullptr stands for Papai because no list
    // is needed.
    EXPECT_FALSE(e.SavePrivateToStream(nullptr, s, Header(true)));
    EXPECT_EQ(s.Size(), 0);
}

TEST(PrivateObj, WritesVersion4ByteForByte) {
    // Both header settings, since can_save_deleted adds or drops one byte between the font list
    // and the marker.
    for (bool deleted_byte : {true, false}) {
        TWordEntry e;
        FillVersion4Entry(e);
        rtl::TBytesStream s;
        ASSERT_TRUE(e.SavePrivateToStream(nullptr, s, Header(deleted_byte)));
        EXPECT_EQ(s.Bytes(), Version4Part(deleted_byte)) << deleted_byte;
    }
}

TEST(PrivateObj, ReadsVersion4AndTheSeparateDeletedFlag) {
    TWordEntry e;
    e.EnsurePrivateObjExists();
    rtl::TBytesStream s(Version4Part(true));
    // Header(true) makes the reader take the byte after the font list as the deleted flag.
    ASSERT_TRUE(e.ReadPrivateFromStream(nullptr, s, Header(true)));
    // The position check proves every byte of the part was consumed.
    EXPECT_EQ(s.Position(), s.Size());
    EXPECT_TRUE(e.IsDeleted());
    EXPECT_TRUE(e.IsMatched());
    EXPECT_EQ(e.IsMarked(), Wdef::marcado_subordinate);
    EXPECT_EQ(e.PrivateDetails().bookmark, 9);
    EXPECT_EQ(e.PrivateDetails().version, 4);
    const auto& a = *e.privateobj->annotations;
    ASSERT_EQ(a.Count(), 1);
    EXPECT_EQ(a.GetAString(0), u"N");
    EXPECT_EQ(a.GetATrueColumn(0), 4);
    EXPECT_EQ(a.GetABackgroundColour(0), 0xFF);

    // Without the separate byte the flag inside the 28 bytes is not used.
    TWordEntry f;
    f.EnsurePrivateObjExists();
    rtl::TBytesStream t(Version4Part(false));
    ASSERT_TRUE(f.ReadPrivateFromStream(nullptr, t, Header(false)));
    EXPECT_FALSE(f.IsDeleted());
    EXPECT_TRUE(f.IsMatched());
}

// Under a header without can_save_deleted the deleted flag is lost, while not_for_saving in the
// details and the category survive the round trip.
TEST(PrivateObj, RoundTripWithoutDeletedByteLosesTheFlag) {
    TWordEntry e;
    FillVersion4Entry(e);
    e.SetNotForSaving(true);
    rtl::TBytesStream s;
    ASSERT_TRUE(e.SavePrivateToStream(nullptr, s, Header(false)));
    // Rewinds so the same bytes are read back.
    s.SetPosition(0);
    TWordEntry r;
    r.EnsurePrivateObjExists();
    ASSERT_TRUE(r.ReadPrivateFromStream(nullptr, s, Header(false)));
    EXPECT_FALSE(r.IsDeleted());
    EXPECT_TRUE(r.PrivateDetails().not_for_saving);
    EXPECT_EQ(r.GetCategory(4).s, u"N");
}

// True only while a save would show nothing beyond a fresh TPrivateObj: a version at or below 4
// passes, but a later version, any set detail, or even an empty list made by get() counts as more.
TEST(PrivateObj, SavesAsANewOneOnlyWhenASaveShowsNothingMore) {
    struct Case {
        const char* name;
        void (*change)(TPrivateObj&);
        bool as_new;
    };
    const Case cases[] = {
        {"new", [](TPrivateObj&) {}, true},
        {"written version", [](TPrivateObj& p) { p.fdetails.version = 4; }, true},
        {"old version", [](TPrivateObj& p) { p.fdetails.version = 2; }, true},
        {"later version", [](TPrivateObj& p) { p.fdetails.version = 5; }, false},
        {"deleted", [](TPrivateObj& p) { p.fdetails.deleted = true; }, false},
        {"bookmark", [](TPrivateObj& p) { p.fdetails.bookmark = 1; }, false},
        {"spare byte", [](TPrivateObj& p) { p.fdetails.spare[3] = 1; }, false},
        {"mark", [](TPrivateObj& p) { p.fdetails.marcacao = Wdef::marcado_subordinate; }, false},
        {"empty category list", [](TPrivateObj& p) { p.annotations.get(); }, false},
        {"empty font list", [](TPrivateObj& p) { p.ExtraFontList.get(); }, false},
        {"empty join list", [](TPrivateObj& p) { p.joinlist.get(); }, false},
    };
    for (const Case& c : cases) {
        // A fresh object per case, so changes do not accumulate.
        TPrivateObj p;
        c.change(p);
        EXPECT_EQ(p.SavesAsANewOne(), c.as_new) << c.name;
    }
}

// The older forms, each with what reading it must give.
struct OldForm {
    const char* name;
    Bytes bytes;
    // Only the version-1 form carries the separate deleted byte, so only it is read with
    // can_save_deleted set.
    bool can_save_deleted;
    rtl::String category;
    int32_t colour;
    bool matched;
    bool joined;
    bool deleted;
    Wdef::TMarkedF5Item mark;
};

// Each form opens with the version-20 empty font list, matching the Header(..., 20) its readers
// use.
std::vector<OldForm> OldForms() {
    std::vector<OldForm> forms;
    {
        // The marker is the category text itself, then the matched byte.
        Bytes b;
        PutEmptyFontList(b);
        // 'A' as a UInt16 is below 254, so the reader takes it as the one-character Set category,
        // not as a marker.
        PutLE16(b, 'A');
        b.push_back(1);
        forms.push_back({"marker 65", b, false, u"A", 0, true, false, false, Wdef::marcado_clear});
    }
    {
        Bytes b;
        PutEmptyFontList(b);
        // With can_save_deleted set this byte sits before the marker, as in version 4.
        b.push_back(1); // deleted
        PutLE16(b, 254);
        PutLE32(b, 1);
        b.push_back(1); // joined
        PutStreamString(b, u"cat");
        b.push_back(0); // matched
        forms.push_back({"version 1", b, true, u"cat", 0, false, true, true, Wdef::marcado_clear});
    }
    {
        // A marker above 254 carries no version: the version-0 layout without the
        // joined byte.
        Bytes b;
        PutEmptyFontList(b);
        PutLE16(b, 300);
        PutStreamString(b, u"hi");
        b.push_back(1); // matched
        forms.push_back(
            {"marker 300", b, false, u"hi", 0, true, false, false, Wdef::marcado_clear});
    }
    {
        Bytes b;
        PutEmptyFontList(b);
        PutLE16(b, 254);
        PutLE32(b, 0);
        // A joined byte of 0 keeps JoinedElsewhere false for this form.
        b.push_back(0); // joined
        PutStreamString(b, u"v0");
        b.push_back(1); // matched
        forms.push_back({"version 0", b, false, u"v0", 0, true, false, false, Wdef::marcado_clear});
    }
    {
        Bytes b;
        PutEmptyFontList(b);
        PutLE16(b, 254);
        PutLE32(b, 2);
        const Bytes details{2, 0, 0, 0, 1, 0, 1, 1};
        b.insert(b.end(), details.begin(), details.end());
        // Versions 2 and 3 end with the category string and no matched byte; even this empty
        // category is expected as one item.
        PutStreamString(b, u"");
        forms.push_back({"version 2", b, false, u"", 0, false, true, false, Wdef::marcado_boss});
    }
    {
        Bytes b;
        PutEmptyFontList(b);
        PutLE16(b, 254);
        PutLE32(b, 3);
        const Bytes details{3, 0, 0, 0, 0, 1, 0, 0, 0x34, 0x12, 0, 0, 0, 0,
                            0, 0, 0, 0, 0, 0, 0, 0, 0,    0,    0, 0, 0, 0};
        b.insert(b.end(), details.begin(), details.end());
        PutStreamString(b, u"v3");
        forms.push_back(
            {"version 3", b, false, u"v3", 0x1234, true, false, false, Wdef::marcado_clear});
    }
    return forms;
}

TEST(PrivateObj, ReadsEveryOlderForm) {
    // With no list given, old categories are expected in the Set column predefined for
    // lt_none_in_use.
    const int32_t set_column = Base_HeadingsU::PredefinedSetColumnNumber[Wdef::lt_none_in_use];
    for (const OldForm& f : OldForms()) {
        TWordEntry e;
        e.EnsurePrivateObjExists();
        rtl::TBytesStream s(f.bytes);
        ASSERT_TRUE(e.ReadPrivateFromStream(nullptr, s, Header(f.can_save_deleted, 20))) << f.name;
        // Each form must be consumed exactly, with no byte left over.
        EXPECT_EQ(s.Position(), s.Size()) << f.name;
        EXPECT_EQ(e.IsMatched(), f.matched) << f.name;
        EXPECT_EQ(e.JoinedElsewhere(), f.joined) << f.name;
        EXPECT_EQ(e.IsDeleted(), f.deleted) << f.name;
        EXPECT_EQ(e.IsMarked(), f.mark) << f.name;
        const auto& a = *e.privateobj->annotations;
        ASSERT_EQ(a.Count(), 1) << f.name;
        EXPECT_EQ(a.GetAString(0), f.category) << f.name;
        EXPECT_EQ(a.GetATrueColumn(0), set_column) << f.name;
        EXPECT_EQ(a.GetABackgroundColour(0), f.colour) << f.name;
    }
}

// Older lists (below version 20) store the font list as a count alone.
TEST(PrivateObj, ReadsTheFontListOfItsListVersion) {
    // For version 12 the font list is the Int32 count 0 alone, then marker 'B' and matched byte 0.
    Bytes b;
    PutLE32(b, 0);
    PutLE16(b, 'B');
    b.push_back(0);
    TWordEntry e;
    e.EnsurePrivateObjExists();
    rtl::TBytesStream s(b);
    ASSERT_TRUE(e.ReadPrivateFromStream(nullptr, s, Header(false, 12)));
    EXPECT_EQ(e.privateobj->annotations->GetAString(0), u"B");
}

// Every strict prefix of each valid part, from 0 bytes up to one short, must make the read fail;
// version 21 reads the same font list form as 20.
TEST(PrivateObj, TruncatedPartsFailCleanly) {
    const Bytes v4 = Version4Part(true);
    std::vector<std::pair<Bytes, bool>> parts{{v4, true}};
    for (const OldForm& f : OldForms()) {
        parts.emplace_back(f.bytes, f.can_save_deleted);
    }
    for (const auto& [full, deleted_byte] : parts) {
        for (size_t n = 0; n < full.size(); ++n) {
            TWordEntry e;
            e.EnsurePrivateObjExists();
            // The first n bytes of the part.
            rtl::TBytesStream s(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n)));
            EXPECT_FALSE(e.ReadPrivateFromStream(nullptr, s, Header(deleted_byte, 21)))
                << "cut at " << n << " of " << full.size();
        }
    }
}

TEST(PrivateObj, BadStoredDataFails) {
    // A negative version.
    Bytes b;
    PutEmptyFontList(b);
    PutLE16(b, 254);
    // Version -1 after marker 254, followed by version-0-shaped bytes, must still be refused.
    PutLE32(b, -1);
    b.push_back(0);
    PutStreamString(b, u"");
    b.push_back(0);
    TWordEntry e;
    e.EnsurePrivateObjExists();
    rtl::TBytesStream s(b);
    EXPECT_FALSE(e.ReadPrivateFromStream(nullptr, s, Header(false)));

    // A category count far beyond what the stream holds.
    Bytes c;
    PutEmptyFontList(c);
    PutLE16(c, 254);
    PutLE32(c, 4);
    c.insert(c.end(), 28, 0);
    // Count 0x7FFFFFFF with no items after it: the read must fail and leave the category list
    // empty, not partly filled.
    PutLE32(c, 0x7FFFFFFF);
    TWordEntry f;
    f.EnsurePrivateObjExists();
    rtl::TBytesStream t(c);
    EXPECT_FALSE(f.ReadPrivateFromStream(nullptr, t, Header(false)));
    EXPECT_EQ(f.privateobj->annotations->Count(), 0);
}

TEST(PrivateObj, FailedFontListWriteStopsThePart) {
    // Rooms 0, 3 and 7 are all below the 8-byte font list, so its write fails and the save must
    // stop there, never writing past room.
    for (int64_t room : {0, 3, 7}) {
        TWordEntry e;
        FillVersion4Entry(e);
        TFullStream s(room);
        EXPECT_FALSE(e.SavePrivateToStream(nullptr, s, Header(true))) << room;
        EXPECT_LE(s.Size(), room);
    }
    // A failure after the font list is reported too.
    for (int64_t room : {8, 12, 20, 50}) {
        TWordEntry e;
        FillVersion4Entry(e);
        TFullStream s(room);
        EXPECT_FALSE(e.SavePrivateToStream(nullptr, s, Header(true))) << room;
    }
}

TEST(Categories, SetReplaceColourAndClear) {
    // Trace: "x" makes column 3's item, 0x123 colours it, 0x456 adds column 5 without text,
    // SetCategory replaces column 3's item whole with "y"/0x789, and "z" fills column 5's text
    // keeping 0x456: two items, in order of creation.
    TWordEntry e;
    e.SetCategoryString(u"x", 3);
    e.SetCategoryColour(0x123, 3);
    e.SetCategoryColour(0x456, 5); // a new item without text
    e.SetCategory({3, 0x789, u"y"});
    e.SetCategoryString(u"z", 5);
    const auto& a = *e.privateobj->annotations;
    ASSERT_EQ(a.Count(), 2);
    EXPECT_EQ(a.GetAString(0), u"y");
    EXPECT_EQ(a.GetABackgroundColour(0), 0x789);
    EXPECT_EQ(a.GetAString(1), u"z");
    EXPECT_EQ(a.GetABackgroundColour(1), 0x456);

    e.ClearCategoryColour(7); // no item there: nothing changes
    EXPECT_EQ(a.GetABackgroundColour(0), 0x789);
    EXPECT_EQ(a.GetABackgroundColour(1), 0x456);
    e.ClearCategoryColour(5);
    EXPECT_EQ(a.GetABackgroundColour(0), 0x789);
    EXPECT_EQ(a.GetABackgroundColour(1), 0);
    e.ClearCategoryColour(-1);
    EXPECT_EQ(a.GetABackgroundColour(0), 0);
    // A colour of 0 is given as the current style's background.
    const auto saved = My_TMSStyleBase::Global_TMSStyle;
    for (auto style : {My_TMSStyleBase::tms_style_7, My_TMSStyleBase::tms_style_8}) {
        My_TMSStyleBase::Global_TMSStyle = style;
        // Column 3's stored colour is 0 after the clear, so GetCategory reports each style's base
        // background instead.
        const auto c = e.GetCategory(3);
        EXPECT_EQ(c.true_column_number, 3);
        EXPECT_EQ(c.s, u"y");
        EXPECT_EQ(c.background_colour, TMS_utils::GetABaseTMSBackgroundColour(style));
    }
    My_TMSStyleBase::Global_TMSStyle = saved;
    // A non-zero colour is returned as stored.
    e.SetCategoryColour(0x456, 5);
    EXPECT_EQ(e.GetCategory(5).background_colour, 0x456);
}

TEST(Joins, JoiningMovesMembersToTheNewHead) {
    // b first gathers c and d; joining b under a moves b's members after b, leaving b's list
    // empty, so joins stay one level deep.
    TWordEntry a(1), b(2), c(3), d(4);
    b.JoinFrom(&c);
    b.JoinFrom(&d);
    a.JoinFrom(&b);
    ASSERT_EQ(a.JoinCount(), 3);
    EXPECT_EQ(a.OwnJoinlist()->Get(0), &b);
    EXPECT_EQ(a.OwnJoinlist()->Get(1), &c);
    EXPECT_EQ(a.OwnJoinlist()->Get(2), &d);
    EXPECT_EQ(b.JoinCount(), 0);
    EXPECT_TRUE(b.JoinedElsewhere());
    EXPECT_TRUE(c.JoinedElsewhere());
    EXPECT_FALSE(a.JoinedElsewhere());
    EXPECT_TRUE(a.HasJoined());
}

TEST(Joins, MembersCreatedByLoadingBelongToTheHead) {
    // Leak and use-after-free detection check who frees the loaded members.
    TWordEntry lone;
    // lone has no private object, so the member is freed and nothing is added.
    lone.AddPrivateJoinInstance(std::make_unique<TWordEntry>(5)); // no private object: freed
    EXPECT_EQ(lone.JoinCount(), 0);

    auto b = std::make_unique<TWordEntry>(2);
    b->EnsurePrivateObjExists();
    b->AddPrivateJoinInstance(std::make_unique<TWordEntry>(7));
    b->AddPrivateJoinInstance(std::make_unique<TWordEntry>(8));
    // AddPrivateJoinInstance sets join_created_in_load; a reports it too once it takes b's loaded
    // members.
    EXPECT_TRUE(b->PrivateDetails().join_created_in_load);
    ASSERT_EQ(b->JoinCount(), 2);

    TWordEntry a(1);
    a.JoinFrom(b.get());
    ASSERT_EQ(a.JoinCount(), 3);
    EXPECT_TRUE(a.PrivateDetails().join_created_in_load);
    // a holds b without owning it, but owns the loaded members it took from b.
    EXPECT_FALSE(a.OwnJoinlist()->Owns(b.get()));
    EXPECT_TRUE(a.OwnJoinlist()->Owns(a.OwnJoinlist()->Get(1)));
    // Freeing b must not free the members a now owns.
    b.reset(); // b's members now belong to a
    // Index 0 is b, which a never owned, so Delete frees nothing; the member with frequency 7
    // moves to index 0.
    a.OwnJoinlist()->Delete(0);
    EXPECT_EQ(a.OwnJoinlist()->Get(0)->MainWordFrequency(), 7);
}

TEST(Joins, FrequenciesAsArray) {
    // Frequencies in join order are 5, 9, 1, 7. With head 0 and max 3 the largest three come
    // largest first; head 4 with max 0 keeps order with no limit; max 6 pads two zeros; head 20
    // joins the values, so max 2 gives 20, 9.
    TWordEntry head, m1(5), m2(9), m3(1), m4(7);
    for (TWordEntry* m : {&m1, &m2, &m3, &m4}) {
        head.JoinFrom(m);
    }
    const TJoinlist& j = *head.OwnJoinlist();
    EXPECT_EQ(j.AsArrayOfIntegers(0, 3), (std::vector<int32_t>{9, 7, 5}));
    EXPECT_EQ(j.AsArrayOfIntegers(4, 0), (std::vector<int32_t>{4, 5, 9, 1, 7}));
    EXPECT_EQ(j.AsArrayOfIntegers(0, 6), (std::vector<int32_t>{5, 9, 1, 7, 0, 0}));
    EXPECT_EQ(j.AsArrayOfIntegers(20, 2), (std::vector<int32_t>{20, 9}));
}

TEST(Entry, WordDatumAndNeutralBodies) {
    // JoinedWordDatum is assembled from the overrides, and the bare base then gives its neutral
    // answers: column 1, nil pointer, no Set column without a list, an empty string, and stream
    // methods that succeed writing nothing.
    TWordEntry e(u"un", u"do", u"ne", 12);
    EXPECT_EQ(e.MainWordPlusPrefixAndSuffix(), u"undone");
    const auto d = e.JoinedWordDatum();
    EXPECT_EQ(d.n_files, 3);
    EXPECT_EQ(d.freq, 12);
    EXPECT_FLOAT_EQ(d.dispersion, 0.5f);
    EXPECT_EQ(d.word_details[my_types::dgso_prefix], u"un");
    EXPECT_EQ(d.word_details[my_types::dgso_main], u"do");
    EXPECT_EQ(d.word_details[my_types::dgso_suffix], u"ne");

    TQXBaseListObject base(nullptr, nullptr);
    EXPECT_EQ(base.ThisListsMainWordColumn(), 1);
    EXPECT_EQ(base.MainWordAsPointer(), nullptr);
    EXPECT_FALSE(base.MainWordCopiedToSetColumn()); // no list, no Set column
    EXPECT_EQ(base.GetAWordAsString(0, 1), u"");
    EXPECT_EQ(base.DataPointerToString(nullptr), u"");
    rtl::TBytesStream s;
    EXPECT_TRUE(base.SaveToStream(s));
    EXPECT_TRUE(base.ReadFromStream(s));
    EXPECT_EQ(s.Size(), 0);
}

TEST(BaseConvertedToUnicode, ConvertsAndFreesTheSource) {
    // The source is converted in code page 1252; empty and nil sources both give a fresh empty
    // text, never nil.
    auto p =
        TQXBaseListObject::BaseConvertedToUnicode(1252, Pointer_UTILS::MyNewPAnsichar("caf\xE9"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(rtl::String(p.get()), u"caf\u00e9");
    auto q = TQXBaseListObject::BaseConvertedToUnicode(1252, Pointer_UTILS::MyNewPAnsichar(""));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q[0], u'\0');
    auto r = TQXBaseListObject::BaseConvertedToUnicode(1252, nullptr);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r[0], u'\0');
}

// ---- entries in a list

namespace list_tests {

// A list whose entries are plain base objects in alphabetical grid order, with text format read
// from fTextFormat and numbers computed.
class TNumberList : public TQXSister {
public:
    TNumberList(QXBaseHolderUnit::TQXBaseHolder* holder, Wdef::TQuorvexList type)
        : TQXSister(
              holder,
              [](TQXSister* parent, QXBaseHolderUnit::TQXBaseHolder* granny) {
                  return std::make_unique<TQXBaseListObject>(parent, granny);
              },
              Wdef::grid_alph_order, type, 0) {}

    file_utils::TQXFileFormat TextFormat() override { return fTextFormat; }
    // Row r, column c holds r + c / 4 as a float.
    Wdef::TNumberDisplayAndSinglesRec NumericalData(int32_t ACol, int32_t aRow) override {
        Wdef::TNumberDisplayAndSinglesRec n;
        n.number_display = Wdef::gdd_only_as_float;
        // Row 1, column 1 gives 1.25.
        n.computed_value = static_cast<float>(aRow) + static_cast<float>(ACol) / 4.0f;
        return n;
    }
};

std::unique_ptr<TNumberList> NewList(QXBaseHolderUnit::TQXBaseHolder& h, Wdef::TQuorvexList t) {
    // Lists are built through TQXBaseDataClass's factory rather than directly.
    return TQXBaseDataClass::Create<TNumberList>(&h, t);
}

// Column 0 has 3 decimals and column 1 has 2: (2,0) is 2.0 shown as "2.000", (1,1) is 1.25, and
// (10,2) is 10.5 with no heading, so 0 decimals give "11".
TEST(EntryInAList, NumbersShowWithTheirHeadingsDecimals) {
    QXBaseHolderUnit::TQXBaseHolder h;
    auto l = NewList(h, Wdef::lt_word_list);
    Wdef::TGrid_head32 head;
    head.decimals = 3;
    l->GridHeadings()->AddOne(head);
    head.decimals = 2;
    l->GridHeadings()->AddOne(head);
    TQXBaseListObject e(l.get(), &h);
    EXPECT_EQ(e.GetAWordAsString(2, 0), u"2.000");
    EXPECT_EQ(e.GetAWordAsString(1, 1), u"1.25");
    EXPECT_EQ(e.GetAWordPlusAffixesAsString(4, 1), u"4.25");
    EXPECT_EQ(e.GetAWordAsString(10, 2), u"11"); // no such heading: no decimals
}

// lt_word_list has a positive Set column, so "undone" becomes its category; lt_none_in_use has
// none, so the call returns False and makes no private object.
TEST(EntryInAList, MainWordCopiedToTheSetColumnOfItsListType) {
    QXBaseHolderUnit::TQXBaseHolder h;
    auto words = NewList(h, Wdef::lt_word_list);
    const int32_t set_column = Base_HeadingsU::PredefinedSetColumnNumber[Wdef::lt_word_list];
    ASSERT_GT(set_column, 0);
    TWordEntry e(u"un", u"do", u"ne", 1);
    e.Parent = words.get();
    EXPECT_TRUE(e.MainWordCopiedToSetColumn());
    EXPECT_EQ(e.GetCategory(set_column).s, u"undone");

    auto none = NewList(h, Wdef::lt_none_in_use);
    TWordEntry f(u"", u"x", u"", 1);
    f.Parent = none.get();
    EXPECT_FALSE(f.MainWordCopiedToSetColumn());
    EXPECT_FALSE(f.PrivateObjExists());
}

// The same 8-bit bytes read differently under code pages 1251 and 1252; after SetUnicode(true) the
// pointer is read as UTF-16.
TEST(EntryInAList, PointersReadInTheListsWidth) {
    QXBaseHolderUnit::TQXBaseHolder h;
    auto l = NewList(h, Wdef::lt_word_list);
    TQXBaseListObject e(l.get(), &h);
    l->fcodepage = 1251;
    EXPECT_EQ(e.DataPointerToString("\xE6\xE0"), u"\u0436\u0430");
    l->fcodepage = 1252;
    EXPECT_EQ(e.DataPointerToString("\xE6\xE0"), u"\u00e6\u00e0");
    l->SetUnicode(true);
    EXPECT_EQ(e.DataPointerToString(u"\u0436ord"), u"\u0436ord");
}

// Each old category lands in the word list type's Set column; only the version-2 form holds a
// mark, so the count reaches 1, and reading back the saved version-4 part, marked subordinate,
// makes 2.
TEST(EntryInAList, OldCategoriesGoToTheSetColumnAndMarksAreCounted) {
    QXBaseHolderUnit::TQXBaseHolder h;
    auto l = NewList(h, Wdef::lt_word_list);
    const int32_t set_column = Base_HeadingsU::PredefinedSetColumnNumber[Wdef::lt_word_list];
    for (const OldForm& f : OldForms()) {
        TWordEntry e;
        e.EnsurePrivateObjExists();
        rtl::TBytesStream s(f.bytes);
        ASSERT_TRUE(e.ReadPrivateFromStream(l.get(), s, Header(f.can_save_deleted, 20))) << f.name;
        EXPECT_EQ(e.GetCategory(set_column).s, f.category) << f.name;
    }
    EXPECT_EQ(l->MarcacoesExistentes, 1); // the version-2 part's mark
    TWordEntry g;
    FillVersion4Entry(g);
    rtl::TBytesStream s;
    ASSERT_TRUE(g.SavePrivateToStream(l.get(), s, Header(true)));
    s.SetPosition(0);
    TWordEntry r;
    r.EnsurePrivateObjExists();
    ASSERT_TRUE(r.ReadPrivateFromStream(l.get(), s, Header(true)));
    EXPECT_EQ(l->MarcacoesExistentes, 2);
}

} // namespace list_tests

} // namespace
} // namespace work_QX_base
