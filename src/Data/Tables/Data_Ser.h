#pragma once

#include "Engine/Core/Schema.h"

#include <vector>

namespace TAVO_Data {

/// How a table's text carries its records: {"target": [...]}.
template <class T>
struct Data_Ser {
    std::vector<T> target;

    const std::vector<T>& ToList() const { return target; }
    static void Describe(Schema<Data_Ser>& schema) { schema.Field("target", &Data_Ser::target); }
};

/// Reads a table's text; throws a ContentError that names `name` when it doesn't read.
template <class T>
std::vector<T> ReadTable(std::string_view text, std::string name) {
    return FieldSource{ContentNode::Parse(text, std::move(name))}.As<Data_Ser<T>>().ToList();
}

}  // namespace TAVO_Data
