#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/JsonValue.h"
#include "engine/OrderedMap.h"

// Lists a record's saved members once, in the order they are written:
//
//   struct Data {
//       std::string LingQi = "0";
//       float LiangJie = 0;
//       int Worlds = 0;
//       TD_JSON_FIELDS(LingQi, LiangJie, Worlds)
//   };
//
// It generates `VisitFields(v)` (and a const twin) calling `v("LingQi", LingQi)` and so
// on in the listed order; the JSON writer and reader below are such visitors. Up to 80
// members. Write it inside the struct, without a trailing semicolon; the struct must
// not be local to a function (local classes cannot have member templates).
#define TD_JSON_FIELDS(...)                                          \
    template <class TdJsonVisitor>                                   \
    void VisitFields(TdJsonVisitor& td_json_visitor) {               \
        (void)td_json_visitor;                                       \
        TD_JSON_DETAIL_FOR_EACH(TD_JSON_DETAIL_VISIT, __VA_ARGS__)   \
    }                                                                \
    template <class TdJsonVisitor>                                   \
    void VisitFields(TdJsonVisitor& td_json_visitor) const {         \
        (void)td_json_visitor;                                       \
        TD_JSON_DETAIL_FOR_EACH(TD_JSON_DETAIL_VISIT, __VA_ARGS__)   \
    }

#define TD_JSON_DETAIL_VISIT(member) \
    td_json_visitor(::td::json::MemberName{#member, sizeof(#member) - 1, ",\"" #member "\":"}, member);

// A for-each over macro arguments: each rescan of TD_JSON_DETAIL_EXPAND lets the step
// macro call itself once more, 4 * 4 * 4 + 4 * 4 + 4 times in all.
#define TD_JSON_DETAIL_PARENS ()
#define TD_JSON_DETAIL_EXPAND(...) \
    TD_JSON_DETAIL_EXPAND3(TD_JSON_DETAIL_EXPAND3(TD_JSON_DETAIL_EXPAND3(TD_JSON_DETAIL_EXPAND3(__VA_ARGS__))))
#define TD_JSON_DETAIL_EXPAND3(...) \
    TD_JSON_DETAIL_EXPAND2(TD_JSON_DETAIL_EXPAND2(TD_JSON_DETAIL_EXPAND2(TD_JSON_DETAIL_EXPAND2(__VA_ARGS__))))
#define TD_JSON_DETAIL_EXPAND2(...) \
    TD_JSON_DETAIL_EXPAND1(TD_JSON_DETAIL_EXPAND1(TD_JSON_DETAIL_EXPAND1(TD_JSON_DETAIL_EXPAND1(__VA_ARGS__))))
#define TD_JSON_DETAIL_EXPAND1(...) __VA_ARGS__
#define TD_JSON_DETAIL_FOR_EACH(macro, ...) \
    __VA_OPT__(TD_JSON_DETAIL_EXPAND(TD_JSON_DETAIL_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define TD_JSON_DETAIL_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(TD_JSON_DETAIL_FOR_EACH_AGAIN TD_JSON_DETAIL_PARENS(macro, __VA_ARGS__))
#define TD_JSON_DETAIL_FOR_EACH_AGAIN() TD_JSON_DETAIL_FOR_EACH_STEP

namespace td::json {

// A member's name as TD_JSON_FIELDS hands it to a visitor: the text and its length, known when compiling.
// Visitors that only want the text take it as a `const char*`.
struct MemberName {
    const char* text;
    std::size_t size;
    const char* written;  // as the writer puts it after a member: `,"name":` (size + 4 bytes)
    operator const char*() const { return text; }
};

// Why a Read failed.
enum class ReadFailure : std::uint8_t {
    None,
    NotJson,      // the text is not valid JSON (or nests absurdly deep)
    Null,         // the text is the JSON null: there is no record
    NotObject,    // valid JSON, but not an object
    WrongType,    // a member holds the wrong kind of value; `where` names it
    OutOfMemory,  // memory ran out while reading
};

struct ReadError {
    ReadFailure failure = ReadFailure::None;
    std::string where;  // for WrongType: the member, e.g. "ShengLingList[3].jingJieNums[2]"

    // A short English description for the log.
    std::string Describe() const;
};

namespace detail {

template <class T> struct IsVector : std::false_type {};
template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class E> struct IsOptional<std::optional<E>> : std::true_type {};
template <class T> struct IsSharedPtr : std::false_type {};
template <class E> struct IsSharedPtr<std::shared_ptr<E>> : std::true_type {};
template <class T> struct IsOrderedMap : std::false_type {};
template <class V> struct IsOrderedMap<OrderedMap<V>> : std::true_type {};

template <class T>
inline constexpr bool kIsInteger = std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, char> &&
                                   !std::is_same_v<T, signed char> && !std::is_same_v<T, wchar_t>;

template <class T> inline constexpr bool kAlwaysFalse = false;

struct FieldProbe {
    template <class M> void operator()(const char*, M&) {}
};

// A type with TD_JSON_FIELDS.
template <class T>
concept Record = requires(T& record, FieldProbe& probe) { record.VisitFields(probe); };

// Scalar writers: our own, because the saved text is fixed byte for byte.
void AppendInteger(std::string& out, std::int64_t value);
// The float's double value, 15 significant digits, general notation, ".0" added when
// neither '.' nor 'e' is present. NaN is written 0.0 and infinities as the largest
// finite float, so the file stays valid JSON that reads back.
void AppendFloat(std::string& out, float value);
// Escapes only '"', '\\' and control characters; other UTF-8 goes out as it is. Byte
// sequences that are not valid UTF-8 become U+FFFD, so the file always parses again.
void AppendString(std::string& out, std::string_view text);

// Scalar readers; false on the wrong JSON type.
bool ReadInteger(const Value& json, std::int64_t& out);  // also accepts 5.0 / 5e0; false if not an int64
bool ReadFloat(const Value& json, float& out);           // nearest float; clamped to the finite range

// Grows the failure path while a failed read unwinds.
void PrependKey(std::string* path, std::string_view key);
void PrependIndex(std::string* path, std::size_t index);

template <class T> void WriteValue(std::string& out, const T& value);
template <class T> bool ReadValue(const Value& json, T& value, std::string* path);

struct FieldWriter {
    std::string& out;
    bool first = true;

    template <class M>
    void operator()(MemberName key, const M& member) {
        // A member name is a C++ identifier: nothing in it needs escaping. The first member has no comma.
        out.append(key.written + (first ? 1 : 0), key.size + (first ? 3 : 4));
        first = false;
        WriteValue(out, member);
    }
};

struct FieldReader {
    const Value& object;
    std::string* path;
    std::size_t hint = 0;
    bool ok = true;

    template <class M>
    void operator()(const char* key, M& member) {
        if (!ok) return;
        const Value* json = object.Find(key, hint);
        if (json == nullptr) return;  // missing: the member keeps its value
        if (!ReadValue(*json, member, path)) {
            ok = false;
            PrependKey(path, key);
        }
    }
};

template <class T>
void WriteValue(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        if (value)
            out.append("true", 4);
        else
            out.append("false", 5);
    } else if constexpr (kIsInteger<T>) {
        AppendInteger(out, static_cast<std::int64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        AppendFloat(out, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        AppendString(out, value);
    } else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
        if (value)
            WriteValue(out, *value);
        else
            out.append("null", 4);
    } else if constexpr (IsVector<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ',';
            first = false;
            WriteValue<typename T::value_type>(out, element);
        }
        out += ']';
    } else if constexpr (IsOrderedMap<T>::value) {
        out += '{';
        bool first = true;
        for (const auto& [key, element] : value) {
            if (!first) out += ',';
            first = false;
            AppendString(out, key);
            out += ':';
            WriteValue(out, element);
        }
        out += '}';
    } else if constexpr (Record<T>) {
        out += '{';
        FieldWriter writer{out};
        value.VisitFields(writer);
        out += '}';
    } else {
        static_assert(kAlwaysFalse<T>, "this member type has no JSON form");
    }
}

template <class T>
bool ReadValue(const Value& json, T& value, std::string* path) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.IsBool()) return false;
        value = json.AsBool();
        return true;
    } else if constexpr (kIsInteger<T>) {
        std::int64_t number = 0;
        if (!ReadInteger(json, number)) return false;
        if constexpr (sizeof(T) < sizeof(std::int64_t)) {
            if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) return false;
        }
        value = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        return ReadFloat(json, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        // Strings may be saved as null; with no null state here, that reads as "".
        if (json.IsNull()) {
            value.clear();
            return true;
        }
        if (!json.IsString()) return false;
        value = json.Text();
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (json.IsNull()) {
            value.reset();
            return true;
        }
        typename T::value_type element{};
        if (!ReadValue(json, element, path)) return false;
        value = std::move(element);
        return true;
    } else if constexpr (IsSharedPtr<T>::value) {
        // Always a fresh object: the old one may be shared with another list.
        if (json.IsNull()) {
            value.reset();
            return true;
        }
        auto element = std::make_shared<typename T::element_type>();
        if (!ReadValue(json, *element, path)) return false;
        value = std::move(element);
        return true;
    } else if constexpr (IsVector<T>::value) {
        // A null list reads as an empty one; an array replaces the whole list.
        if (json.IsNull()) {
            value.clear();
            return true;
        }
        if (!json.IsArray()) return false;
        T list;
        list.reserve(json.Items().size());
        for (std::size_t i = 0; i < json.Items().size(); ++i) {
            typename T::value_type element{};
            if (!ReadValue(json.Items()[i], element, path)) {
                PrependIndex(path, i);
                return false;
            }
            list.push_back(std::move(element));
        }
        value = std::move(list);
        return true;
    } else if constexpr (IsOrderedMap<T>::value) {
        if (json.IsNull()) {
            value.Clear();
            return true;
        }
        if (!json.IsObject()) return false;
        T map;
        for (std::size_t i = 0; i < json.Items().size(); ++i) {
            typename T::mapped_type element{};
            if (!ReadValue(json.Items()[i], element, path)) {
                PrependKey(path, json.Keys()[i]);
                return false;
            }
            map.Set(json.Keys()[i], std::move(element));
        }
        value = std::move(map);
        return true;
    } else if constexpr (Record<T>) {
        // A nested record written as null becomes a fresh record.
        if (json.IsNull()) {
            value = T{};
            return true;
        }
        if (!json.IsObject()) return false;
        FieldReader reader{json, path};
        value.VisitFields(reader);
        return reader.ok;
    } else {
        static_assert(kAlwaysFalse<T>, "this member type has no JSON form");
    }
}

// ---- the recovering reader: what cannot be read keeps the value it had ----

// Where a recovering read is, and what it had to leave alone.
struct Recovery {
    std::string path;                  // e.g. "ShengLingList[3].LeveL"
    std::vector<std::string> damaged;  // paths of the values that could not be read
    std::vector<std::string> members;  // top-level members that kept their value as a whole
    void Note() { damaged.push_back(path); }
};

// Extends Recovery::path for one step of the descent and takes it back afterwards.
class PathStep {
public:
    PathStep(Recovery& r, std::string_view key) : r_(r), size_(r.path.size()) {
        if (!r_.path.empty()) r_.path += '.';
        r_.path += key;
    }
    PathStep(Recovery& r, std::size_t index) : r_(r), size_(r.path.size()) {
        r_.path += '[';
        r_.path += std::to_string(index);
        r_.path += ']';
    }
    ~PathStep() { r_.path.resize(size_); }
    PathStep(const PathStep&) = delete;
    PathStep& operator=(const PathStep&) = delete;

private:
    Recovery& r_;
    std::size_t size_;
};

// List entries that are objects are left out when they cannot be read at all (a phantom empty treasure
// helps nobody); plain values keep their place with a fresh value, so realm i stays realm i.
template <class E>
inline constexpr bool kDropsUnreadable = Record<E> || IsSharedPtr<E>::value || IsOptional<E>::value;

template <class T> bool RecoverValue(const Value& json, T& value, Recovery& r);

struct FieldRecoverer {
    const Value& object;
    Recovery& r;
    std::size_t hint = 0;

    template <class M>
    void operator()(const char* key, M& member) {
        const Value* json = object.Find(key, hint);
        if (json == nullptr) return;  // missing: the member keeps its value
        const bool topLevel = r.path.empty();
        PathStep step(r, key);
        if (!RecoverValue(*json, member, r) && topLevel) r.members.emplace_back(key);
    }
};

// Reads what it can. Returns false, with `value` untouched and the place noted, when nothing of it is usable.
template <class T>
bool RecoverValue(const Value& json, T& value, Recovery& r) {
    if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
        if (json.IsNull()) {
            value.reset();
            return true;
        }
        T fresh;
        if constexpr (IsSharedPtr<T>::value)
            fresh = std::make_shared<typename T::element_type>();
        else
            fresh.emplace();
        if (!RecoverValue(json, *fresh, r)) return false;
        value = std::move(fresh);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (json.IsNull()) {
            value.clear();
            return true;
        }
        if (!json.IsArray()) {
            r.Note();
            return false;
        }
        T list;
        list.reserve(json.Items().size());
        for (std::size_t i = 0; i < json.Items().size(); ++i) {
            PathStep step(r, i);
            typename T::value_type element{};
            if (RecoverValue(json.Items()[i], element, r) || !kDropsUnreadable<typename T::value_type>)
                list.push_back(std::move(element));
        }
        value = std::move(list);
        return true;
    } else if constexpr (IsOrderedMap<T>::value) {
        if (json.IsNull()) {
            value.Clear();
            return true;
        }
        if (!json.IsObject()) {
            r.Note();
            return false;
        }
        T map;
        for (std::size_t i = 0; i < json.Items().size(); ++i) {
            PathStep step(r, json.Keys()[i]);
            typename T::mapped_type element{};
            if (RecoverValue(json.Items()[i], element, r)) map.Set(json.Keys()[i], std::move(element));
        }
        value = std::move(map);
        return true;
    } else if constexpr (Record<T>) {
        if (json.IsNull()) {
            value = T{};
            return true;
        }
        if (!json.IsObject()) {
            r.Note();
            return false;
        }
        FieldRecoverer recoverer{json, r};
        value.VisitFields(recoverer);
        return true;
    } else {
        if (ReadValue(json, value, nullptr)) return true;
        r.Note();
        return false;
    }
}

// The addresses of a record's members in listed order, so a second record of the same type can be paired with it.
struct MemberAddresses {
    std::vector<const void*> at;
    template <class M>
    void operator()(const char*, const M& member) {
        at.push_back(&member);
    }
};

// Whether any of the named members holds a list, a dictionary or a record: the bulk of what a file keeps.
struct HoldsBulk {
    const std::vector<std::string>& keys;
    bool found = false;
    template <class M>
    void operator()(const char* key, const M&) {
        if constexpr (IsVector<M>::value || IsOrderedMap<M>::value || Record<M> || IsSharedPtr<M>::value ||
                      IsOptional<M>::value) {
            for (const std::string& k : keys) found = found || k == key;
        }
    }
};

// Copies the named members from a record of the same type, whose addresses were gathered by MemberAddresses.
struct MemberCopier {
    const std::vector<const void*>& from;
    const std::vector<std::string>& keys;
    std::size_t index = 0;
    template <class M>
    void operator()(const char* key, M& member) {
        for (const std::string& k : keys)
            if (k == key) member = *static_cast<const M*>(from[index]);
        ++index;
    }
};

bool Fail(ReadError* error, ReadFailure failure, std::string where = {});

}  // namespace detail

// The record as the game's save text: no whitespace, members in listed order.
template <detail::Record T>
std::string Write(const T& record) {
    std::string out;
    out.reserve(256);
    detail::WriteValue(out, record);
    return out;
}

// The same text written into `out`, replacing what it held but keeping its room: a buffer kept from the last
// save is not grown again.
template <detail::Record T>
void WriteInto(std::string& out, const T& record) {
    out.clear();
    detail::WriteValue(out, record);
}

// Fills `record` from JSON text. Keys may come in any order, unknown keys are skipped,
// a missing key leaves its member as it is (so a fresh record keeps its constructor
// values), and a list or dictionary that is present replaces the old one entirely.
// null is accepted where the saved form allows it: a string, list or dictionary reads
// as empty, an optional or shared_ptr as empty, a nested record as a fresh record;
// numbers and bools must be present as such. A nested shared_ptr record is always a
// new object, never the old one changed in place. Returns false, with `record` left exactly as it was, when the text is not valid
// JSON, is null, is not an object, or a member has the wrong type; `error` (optional)
// says which. Never throws.
template <detail::Record T>
bool Read(std::string_view text, T& record, ReadError* error = nullptr) {
    try {
        std::optional<Value> root = Value::Parse(text);
        if (!root) return detail::Fail(error, ReadFailure::NotJson);
        if (root->IsNull()) return detail::Fail(error, ReadFailure::Null);
        if (!root->IsObject()) return detail::Fail(error, ReadFailure::NotObject);
        // Read into a copy so that a failure halfway leaves the caller's record whole.
        T copy = record;
        std::string where;
        if (!detail::ReadValue(*root, copy, error ? &where : nullptr))
            return detail::Fail(error, ReadFailure::WrongType, std::move(where));
        record = std::move(copy);
        if (error) *error = ReadError{};
        return true;
    } catch (...) {
        return detail::Fail(error, ReadFailure::OutOfMemory);
    }
}

// Fills `record` from JSON text like Read, but a member (at any depth) of the wrong type or out of its range
// keeps the value it had and is listed in `damaged` by its path ("ShengLingList[2].LeveL"); a top-level member
// that could not be read at all takes the value `fallback` holds for it. List entries that should be objects and
// are not are left out. Returns false, with `record` unchanged, when there is no record to keep: the text is not
// JSON, is null or is not an object, or a top-level list, dictionary or nested record is not one at all (what such
// a file holds is lost either way; `error` says which). Never throws.
template <detail::Record T>
bool ReadRecovering(std::string_view text, T& record, const T& fallback, std::vector<std::string>& damaged,
                    ReadError* error = nullptr) {
    try {
        std::optional<Value> root = Value::Parse(text);
        if (!root) return detail::Fail(error, ReadFailure::NotJson);
        if (root->IsNull()) return detail::Fail(error, ReadFailure::Null);
        if (!root->IsObject()) return detail::Fail(error, ReadFailure::NotObject);
        T copy = record;
        detail::Recovery recovery;
        detail::RecoverValue(*root, copy, recovery);
        detail::HoldsBulk bulk{recovery.members};
        copy.VisitFields(bulk);
        if (bulk.found) return detail::Fail(error, ReadFailure::WrongType, recovery.members.front());
        if (!recovery.members.empty()) {
            detail::MemberAddresses addresses;
            fallback.VisitFields(addresses);
            detail::MemberCopier copier{addresses.at, recovery.members};
            copy.VisitFields(copier);
        }
        record = std::move(copy);
        damaged.insert(damaged.end(), recovery.damaged.begin(), recovery.damaged.end());
        if (error) *error = ReadError{};
        return true;
    } catch (...) {
        return detail::Fail(error, ReadFailure::OutOfMemory);
    }
}

}  // namespace td::json
