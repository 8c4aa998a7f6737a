/*
 * Reads JSON text into a shared document and hands out nodes that point at values inside it. Parse
 * and Substituted each make a new document; Item, Items, Find, Member and Members give further
 * nodes into the same one, and each node shares in keeping it alive. The typed readers check the
 * kind of value first and go through Fail, which adds the file and the path that Where finds.
 */
#include "Engine/Core/ContentNode.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using Json = nlohmann::ordered_json;

// Nodes hold plain addresses of values within `root`, so it must not change once the first node
// has been made: a moved or removed value would leave them dangling.
struct ContentDocument {
    std::string file;
    Json root;
};

namespace {

// Undoes the type erasure of `value_`, which has to be the address of a Json, since the cast can't
// check it.
const Json& Value(const void* value) {
    return *static_cast<const Json*>(value);
}

/// The JSON pointer of `target` within `root`, or empty when it is not there.
bool FindPlace(const Json& root, const Json* target, std::string& place) {
    // Compares addresses, not contents, so that equal values in different places are told apart.
    // The root itself is found with an empty place, which Where shows as "/".
    if (&root == target) return true;
    const size_t length = place.size();
    if (root.is_object()) {
        for (const auto& [key, member] : root.items()) {
            place += "/" + key;
            if (FindPlace(member, target, place)) return true;
            // Drops the step that led nowhere, so that the next one starts from the same prefix.
            // On success the steps stay: the second entry of the member "b" ends up as "/b/1".
            place.resize(length);
        }
    } else if (root.is_array()) {
        for (size_t i = 0; i < root.size(); ++i) {
            place += "/" + std::to_string(i);
            if (FindPlace(root[i], target, place)) return true;
            place.resize(length);
        }
    }
    return false;
}

std::string Position(std::string_view text, size_t byte) {
    byte = std::min(byte, text.size());
    const auto before = text.substr(0, byte);
    const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
    const size_t lineStart = before.rfind('\n');
    const size_t column = byte - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

ContentNode ContentNode::Parse(std::string_view text, std::string file) {
    auto document = std::make_shared<ContentDocument>();
    document->file = std::move(file);
    try {
        // The last two arguments make the parser throw on bad text and skip comments.
        document->root = Json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const Json::parse_error& error) {
        std::string why = error.what();
        if (const size_t colon = why.rfind(": "); colon != std::string::npos) why = why.substr(colon + 2);
        // The parser counts bytes from 1 and Position from 0; the test for 0 keeps the subtraction
        // from wrapping round.
        throw ContentError(document->file + ": " + Position(text, error.byte == 0 ? 0 : error.byte - 1) + ": " + why);
    }
    // Taken before the pointer is moved from. The document itself stays where it is on the heap,
    // so the address remains good.
    const void* root = &document->root;
    return ContentNode(std::move(document), root);
}

bool ContentNode::IsNull() const {
    return Value(value_).is_null();
}
bool ContentNode::IsBool() const {
    return Value(value_).is_boolean();
}
bool ContentNode::IsNumber() const {
    return Value(value_).is_number();
}
bool ContentNode::IsString() const {
    return Value(value_).is_string();
}
bool ContentNode::IsArray() const {
    return Value(value_).is_array();
}
bool ContentNode::IsObject() const {
    return Value(value_).is_object();
}

bool ContentNode::AsBool() const {
    if (!IsBool()) Fail("expected true or false, not " + Text());
    return Value(value_).get<bool>();
}

int ContentNode::AsInt() const {
    const Json& value = Value(value_);
    if (value.is_number_integer()) {
        const auto number = value.get<long long>();
        if (!std::in_range<int>(number)) Fail("the number " + Text() + " is out of range");
        return static_cast<int>(number);
    }
    if (value.is_number_unsigned()) {
        const auto number = value.get<unsigned long long>();
        if (!std::in_range<int>(number)) Fail("the number " + Text() + " is out of range");
        return static_cast<int>(number);
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // Lets 3.0 pass as 3 but not 3.5. The range has to be tested before the cast, which is
        // undefined for a number that doesn't fit.
        if (std::trunc(number) != number || std::abs(number) > std::numeric_limits<int>::max()) {
            Fail("expected a whole number, not " + Text());
        }
        return static_cast<int>(number);
    }
    Fail("expected a whole number, not " + Text());
}

double ContentNode::AsDouble() const {
    if (!IsNumber()) Fail("expected a number, not " + Text());
    return Value(value_).get<double>();
}

// The reference points into the document, so it must not outlive the last node that shares it.
const std::string& ContentNode::AsString() const {
    if (!IsString()) Fail("expected a text, not " + Text());
    return Value(value_).get_ref<const std::string&>();
}

size_t ContentNode::Size() const {
    if (!IsArray()) Fail("expected an array, not " + Text());
    return Value(value_).size();
}

ContentNode ContentNode::Item(size_t index) const {
    // Size also rejects anything that isn't an array. Index 2 in an array of two fails with
    // "expected at least 3 entries".
    if (index >= Size()) Fail("expected at least " + std::to_string(index + 1) + " entries");
    return ContentNode(document_, &Value(value_)[index]);
}

std::vector<ContentNode> ContentNode::Items() const {
    std::vector<ContentNode> items;
    items.reserve(Size());
    for (const Json& item : Value(value_)) items.push_back(ContentNode(document_, &item));
    return items;
}

std::optional<ContentNode> ContentNode::Find(std::string_view key) const {
    if (!IsObject()) Fail("expected an object, not " + Text());
    const Json& value = Value(value_);
    const auto found = value.find(key);
    if (found == value.end()) return std::nullopt;
    return ContentNode(document_, &*found);
}

ContentNode ContentNode::Member(std::string_view key) const {
    auto found = Find(key);
    if (!found) Fail("lacks \"" + std::string(key) + "\"");
    return *found;
}

// The keys are views into the document and need one of its nodes to be kept; the vector's own
// nodes do that.
std::vector<std::pair<std::string_view, ContentNode>> ContentNode::Members() const {
    if (!IsObject()) Fail("expected an object, not " + Text());
    std::vector<std::pair<std::string_view, ContentNode>> members;
    for (const auto& [key, member] : Value(value_).items()) {
        members.emplace_back(std::string_view(key), ContentNode(document_, &member));
    }
    return members;
}

ContentNode ContentNode::Substituted(const std::vector<std::pair<std::string_view, ContentNode>>& values) const {
    const std::function<Json(const Json&)> copy = [&](const Json& value) -> Json {
        if (value.is_string()) {
            const auto& text = value.get_ref<const std::string&>();
            // Only a whole string is a parameter: "$hp" may become a number or an object, while
            // "max $hp" and a lone "$" stay as they are. So does a "$key" that `values` lacks.
            if (text.size() > 1 && text[0] == '$') {
                for (const auto& [key, replacement] : values) {
                    // The first match wins. The replacement is taken as it stands, without a
                    // search for parameters inside it.
                    if (key == std::string_view(text).substr(1)) return Value(replacement.value_);
                }
            }
            return value;
        }
        if (value.is_object()) {
            Json result = Json::object();
            for (const auto& [key, member] : value.items()) result[key] = copy(member);
            return result;
        }
        if (value.is_array()) {
            Json result = Json::array();
            for (const Json& item : value) result.push_back(copy(item));
            return result;
        }
        return value;
    };
    auto document = std::make_shared<ContentDocument>();
    // Errors in the copy still name the file, but their path starts at the copied value, which is
    // now the root.
    document->file = document_->file;
    document->root = copy(Value(value_));
    const void* root = &document->root;
    return ContentNode(std::move(document), root);
}

std::string ContentNode::Text() const {
    return Value(value_).dump();
}

void ContentNode::Fail(std::string_view why) const {
    throw ContentError(Where() + ": " + std::string(why));
}

// Walks the document from its root until it meets this value, so the cost grows with the
// document's size.
std::string ContentNode::Where() const {
    std::string place;
    FindPlace(document_->root, &Value(value_), place);
    return document_->file + ": " + (place.empty() ? "/" : place);
}
