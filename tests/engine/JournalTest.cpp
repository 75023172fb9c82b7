// The commit record reads back exactly, and no journal cut short or changed by a byte is ever taken for whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>

#include "engine/Journal.h"

namespace td {
namespace {

std::vector<Journal::Entry> Sample() {
    // The contents are picked to confuse a careless reader: a line shaped like the journal's own
    // trailer, an empty text, and a zero byte that needs the explicit length 3. A missing earlier
    // hash and a hash of 0 must also stay distinct.
    return {{"AllDate.json", Journal::Hash("old"), "{\"LingQi\":\"5000\"}\n\nend 9 ff\n"},
            {"MingZhong.json", std::nullopt, ""},
            {"AllShengLing.json", 0, std::string("a\0b", 3)}};
}

TEST(JournalTest, ReadsBackEveryEntryExactly) {
    const std::optional<std::vector<Journal::Entry>> read = Journal::Decode(Journal::Encode(Sample()));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ((*read)[i].name, Sample()[i].name);
        EXPECT_EQ((*read)[i].before, Sample()[i].before);
        EXPECT_EQ((*read)[i].contents, Sample()[i].contents);
    }
}

TEST(JournalTest, BlocksEncodeAsEntriesDoAndGiveEachContentsHash) {
    const std::vector<Journal::Entry> entries = Sample();
    std::vector<Journal::Block> blocks;
    for (const Journal::Entry& e : entries) blocks.push_back({e.name, e.before, e.contents});
    // The stale 42 shows that Encode replaces what the vector held: three hashes come back, not
    // four.
    std::vector<std::uint64_t> hashes{42};
    const std::string text = Journal::Encode(blocks, hashes);
    EXPECT_EQ(text, Journal::Encode(entries));
    ASSERT_EQ(hashes.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(hashes[i], Journal::Hash(entries[i].contents)) << i;
    // The trailer is the hash of everything before it, as a journal of an earlier version was written.
    const std::size_t trailer = text.rfind("end ");
    // A 64-bit hash takes at most 16 hex digits. to_chars writes no terminator, so the string
    // below is built from the range up to end. The trailer has to be found from the back, since
    // the first contents holds "end 9 ff" too.
    char hex[17];
    const auto end = std::to_chars(hex, hex + 16, Journal::Hash(text.substr(0, trailer)), 16).ptr;
    EXPECT_EQ(text.substr(trailer), "end 3 " + std::string(hex, end) + "\n");
}

TEST(JournalTest, PiecesSpellTheSameTextAndViewTheContentsWithoutCopyingThem) {
    const std::vector<Journal::Entry> entries = Sample();
    std::vector<Journal::Block> blocks;
    for (const Journal::Entry& e : entries) blocks.push_back({e.name, e.before, e.contents});
    std::vector<std::uint64_t> hashes;
    // The parts point into the strings of entries, so entries has to outlive pieces.
    const Journal::Pieces pieces = Journal::EncodePieces(blocks, hashes);
    std::string joined;
    for (std::string_view part : pieces.parts) joined += part;
    EXPECT_EQ(joined, Journal::Encode(entries));
    EXPECT_EQ(pieces.Size(), joined.size());
    ASSERT_EQ(hashes.size(), entries.size());
    for (const Journal::Entry& e : entries) {
        // Empty contents have no bytes to point at, so no part is demanded for them.
        if (e.contents.empty()) continue;
        const bool viewed = std::any_of(pieces.parts.begin(), pieces.parts.end(), [&](std::string_view part) {
            return part.data() == e.contents.data() && part.size() == e.contents.size();
        });
        EXPECT_TRUE(viewed) << e.name;
    }
}

TEST(JournalTest, AJournalCutShortOrChangedIsNeverWhole) {
    const std::string whole = Journal::Encode(Sample());
    for (std::size_t n = 0; n < whole.size(); ++n) EXPECT_FALSE(Journal::Decode(whole.substr(0, n))) << n;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        std::string changed = whole;
        // Flipping one bit changes the byte whatever it was. On a letter it only swaps the case,
        // so even a hash digit "a" turned into "A" must be refused.
        changed[i] = static_cast<char>(changed[i] ^ 0x20);
        EXPECT_FALSE(Journal::Decode(changed)) << i;
    }
    EXPECT_FALSE(Journal::Decode(whole + "x"));
    EXPECT_FALSE(Journal::Decode(std::string(whole.size(), '\0')));  // blocks a power cut left unwritten
}

}  // namespace
}  // namespace td
