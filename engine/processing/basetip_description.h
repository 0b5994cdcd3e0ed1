#pragma once
// The guarantee descriptions of base-tip systems ("1. Rang bei 3-5 GTF|2. R-Chance 0,37 %"): what
// a description claims, whether a matrix meets it, and the description written from a matrix.
//
// Readings: "1. Rang bei S GTF" — the rows take exactly these numbers of alternatives (so a case
// of each listed GTF, and of no other, can have 13 right); "2. R-Garantie bei S GTF" (also
// "2. R-Gar", "mind. 2. Rang bei S GTF", and for rank 3 and 4 alike, "Gew bei GTF S" for rank 4)
// — every case of each listed GTF has a row with at least 12 (11, 10) right, without a list at
// every GTF; "2. R-Chance x %" — the share of all cases that have a row with exactly 12 right,
// rounded to two decimals; "mind. 2. R-Chance x %" — with at least 12 right. A GTF list holds
// numbers and runs "a-b" joined by "+", "," or blanks, or reads "allen".

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/processing/basetip_matrix.h"
#include "engine/processing/guarantee_patterns.h"

namespace velmora {

struct DescriptionClaims {
    std::optional<std::vector<int>> firstRank;  // the exact numbers of alternatives of the rows
    // guaranteed[k], k = 1..3: the GTF at which every case has a row at most k games away.
    std::array<std::vector<int>, 4> guaranteed{};
    std::optional<long long> chanceHundredths;  // the chance in hundredths of a percent
    bool chanceAtLeast = false;                 // "mind. 2. R-Chance": 12 or 13 right
};

// Nothing when a part of the text cannot be read or names a GTF above `maxGtf`.
std::optional<DescriptionClaims> parseDescription(std::string_view text, int maxGtf);

// What the patterns show, in the terms of the claims.
struct GuaranteeFigures {
    int maxGtf = 0;
    std::vector<int> firstRank;                  // GTF with a case of 13 right
    std::array<std::vector<int>, 4> guaranteed;  // [k]: GTF whose every case has a row ≤ k games away
    std::uint64_t cases = 0;
    std::uint64_t exactlyTwelve = 0;  // cases with a row of exactly 12 right
    std::uint64_t twelveOrMore = 0;   // cases with a row of 12 or 13 right
};
GuaranteeFigures guaranteeFigures(const GuaranteePatterns& patterns);

// The claims the figures break, each as a short English line; empty when the figures meet them.
std::vector<std::string> claimFaults(const DescriptionClaims& claims, const GuaranteeFigures& figures);

// A GTF list: runs of three or more as "a-b", the rest joined by "+"; "allen" for 0..maxGtf.
std::string gtfListText(const std::vector<int>& gtfs, int maxGtf);
// A share in percent with two decimals and a comma, "19,44 %".
std::string chanceText(long long hundredths);
long long chanceHundredths(std::uint64_t part, std::uint64_t whole);

// The description written from the figures: "1. Rang bei S GTF", then "2. R-Garantie bei S GTF"
// when some GTF is guaranteed rank 2, else "2. R-Chance x %"; parts joined by "|".
std::string describeFigures(const GuaranteeFigures& figures);

}  // namespace velmora
