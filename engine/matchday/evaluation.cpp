#include "engine/matchday/evaluation.h"

#include "engine/model/numbers.h"
#include "engine/model/quote_factor.h"

namespace velmora {

int signChangesOfText(std::string_view row) {
    int n = 0;
    for (std::size_t i = 1; i < row.size(); ++i)
        if (row[i] != row[i - 1]) ++n;
    return n;
}

ResultRowEvaluation evaluateResultRow(std::string_view resultRow,
                                      const std::array<std::string, 39>& gradeLetters,
                                      const Tendencies& proz) {
    ResultRowEvaluation ev;
    const std::string_view row = stripped(resultRow);
    if (row.size() != kGames) {
        ev.error = kNot13GamesMessage;
        return ev;
    }
    ev.signChanges = signChangesOfText(row);
    bool allOutcomes = true;
    for (int g = 1; g <= kGames; ++g) {
        char c = row[static_cast<std::size_t>(g - 1)];
        if (c == '-') c = '0';  // a dash reads as the digit 0
        const int pos = positionOfChar(c);
        if (pos == 0) {
            allOutcomes = false;
            continue;
        }
        ++ev.signCounts[static_cast<std::size_t>(pos - 1)];
        const int grade = readGradeLetter(gradeLetters[idx3(g, pos)]);
        if (grade >= 1) ++ev.gradeCounts[static_cast<std::size_t>(grade - 1)];
    }
    if (hasTendencies(proz) && allOutcomes) {
        std::string digits(row);
        for (char& c : digits)
            if (c == '-') c = '0';
        ev.quoteFactor = quoteFactor(proz, *textToErg(digits));
    }
    return ev;
}

std::string quoteFactorText(double factor) {
    if (factor < 10) return formatNumber(factor, 4);
    if (factor < 100) return formatNumber(factor, 3);
    return formatNumber(factor, 2);
}

}  // namespace velmora

namespace velmora {

MatchdayEvaluation evaluateMatchday(const TSpieltag& record, double dLimit) {
    MatchdayEvaluation m;
    m.grades = computeGrades(record.Proz, dLimit);
    m.folge = hasTendencies(record.Proz) ? computeFolge(record.Proz) : record.Folge;
    m.ranks = computeRanks(record.Proz, m.folge);
    for (int g = 1; g <= kGames; ++g) {
        const int digit = record.Erg[static_cast<std::size_t>(g - 1)];
        m.resultRow += digit <= 2 ? static_cast<char>('0' + digit) : '0';
    }
    std::array<std::string, 39> letters;
    for (int e = 0; e < 39; ++e)
        letters[static_cast<std::size_t>(e)] = gradeLetter(m.grades[static_cast<std::size_t>(e)]);
    m.result = evaluateResultRow(m.resultRow, letters, record.Proz);
    return m;
}

}  // namespace velmora
