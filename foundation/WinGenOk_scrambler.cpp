/*
 * XORs a NUL-terminated UTF-16 text in place with a key, the key either running round the whole
 * text or restarting every stage units. A unit that is 26, or that would become 0 or 26, is left
 * as it is, so the same call also reverses itself.
 */
#include "foundation/WinGenOk_scrambler.h"

#include <cstddef>

namespace WinGenOk {

const char16_t nunca_muda_senhatory_default[15] = u"Qx8\u00E7Ord\u00F1Lista7";
// Starts at the default key until a host points it elsewhere.
const char16_t* nunca_muda_senhatory = nunca_muda_senhatory_default;

namespace {

constexpr char16_t kEndOfFile = 26;

size_t NulLength(const char16_t* p) {
    size_t n = 0;
    while (p[n] != 0)
        ++n;
    return n;
}

void ScrambleUnit(char16_t& unit, char16_t keyUnit) {
    if (unit == kEndOfFile)
        return;
    char16_t x = static_cast<char16_t>(unit ^ keyUnit);
    if (x != 0 && x != kEndOfFile)
        unit = x;
}

// stage 0: the key runs on round the text without restarting.
void Scramble(char16_t* p, const char16_t* key, size_t stage) {
    if (p == nullptr || key == nullptr || key[0] == 0)
        return;
    const size_t n = NulLength(p);
    const size_t keyLength = NulLength(key);
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
        if (stage != 0)
            k = i % stage == 0 ? 0 : (k + 1) % keyLength;
        else
            k = i % keyLength;
        ScrambleUnit(p[i], key[k]);
    }
}

} // namespace

void IsItWordBufWithKey(char16_t* p, const char16_t* key) {
    Scramble(p, key, 0);
}

void IsItWordBufNuncaMuda(char16_t* p) {
    Scramble(p, nunca_muda_senhatory, 0);
}

void StagedIsIt(char16_t* p, const char16_t* key, int32_t stage) {
    // Checked before the cast, where a negative stage would turn huge and 0 would pick the
    // unstaged path.
    if (stage < 1)
        return;
    Scramble(p, key, static_cast<size_t>(stage));
}

} // namespace WinGenOk
