#pragma once
#include <cstdint>
#include <string>

#include "engine/GameContext.h"
#include "state/Manager.h"
#include "state/SingleMono.h"
#include "state/TongJi.h"

namespace td {

// Owns the player's history "TongJi.json": loads it (a missing or unreadable file starts every count at 0 and
// touches no other record), counts the time played and the largest combat power each frame, and takes the counts
// the game reports. The save-all writes it beside the other records once it has been read.
class TongJiData : public Manager, public SingleMono<TongJiData> {
public:
    explicit TongJiData(GameContext& ctx);  // begins loading "TongJi.json"
    // Time played and the largest total combat power, once the history has been read.
    void Update(float dt) override;

    void Load();

    // Adds `n` to one count of the history; nothing before the history has been read (a count then would be
    // overwritten by the file) or when there is no history manager (some tests).
    static void Add(int TongJi::*count, int n = 1);
    static void AddLingQi(std::int64_t amount);
    static void SetWinner(const std::string& race);

    TongJi tongji;
    bool loaded = false;

private:
    GameContext& ctx_;
    float partSecond_ = 0;  // time played below a whole second
};

}  // namespace td
