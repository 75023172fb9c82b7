#include "state/SaveStore.h"

namespace td {

void SaveStore::KeepDamaged(GameContext& ctx, std::string_view name, std::string_view why) {
    std::string base = std::string(name) + ".corrupt-" + ctx.clock.Now().ToCompactString();
    std::string aside = base;
    for (int n = 2; ctx.files.Exists(Folder::Data, aside); ++n) aside = base + "-" + std::to_string(n);
    if (ctx.files.CopyAside(name, aside)) {
        Log::Write("存档已损坏 (" + std::string(why) + "), 已另存为 " + aside);
    } else {
        Log::Write("存档已损坏 (" + std::string(why) + "), 无法另存 " + std::string(name));
    }
}

}  // namespace td
