/*
 * Content nodes become C++ values here: ReadRecord looks up the setter for each JSON member in a
 * table of named fields, and the setter calls the ReadField overload for its type. Errors go
 * through ContentNode::Fail, which must not return, since the code after it uses what was just
 * checked. A ControlCall is read in two stages: the handler's name is resolved at load, its
 * receiver and argument at each call.
 */
#include "Engine/Core/Schema.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/ControlCall.h"
#include "Engine/Core/World.h"

#include <algorithm>

namespace {

template <glm::length_t N, class T>
void ReadVector(const FieldSource& source, glm::vec<N, T>& value) {
    static constexpr const char* kAxes[] = {"x", "y", "z", "w"};
    const ContentNode& node = source.node;
    const auto read = [](const ContentNode& item) {
        if constexpr (std::is_integral_v<T>) {
            return item.AsInt();
        } else {
            return item.AsFloat();
        }
    };
    if (node.IsNumber()) {
        value = glm::vec<N, T>(read(node));
    } else if (node.IsArray()) {
        if (node.Size() != N) node.Fail("expected " + std::to_string(N) + " numbers");
        for (glm::length_t i = 0; i < N; ++i) value[i] = read(node.Item(i));
    } else if (node.IsObject()) {
        // Axes that the object leaves out keep the value they had: {"y": 2} read over (1, 1, 1)
        // gives (1, 2, 1).
        for (const auto& [key, item] : node.Members()) {
            // Only the first N names are searched, so "z" is an error for a two-axis vector.
            const auto axis = std::find(std::begin(kAxes), std::begin(kAxes) + N, key);
            if (axis == std::begin(kAxes) + N) item.Fail("a vector has no axis \"" + std::string(key) + "\"");
            value[static_cast<glm::length_t>(axis - std::begin(kAxes))] = read(item);
        }
    } else {
        node.Fail("expected a vector, not " + node.Text());
    }
}

}  // namespace

// The pointer leads into the vector, so it holds only until another field is added. If a name was
// added twice, the first entry wins.
const SchemaTable::Setter* SchemaTable::FindField(std::string_view name) const {
    const auto found =
        std::find_if(fields_.begin(), fields_.end(), [&](const auto& field) { return field.first == name; });
    return found == fields_.end() ? nullptr : &found->second;
}

const SchemaTable::HandlerMaker* SchemaTable::FindHandler(std::string_view name) const {
    const auto found =
        std::find_if(handlers_.begin(), handlers_.end(), [&](const auto& handler) { return handler.first == name; });
    return found == handlers_.end() ? nullptr : &found->second;
}

void SchemaTable::ReadRecord(void* target, const FieldSource& source, std::string_view typeName) const {
    for (const auto& [name, value] : source.node.Members()) {
        const Setter* setter = FindField(name);
        // Members before the unknown one have already been set on the target by now.
        if (!setter) value.Fail(std::string(typeName) + " has no field " + std::string(name));
        (*setter)(target, source.With(value));
    }
}

void SchemaTable::AddField(std::string_view name, Setter setter) {
    // The name is kept as a view and not copied, so its characters must outlive the table.
    fields_.emplace_back(name, std::move(setter));
}

void SchemaTable::AddHandler(std::string_view name, HandlerMaker maker) {
    handlers_.emplace_back(name, std::move(maker));
}

// Copies the entries that the base has at this moment; later additions to it are not seen. The
// base's setters expect a pointer to the base part, which can lie at another address than the
// whole object, so each is wrapped to convert the erased pointer through `toBase` first.
void SchemaTable::AddAll(const SchemaTable& base, void* (*toBase)(void*)) {
    for (const auto& field : base.fields_) {
        AddField(field.first, [setter = field.second, toBase](void* target, const FieldSource& source) {
            setter(toBase(target), source);
        });
    }
    for (const auto& handler : base.handlers_) {
        AddHandler(handler.first, [maker = handler.second, toBase](void* target, const FieldSource& argument) {
            return maker(toBase(target), argument);
        });
    }
}

void ReadField(const FieldSource& source, bool& value) {
    value = source.node.AsBool();
}

void ReadField(const FieldSource& source, float& value) {
    value = source.node.AsFloat();
}

void ReadField(const FieldSource& source, double& value) {
    value = source.node.AsDouble();
}

void ReadField(const FieldSource& source, std::string& value) {
    value = source.node.AsString();
}

void ReadField(const FieldSource& source, Vector2& value) {
    ReadVector(source, value);
}
void ReadField(const FieldSource& source, Vector3& value) {
    ReadVector(source, value);
}
void ReadField(const FieldSource& source, Vector4& value) {
    ReadVector(source, value);
}
void ReadField(const FieldSource& source, Vector2Int& value) {
    ReadVector(source, value);
}
void ReadField(const FieldSource& source, Vector3Int& value) {
    ReadVector(source, value);
}

void ReadField(const FieldSource& source, Quaternion& value) {
    // The angles go through the vector reader, so {"y": 90} means (0, 90, 0), while a bare 90
    // turns all three axes by 90 degrees.
    value = Euler(source.As<Vector3>());
}

void ReadField(const FieldSource& source, Color& value) {
    const ContentNode& node = source.node;
    if (node.IsString()) {
        const auto color = Color::FromHex(node.AsString());
        if (!color) node.Fail("expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\", not " + node.Text());
        value = *color;
        return;
    }
    const size_t size = node.Size();
    if (size != 3 && size != 4) node.Fail("expected a colour as [r, g, b] or [r, g, b, a]");
    // Alpha defaults to opaque: [1, 0.5, 0] becomes (1, 0.5, 0, 1). Components are taken as they
    // are, without clamping.
    value = {node.Item(0).AsFloat(), node.Item(1).AsFloat(), node.Item(2).AsFloat(),
             size == 4 ? node.Item(3).AsFloat() : 1.0f};
}

void ReadField(const FieldSource& source, Ref<Object>& value) {
    if (source.node.IsNull()) {
        value = {};
        return;
    }
    const std::string& path = source.node.AsString();
    if (!source.object) source.node.Fail("a path needs an object to start from");
    // The path is resolved now, so the object it names must already exist. Only an explicit null
    // gives an empty reference; a path that finds nothing is an error.
    value = source.object->Find(path);
    if (!value) source.node.Fail("there is nothing at \"" + path + "\" from " + source.object->Path());
}

LayerMask ReadLayerMask(const FieldSource& source) {
    if (source.node.IsString()) {
        if (source.node.AsString() != "all") source.node.Fail("expected a list of layers or \"all\"");
        return kAllLayers;
    }
    // An empty list gives a mask of no layers, and naming a layer twice changes nothing.
    LayerMask mask = 0;
    for (const ContentNode& layer : source.node.Items()) {
        const int number = layer.AsInt();
        if (number < 0 || number > 31) layer.Fail("a layer is from 0 to 31");
        mask |= LayerBit(number);
    }
    return mask;
}

// Control calls

namespace {

/// What a control's "Class.Method" names: the component class and its handler.
struct NamedHandler {
    std::string className;
    std::string method;
    const ComponentType* type = nullptr;
    // Points into the schema's table, which must neither grow nor go away while a control still
    // holds this.
    const SchemaTable::HandlerMaker* maker = nullptr;
};

NamedHandler FindHandler(const ContentNode& call) {
    const std::string& text = call.AsString();
    const size_t dot = text.find('.');
    if (dot == std::string::npos) call.Fail("a handler is named as \"Class.Method\"");
    // The first dot splits the text: "Menu.Open" has it at 4, giving "Menu" and "Open". Any
    // further dot stays in the method name.
    NamedHandler named{text.substr(0, dot), text.substr(dot + 1)};
    const ComponentRegistry* registry = Runtime::Current().Settings().components;
    // Without a registry no class is known, so each handler name fails as an unknown component.
    named.type = registry ? registry->Find(named.className) : nullptr;
    if (!named.type) call.Fail("there is no component " + named.className);
    named.maker = named.type->schema->FindHandler(named.method);
    if (!named.maker) call.Fail(named.className + " has no handler " + named.method);
    return named;
}

/// The first component of the class on `start` or an object above it, else the first anywhere; none without one.
Component* FindReceiver(Object* start, const std::string& className) {
    // A null `start` skips the climb and leaves only the search of the whole world. Going upwards
    // first lets a control reach the nearest receiver around it when several of the class exist.
    for (Object* object = start; object; object = object->Parent().Get()) {
        for (const auto& component : object->Components()) {
            // Type names are compared exactly, so a component whose class derives from the named
            // one but has its own name is passed over.
            if (component->TypeName() == className) return component.get();
        }
    }
    for (const auto& component : World::Get().AllComponents()) {
        if (component && component->TypeName() == className) return component.Get();
    }
    return nullptr;
}

}  // namespace

void ReadField(const FieldSource& source, ControlCall& value) {
    const ContentNode& node = source.node;
    if (node.IsNull()) {
        value = ControlCall();
        return;
    }
    // A bare "Class.Method" string is the short form of an object that has only "call".
    const ContentNode call = node.IsObject() ? node.Member("call") : node;
    // Resolving the name here makes a misspelt class or method fail while the content loads, not
    // when the control is used.
    const NamedHandler named = FindHandler(call);
    Ref<Object> start = source.object;
    std::optional<ContentNode> argument;
    if (node.IsObject()) {
        for (const auto& [key, member] : node.Members()) {
            if (key == "target") {
                // An explicit null target leaves `start` empty, so the receiver is then the first
                // of its class in the world.
                start = source.With(member).As<Ref<Object>>();
            } else if (key == "arg") {
                argument = member;
            } else if (key != "call") {
                member.Fail("a handler has no key \"" + std::string(key) + "\"");
            }
        }
    }
    value.name_ = named.method;
    // The receiver is looked up on each call, so it may be created after the control or replaced
    // later. `start` is a Ref, not a pointer, because its object may be gone by then; Get() then
    // gives null.
    value.call_ = Callback<>::Unowned([named, start, argument, text = call.AsString()] {
        Component* target = FindReceiver(start.Get(), named.className);
        if (!target) throw std::runtime_error("no " + named.className + " takes " + text);
        // A handler without a parameter ignores this input; one with a parameter reads it now, as
        // its own type, so an argument that does not fit fails at the call. Without "arg" it reads
        // a null node.
        const FieldSource input{argument.value_or(ContentNode::Parse("null", "")), start.Get()};
        (*named.maker)(named.type->address(*target), input)();
    });
}
