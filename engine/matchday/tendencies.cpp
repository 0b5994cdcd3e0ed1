#include "engine/matchday/tendencies.h"

#include "engine/model/records.h"

namespace velmora {

namespace {
// Position a (1..3) beats position b on the values pa, pb.
bool beats(int a, double pa, int b, double pb) {
    if (pa != pb) return pa > pb;
    if (a == 2) return true;  // the draw wins a tie
    if (b == 2) return false;
    return a == 1 && b == 3;  // `1` beats `2`
}
}  // namespace

OutcomeBytes computeGrades(const Tendencies& proz, double dLimit) {
    OutcomeBytes grades{};
    for (int g = 1; g <= kGames; ++g) {
        for (int k = 1; k <= 3; ++k) {
            int won = 0;
            for (int j = 1; j <= 3; ++j)
                if (j != k && beats(k, proz[idx3(g, k)], j, proz[idx3(g, j)])) ++won;
            std::uint8_t grade = won == 2 ? 1 : won == 1 ? 2 : 3;
            if (won == 0 && !(proz[idx3(g, k)] > dLimit)) grade = 4;
            grades[idx3(g, k)] = grade;
        }
    }
    return grades;
}

ClassMasks classMasksOf(const OutcomeBytes& grades) {
    ClassMasks m;
    for (int e = 1; e <= kElements; ++e) {
        const int grade = grades[e - 1];
        if (grade < 1 || grade > 4) continue;
        m.masks[grade - 1].insert(e);
        ++m.counts[grade - 1];
    }
    return m;
}

OutcomeBytes computeFolge(const Tendencies& proz) {
    OutcomeBytes folge{};
    for (int g = 1; g <= kGames; ++g) {
        std::array<int, 3> order{1, 2, 3};
        // a stable order by falling tendency keeps the lower position first on ties
        for (int i = 1; i < 3; ++i)
            for (int j = i; j > 0 && proz[idx3(g, order[j])] > proz[idx3(g, order[j - 1])]; --j)
                std::swap(order[j], order[j - 1]);
        for (int p = 0; p < 3; ++p) folge[idx3(g, p + 1)] = static_cast<std::uint8_t>(order[p]);
    }
    return folge;
}

Ranks computeRanks(const Tendencies& proz, const OutcomeBytes& folge) {
    Ranks r;
    for (int p = 1; p <= 3; ++p) {
        std::array<double, 13> v{};
        std::array<int, 13> pos{};
        for (int k = 1; k <= kGames; ++k) {
            pos[k - 1] = folge[idx3(k, p)];
            if (pos[k - 1] < 1 || pos[k - 1] > 3) pos[k - 1] = p;  // no order yet: positions as they come
            v[k - 1] = proz[idx3(k, pos[k - 1])];
        }
        for (int k = 1; k <= kGames; ++k) {
            int c = 0;
            for (int l = 1; l <= kGames; ++l)
                if (l != k && (v[l - 1] < v[k - 1] || (v[l - 1] == v[k - 1] && l > k))) ++c;
            r.rang[idx3(k, pos[k - 1])] = static_cast<std::uint8_t>(13 * p - c);
            r.rangSpiel[13 * (p - 1) + (13 - c) - 1] = static_cast<std::uint8_t>(k);
        }
    }
    return r;
}

bool hasTendencies(const Tendencies& proz) {
    return proz[0] > 0 && proz[38] > 0;
}

}  // namespace velmora
