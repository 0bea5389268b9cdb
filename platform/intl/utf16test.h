// The test whether a buffer holds UTF-16 (little-endian) text, for reading files whose
// encoding is not marked.
#pragma once

#include <cstddef>

namespace intl {

// A conservative heuristic; it answers yes only when UTF-16LE text is clearly likelier than
// 8-bit text, and these rules decide in this order:
//   1. fewer than 2 bytes, or an odd count: no.
//   2. begins with the UTF-8 byte-order mark EF BB BF: no, whatever follows.
//   3. begins with FF FE: yes. Begins with FE FF (big-endian): no.
//   4. a unit 0000 anywhere but at the end (binary data), or more units with a zero low byte
//      and a non-zero high byte than the reverse (big-endian order): no.
//   5. at least half of the units are U+0001..U+00FF (a zero byte at every odd offset, as in
//      Latin text): yes.
//   6. otherwise (text in another script) at least one unit in U+0001..U+00FF (a space, a line
//      end: 8-bit text has no zero bytes), at least 16 units, and at most a quarter as many
//      distinct high bytes as distinct low bytes (a script's units share few high bytes):
//      yes.
//   7. otherwise no.
bool TextIsUtf16(const void* data, size_t byteCount);

} // namespace intl
