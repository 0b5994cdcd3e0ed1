#include "tools/systemgen/code.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/construction/systems_verify.h"

namespace systemgen {

Space::Space(int z_, int d_) : z(z_), d(d_), n(z_ + d_) {
    for (int j = n - 1; j >= 0; --j) {
        w[j] = N;
        q[j] = j < z ? 2 : 3;
        N *= q[j];
    }
}

std::uint64_t ballWords(int z, int d, int R) {
    // Choose i binary and k ternary changed coordinates.
    auto choose = [](int n, int k) {
        double r = 1;
        for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
        return static_cast<std::uint64_t>(std::llround(r));
    };
    std::uint64_t total = 0;
    for (int i = 0; i <= std::min(R, z); ++i)
        for (int k = 0; i + k <= R && k <= d; ++k)
            total += choose(z, i) * choose(d, k) * (std::uint64_t{1} << k);
    return total;
}

void Space::fillDigits() {
    dig.assign(static_cast<std::size_t>(N) * n, 0);
    std::vector<std::uint8_t> cur(n, 0);
    for (std::uint32_t x = 0; x < N; ++x) {
        std::copy(cur.begin(), cur.end(), dig.begin() + static_cast<std::size_t>(x) * n);
        for (int j = n - 1; j >= 0; --j) {
            if (++cur[j] < q[j]) break;
            cur[j] = 0;
        }
    }
}

std::uint32_t Space::index(const std::uint8_t* digits) const {
    std::uint32_t x = 0;
    for (int j = 0; j < n; ++j) x += digits[j] * w[j];
    return x;
}

void Space::digitsOf(std::uint32_t x, std::uint8_t* out) const {
    for (int j = 0; j < n; ++j) {
        out[j] = static_cast<std::uint8_t>(x / w[j]);
        x -= out[j] * w[j];
    }
}

void sortUnique(Code& c) {
    const int n = c.n();
    if (n == 0) return;
    std::vector<std::vector<std::uint8_t>> rows;
    for (std::size_t i = 0; i < c.size(); ++i) rows.emplace_back(c.row(i), c.row(i) + n);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    c.v.clear();
    for (const auto& r : rows) c.v.insert(c.v.end(), r.begin(), r.end());
}

namespace {
velmora::SystemMatrix toMatrix(const Code& c) {
    velmora::SystemMatrix m;
    m.twoWays = c.z;
    m.threeWays = c.d;
    m.values.resize(c.v.size());
    for (std::size_t i = 0; i < c.v.size(); ++i)
        m.values[i] = static_cast<std::uint8_t>(static_cast<int>(i % c.n()) < c.z ? c.v[i] + 4 : c.v[i] + 1);
    return m;
}
}  // namespace

bool covers(const Code& c, int R) {
    return velmora::coversWithin(toMatrix(c), R);
}
int radiusOf(const Code& c) {
    return velmora::coveringRadius(toMatrix(c));
}

std::string rowText(const Code& c, std::size_t i) {
    std::string s(c.n(), ' ');
    for (int j = 0; j < c.n(); ++j)
        s[j] = static_cast<char>('0' + (j < c.z ? c.row(i)[j] + 4 : c.row(i)[j] + 1));
    return s;
}

bool readCodeFile(const std::string& path, Code& c, std::string& origin) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    c.v.clear();
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line[0] == '#') {
            if (line.rfind("# origin: ", 0) == 0) origin = line.substr(10);
            continue;
        }
        if (static_cast<int>(line.size()) != c.n()) return false;
        for (int j = 0; j < c.n(); ++j) {
            const int v = line[j] - '0';
            const int digit = j < c.z ? v - 4 : v - 1;
            if (digit < 0 || digit >= (j < c.z ? 2 : 3)) return false;
            c.v.push_back(static_cast<std::uint8_t>(digit));
        }
    }
    return true;
}

}  // namespace systemgen
