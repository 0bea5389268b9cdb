// A sequence of the list model's calls that change joins or their history, over two lists that
// may merge, the input choosing the text format, the start and every step: after each step the
// lists keep the invariants of work_QX_base_sequence_testing.h.
#include <string>

#include "fuzz/fuzz_target.h"
#include "listdata/work_QX_base_sequence_testing.h"

int FuzzJoinSequences(const uint8_t* data, size_t size) {
    namespace seq = work_QX_base_sequence_testing;
    if (size == 0)
        return 0;
    size_t next = 1;
    // One byte a choice; once they are used up every choice is 0.
    const seq::TPick pick = [&](uint32_t n) {
        return next < size ? static_cast<uint32_t>(data[next++]) % n : 0u;
    };
    seq::TCase c;
    const seq::TOutcome o = seq::RunRandom((data[0] & 1) != 0, static_cast<int>(size / 3), pick, c);
    if (o.Failed()) {
        const std::string what =
            o.what + " at step " + std::to_string(o.step) + "\n" + seq::Describe(c);
        fuzz::Fail(what.c_str());
    }
    return 0;
}
