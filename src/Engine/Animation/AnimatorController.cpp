/*
 * Reads an animator's parameters, layers, states and transitions from content and checks them as
 * it goes. Names are resolved to indices while reading, so the order matters: parameters come
 * before layers, and a layer's states before its start and transitions. A name that can't be
 * resolved fails at its own node, which spares the running animator from looking up conditions and
 * targets by name. FindParameter and FindState give -1 for an unknown name, and the readers turn
 * that into an error.
 */
#include "Engine/Animation/AnimatorController.h"

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Assets/ContentFiles.h"
#include "Engine/Core/Schema.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>

namespace {

using Test = AnimatorCondition::Test;

// The two-character signs have to come first, as the first match by prefix wins. If ">" stood
// ahead of ">=", "speed >= 2" would match ">" and leave "= 2" to be read as the number.
constexpr std::array<std::pair<std::string_view, Test>, 6> kComparisons{{
    {">=", Test::atLeast},
    {"<=", Test::atMost},
    {"==", Test::equal},
    {"!=", Test::notEqual},
    {">", Test::greater},
    {"<", Test::less},
}};

// Turns a misspelled field into an error, where the optional Find calls would silently fall back
// to a default.
void OnlyMembers(const ContentNode& node, std::initializer_list<std::string_view> allowed, std::string_view what) {
    for (const auto& [name, member] : node.Members()) {
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
            member.Fail("\"" + std::string(name) + "\" is not a field of " + std::string(what));
        }
    }
}

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // Both ends are inclusive, hence the + 1: " ab " has first 1 and last 2, which gives a length
    // of 2. Only spaces are cut, not tabs.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::optional<AnimatorParameterType> TypeNamed(std::string_view name) {
    if (name == "float") return AnimatorParameterType::number;
    if (name == "int") return AnimatorParameterType::integer;
    if (name == "bool") return AnimatorParameterType::boolean;
    if (name == "trigger") return AnimatorParameterType::trigger;
    return std::nullopt;
}

// Brings each type to the float that the animator stores; flags become 1 or 0, so a set flag is
// simply a value other than 0.
float ReadValue(const ContentNode& node, AnimatorParameterType type) {
    if (type == AnimatorParameterType::boolean || type == AnimatorParameterType::trigger) return node.AsBool() ? 1 : 0;
    if (type == AnimatorParameterType::integer) return static_cast<float>(node.AsInt());
    return node.AsFloat();
}

}  // namespace

// Equality is exact, with no tolerance, which suits integers better than floats that change
// gradually.
bool AnimatorCondition::Holds(float value) const {
    switch (test) {
        case Test::isSet:
            return value != 0;
        case Test::isClear:
            return value == 0;
        case Test::greater:
            return value > threshold;
        case Test::less:
            return value < threshold;
        case Test::atLeast:
            return value >= threshold;
        case Test::atMost:
            return value <= threshold;
        case Test::equal:
            return value == threshold;
        case Test::notEqual:
            return value != threshold;
    }
    return false;
}

int AnimatorLayer::FindState(std::string_view name) const {
    const auto found =
        std::find_if(states.begin(), states.end(), [&](const auto& state) { return state.name == name; });
    // The position in the list is the state's identity from here on; states must not be reordered
    // once transitions refer to them.
    return found == states.end() ? -1 : static_cast<int>(found - states.begin());
}

std::shared_ptr<AnimatorController> AnimatorController::Load(std::string_view address) {
    const std::optional<ContentNode> node = ContentFiles::ReadJson("animators/" + std::string(address) + ".json");
    return node ? Parse(*node) : nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(const ContentNode& node) {
    OnlyMembers(node, {"parameters", "layers"}, "an animator");
    auto controller = std::make_shared<AnimatorController>();
    // Has to come before the layers, whose blends and conditions look parameters up by name.
    if (const auto parameters = node.Find("parameters")) controller->ReadParameters(*parameters);
    const ContentNode layers = node.Member("layers");
    if (layers.Size() == 0) layers.Fail("an animator needs a layer");
    for (const ContentNode& layer : layers.Items()) {
        // The list is still empty only while the first layer is read, which is how ReadLayer
        // learns that it may not be limited to a limb.
        controller->layers_.push_back(controller->ReadLayer(layer, controller->layers_.empty()));
    }
    return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::FromContent(const FieldSource& source) {
    return Parse(source.node);
}

int AnimatorController::FindParameter(std::string_view name) const {
    const auto found =
        std::find_if(parameters_.begin(), parameters_.end(), [&](const auto& p) { return p.name == name; });
    return found == parameters_.end() ? -1 : static_cast<int>(found - parameters_.begin());
}

void AnimatorController::ReadParameters(const ContentNode& node) {
    for (const auto& [name, member] : node.Members()) {
        // A parameter may be written short, as "speed": "float", or as an object with a type and a
        // starting value, such as {"type": "float", "value": 1.5}.
        const ContentNode typeNode = member.IsObject() ? member.Member("type") : member;
        const std::optional<AnimatorParameterType> type = TypeNamed(typeNode.AsString());
        if (!type) typeNode.Fail("a parameter is a float, an int, a bool or a trigger");
        AnimatorParameter parameter{std::string(name), *type};
        if (member.IsObject()) {
            OnlyMembers(member, {"type", "value"}, "a parameter");
            if (const auto value = member.Find("value")) parameter.value = ReadValue(*value, *type);
        }
        parameters_.push_back(std::move(parameter));
    }
}

AnimatorLayer AnimatorController::ReadLayer(const ContentNode& node, bool first) const {
    OnlyMembers(node, {"name", "limb", "weight", "start", "states", "transitions"}, "a layer");
    AnimatorLayer layer;
    if (const auto name = node.Find("name")) layer.name = name->AsString();
    if (const auto limb = node.Find("limb")) {
        // Later layers may be held to one limb and what lies under it, but the first is the base
        // they are laid over.
        if (first) limb->Fail("the first layer drives every limb");
        layer.limb = limb->AsString();
    }
    if (const auto weight = node.Find("weight")) layer.weight = Clamp01(weight->AsFloat());
    for (const auto& [name, member] : node.Member("states").Members()) {
        OnlyMembers(member, {"clip", "blend", "speed", "loop"}, "a state");
        AnimatorState state{std::string(name)};
        if (const auto clip = member.Find("clip")) {
            state.clip = FieldSource{*clip}.As<std::shared_ptr<const AnimationClip>>();
        }
        if (const auto blend = member.Find("blend")) {
            // The clip is read first, so this catches a state that gives both. A state with
            // neither is accepted and simply has no clip.
            if (state.clip) blend->Fail("a state has a clip or a blend");
            ReadBlend(*blend, state);
        }
        if (const auto speed = member.Find("speed")) state.speed = speed->AsFloat();
        const auto loop = member.Find("loop");
        const auto& first = state.blend.empty() ? state.clip : state.blend.front().clip;
        // A loop field on the state decides; otherwise the state follows its clip, or the first
        // clip of its blend, and doesn't loop when there is none. The reference points into the
        // state, so this comes before the move below.
        state.loop = loop ? loop->AsBool() : first && first->Loop();
        layer.states.push_back(std::move(state));
    }
    if (layer.states.empty()) node.Fail("a layer needs a state");
    // Looked up only now that the states are complete, so the start may name any of them.
    if (const auto start = node.Find("start")) {
        layer.start = layer.FindState(start->AsString());
        if (layer.start < 0) start->Fail("there is no state " + start->Text());
    }
    if (const auto transitions = node.Find("transitions")) {
        for (const ContentNode& transition : transitions->Items()) {
            // Content order is kept, and it matters: the animator fires the first transition that
            // can.
            layer.transitions.push_back(ReadTransition(transition, layer));
        }
    }
    return layer;
}

AnimatorTransition AnimatorController::ReadTransition(const ContentNode& node, const AnimatorLayer& layer) const {
    OnlyMembers(node, {"from", "to", "when", "exitTime", "fade", "restart"}, "a transition");
    AnimatorTransition transition;
    const ContentNode from = node.Member("from");
    // The word "any" is never looked up as a source, so a state of that name can't be given as one
    // here. For it, from keeps its initial value.
    if (from.AsString() != "any") {
        transition.from = layer.FindState(from.AsString());
        if (transition.from < 0) from.Fail("there is no state " + from.Text());
    }
    const ContentNode to = node.Member("to");
    transition.to = layer.FindState(to.AsString());
    if (transition.to < 0) to.Fail("there is no state " + to.Text());
    if (const auto when = node.Find("when")) {
        for (const ContentNode& condition : when->Items()) transition.conditions.push_back(ReadCondition(condition));
    }
    if (const auto exitTime = node.Find("exitTime")) transition.exitTime = exitTime->AsFloat();
    // A negative fade becomes 0.
    if (const auto fade = node.Find("fade")) transition.fade = std::max(fade->AsFloat(), 0.0f);
    if (const auto restart = node.Find("restart")) transition.restart = restart->AsBool();
    // With neither, nothing would hold the transition back, and it would fire as soon as its
    // source state was current.
    if (transition.conditions.empty() && !transition.exitTime)
        node.Fail("a transition needs a condition or an exitTime");
    return transition;
}

void AnimatorController::ReadBlend(const ContentNode& node, AnimatorState& state) const {
    OnlyMembers(node, {"parameter", "clips"}, "a blend");
    const ContentNode parameter = node.Member("parameter");
    state.blendParameter = FindParameter(parameter.AsString());
    if (state.blendParameter < 0) parameter.Fail("there is no parameter " + parameter.Text());
    const AnimatorParameterType type = parameters_[state.blendParameter].type;
    // A flag is only ever 0 or 1, so it can't move through a range of thresholds.
    if (type != AnimatorParameterType::number && type != AnimatorParameterType::integer) {
        parameter.Fail("a blend follows a float or an int");
    }
    for (const ContentNode& point : node.Member("clips").Items()) {
        if (point.Size() != 2) point.Fail("a blend's clip is [threshold, clip]");
        BlendPoint added{point.Item(0).AsFloat(),
                         FieldSource{point.Item(1)}.As<std::shared_ptr<const AnimationClip>>()};
        // Thresholds must strictly rise: 0, 2, 5 is accepted, while 0, 2, 2 fails at the third
        // point.
        if (!state.blend.empty() && added.threshold <= state.blend.back().threshold) {
            point.Fail("thresholds rise from one clip to the next");
        }
        state.blend.push_back(std::move(added));
    }
    if (state.blend.empty()) node.Fail("a blend needs a clip");
}

// Splits a condition into a name, a test and a number. "speed >= 2.5" finds the sign at 6, reads
// 2.5 as the threshold and is left with "speed"; "grounded" alone tests that the flag is set, and
// "!grounded" that it is clear.
AnimatorCondition AnimatorController::ReadCondition(const ContentNode& node) const {
    const std::string& text = node.AsString();
    AnimatorCondition condition;
    std::string_view name = Trimmed(text);
    // The search starts at 1 so that a leading "!" isn't taken for the start of a comparison.
    const size_t at = name.find_first_of("<>=!", 1);
    if (at != std::string_view::npos) {
        const auto comparison = std::find_if(kComparisons.begin(), kComparisons.end(), [&](const auto& entry) {
            return name.substr(at).starts_with(entry.first);
        });
        if (comparison == kComparisons.end()) node.Fail("a comparison is one of > < >= <= == !=");
        // Trimmed because from_chars doesn't skip leading spaces.
        const std::string_view number = Trimmed(name.substr(at + comparison->first.size()));
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), condition.threshold);
        // The whole text has to be used up; "2x" parses as 2 but stops early and is refused.
        if (error != std::errc() || end != number.data() + number.size()) node.Fail("a comparison needs a number");
        condition.test = comparison->second;
        name = Trimmed(name.substr(0, at));
    } else if (name.starts_with('!')) {
        condition.test = Test::isClear;
        name = Trimmed(name.substr(1));
    }
    // Catches text such as "speed over 3", which has no sign, and reports the comparison as wrong
    // instead of an unknown parameter.
    if (name.find(' ') != std::string_view::npos) node.Fail("a comparison is one of > < >= <= == !=");
    condition.parameter = FindParameter(name);
    if (condition.parameter < 0) node.Fail("there is no parameter \"" + std::string(name) + "\"");
    const AnimatorParameterType type = parameters_[condition.parameter].type;
    const bool flag = type == AnimatorParameterType::boolean || type == AnimatorParameterType::trigger;
    const bool compares = condition.test != Test::isSet && condition.test != Test::isClear;
    // The two must differ: a flag with a comparison (true, true) and a number without one (false,
    // false) are both refused.
    if (flag == compares) node.Fail(flag ? "a bool or trigger is tested by its name" : "a number needs a comparison");
    // This keeps triggers among the conditions to the set test, so a fired transition has always
    // found its triggers set and FireTransition can mark them as used.
    if (type == AnimatorParameterType::trigger && condition.test == Test::isClear)
        node.Fail("a trigger can't be tested for !");
    return condition;
}
