#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Content that can't be used. The message names the file and the place.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ContentDocument;

/// A read-only value of a JSON file, which it keeps alive. Asking for what it isn't throws a ContentError that says
/// where it stands. Cheap to copy, and spares its users the JSON library's header.
class ContentNode {
public:
    /// `file` is only what errors call the text. Comments are allowed.
    static ContentNode Parse(std::string_view text, std::string file);

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    bool AsBool() const;
    int AsInt() const;
    double AsDouble() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    const std::string& AsString() const;

    /// The length of an array.
    size_t Size() const;
    ContentNode Item(size_t index) const;
    std::vector<ContentNode> Items() const;

    /// A member of an object.
    std::optional<ContentNode> Find(std::string_view key) const;
    ContentNode Member(std::string_view key) const;
    /// In file order.
    std::vector<std::pair<std::string_view, ContentNode>> Members() const;

    /// A copy in which each string "$key" is replaced by the value that `values` holds for the key.
    ContentNode Substituted(const std::vector<std::pair<std::string_view, ContentNode>>& values) const;
    /// The value as compact JSON.
    std::string Text() const;

    /// The same for every instance of a template, and unique for as long as this node is kept: a key under which to
    /// cache what is costly to make of it.
    const void* Identity() const { return value_; }

    [[noreturn]] void Fail(std::string_view why) const;
    /// The file and the place of this value, as errors name them.
    std::string Where() const;

private:
    ContentNode(std::shared_ptr<const ContentDocument> document, const void* value)
        : document_(std::move(document)), value_(value) {}

    std::shared_ptr<const ContentDocument> document_;
    const void* value_;
};
