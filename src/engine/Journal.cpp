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

std::string Trailer(std::size_t count, std::string_view body) {
    return "end " + std::to_string(count) + " " + Hex(Journal::Hash(body)) + "\n";
}

// Takes the text up to the next line feed off the front of `rest`.
std::optional<std::string_view> Line(std::string_view& rest) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    return line;
}

}  // namespace

std::uint64_t Journal::Hash(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string Journal::Encode(const std::vector<Entry>& entries) {
    std::string body(kHeader);
    for (const Entry& f : entries) {
        body += f.name;
        body += '\n';
        body += f.before ? Hex(*f.before) : std::string("-");
        body += '\n';
        body += std::to_string(f.contents.size());
        body += '\n';
        body += f.contents;
        body += '\n';
    }
    body += Trailer(entries.size(), body);
    return body;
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
