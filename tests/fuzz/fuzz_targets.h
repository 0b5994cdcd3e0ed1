#pragma once
// Every reader of outside input as a fuzz target: bytes in, nothing out. A target returns for any
// input, without a crash, a sanitizer report, an exception or a hang; libFuzzer drives one target
// per program (fuzz_main.cpp), the corpus replay drives them all (replay_test.cpp).

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace velmora::fuzz {

struct Target {
    const char* name;  // also the folder of its seed corpus, tests/fuzz/corpus/<name>/
    void (*run)(const std::uint8_t* data, std::size_t size);
};

const std::vector<Target>& targets();
const Target* targetNamed(std::string_view name);

}  // namespace velmora::fuzz
