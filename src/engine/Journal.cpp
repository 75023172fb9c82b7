/*
 * Turns the files of a commit into one checksummed text and back. Both Encode overloads end in
 * EncodePieces, which lays out header, blocks and trailer as views and hashes the bytes in the
 * order they will be written. Decode walks the same layout, then rebuilds the trailer from what it
 * read and compares the two, so a change to the line format has to be made on both sides.
 */
#include "engine/Journal.h"

#include <charconv>
#include <cstdint>

namespace td {
namespace {

constexpr std::string_view kHeader = "tiandao-journal 1\n";

// Writes no leading zeros: 255 becomes ff. Sixteen digits hold any 64-bit value, so the conversion
// cannot run out of room.
std::string Hex(std::uint64_t value) {
    char hex[17];
    const auto end = std::to_chars(hex, hex + 16, value, 16).ptr;
    return std::string(hex, end);
}

constexpr std::uint64_t kFnvBasis = 0xcbf29ce484222325ull;  // FNV-1a 64
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

// Continues from an earlier result: hashing "a" and then "b" on top equals hashing "ab". The bytes
// are read as unsigned because a negative char would be sign-extended and change the upper bits
// too.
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

// Hashes a file's contents both on their own and as part of the whole journal: two independent chains, one pass.
std::uint64_t HashContents(std::string_view contents, std::uint64_t& whole) {
    std::uint64_t own = kFnvBasis;
    std::uint64_t chain = whole;
    for (unsigned char c : contents) {
        own = (own ^ c) * kFnvPrime;
        chain = (chain ^ c) * kFnvPrime;
    }
    whole = chain;
    return own;
}

// A file named a, absent before and 5 bytes long, gives the lines a, - and 5.
std::string BlockHeader(const Journal::Block& b) {
    std::string line(b.name);
    line += '\n';
    line += b.before ? Hex(*b.before) : std::string("-");
    line += '\n';
    line += std::to_string(b.contents.size());
    line += '\n';
    return line;
}

// Takes the text up to the next line feed off the front of `rest`.
std::optional<std::string_view> Line(std::string_view& rest) {
    const std::size_t end = rest.find('\n');
    // An unfinished last line counts as no line, and `rest` stays as it was; an empty line is an
    // empty view instead.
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
    const Pieces pieces = EncodePieces(blocks, contentHashes);
    std::string text;
    text.reserve(pieces.Size());
    for (std::string_view part : pieces.parts) text += part;
    return text;
}

std::size_t Journal::Pieces::Size() const {
    std::size_t size = 0;
    for (std::string_view part : parts) size += part.size();
    return size;
}

Journal::Pieces Journal::EncodePieces(const std::vector<Block>& blocks, std::vector<std::uint64_t>& contentHashes) {
    Pieces p;
    // Room for every line first: a vector that grows moves its strings, and a short string's text with it.
    p.lines.reserve(blocks.size() + 1);
    for (const Block& b : blocks) p.lines.push_back(BlockHeader(b));
    contentHashes.clear();
    std::uint64_t whole = Hash(kHeader);
    // Three parts a block plus header and trailer: 2 blocks make 8.
    p.parts.reserve(blocks.size() * 3 + 2);
    p.parts.push_back(kHeader);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        whole = HashOn(whole, p.lines[i]);
        contentHashes.push_back(HashContents(blocks[i].contents, whole));
        whole = HashOn(whole, "\n");
        p.parts.push_back(p.lines[i]);
        p.parts.push_back(blocks[i].contents);
        p.parts.push_back("\n");
    }
    p.lines.push_back(TrailerOf(blocks.size(), whole));
    p.parts.push_back(p.lines.back());
    // Moving the result keeps its views good, since the vector's buffer moves along; the parts of
    // a copy would still view the lines of the original.
    return p;
}

std::optional<std::vector<Journal::Entry>> Journal::Decode(std::string_view text) {
    if (!text.starts_with(kHeader)) return std::nullopt;
    std::string_view rest = text.substr(kHeader.size());
    std::vector<Entry> files;
    // A text that ends without a trailer cannot loop here for long: once nothing is left, Line
    // finds no name and the whole read fails.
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
        // The number must fill its line, and n must be below what is left, because a line feed has
        // to follow the contents: size 5 needs at least 6 bytes. Cutting by size lets contents
        // hold line feeds or a line that starts with "end ".
        std::size_t n = 0;
        const auto parsed = std::from_chars(size->data(), size->data() + size->size(), n);
        if (parsed.ec != std::errc() || parsed.ptr != size->data() + size->size() || n >= rest.size() ||
            rest[n] != '\n')
            return std::nullopt;
        files.push_back({std::string(*name), hash, std::string(rest.substr(0, n))});
        rest.remove_prefix(n + 1);
    }
    const std::string_view body = text.substr(0, text.size() - rest.size());
    // Comparing the whole remainder catches a wrong count, a wrong hash and extra bytes after the
    // trailer alike.
    if (rest != Trailer(files.size(), body)) return std::nullopt;
    return files;
}

}  // namespace td
