#pragma once

// How content sets the fields of a component or record. Needed only where a Describe function is defined.
//
//   bool, numbers, std::string   as JSON has them
//   enum class                   by value name or number
//   vectors                      [x, y, z] or {"x": , "y": , "z": }; one number fills every axis
//   Quaternion                   [pitch, yaw, roll] in degrees
//   Color                        "#RRGGBB", "#RRGGBBAA" or [r, g, b, a]
//   Ref<Object>, Ref<T>          a path from the component's own object: ".", "Child/Part", "../Other", "/Root"
//   std::shared_ptr<Asset>       an address (see Assets.h); written in place if the class has FromContent; a
//                                missing one is an error, unless the class has Missing(), which stands in for it
//   ControlCall                  see ControlCall.h
//   std::vector, std::array      an array; std::optional: the value or null
//   a record with Describe       an object of its fields
//
// Any other type takes part through an overload of ReadField, declared beside the type.

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/ContentNode.h"

#include <array>
#include <functional>
#include <utility>

/// A value in a content file, and the object from which its paths start (none in a settings file).
struct FieldSource {
    ContentNode node;
    Object* object = nullptr;

    FieldSource With(ContentNode other) const { return {std::move(other), object}; }

    template <class T>
    T As() const {
        T value{};
        ReadField(*this, value);
        return value;
    }
};

/// The fields and handlers of one class, with the class itself erased.
class SchemaTable {
public:
    using Setter = std::function<void(void* target, const FieldSource& source)>;
    /// Gives the call of a handler on `target`, with its argument read from `argument` if it takes one.
    using HandlerMaker = std::function<std::function<void()>(void* target, const FieldSource& argument)>;

    const Setter* FindField(std::string_view name) const;
    const HandlerMaker* FindHandler(std::string_view name) const;
    /// Sets a field for each member of a JSON object, in file order; an unknown member is an error.
    void ReadRecord(void* target, const FieldSource& source, std::string_view typeName) const;

protected:
    void AddField(std::string_view name, Setter setter);
    void AddHandler(std::string_view name, HandlerMaker maker);
    void AddAll(const SchemaTable& base, void* (*toBase)(void*));

private:
    std::vector<std::pair<std::string_view, Setter>> fields_;
    std::vector<std::pair<std::string_view, HandlerMaker>> handlers_;
};

/// Names must be string literals.
template <class T>
class Schema : public SchemaTable {
public:
    /// What T::Describe lists; a class without its own has that of its base, or no fields.
    static const Schema& Get() {
        static const Schema schema = [] {
            Schema described;
            if constexpr (requires { &T::Describe; }) described.DescribeWith(&T::Describe);
            return described;
        }();
        return schema;
    }

    template <class Value, class Base>
    void Field(std::string_view name, Value Base::*member) {
        AddField(name, [member](void* target, const FieldSource& source) { ReadField(source, Cast(target).*member); });
    }

    /// A field that `read(T&, const FieldSource&)` takes in.
    template <class Read>
    void Custom(std::string_view name, Read read) {
        AddField(name, [read](void* target, const FieldSource& source) { std::invoke(read, Cast(target), source); });
    }

    /// A method that controls may name.
    template <class Base>
    void Handler(std::string_view name, void (Base::*method)()) {
        AddHandler(name, [method](void* target, const FieldSource&) {
            return [method, target] { (Cast(target).*method)(); };
        });
    }
    template <class Base, class Argument>
    void Handler(std::string_view name, void (Base::*method)(Argument)) {
        AddHandler(name, [method](void* target, const FieldSource& argument) {
            return [method, target, value = argument.As<std::decay_t<Argument>>()] { (Cast(target).*method)(value); };
        });
    }

    /// Takes over the fields and handlers of a base class.
    template <class Base>
    void Include() {
        AddAll(Schema<Base>::Get(), [](void* target) -> void* { return static_cast<Base*>(&Cast(target)); });
    }

private:
    static T& Cast(void* target) { return *static_cast<T*>(target); }

    template <class Described>
    void DescribeWith(void (*describe)(Schema<Described>&)) {
        if constexpr (std::is_same_v<Described, T>) {
            describe(*this);
        } else {
            Include<Described>();
        }
    }
};

void ReadField(const FieldSource& source, bool& value);
void ReadField(const FieldSource& source, float& value);
void ReadField(const FieldSource& source, double& value);
void ReadField(const FieldSource& source, std::string& value);
void ReadField(const FieldSource& source, Vector2& value);
void ReadField(const FieldSource& source, Vector3& value);
void ReadField(const FieldSource& source, Vector4& value);
void ReadField(const FieldSource& source, Vector2Int& value);
void ReadField(const FieldSource& source, Vector3Int& value);
void ReadField(const FieldSource& source, Quaternion& value);
void ReadField(const FieldSource& source, Color& value);
void ReadField(const FieldSource& source, Ref<Object>& value);
/// Reads a list of layer numbers, or "all".
LayerMask ReadLayerMask(const FieldSource& source);

template <std::integral T>
void ReadField(const FieldSource& source, T& value) {
    const int number = source.node.AsInt();
    if (!std::in_range<T>(number)) source.node.Fail("the number is out of range");
    value = static_cast<T>(number);
}

template <class E>
requires std::is_enum_v<E>
void ReadField(const FieldSource& source, E& value) {
    if (source.node.IsNumber()) {
        value = static_cast<E>(source.node.AsInt());
        return;
    }
    const std::optional<E> named = EnumByName<E>(source.node.AsString());
    if (!named) source.node.Fail(source.node.Text() + " is no " + std::string(ClassName<E>()));
    value = *named;
}

template <class T>
void ReadField(const FieldSource& source, Ref<T>& value) {
    const auto object = source.As<Ref<Object>>();
    value = object ? object->template GetComponent<T>() : Ref<T>();
    if (object && !value) source.node.Fail(source.node.Text() + " has no " + std::string(ClassName<T>()));
}

template <class T>
void ReadField(const FieldSource& source, std::shared_ptr<T>& value) {
    using Asset = std::remove_const_t<T>;
    if constexpr (requires { Asset::FromContent(source); }) {
        if (source.node.IsObject() || source.node.IsArray()) {
            value = Asset::FromContent(source);
            return;
        }
    }
    value = source.node.IsNull() ? nullptr : Assets::LoadNow<Asset>(source.node.AsString());
    if (!value && !source.node.IsNull()) {
        if constexpr (requires { Asset::Missing(); }) {
            Assets::detail::LeaveOut(source.node.Where(), ClassName<Asset>(), source.node.Text());
            value = Asset::Missing();
            return;
        }
        source.node.Fail("there is no " + std::string(ClassName<Asset>()) + " " + source.node.Text());
    }
}

template <class T>
void ReadField(const FieldSource& source, std::vector<T>& values) {
    values.clear();
    for (ContentNode& item : source.node.Items()) values.push_back(source.With(std::move(item)).As<T>());
}

template <class T, size_t N>
void ReadField(const FieldSource& source, std::array<T, N>& values) {
    if (source.node.Size() != N) source.node.Fail("expected " + std::to_string(N) + " entries");
    for (size_t i = 0; i < N; ++i) ReadField(source.With(source.node.Item(i)), values[i]);
}

template <class T>
void ReadField(const FieldSource& source, std::optional<T>& value) {
    value = source.node.IsNull() ? std::optional<T>() : source.As<T>();
}

template <class T>
requires requires {
    &T::Describe;
}
void ReadField(const FieldSource& source, T& record) {
    Schema<T>::Get().ReadRecord(&record, source, ClassName<T>());
}
