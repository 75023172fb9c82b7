#include "engine/JsonValue.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

namespace td::json {

// Builds a Value tree from nlohmann's SAX events. nlohmann's parser is iterative, so
// only our own tree depth needs a limit.
class ValueBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    std::optional<Value> Take() {
        if (!done_) return std::nullopt;
        return std::move(root_);
    }

    bool null() override { return Add(Value{}); }

    bool boolean(bool val) override {
        Value v;
        v.kind_ = Value::Kind::Bool;
        v.boolean_ = val;
        return Add(std::move(v));
    }

    bool number_integer(number_integer_t val) override { return AddInteger(val); }
    bool number_unsigned(number_unsigned_t val) override { return AddInteger(val); }

    bool number_float(number_float_t val, const string_t& s) override {
        Value v;
        v.kind_ = Value::Kind::Number;
        v.number_ = val;
        v.text_ = s;
        // The lexer writes the current C locale's decimal point into its token; put '.' back
        // so the text is the number as written whatever the process locale is.
        for (char& c : v.text_)
            if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'e' || c == 'E')) c = '.';
        return Add(std::move(v));
    }

    bool string(string_t& val) override {
        Value v;
        v.kind_ = Value::Kind::String;
        v.text_ = std::move(val);
        return Add(std::move(v));
    }

    bool binary(binary_t&) override { return false; }  // not produced by the JSON format

    bool start_object(std::size_t) override { return Open(Value::Kind::Object); }
    bool key(string_t& val) override {
        stack_.back().keys_.push_back(std::move(val));
        return true;
    }
    bool end_object() override {
        MergeDuplicateKeys(stack_.back());
        return Close();
    }

    bool start_array(std::size_t) override { return Open(Value::Kind::Array); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    template <class I>
    bool AddInteger(I val) {
        Value v;
        v.kind_ = Value::Kind::Number;
        v.number_ = static_cast<double>(val);
        char buf[24];
        auto result = std::to_chars(buf, buf + sizeof buf, val);
        v.text_.assign(buf, result.ptr);
        return Add(std::move(v));
    }

    bool Open(Value::Kind kind) {
        if (static_cast<int>(stack_.size()) >= Value::kMaxDepth) return false;
        Value v;
        v.kind_ = kind;
        stack_.push_back(std::move(v));
        return true;
    }

    bool Close() {
        Value v = std::move(stack_.back());
        stack_.pop_back();
        return Add(std::move(v));
    }

    bool Add(Value v) {
        if (stack_.empty()) {
            root_ = std::move(v);
            done_ = true;
        } else {
            stack_.back().items_.push_back(std::move(v));
        }
        return true;
    }

    // A key given twice keeps its first position and takes the last value.
    static void MergeDuplicateKeys(Value& object) {
        auto& keys = object.keys_;
        auto& items = object.items_;
        if (keys.size() < 2) return;
        std::vector<std::size_t> order(keys.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
        std::vector<bool> drop(keys.size(), false);
        bool any = false;
        for (std::size_t i = 0; i < order.size();) {
            std::size_t j = i + 1;
            while (j < order.size() && keys[order[j]] == keys[order[i]]) ++j;
            if (j - i > 1) {
                any = true;
                items[order[i]] = std::move(items[order[j - 1]]);
                for (std::size_t k = i + 1; k < j; ++k) drop[order[k]] = true;
            }
            i = j;
        }
        if (!any) return;
        std::size_t out = 0;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (drop[i]) continue;
            if (out != i) {
                keys[out] = std::move(keys[i]);
                items[out] = std::move(items[i]);
            }
            ++out;
        }
        keys.resize(out);
        items.resize(out);
    }

    std::vector<Value> stack_;
    Value root_;
    bool done_ = false;
};

std::optional<Value> Value::Parse(std::string_view text) {
    try {
        ValueBuilder builder;
        if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
        return builder.Take();
    } catch (...) {
        // Out of memory, or anything else unexpected from the parser: treat as unreadable.
        return std::nullopt;
    }
}

const Value* Value::Find(std::string_view key) const {
    std::size_t hint = 0;
    return Find(key, hint);
}

const Value* Value::Find(std::string_view key, std::size_t& hint) const {
    const std::size_t n = keys_.size();
    if (hint < n && keys_[hint] == key) return &items_[hint++];
    for (std::size_t i = 0; i < n; ++i) {
        if (keys_[i] == key) {
            hint = i + 1;
            return &items_[i];
        }
    }
    return nullptr;
}

}  // namespace td::json
