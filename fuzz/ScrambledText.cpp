// The scrambled text-file form: whatever the content, unscrambling reads only what is there;
// and a text scrambled with a key taken from the input reads back as it was.
#include <algorithm>
#include <cstdint>

#include "fuzz/fuzz_target.h"
#include "textproc/file_utils_text.h"

int FuzzScrambledText(const uint8_t* data, size_t size) {
    const rtl::String contents = fuzz::Utf16Of(data, size);
    (void)file_utils::TextFileContentsDesculhambado(contents);

    // The first unit tells how many of the following units make the key.
    if (contents.empty()) {
        return 0;
    }
    const size_t keyLength = std::min<size_t>(contents[0] % 64, contents.size() - 1);
    const rtl::String key = contents.substr(1, keyLength);
    const rtl::String text = contents.substr(1 + keyLength);
    const rtl::String scrambled = file_utils::TextFileContentsEsculhambado(text, key);
    if (!scrambled.empty() && !text.empty() &&
        file_utils::TextFileContentsDesculhambado(scrambled) != text) {
        __builtin_trap(); // a key that was accepted must read back
    }
    return 0;
}
