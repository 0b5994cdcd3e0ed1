#include "engine/model/coding.h"

#include <cstdio>

namespace velmora {

namespace {
constexpr std::array<Colour, 13> kFavouriteRankColours{
    0x003F6B01, 0x004A8101, 0x00538F01, 0x005B9E01, 0x0065AF01, 0x0074C901, 0x007CD801,
    0x008CF301, 0x0095FE07, 0x00A0FE23, 0x00ADFE3F, 0x00B7FE56, 0x00C1FE70};
constexpr Colour kSecondRankColour = 0x00F2F9F9;
constexpr std::array<Colour, 13> kThirdRankColours{0x00BFD5FF, 0x009BBCFF, 0x0084ACFF, 0x00719FFF, 0x005B91FF,
                                                   0x00407EFF, 0x002B70FF, 0x001763FF, 0x000657FF, 0x00004EF0,
                                                   0x000048DD, 0x000040C4, 0x000038AE};
}  // namespace

Colour rankColour(int rank) {
    if (rank >= 1 && rank <= 13) return kFavouriteRankColours[rank - 1];
    if (rank >= 14 && rank <= 26) return kSecondRankColour;
    if (rank >= 27 && rank <= 39) return kThirdRankColours[rank - 27];
    return kWhite;
}

Colour gradeColour(int grade) {
    return grade >= 1 && grade <= 4 ? kGradeColours[grade - 1] : kWhite;
}

Colour gradeTextColour(int grade) {
    return grade == 1 || grade == 4 ? kWhite : kBlack;
}

Colour rankTextColour(int rank) {
    return (rank >= 1 && rank <= 6) || (rank >= 34 && rank <= 39) ? kWhite : kBlack;
}

std::string colourText(Colour c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", colourRed(c), colourGreen(c), colourBlue(c));
    return buf;
}

}  // namespace velmora
