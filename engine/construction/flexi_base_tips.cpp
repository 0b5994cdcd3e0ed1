#include "engine/construction/flexi_base_tips.h"

namespace velmora {

namespace {

// The base-tip catalogue is not part of the engine yet: no system is offered, so the analysis
// lists none and offers only the variants of the reduction systems.
class CatalogueBaseTips : public BaseTipSource {
  public:
    std::vector<FlexiSystem> systems() const override { return {}; }
    std::optional<FlexiMatrix> matrix(int) const override { return std::nullopt; }
};

}  // namespace

const BaseTipSource& flexiBaseTips() {
    static const CatalogueBaseTips source;
    return source;
}

}  // namespace velmora
