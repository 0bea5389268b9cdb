/*
 * Checks the list-file header against bytes laid out by hand. Header builds the expected 57 bytes
 * without StoreRecord, putting each int32 low byte first and the name after a length byte, so a
 * change to the stored layout fails the byte comparisons. Contents copies a memory stream's whole
 * buffer after a write. Fill loads bytes and rewinds to 0, so the following read starts at the
 * header. The tests pin the versions and names that files carry, round-trip several tool and list
 * pairs, and try each way a read is rejected.
 */
#include "foundation/Wdef_list_signature.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/my_types_signature.h"

namespace {

using Bytes = std::vector<uint8_t>;
using namespace Wdef;
using namespace my_types_mini;

Bytes Contents(rtl::TMemoryStream& m) {
    const uint8_t* p = m.Memory();
    return Bytes(p, p + m.Size());
}

void Fill(rtl::TMemoryStream& m, const Bytes& b) {
    m.WriteBuffer(b.data(), static_cast<int32_t>(b.size()));
    m.SetPosition(0);
}

// The header as laid out by hand: version, three host fields, length byte, 40 text bytes.
Bytes Header(int32_t version, int32_t res, int32_t h, int32_t w, const std::string& name) {
    // Starts as 57 zero bytes, so text bytes past the name stay 0, which is how StoreRecord writes
    // them.
    Bytes b(57, 0);
    const int32_t v[4] = {version, res, h, w};
    for (int f = 0; f < 4; ++f) {
        for (int i = 0; i < 4; ++i) {
            // Byte i of field f takes bits 8i to 8i+7: a version of 36 gives 24 00 00 00 hex at
            // offsets 0 to 3.
            b[f * 4 + i] = (static_cast<uint32_t>(v[f]) >> (8 * i)) & 0xFF;
        }
    }
    // The length byte is the name's size; every name used here is at most 40 characters.
    b[16] = static_cast<uint8_t>(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        b[17 + i] = static_cast<uint8_t>(name[i]);
    }
    return b;
}

TEST(ListFileHeader, VersionsAndNames) {
    // These numbers are pinned because they are written into files and compared on reading;
    // changing one makes that tool reject the files it wrote before.
    EXPECT_EQ(my_types::CurrentSignature[tt_wordlist], 37);
    EXPECT_EQ(my_types::CurrentSignature[tt_concord], 36);
    EXPECT_EQ(my_types::CurrentSignature[tt_viewer_aligner], 38);
    EXPECT_EQ(my_types::CurrentSignature[tt_shell], 37);
    EXPECT_EQ(my_types::CurrentSignature[tt_no_tool_at_all], 789);
    EXPECT_STREQ(list_signature32[lt_sections_list], "Section List32");
    EXPECT_STREQ(list_signature32[lt_aligner_plaintext_list], " Text List32");
    EXPECT_STREQ(list_signature32[lt_none_in_use], "");
    EXPECT_STREQ(list_signature32[lt_sorting], "lt_bol8");
}

TEST(ListFileHeader, WritesTheToolsVersionAndTheTypeName) {
    TCheckSignature sig;
    sig.screen_res = 96;
    sig.save_height = 600;
    sig.save_width = 800;
    // Set to a long leftover text to show that writing replaces type_of_data with the list type's
    // name.
    sig.type_of_data = "a much longer name left from before, longer than 40";
    rtl::TMemoryStream m;
    ASSERT_TRUE(DiskSignatureISOKForToolAndList(sig, tt_concord, lt_sections_list, m, writing));
    EXPECT_EQ(Contents(m), Header(36, 96, 600, 800, "Section List32"));

    rtl::TMemoryStream c;
    ASSERT_TRUE(DiskSignatureISOKForToolAndList(sig, tt_QXconcgram, lt_concgram_list, c, writing));
    const Bytes b = Contents(c);
    // "QXConcGram List32" has 17 characters, so the length byte is 17 and the text fills offsets
    // 17 to 33.
    EXPECT_EQ(b[16], 17);
    EXPECT_EQ(std::string(b.begin() + 17, b.begin() + 34), "QXConcGram List32");
}

TEST(ListFileHeader, FixturesForSeveralToolsAndTypes) {
    struct Case {
        tool_type tool;
        TQuorvexList list;
        int32_t version;
        const char* name;
    };
    const Case cases[] = {
        {tt_wordlist, lt_word_list, 37, "Word List32"},
        {tt_keywords, lt_KW_database_list, 37, "KeyWords Database32"},
        {tt_viewer_aligner, lt_aligner_plaintext_list, 38, " Text List32"},
        {tt_concord, lt_notes, 36, "Notes"},
        {tt_Chargrams, lT_chargram_pattern_list, 36, "CharGram Pattern List32"},
        {tt_no_tool_at_all, spare_lt_KWDB_as_word_list, 789, "K32"},
        {tt_text_converter, lt_none_in_use, 37, ""},
    };
    for (const Case& c : cases) {
        TCheckSignature sig;
        sig.screen_res = 120;
        rtl::TMemoryStream m;
        ASSERT_TRUE(DiskSignatureISOKForToolAndList(sig, c.tool, c.list, m, writing));
        EXPECT_EQ(Contents(m), Header(c.version, 120, 0, 0, c.name)) << c.name;
        // The stream is rewound so the read checks the header just written.
        m.SetPosition(0);
        TCheckSignature back;
        // A fresh record is used, so the check rests only on the stored bytes.
        EXPECT_TRUE(DiskSignatureISOKForToolAndList(back, c.tool, c.list, m, reading)) << c.name;
    }
}

TEST(ListFileHeader, ChecksVersionAndName) {
    struct Case {
        Bytes stored;
        bool ok;
    };
    Case cases[] = {
        {Header(36, 1, 2, 3, "Section List32"), true},
        {Header(37, 1, 2, 3, "Section List32"), false}, // another tool's version
        {Header(36, 1, 2, 3, "Section List3"), false},  // another name
        {Header(36, 1, 2, 3, "Section List32 "), false},
        {Header(36, 1, 2, 3, "Section List32"), false}, // cut to 56 bytes below
    };
    // Dropping the last byte leaves 56, so Read returns fewer than 57 and the check fails even
    // though the content matches.
    cases[4].stored.pop_back();
    for (const Case& c : cases) {
        rtl::TMemoryStream m;
        Fill(m, c.stored);
        TCheckSignature sig;
        EXPECT_EQ(DiskSignatureISOKForToolAndList(sig, tt_concord, lt_sections_list, m, reading),
                  c.ok);
    }
    rtl::TMemoryStream m;
    Fill(m, Header(36, 96, 600, 800, "Section List32"));
    TCheckSignature sig;
    ASSERT_TRUE(DiskSignatureISOKForToolAndList(sig, tt_concord, lt_sections_list, m, reading));
    EXPECT_EQ(sig.screen_res, 96);
    EXPECT_EQ(sig.save_height, 600);
    EXPECT_EQ(sig.save_width, 800);
    // A successful read leaves the stream at 57, just after the header.
    EXPECT_EQ(m.Position(), 57);
}

TEST(ListFileHeader, StoredLengthAboveFortyReadsAsForty) {
    Bytes b = Header(36, 0, 0, 0, std::string(40, 'x'));
    // Only the length byte is raised to 200, above the 40 text bytes, so the test shows LoadRecord
    // capping it.
    b[16] = 200;
    TCheckSignature sig;
    LoadRecord(b.data(), sig);
    EXPECT_EQ(sig.type_of_data, std::string(40, 'x'));
}

} // namespace
