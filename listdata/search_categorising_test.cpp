/*
 * Checks the categorising functions case by case, and checks the holder's stream against a byte
 * fixture built here. Text, Number and Met build conditions and a category so that each table row
 * states one condition or link and its expected result. The stream tests build condition bytes at
 * fixed offsets, load them, write them back and compare. They then cut the input at every length
 * to check the failures and what is kept.
 */
#include "listdata/search_categorising.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "rtl/bytes.h"
#include "textproc/my_string_functions_words.h"

namespace {

using namespace search_categorising;
using Wdef::TSearchRequirementRec;

// Builds a text condition with the sought text, the filled value and an optional high bound for
// Between.
TSearchRequirementRec Text(Wdef::TSearchRequirementSeeks how, const char16_t* seek,
                           const char16_t* actual, const char16_t* high = u"") {
    TSearchRequirementRec r;
    r.how = how;
    r.s_seek_base = seek;
    r.s_actual = actual;
    r.s_seek_high = high;
    return r;
}

// Numerical counterpart: sets data_numerical together with low, actual and an optional high bound.
TSearchRequirementRec Number(Wdef::TSearchRequirementSeeks how, float low, float actual,
                             float high = 0) {
    TSearchRequirementRec r;
    r.how = how;
    r.data_numerical = true;
    r.n_seek_low = low;
    r.n_actual = actual;
    r.n_seek_high = high;
    return r;
}

// Wraps one or two conditions in a category; the single-condition cases rely on the default second
// record leaving the first condition's result standing under ccl_and.
bool Met(const TSearchRequirementRec& first, Wdef::TSearchRequirementLinkType link = Wdef::ccl_and,
         const TSearchRequirementRec& second = {}) {
    TDoubleSearchCategoryRec c;
    c.requirement[0] = first;
    c.requirement[1] = second;
    c.link_type = link;
    return CategConditionsMet(c);
}

TEST(CategConditionsMet, OneConditionByKind) {
    // Actual 5 fails n_seek_low 100, but with the other column set the bound becomes 4, so
    // GreaterThan holds.
    TSearchRequirementRec other = Number(Wdef::ccp_GreaterThan, 100, 5);
    other.Compare_with_OtherDataColumn = true;
    other.n_other_data_column_actual = 4;
    // Equality is tested against the other column's 4, not against n_seek_low 100.
    TSearchRequirementRec otherEq = Number(Wdef::ccp_Equals, 100, 4);
    otherEq.Compare_with_OtherDataColumn = true;
    otherEq.n_other_data_column_actual = 4;
    TSearchRequirementRec state;
    state.how = Wdef::ccp_is_marked;
    // Any mark other than marcado_clear counts as marked.
    state.is_marked = Wdef::marcado_subordinate;
    TSearchRequirementRec unmarked = state;
    unmarked.is_marked = Wdef::marcado_clear;
    TSearchRequirementRec deleted;
    deleted.how = Wdef::ccp_is_deleted;
    deleted.is_deleted = true;
    TSearchRequirementRec bounded = Text(Wdef::ccp_FoundAnywhereIn, u"CAT", u"THE CATS");
    // With both bounds CAT must stand as a whole word, so it is not found inside CATS.
    bounded.seek_low_flags = {my_types::myLeftBounded, my_types::myRightBounded};
    const struct {
        const char* what;
        TSearchRequirementRec r;
        bool met;
    } cases[] = {
        {"text equals", Text(Wdef::ccp_Equals, u"ABC", u"ABC"), true},
        {"text equals is case-sensitive", Text(Wdef::ccp_Equals, u"ABC", u"abc"), false},
        {"starts with", Text(Wdef::ccp_StartsWith, u"AB", u"ABC"), true},
        {"starts with, longer than the text", Text(Wdef::ccp_StartsWith, u"ABCD", u"ABC"), false},
        {"ends with", Text(Wdef::ccp_EndsWith, u"BC", u"ABC"), true},
        {"ends with, not at the end", Text(Wdef::ccp_EndsWith, u"AB", u"ABC"), false},
        {"text between accepts C", Text(Wdef::ccp_Between, u"B", u"C", u"D"), true},
        {"text between accepts the high bound", Text(Wdef::ccp_Between, u"B", u"D", u"D"), true},
        {"text between rejects DA", Text(Wdef::ccp_Between, u"B", u"DA", u"D"), false},
        {"text greater", Text(Wdef::ccp_GreaterThan, u"B", u"C"), true},
        {"text less", Text(Wdef::ccp_LessThan, u"B", u"C"), false},
        {"found anywhere", Text(Wdef::ccp_FoundAnywhereIn, u"CAT", u"THE CATS"), true},
        {"found anywhere, as a whole word", bounded, false},
        {"within n words reads like anywhere", Text(Wdef::ccp_FoundWithinNWordsOf, u"X", u"AXB"),
         true},
        {"word length equals", Number(Wdef::ccp_WordLengthEquals, 3, 0), false},
        {"numerical equals", Number(Wdef::ccp_Equals, 2.5f, 2.5f), true},
        {"numerical equals with the other column", otherEq, true},
        {"numerical between", Number(Wdef::ccp_Between, 1, 3, 3), true},
        {"numerical between, above", Number(Wdef::ccp_Between, 1, 4, 3), false},
        {"numerical greater than the other column", other, true},
        {"numerical less", Number(Wdef::ccp_LessThan, 1, 0.5f), true},
        {"numerical starts with reads the texts", Number(Wdef::ccp_StartsWith, 1, 1), true},
        {"marked", state, true},
        {"not marked", unmarked, false},
        {"deleted", deleted, true},
        {"spare", Text(Wdef::ccp_spare4, u"", u""), false},
        {"ignored", Text(Wdef::ccp_Ignore, u"A", u"A"), false},
    };
    // Each row runs under ccl_and with the default second condition; the message names the failing
    // row.
    for (const auto& c : cases)
        EXPECT_EQ(Met(c.r), c.met) << c.what;
    // ABCD has length 4, so greater than 3 holds and less than 3 does not.
    TSearchRequirementRec len = Text(Wdef::ccp_WordLengthGreaterThan, u"", u"ABCD");
    len.n_seek_low = 3;
    EXPECT_TRUE(Met(len));
    len.how = Wdef::ccp_WordLengthLessThan;
    EXPECT_FALSE(Met(len));
}

// The links as a truth table: and, or, but-not and spare, each with the first met or not and the
// second met, failed or ignored, plus opposite.
TEST(CategConditionsMet, LinksAndOpposite) {
    const TSearchRequirementRec yes = Text(Wdef::ccp_Equals, u"A", u"A");
    const TSearchRequirementRec no = Text(Wdef::ccp_Equals, u"A", u"B");
    const TSearchRequirementRec skip = Text(Wdef::ccp_Ignore, u"A", u"A");
    TSearchRequirementRec notYes = yes;
    notYes.opposite = true;
    TSearchRequirementRec notNo = no;
    notNo.opposite = true;
    const struct {
        const char* what;
        TSearchRequirementRec a;
        Wdef::TSearchRequirementLinkType link;
        TSearchRequirementRec b;
        bool met;
    } cases[] = {
        {"and: both", yes, Wdef::ccl_and, yes, true},
        {"and: second fails", yes, Wdef::ccl_and, no, false},
        {"and: first fails", no, Wdef::ccl_and, yes, false},
        {"and: no second", yes, Wdef::ccl_and, skip, true},
        {"or: first", yes, Wdef::ccl_or, no, true},
        {"or: second", no, Wdef::ccl_or, yes, true},
        {"or: neither", no, Wdef::ccl_or, no, false},
        {"but not: second holds", yes, Wdef::ccl_but_not, yes, false},
        {"but not: second fails", yes, Wdef::ccl_but_not, no, true},
        {"but not: first fails", no, Wdef::ccl_but_not, no, false},
        {"spare: second decides with the first", no, Wdef::ccl_spare, yes, false},
        {"spare: both", yes, Wdef::ccl_spare, yes, true},
        {"first ignored, and", skip, Wdef::ccl_and, yes, false},
        {"first ignored, or", skip, Wdef::ccl_or, yes, true},
        {"first ignored, or, second fails", skip, Wdef::ccl_or, no, false},
        {"first ignored, but not", skip, Wdef::ccl_but_not, no, false},
        {"opposite turns equals into not-equal", notNo, Wdef::ccl_and, skip, true},
        {"opposite of a holding equals", notYes, Wdef::ccl_and, skip, false},
        {"opposite of the second is not read", yes, Wdef::ccl_and, notYes, true},
    };
    // The last row puts opposite on the second condition, where it is not read.
    for (const auto& c : cases)
        EXPECT_EQ(Met(c.a, c.link, c.b), c.met) << c.what;
}

// cats[1] fails, so it adds no colour and its found stays 0; the others add their colours in
// category order and count once.
TEST(Categorising, AnyMetCountsAndMeanColour) {
    TSearchCategoryRecArrayArray cats(3);
    cats[0].requirement[0] = Text(Wdef::ccp_Equals, u"A", u"A");
    cats[0].requirement[0].colour = 0x0000FF;
    cats[1].requirement[0] = Text(Wdef::ccp_Equals, u"A", u"B");
    cats[2].requirement[0] = Text(Wdef::ccp_StartsWith, u"A", u"AB");
    cats[2].requirement[0].colour = 0xFF0000;
    const TConditionsMetRecArray met = AnyCategConditionsMet(cats);
    ASSERT_EQ(met.size(), 2u);
    EXPECT_EQ(met[0].colour, 0x0000FF);
    EXPECT_EQ(met[1].colour, 0xFF0000);
    EXPECT_EQ(cats[0].requirement[0].found, 1);
    EXPECT_EQ(cats[1].requirement[0].found, 0);

    // No colours gives the none value; a single colour comes back unchanged.
    EXPECT_EQ(MeanColourOf({}), 0xFFFFFF);
    EXPECT_EQ(MeanColourOf({{0x123456}}), 0x123456);
    // (c1 * 128 + c2 * 127) div 256 per byte: red and blue at half, the later one weighing more
    // after a third.
    EXPECT_EQ(MeanColourOf({{0x0000FF}, {0xFF0000}}), 0x7E007F);
    // Mixing 0x00FF00 into 0x7E007F at half weight halves the two earlier colours again.
    EXPECT_EQ(MeanColourOf({{0x0000FF}, {0xFF0000}, {0x00FF00}}), 0x3F7E3F);
}

TEST(Categorising, NearestContextToMidpoint) {
    const rtl::String text = u"cat sat on the cat mat";
    // cat at 1 and 16.
    const struct {
        // Each midpoint is paired with the occurrence expected to be nearest; 100 lies past the
        // last occurrence and takes it.
        int32_t midpoint;
        int32_t expected; // position whose context comes back
    } cases[] = {{1, 1}, {12, 16}, {8, 1}, {9, 16}, {100, 16}};
    // |8 - 1| = 7 < |8 - 16| = 8; 9 lies between at distances 8 and 7.
    for (const auto& c : cases)
        EXPECT_EQ(NearestContextToMidpoint(Wdef::ccp_FoundWithinNWordsOf, text, u"cat", 1,
                                           c.midpoint, {}, {}),
                  my_string_functions::NManyWordsContext(Wdef::ccp_FoundWithinNWordsOf, text,
                                                         c.expected, 1))
            << c.midpoint;
    // A tie goes to the earlier occurrence: "cat x cat", midpoint 4 between 1 and 7.
    EXPECT_EQ(NearestContextToMidpoint(Wdef::ccp_FoundWithinNWordsToRightOf, u"cat x cat", u"cat",
                                       1, 4, {}, {}),
              my_string_functions::NManyWordsContext(Wdef::ccp_FoundWithinNWordsToRightOf,
                                                     u"cat x cat", 1, 1));
    // A neighbour that never occurs gives the empty string.
    EXPECT_EQ(NearestContextToMidpoint(Wdef::ccp_FoundWithinNWordsOf, text, u"dog", 1, 5, {}, {}),
              u"");
}

// s_actual is left out of the comparison, neighbour_word is compared as text, and a changed spares
// byte is caught through the stored bytes.
TEST(Categorising, IdenticalSearchRequirements) {
    TSearchRequirementRec a = Text(Wdef::ccp_Equals, u"A", u"X", u"H");
    TSearchRequirementRec b = a;
    b.s_actual = u"other"; // not compared
    EXPECT_TRUE(IdenticalSearchRequirements(a, b));
    b.neighbour_word = u"n";
    EXPECT_FALSE(IdenticalSearchRequirements(a, b));
    b = a;
    b.spares[27] = 1;
    EXPECT_FALSE(IdenticalSearchRequirements(a, b));
}

// ---- the stream ----

using Bytes = std::vector<uint8_t>;

// Appends v as four bytes by rtl::PutInt32, the form in which the load reads counts.
void Int32(Bytes& b, int32_t v) {
    const size_t at = b.size();
    b.resize(at + 4);
    rtl::PutInt32(&b[at], v);
}

// One condition as stored: 100 bytes of fields, 4 zero bytes, then the text sought.
void Condition(Bytes& b, int32_t column, int32_t colour, uint8_t how, float low, bool opposite,
               const std::u16string& seek) {
    // The offsets below are the ones this helper fills; every other field byte stays zero.
    Bytes f(100, 0);
    rtl::PutInt32(&f[0], column);
    rtl::PutInt32(&f[4], colour);
    rtl::PutFloat(&f[16], low);
    f[32] = how;
    // Only the case-sensitive flag is set, so the load can be checked for it.
    f[40] = 1u << my_types::myCaseIsSensitive; // seek_low_flags
    f[43] = opposite ? 1 : 0;
    b.insert(b.end(), f.begin(), f.end());
    // Four zero bytes complete the 104-byte stored record; the stream string follows as a count
    // and then UTF-16 units, low byte first.
    Int32(b, 0);
    Int32(b, static_cast<int32_t>(seek.size()));
    for (char16_t c : seek) {
        b.push_back(static_cast<uint8_t>(c & 0xFF));
        b.push_back(static_cast<uint8_t>(c >> 8));
    }
}

// The count written is the argument; conditions follow for counts 1 to 3, and the second has an
// empty text.
Bytes Fixture(int32_t count) {
    Bytes b;
    Int32(b, count);
    Condition(b, 3, 0x00FF00, Wdef::ccp_StartsWith, 0, true, u"ab");
    if (count > 1)
        Condition(b, 2, 0, Wdef::ccp_GreaterThan, 10.5f, false, u"");
    if (count > 2)
        Condition(b, 7, 7, Wdef::ccp_Equals, 1, false, u"third");
    return b;
}

// The stream is filled and rewound so LoadFromStream reads from the start; an empty input writes
// nothing.
bool Load(TRequirementsArrayHolder& h, const Bytes& b) {
    rtl::TMemoryStream m;
    if (!b.empty())
        m.Write(b.data(), static_cast<int32_t>(b.size()));
    m.SetPosition(0);
    return h.LoadFromStream(m);
}

TEST(RequirementsStream, ReadsAndWritesTheFixture) {
    const Bytes fixture = Fixture(2);
    TRequirementsArrayHolder h;
    // The non-default link_type and s_seek_high show that loading zeroes fields the stream does
    // not carry.
    h.data.link_type = Wdef::ccl_or;
    h.data.requirement[0].s_seek_high = u"old";
    ASSERT_TRUE(Load(h, fixture));
    const TSearchRequirementRec& r0 = h.data.requirement[0];
    EXPECT_EQ(r0.original_data_column, 3);
    EXPECT_EQ(r0.colour, 0x00FF00);
    EXPECT_EQ(r0.how, Wdef::ccp_StartsWith);
    EXPECT_TRUE(r0.opposite);
    EXPECT_TRUE(r0.seek_low_flags.Contains(my_types::myCaseIsSensitive));
    EXPECT_EQ(r0.s_seek_base, u"ab");
    EXPECT_EQ(r0.s_seek_high, u""); // not stored: the record is zeroed first
    EXPECT_EQ(h.data.link_type, Wdef::ccl_and);
    EXPECT_EQ(h.data.requirement[1].n_seek_low, 10.5f);
    EXPECT_EQ(h.data.requirement[1].how, Wdef::ccp_GreaterThan);

    // neighbour_word is not stored, so the written bytes still equal the fixture.
    h.data.requirement[1].neighbour_word = u"lost";
    rtl::TMemoryStream out;
    ASSERT_TRUE(h.SaveToStream(out));
    Bytes written(static_cast<size_t>(out.Size()));
    out.SetPosition(0);
    out.Read(written.data(), static_cast<int32_t>(written.size()));
    // Byte equality holds because both conditions are written and the count is 2, as the fixture
    // states.
    EXPECT_EQ(written, fixture);
}

TEST(RequirementsStream, CutsAndCounts) {
    const Bytes whole = Fixture(2);
    // 116 bytes: the count, the first condition's 104 bytes, its text count and the 4 bytes of ab.
    const size_t first = 4 + 104 + 4 + 4; // count, condition 0 and its text
    // Every prefix shorter than the whole fixture must fail.
    for (size_t n = 0; n < whole.size(); ++n) {
        TRequirementsArrayHolder h;
        EXPECT_FALSE(Load(h, Bytes(whole.begin(), whole.begin() + static_cast<long>(n)))) << n;
        // What was read whole is kept.
        EXPECT_EQ(h.data.requirement[0].s_seek_base, n >= first ? u"ab" : u"") << n;
    }
    // Three conditions: two kept, the third passed over.
    TRequirementsArrayHolder three;
    const Bytes b3 = Fixture(3);
    rtl::TMemoryStream m;
    m.Write(b3.data(), static_cast<int32_t>(b3.size()));
    m.SetPosition(0);
    EXPECT_TRUE(three.LoadFromStream(m));
    // A position at the end shows that the third condition's bytes and text were consumed.
    EXPECT_EQ(m.Position(), m.Size());
    // The second condition still lands in requirement[1].
    EXPECT_EQ(three.data.requirement[1].original_data_column, 2);
    // A negative count.
    Bytes neg;
    Int32(neg, -1);
    TRequirementsArrayHolder h;
    EXPECT_FALSE(Load(h, neg));
    // A bad text count is a failed read, not an exception.
    Bytes bad = Fixture(1);
    // Offset 108 is the first text's count; -5 makes ReadAString raise, which the load turns into
    // false.
    rtl::PutInt32(&bad[4 + 104], -5);
    EXPECT_FALSE(Load(h, bad));
}

} // namespace
