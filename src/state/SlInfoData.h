#pragma once
#include <vector>

#include "engine/GameContext.h"
#include "state/CatalogRecords.h"
#include "state/Manager.h"
#include "state/SingleMono.h"
#include "state/TableReader.h"

namespace td {

// The catalogues of champions, secret arts, bloodlines and wondrous objects.
class SlInfoData : public Manager, public SingleMono<SlInfoData> {
public:
    explicit SlInfoData(GameContext& ctx) : ctx_(ctx) {}
    void Start() override;  // begins "QiangZhe.csv" and "ShengLing.csv"

    void QiangZheCsv();
    void ShengLingCsv();
    // One line of each table into the catalogues; a bad line throws RowCells::BadRow.
    static void QiangZheRow(std::vector<QiangZhe>& into, const RowCells& c);
    static void ShengLingRow(std::vector<QiWu>& qiwu, std::vector<MiFa>& mifa, std::vector<XueMai>& xuemai,
                             const RowCells& c);

    std::vector<QiangZhe> _InfoQiangZhe;
    std::vector<XueMai> _InfoXueMai;
    std::vector<MiFa> _InfoMiFa;
    std::vector<QiWu> _InfoQiwu;

private:
    GameContext& ctx_;
};

}  // namespace td
