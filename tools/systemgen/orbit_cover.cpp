#include "tools/systemgen/orbit_cover.h"

#include <numeric>

namespace systemgen {

Orbits orbitsOf(std::uint32_t n, std::size_t generators,
                const std::function<std::uint32_t(std::uint32_t, std::size_t)>& image) {
    std::vector<std::uint32_t> parent(n);
    std::iota(parent.begin(), parent.end(), 0u);
    auto find = [&](std::uint32_t x) {
        while (parent[x] != x) x = parent[x] = parent[parent[x]];
        return x;
    };
    for (std::uint32_t x = 0; x < n; ++x)
        for (std::size_t g = 0; g < generators; ++g) {
            const std::uint32_t a = find(x), b = find(image(x, g));
            if (a != b) parent[std::max(a, b)] = std::min(a, b);
        }
    Orbits o;
    o.of.assign(n, 0);
    std::vector<std::uint32_t> id(n, UINT32_MAX);
    std::vector<std::uint32_t> sizes;
    for (std::uint32_t x = 0; x < n; ++x) {
        const std::uint32_t r = find(x);
        if (id[r] == UINT32_MAX) {
            id[r] = static_cast<std::uint32_t>(sizes.size());
            sizes.push_back(0);
        }
        o.of[x] = id[r];
        ++sizes[id[r]];
    }
    o.start.assign(sizes.size() + 1, 0);
    for (std::size_t e = 0; e < sizes.size(); ++e) o.start[e + 1] = o.start[e] + sizes[e];
    o.elements.resize(n);
    std::vector<std::uint32_t> fill(o.start.begin(), o.start.end() - 1);
    for (std::uint32_t x = 0; x < n; ++x) o.elements[fill[o.of[x]]++] = x;
    return o;
}

void coveringOrbits(const Orbits& o, const Ball& ball, std::vector<std::uint32_t>& start,
                    std::vector<std::uint32_t>& list) {
    const std::size_t E = o.count();
    start.assign(E + 1, 0);
    list.clear();
    std::vector<std::uint32_t> mark(E, UINT32_MAX);
    for (std::size_t e = 0; e < E; ++e) {
        ball(o.elements[o.start[e]], [&](std::uint32_t y) {
            const std::uint32_t c = o.of[y];
            if (mark[c] == e) return;
            mark[c] = static_cast<std::uint32_t>(e);
            list.push_back(c);
        });
        start[e + 1] = static_cast<std::uint32_t>(list.size());
    }
}

std::size_t runOrbitCover(OrbitCover& cover, std::size_t& bound, std::size_t target, int tenure,
                          const std::function<bool()>& timeUp, const std::function<void()>& report,
                          const std::function<void()>& near) {
    cover.greedy();
    if (cover.cost() < bound) {
        report();
        bound = cover.cost();
    }
    std::size_t bestUnc = SIZE_MAX;
    std::size_t fewest = SIZE_MAX;  // the fewest uncovered orbits below the bound, for near()
    cover.shrinkBelow(bound, tenure);
    for (std::uint64_t clock = 1;; ++clock) {
        if (cover.uncovered() == 0) {
            report();
            bound = cover.cost();
            bestUnc = 0;
            fewest = SIZE_MAX;
            if (bound <= target) return 0;
            cover.shrinkBelow(bound, tenure);
            continue;
        }
        if (near && cover.uncovered() <= fewest && (cover.uncovered() < fewest || (clock & 255) == 0)) {
            fewest = cover.uncovered();
            near();
        }
        if (bestUnc != 0) bestUnc = std::min(bestUnc, cover.uncovered());
        if ((clock & 63) == 0 && timeUp()) return bestUnc;
        cover.advance(bound, tenure);
    }
}

}  // namespace systemgen
