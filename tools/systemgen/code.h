#pragma once
// Codes over the mixed space {0,1}^z × {0,1,2}^d held as flat digit rows: the z binary
// coordinates first, then the d ternary ones (as in a system's row matrix).

#include <cstdint>
#include <string>
#include <vector>

namespace systemgen {

struct Code {
    int z = 0;
    int d = 0;
    std::vector<std::uint8_t> v;  // digits 0..1 (binary) or 0..2 (ternary), row-major

    int n() const { return z + d; }
    std::size_t size() const { return n() == 0 ? (v.empty() ? 0 : 1) : v.size() / n(); }
    const std::uint8_t* row(std::size_t i) const { return v.data() + i * n(); }
    void push(const std::uint8_t* digits) { v.insert(v.end(), digits, digits + n()); }
};

// Mixed-radix word indices: coordinate 0 most significant.
struct Space {
    int z = 0;
    int d = 0;
    int n = 0;
    std::uint32_t N = 1;
    std::uint32_t w[16]{};
    std::uint8_t q[16]{};
    std::vector<std::uint8_t> dig;  // digits of every word, N × n (filled by fillDigits)

    Space(int z_, int d_);
    void fillDigits();
    std::uint32_t index(const std::uint8_t* digits) const;
    void digitsOf(std::uint32_t x, std::uint8_t* out) const;
};

// The number of words within R of a word of the space with z two-ways and d three-ways.
std::uint64_t ballWords(int z, int d, int R);

void sortUnique(Code& c);
bool covers(const Code& c, int R);  // exhaustive check by ball marking
int radiusOf(const Code& c);        // exact covering radius (BFS), -1 when empty

// Reads rows written by writeRows (digits as in a row matrix: 4/5 binary, 1/2/3 ternary).
bool readCodeFile(const std::string& path, Code& c, std::string& origin);
std::string rowText(const Code& c, std::size_t i);

}  // namespace systemgen
