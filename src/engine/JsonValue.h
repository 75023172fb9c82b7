#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace td::json {

// One parsed JSON document as a plain tree; the record reader walks it.
// - Objects keep their members in file order. A key given twice in one object keeps
//   the position of its first appearance and the value of its last.
// - Numbers keep their text, so each reader converts exactly (an int member checks its
//   range, a float member takes the nearest float to the written number).
class Value {
public:
    // Unreadable: a value that is well-formed JSON but cannot be taken as it is (a number beyond the double
    // range, a string that is not UTF-8, a list or object nested deeper than kMaxDepth). No reader accepts it,
    // so it costs the one field that holds it, not the whole document.
    enum class Kind : std::uint8_t { Null, Bool, Number, String, Array, Object, Unreadable };

    // Deeper nesting than this is not built (no save file comes near it; it keeps a hostile file from
    // exhausting the stack): the value at that depth is skipped and Unreadable.
    static constexpr int kMaxDepth = 256;

    // Parses one complete JSON text (optional byte order mark, "\u" escapes decoded to UTF-8). nullopt when
    // the text is not valid JSON or its top value is Unreadable. Never throws.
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
    friend class Parser;

    Kind kind_ = Kind::Null;
    bool boolean_ = false;
    double number_ = 0;
    std::string text_;
    std::vector<Value> items_;
    std::vector<std::string> keys_;
};

}  // namespace td::json
