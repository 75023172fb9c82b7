#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FileStore.h"

namespace td {

// The text form of a commit record: every file of one commit, whole, and a checksum over all of it, so a
// journal cut short or scrambled by a crash is recognised and never used.
//   tiandao-journal 1\n
//   <name>\n<hash of the file it replaces, or ->\n<size in bytes>\n<contents>\n     one block per file
//   end <count> <FNV-1a 64 of everything before this line, hex>\n
// The hash of the replaced file tells, at the next start, a file the commit did not reach yet (it still holds
// what it held before) from one changed since by someone else, which is left alone.
class Journal {
public:
    struct Entry {
        std::string name;
        std::optional<std::uint64_t> before;  // hash of the file's text before the commit; none when it was absent
        std::string contents;
    };
    static std::string Encode(const std::vector<Entry>& entries);
    // A block to write, viewing text held elsewhere (a save's files are not copied to be journalled).
    struct Block {
        std::string_view name;
        std::optional<std::uint64_t> before;
        std::string_view contents;
    };
    // Encodes in one pass over the contents, which also gives the hash of each block's contents.
    static std::string Encode(const std::vector<Block>& blocks, std::vector<std::uint64_t>& contentHashes);
    // The same text as pieces to be written one after the other: the journal's own lines, held here, and views of
    // the blocks' contents, which are never copied. Valid while the blocks' texts live.
    struct Pieces {
        std::vector<std::string> lines;
        std::vector<std::string_view> parts;  // in order: views of `lines` and of the contents
        std::size_t Size() const;
    };
    static Pieces EncodePieces(const std::vector<Block>& blocks, std::vector<std::uint64_t>& contentHashes);
    // The entries of a whole journal; nullopt for anything else.
    static std::optional<std::vector<Entry>> Decode(std::string_view text);
    static std::uint64_t Hash(std::string_view text);
};

}  // namespace td
