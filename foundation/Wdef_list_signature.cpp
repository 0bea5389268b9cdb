/*
 * Writes and checks the 57-byte header at the start of a list file.
 * DiskSignatureISOKForToolAndList takes the tool's current version from my_types::CurrentSignature
 * and the list type's name from list_signature32. When writing, it fills Sig, packs it with
 * StoreRecord into a local buffer and writes that buffer in one call. When reading, it reads 57
 * bytes, unpacks them with LoadRecord and compares the version and the name. StoreRecord and
 * LoadRecord use the same byte offsets, so a change to the layout must be made in both.
 */
#include "foundation/Wdef_list_signature.h"

#include <algorithm>
#include <cstring>

#include "foundation/my_types_signature.h"
#include "rtl/bytes.h"

namespace Wdef {

// clang-format off
const std::array<const char*, kQuorvexListCount> list_signature32{
    "Word List32",                           // 0
    "Key Word List32",                       // 1
    "KeyWords Database32",                   // 2
    "Detailed Consistency Relations List32", // 3
    "Detailed Consistency List32",           // 4
    "Collocate List32",                      // 5
    "KWDB TimelineList32",                   // 6
    "K32",                                   // 7
    "A32",                                   // 8
    "C32",                                   // 9
    "Concordance32",                         // 10
    "KeyWords Plot32",                       // 11
    "Concordance Plot32",                    // 12
    "Concordance Cluster List32",            // 13
    "Concordance Pattern List32",            // 14
    "Associate List32",                      // 15
    "Clump List32",                          // 16
    "Filename List32",                       // 17
    "Link List32",                           // 18
    "Statistics List32",                     // 19
    "Timeline List32",                       // 20
    "Aligner List32",                        // 21
    " Text List32",                          // 22
    "Wordlist Index List32",                 // 23
    "KeyWords ClusterList32",                // 24
    "",                                      // 25
    "Notes",                                 // 26
    "source text",                           // 27
    "Mutual Information List32",             // 28
    "Viewer List32",                         // 29
    "QXConcGram List32",                     // 30
    "Markup List32",                         // 31
    "Section List32",                        // 32
    "CharGram List32",                       // 33
    "CharGram Pattern List32",               // 34
    "lt_boll",                               // 35
    "lt_boll2",                              // 36
    "lt_boll3",                              // 37
    "ly_boll4",                              // 38
    "lt_boll5",                              // 39
    "lt_bol6",                               // 40
    "lt_bol7",                               // 41
    "lt_bol8"                                // 42
};
// clang-format on

void StoreRecord(uint8_t* p, const TCheckSignature& r) {
    // Fields sit at fixed offsets; the header test's hand-built bytes show each int32 stored low
    // byte first.
    rtl::PutInt32(p + 0, r.signature);
    rtl::PutInt32(p + 4, r.screen_res);
    rtl::PutInt32(p + 8, r.save_height);
    rtl::PutInt32(p + 12, r.save_width);
    // The text is capped at 40 before the length byte is written, so the length never counts more
    // bytes than the 40-byte text area holds; a 51-character text is stored as 40.
    const size_t n =
        std::min(r.type_of_data.size(), static_cast<size_t>(TCheckSignature::kTypeOfDataMax));
    rtl::PutUInt8(p + 16, static_cast<uint8_t>(n));
    // The whole text area is zeroed before the copy, so bytes past a short name are 0 whatever the
    // buffer held before; with "Notes", bytes 22 to 56 are 0.
    std::memset(p + 17, 0, TCheckSignature::kTypeOfDataMax);
    std::memcpy(p + 17, r.type_of_data.data(), n);
}

// Reverses StoreRecord, reading the same offsets; p must give at least 57 readable bytes.
void LoadRecord(const uint8_t* p, TCheckSignature& r) {
    r.signature = rtl::GetInt32(p + 0);
    r.screen_res = rtl::GetInt32(p + 4);
    r.save_height = rtl::GetInt32(p + 8);
    r.save_width = rtl::GetInt32(p + 12);
    // The length byte can hold up to 255 but only 40 text bytes follow, so it is capped: a stored
    // 200 reads exactly the 40 bytes at 17 to 56 and nothing past the record.
    const size_t n = std::min<size_t>(rtl::GetUInt8(p + 16), TCheckSignature::kTypeOfDataMax);
    r.type_of_data.assign(reinterpret_cast<const char*>(p + 17), n);
}

bool DiskSignatureISOKForToolAndList(TCheckSignature& Sig, my_types_mini::tool_type tool,
                                     TQuorvexList list, rtl::TStream& Stream,
                                     TWriteOrRead WriteOrRead) {
    // The range check comes first because tool indexes CurrentSignature and list indexes
    // list_signature32; an out-of-range value returns false before Sig or the stream is touched.
    if (tool > my_types_mini::tt_no_tool_at_all || list >= kQuorvexListCount) {
        return false;
    }
    const rtl::AnsiString name = list_signature32[list];
    // Zero-initialised, so any byte the pack leaves alone is written as 0.
    std::array<uint8_t, TCheckSignature::kStoredSize> bytes{};
    if (WriteOrRead == writing) {
        Sig.signature = my_types::CurrentSignature[tool];
        // This replaces whatever type_of_data the caller left, so a leftover longer name never
        // reaches the file.
        Sig.type_of_data = name.substr(0, TCheckSignature::kTypeOfDataMax);
        StoreRecord(bytes.data(), Sig);
        return Stream.Write(bytes.data(), TCheckSignature::kStoredSize) ==
               TCheckSignature::kStoredSize;
    }
    // A short read, such as a 56-byte stream, returns false before LoadRecord, so Sig keeps its
    // earlier contents.
    if (Stream.Read(bytes.data(), TCheckSignature::kStoredSize) != TCheckSignature::kStoredSize) {
        return false;
    }
    LoadRecord(bytes.data(), Sig);
    // The name must match in length and in every byte, so a trailing space or a missing character
    // fails. screen_res and the two sizes are loaded but not checked.
    return Sig.signature == my_types::CurrentSignature[tool] && Sig.type_of_data == name;
}

} // namespace Wdef
