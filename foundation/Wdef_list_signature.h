// The header at the start of every list file: the format version of the tool that wrote it
// and the name of the type of list it holds.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/Wdef_list_types.h"
#include "foundation/my_types_mini_tools.h"
#include "rtl/streams.h"
#include "rtl/strings.h"

namespace Wdef {

enum TWriteOrRead : uint8_t { writing, reading };

// Stored as 57 bytes: 0 signature, 4 screen_res, 8 save_height, 12 save_width, 16 type_of_data
// (a length byte and 40 bytes of 8-bit text; the bytes after the text are written as 0).
struct TCheckSignature {
    static constexpr int32_t kStoredSize = 57;
    static constexpr int32_t kTypeOfDataMax = 40;
    int32_t signature = 0;   // the list-file format version of the tool that wrote the file
    int32_t screen_res = 0;  // the host's
    int32_t save_height = 0; // the host's
    int32_t save_width = 0;  // the host's
    // At most 40 bytes: a longer text is written cut to 40, and a stored length above 40 is
    // read as 40.
    rtl::AnsiString type_of_data;
};
void StoreRecord(uint8_t* p, const TCheckSignature& r);
void LoadRecord(const uint8_t* p, TCheckSignature& r);

// The list-type name written into type_of_data, by TQuorvexList. Stored in list files byte for
// byte.
extern const std::array<const char*, kQuorvexListCount> list_signature32;

// Writing: sets Sig.signature to the tool's version and Sig.type_of_data to the list type's
// name (the other fields stay as the caller filled them), writes the 57 bytes at the stream's
// position; True when all were written. Reading: reads 57 bytes into Sig; True when all were
// read, the version is the tool's and the name is the list type's exactly.
bool DiskSignatureISOKForToolAndList(TCheckSignature& Sig, my_types_mini::tool_type tool,
                                     TQuorvexList list, rtl::TStream& Stream,
                                     TWriteOrRead WriteOrRead);

} // namespace Wdef
