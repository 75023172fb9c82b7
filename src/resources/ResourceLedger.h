#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "state/DongTianList.h"
#include "state/Manager.h"
#include "state/ShengLing.h"
#include "state/ZhiBaoList.h"

namespace td {

// Keeps the saved treasures and cave heavens sound. Once the saves are read, owned entries naming a treasure or a
// cave heaven that the record's table no longer has are skipped (and logged), the rest kept; every race holding
// a treasure points at the owned treasure itself, and each treasure has one holder at most.
class ResourceLedger : public Manager {
public:
    void Update(float dt) override;

    // Drops the owned treasures the record's table does not name, owned duplicates and owned treasures whose
    // level lies outside 1 to 6 (an empty table names everything).
    static void KeepKnownTreasures(ZhiBaoList& record);
    // Drops the owned and openable cave heavens the record's table does not name, and owned duplicates.
    static void KeepKnownCaves(DongTianList& record);
    // Ties every race's treasures to the owned ones by name; a treasure no longer owned, or held in the wrong
    // slot, is taken back; a treasure held by several races stays with the last of them in roster order.
    static void TieHolders(std::vector<std::shared_ptr<ShengLing>>& roster, const ZhiBaoList& record);

private:
    bool treasuresChecked_ = false;
    bool cavesChecked_ = false;
    const void* rosterSeen_ = nullptr;
    std::size_t rosterSize_ = 0;
    std::size_t ownedSize_ = 0;
};

}  // namespace td
