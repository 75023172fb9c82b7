#pragma once
#include <string>

namespace td {

class FileStore;

// The tables shipped with the game, checked whole before a game starts: a table that is missing, has no rows,
// or has a line its loader would stop at is broken, and the game does not start on it.
class StaticTables {
public:
    // false, with `why` naming the table and the line, when one of the eight tables is broken.
    static bool Check(const FileStore& files, std::string& why);
};

}  // namespace td
