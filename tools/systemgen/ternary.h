#pragma once
// The group F3^m with its elements as integers 0 .. 3^m − 1 (the digits read in base 3), for the
// syndrome searches.

#include <cstdint>
#include <vector>

namespace systemgen {

// Syndromes of F3^m as integers 0 .. 3^m − 1; addition digit-wise through two half tables.
struct Ternary {
    int m, low;
    std::uint32_t Q = 1, lowSize = 1, highSize = 1;
    std::vector<std::uint16_t> addLow, addHigh;

    explicit Ternary(int m_) : m(m_), low(m_ / 2) {
        for (int i = 0; i < m; ++i) Q *= 3;
        for (int i = 0; i < low; ++i) lowSize *= 3;
        highSize = Q / lowSize;
        addLow = table(lowSize);
        addHigh = table(highSize);
    }
    static std::vector<std::uint16_t> table(std::uint32_t size) {
        std::vector<std::uint16_t> t(static_cast<std::size_t>(size) * size);
        for (std::uint32_t a = 0; a < size; ++a)
            for (std::uint32_t b = 0; b < size; ++b) {
                std::uint32_t r = 0, p = 1, x = a, y = b;
                for (std::uint32_t k = 1; k < size; k *= 3, p *= 3, x /= 3, y /= 3)
                    r += ((x % 3 + y % 3) % 3) * p;
                t[a * size + b] = static_cast<std::uint16_t>(r);
            }
        return t;
    }
    std::uint32_t add(std::uint32_t a, std::uint32_t b) const {
        const std::uint32_t al = a % lowSize, ah = a / lowSize, bl = b % lowSize, bh = b / lowSize;
        return addHigh[ah * highSize + bh] * lowSize + addLow[al * lowSize + bl];
    }
};

}  // namespace systemgen
