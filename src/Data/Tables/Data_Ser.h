#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Engine/Core/Schema.h"

#include <algorithm>
#include <vector>

namespace TAVO_Data {

/// How a table's text carries its records: {"target": [...]}. With a second type it carries a map instead, as two
/// parallel lists: {"keys": [...], "values": [...]}.
template <class T, class Value = void>
struct Data_Ser;

template <class T>
struct Data_Ser<T, void> {
    std::vector<T> target;

    const std::vector<T>& ToList() const { return target; }
    static void Describe(Schema<Data_Ser>& schema) { schema.Field("target", &Data_Ser::target); }
};

/// A map for a reader that knows only lists. No table uses it.
template <class Key, class Value>
struct Data_Ser {
    std::vector<Key> keys;
    std::vector<Value> values;

    /// The two lists of `map`, in its order: what is written.
    static Data_Ser FromMap(const OrderedMap<Key, Value>& map) {
        Data_Ser carrier;
        for (const auto& [key, value] : map) {
            carrier.keys.push_back(key);
            carrier.values.push_back(value);
        }
        return carrier;
    }

    /// The map again from what was read: the first min(keys, values) pairs; a repeated key keeps its later value.
    OrderedMap<Key, Value> ToMap() const {
        OrderedMap<Key, Value> map;
        const size_t pairs = std::min(keys.size(), values.size());
        for (size_t i = 0; i < pairs; ++i) map[keys[i]] = values[i];
        return map;
    }

    static void Describe(Schema<Data_Ser>& schema) {
        schema.Field("keys", &Data_Ser::keys);
        schema.Field("values", &Data_Ser::values);
    }
};

/// Reads a table's text; throws a ContentError that names `name` when it doesn't read.
template <class T>
std::vector<T> ReadTable(std::string_view text, std::string name) {
    return FieldSource{ContentNode::Parse(text, std::move(name))}.As<Data_Ser<T>>().ToList();
}

}  // namespace TAVO_Data
