#pragma once
#include <string>

namespace td {

// Rows of the small static tables.
struct YunYu {  // a breeding card kind
    std::string name;
};

struct ZhongZhu {  // the four race names of one grade
    std::string ZZname;
    std::string name1, name2, name3, name4;
};

struct LingZhi {  // a heavenly-dao entry
    int id = 0;
    std::string name;
    int sum = 0;
};

struct Eve {  // an event entry
    int id = 0;
    std::string name;
};

}  // namespace td
