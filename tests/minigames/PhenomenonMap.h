#pragma once
#include "engine/Node.h"
#include "minigames/PoWorld.h"
#include "resources/CloneManager.h"
#include "shell/MainPanel.h"

namespace td::test {

// The map layer the spawner places its phenomena on.
inline Node& PhenomenonLayer() { return *MainPanel::instance->mapBgPos; }

// Removes every phenomenon from the map (at the end of the frame), so a test taps only the ones it placed.
inline void ClearPhenomena() {
    for (const auto& child : PhenomenonLayer().Children())
        if (child->Get<PoWorld>()) child->Destroy();
}

// A phenomenon of a kind placed on the map through the spawner's hook, as a batch places it.
inline Node* PlacePhenomenon(World kind, Vec2 at) {
    return CloneManager::instance->makePhenomenon(PhenomenonLayer(), static_cast<int>(kind), at);
}

}  // namespace td::test
