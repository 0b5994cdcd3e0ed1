#include "engine/format/setting_keys.h"

#include <array>
#include <cstddef>

#include "engine/format/filter_files.h"

namespace velmora {

Setting<int> filterSlider(int criterion, int bound) {
    const int def = defaultSliderValues().at(static_cast<std::size_t>(2 * (criterion - 1) + bound - 1));
    return kFilterSliderKeys.member(std::to_string(criterion) + std::to_string(bound), def);
}

Setting<bool> filterGroupActive(int group) {
    constexpr std::array<bool, 4> kDefaults{true, true, true, false};
    return kFilterGroupKeys.member(std::to_string(group), kDefaults.at(static_cast<std::size_t>(group - 1)));
}

}  // namespace velmora
