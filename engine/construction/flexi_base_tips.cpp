/*
 * Gathers base-tip systems from four sources into one numbered list and fetches the row matrix
 * behind any listed id. The catalogue is filled once, on construction, and both const methods read
 * it, so an id taken from the list keeps pointing at the same entry for the object's lifetime. A
 * lookup undoes the id offsets that the listing added, so the two must change together.
 */
#include "engine/construction/flexi_base_tips.h"

#include "engine/processing/basetip_catalogue.h"

namespace velmora {

namespace {

FlexiMatrix toFlexi(const BaseTipMatrix& m) {
    return FlexiMatrix{m.twoWays, m.threeWays, m.values};
}

class CatalogueBaseTips final : public BaseTipSource {
  public:
    // The body reads the member because the parameter has already been moved from.
    explicit CatalogueBaseTips(std::filesystem::path folder) : folder_(std::move(folder)) {
        if (!folder_.empty()) catalogue_.imported = readImportedSystems(folder_);
    }

    // The four loops run in ascending id base, which gives the id order the interface promises.
    std::vector<FlexiSystem> systems() const override {
        std::vector<FlexiSystem> list;
        const auto& builtIn = builtInBaseTipSystems();
        for (std::size_t i = 0; i < builtIn.size(); ++i)
            list.push_back(
                entry(static_cast<int>(i), builtIn[i].ZW, builtIn[i].DW, builtIn[i].TR, builtIn[i].Notiz));
        for (std::size_t i = 0; i < catalogue_.constructed.size(); ++i) {
            const TGTSys& s = catalogue_.constructed[i];
            list.push_back(entry(kConstructedKeyBase + static_cast<int>(i), s.ZW, s.DW, s.TR, s.Notiz));
        }
        const auto& blocks = baseTipBlocks();
        for (std::size_t i = 0; i < blocks.size(); ++i)
            list.push_back(entry(kFlexiBlockIdBase + static_cast<int>(i), blocks[i].ZW, blocks[i].DW,
                                 blocks[i].TR, blocks[i].Notiz));
        for (std::size_t i = 0; i < catalogue_.imported.size(); ++i) {
            const TImpSys& s = catalogue_.imported[i];
            list.push_back(entry(kFlexiImportIdBase + static_cast<int>(i), s.ZW, s.DW, s.TR, s.Notiz));
        }
        return list;
    }

    std::optional<FlexiMatrix> matrix(int id, std::mt19937_64& rng) const override {
        if (id >= 0 && id < static_cast<int>(builtInBaseTipSystems().size()))
            return toFlexi(builtInBaseTipMatrix(id));
        if (id >= kFlexiBlockIdBase && id < kFlexiBlockIdBase + static_cast<int>(baseTipBlocks().size()))
            return toFlexi(baseTipBlockMatrix(id - kFlexiBlockIdBase + 1));
        // Import id 2003 becomes catalogue key 1003; a constructed id such as 205 is already its
        // key.
        const int key = id >= kFlexiImportIdBase ? kImportedKeyBase + (id - kFlexiImportIdBase) : id;
        // Ids from 1000 to 1999 that reach this point match no block. Without this exit, 1999
        // would pass unchanged as a key and fall among the imported systems' keys.
        if (id >= kFlexiBlockIdBase && id < kFlexiImportIdBase) return std::nullopt;
        BaseTipMatrixRead read = baseTipMatrixOf(catalogue_, key, folder_, rng);
        if (!read.matrix) return std::nullopt;
        return toFlexi(*read.matrix);
    }

  private:
    static FlexiSystem entry(int id, int zw, int dw, int tr, const std::string& note) {
        return FlexiSystem{id, zw, dw, tr, note};
    }
    std::filesystem::path folder_;
    BaseTipCatalogue catalogue_;
};

}  // namespace

std::unique_ptr<BaseTipSource> catalogueBaseTips(const std::filesystem::path& systemsFolder) {
    return std::make_unique<CatalogueBaseTips>(systemsFolder);
}

}  // namespace velmora
