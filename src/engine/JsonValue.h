#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace td::json {

// One parsed JSON document as a plain tree; the record reader walks it. The parsing
// itself is nlohmann/json's (in the .cpp, so this header stays cheap).
// - Objects keep their members in file order. A key given twice in one object keeps
//   the position of its first appearance and the value of its last.
// - Numbers keep their text, so each reader converts exactly (an int member checks its
//   range, a float member takes the nearest float to the written number).
class Value {
public:
    enum class Kind : std::uint8_t { Null, Bool, Number, String, Array, Object };

    // Deeper nesting than this is refused (no save file comes near it; it keeps a
    // hostile file from exhausting the stack when the tree is destroyed).
    static constexpr int kMaxDepth = 256;

    // Parses one complete JSON text (UTF-8, optional byte order mark, "\u" escapes
    // decoded to UTF-8). nullopt when the text is not valid JSON, holds a number beyond
    // the double range, or nests too deeply.
    // Never throws.
    static std::optional<Value> Parse(std::string_view text);

    Value() = default;

    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    bool IsNumber() const { return kind_ == Kind::Number; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }

    // The value of a Bool; false for anything else.
    bool AsBool() const { return boolean_; }
    // The value of a Number as the parser read it into a double; 0 for anything else.
    // (Numbers beyond the double range are refused by the parser.)
    double AsDouble() const { return number_; }
    // The contents of a String, or the text of a Number as written (integers that
    // fit 64 bits are given back in plain decimal); empty for other kinds.
    const std::string& Text() const { return text_; }
    // The elements of an Array, or the member values of an Object in order.
    const std::vector<Value>& Items() const { return items_; }
    // The member keys of an Object, parallel to Items(); empty for other kinds.
    const std::vector<std::string>& Keys() const { return keys_; }

    // The member called `key` of an Object, or nullptr (also for non-objects).
    const Value* Find(std::string_view key) const;
    // Same, but tries member `hint` first and leaves `hint` just past the member
    // found: looking up a record's keys in the order they were written costs one
    // comparison each.
    const Value* Find(std::string_view key, std::size_t& hint) const;

private:
    friend class ValueBuilder;

    Kind kind_ = Kind::Null;
    bool boolean_ = false;
    double number_ = 0;
    std::string text_;
    std::vector<Value> items_;
    std::vector<std::string> keys_;
};

}  // namespace td::json
