// The in-place text scrambler behind the scrambled text files. It is obfuscation, not
// encryption: each unit is XORed with a repeating key, which anyone with one plain and
// scrambled pair can undo. Its stored form must stay as it is, since files written with it
// are read back with it.
//
// For unit i of the text (its length taken before any change) and key unit k:
//   x := p[i] XOR key[k]; p[i] := x, unless x is 0 or 26 ($1A) or p[i] itself is 26.
// So a scrambled text never holds a NUL or a 26 that was not in the plain text, and the same
// call scrambles and unscrambles. A plain 26 is written as 26: older writers wrote it as
// 26 XOR key[k], which reads back (by them and here alike) as that value, not as 26; files
// without a 26 are written and read exactly as before.
#pragma once

#include <cstdint>

namespace WinGenOk {

// The key of IsItWordBufNuncaMuda: a NUL-terminated text of 14 UTF-16 units. Hosts may point
// it at another key; texts scrambled with one key read back only with the same key.
extern const char16_t* nunca_muda_senhatory;
// The default key, the one every library uses unless a host sets another.
extern const char16_t nunca_muda_senhatory_default[15];

// Scrambles or unscrambles p in place with the key, the key index running 0, 1, 2, ... round
// the key. Nothing for a nil or empty p, or a nil or empty key.
void IsItWordBufWithKey(char16_t* p, const char16_t* key);
// The same with nunca_muda_senhatory.
void IsItWordBufNuncaMuda(char16_t* p);
// The same with the key restarting at every multiple of stage units. Nothing also when stage
// is below 1.
void StagedIsIt(char16_t* p, const char16_t* key, int32_t stage);

} // namespace WinGenOk
