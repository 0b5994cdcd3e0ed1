// One libFuzzer program per target, chosen when it is built (VELMORA_FUZZ_TARGET).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/fuzz_targets.h"

// The lookup runs once, at the first input. An unknown target name aborts there, because a run
// without a target would look like a success. Returning 0 tells libFuzzer the input may join the
// corpus.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const velmora::fuzz::Target* const target = [] {
        const velmora::fuzz::Target* t = velmora::fuzz::targetNamed(VELMORA_FUZZ_TARGET);
        if (!t) {
            std::fprintf(stderr, "no fuzz target %s\n", VELMORA_FUZZ_TARGET);
            std::abort();
        }
        return t;
    }();
    target->run(data, size);
    return 0;
}
