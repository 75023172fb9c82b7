#include "engine/Journal.h"

#include <charconv>
#include <cstdint>

namespace td {
namespace {

constexpr std::string_view kHeader = "tiandao-journal 1\n";

std::string Hex(std::uint64_t value) {
    char hex[17];
    const auto end = std::to_chars(hex, hex + 16, value, 16).ptr;
    return std::string(hex, end);
}

constexpr std::uint64_t kFnvBasis = 0xcbf29ce484222325ull;  // FNV-1a 64
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

std::uint64_t HashOn(std::uint64_t hash, std::string_view text) {
    for (unsigned char c : text) {
        hash ^= c;
        hash *= kFnvPrime;
    }
    return hash;
}

std::string TrailerOf(std::size_t count, std::uint64_t bodyHash) {
    return "end " + std::to_string(count) + " " + Hex(bodyHash) + "\n";
}

std::string Trailer(std::size_t count, std::string_view body) { return TrailerOf(count, Journal::Hash(body)); }

// Appends to a journal's text while hashing what it appends.
struct HashedText {
    std::string text;
    std::uint64_t hash = kFnvBasis;
    void Append(std::string_view piece) {
        text += piece;
        hash = HashOn(hash, piece);
    }
    // Appends a file's contents and returns their own hash: both hashes in one pass, as two independent chains.
    std::uint64_t AppendContents(std::string_view contents) {
        text += contents;
        std::uint64_t own = kFnvBasis;
        std::uint64_t whole = hash;
        for (unsigned char c : contents) {
            own = (own ^ c) * kFnvPrime;
            whole = (whole ^ c) * kFnvPrime;
        }
        hash = whole;
        return own;
    }
};

// Takes the text up to the next line feed off the front of `rest`.
std::optional<std::string_view> Line(std::string_view& rest) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    return line;
}

}  // namespace

std::uint64_t Journal::Hash(std::string_view text) { return HashOn(kFnvBasis, text); }

std::string Journal::Encode(const std::vector<Entry>& entries) {
    std::vector<Block> blocks;
    blocks.reserve(entries.size());
    for (const Entry& e : entries) blocks.push_back({e.name, e.before, e.contents});
    std::vector<std::uint64_t> hashes;
    return Encode(blocks, hashes);
}

std::string Journal::Encode(const std::vector<Block>& blocks, std::vector<std::uint64_t>& contentHashes) {
    std::size_t size = kHeader.size() + 64;
    for (const Block& b : blocks) size += b.name.size() + b.contents.size() + 64;
    HashedText body;
    body.text.reserve(size);
    body.Append(kHeader);
    contentHashes.clear();
    for (const Block& b : blocks) {
        body.Append(b.name);
        body.Append("\n");
        body.Append(b.before ? Hex(*b.before) : std::string("-"));
        body.Append("\n");
        body.Append(std::to_string(b.contents.size()));
        body.Append("\n");
        contentHashes.push_back(body.AppendContents(b.contents));
        body.Append("\n");
    }
    body.text += TrailerOf(blocks.size(), body.hash);
    return std::move(body.text);
}

std::optional<std::vector<Journal::Entry>> Journal::Decode(std::string_view text) {
    if (!text.starts_with(kHeader)) return std::nullopt;
    std::string_view rest = text.substr(kHeader.size());
    std::vector<Entry> files;
    while (!rest.starts_with("end ")) {
        std::optional<std::string_view> name = Line(rest);
        std::optional<std::string_view> before = Line(rest);
        std::optional<std::string_view> size = Line(rest);
        if (!name || !before || !size || name->empty()) return std::nullopt;
        std::optional<std::uint64_t> hash;
        if (*before != "-") {
            std::uint64_t h = 0;
            const auto end = before->data() + before->size();
            const auto read = std::from_chars(before->data(), end, h, 16);
            if (read.ec != std::errc() || read.ptr != end) return std::nullopt;
            hash = h;
        }
        std::size_t n = 0;
        const auto parsed = std::from_chars(size->data(), size->data() + size->size(), n);
        if (parsed.ec != std::errc() || parsed.ptr != size->data() + size->size() || n >= rest.size() ||
            rest[n] != '\n')
            return std::nullopt;
        files.push_back({std::string(*name), hash, std::string(rest.substr(0, n))});
        rest.remove_prefix(n + 1);
    }
    const std::string_view body = text.substr(0, text.size() - rest.size());
    if (rest != Trailer(files.size(), body)) return std::nullopt;
    return files;
}

}  // namespace td
