#pragma once

#include "Engine/Core/Schema.h"

#include <string_view>
#include <unordered_map>

struct ComponentType {
    std::string_view name;
    std::unique_ptr<Component> (*create)();
    /// The address of a component as its schema takes it.
    void* (*address)(Component&);
    const SchemaTable* schema;
};

/// The component classes that content may name.
class ComponentRegistry {
public:
    template <class... T>
    void Add() {
        (Add({ClassName<T>(), []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
              [](Component& component) -> void* { return static_cast<T*>(&component); }, &Schema<T>::Get()}),
         ...);
    }

    /// Null for an unknown name.
    const ComponentType* Find(std::string_view name) const;

private:
    void Add(const ComponentType& type);

    std::unordered_map<std::string_view, ComponentType> types_;
};
