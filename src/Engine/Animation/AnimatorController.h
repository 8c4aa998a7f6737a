#pragma once

// The states of an animator: content/animators/<address>.json.
//
//   {
//     "parameters": {"Move": "float", "FireEnd": "bool", "Fire": "trigger", "Level": {"type": "int", "value": 1}},
//     "layers": [
//       {"name": "Base", "start": "Idle",
//        "states": {"Idle": {"clip": "Hero/Idle", "loop": true}, "Run": {"clip": "Hero/Run", "speed": 1.2}},
//        "transitions": [
//          {"from": "Idle", "to": "Run", "when": ["Move > 0.1"], "fade": 0.2},
//          {"from": "any", "to": "Roll", "when": ["Roll"]},
//          {"from": "Roll", "to": "Idle", "exitTime": 1}
//        ]},
//       {"name": "Upper", "limb": "Body/Chest", "weight": 1, "start": "UpIdle", "states": {...}}
//     ]
//   }
//
// A state plays a clip (an address, or a clip written in place) at a speed, looping as the clip does unless it says;
// or it blends clips by a number: {"blend": {"parameter": "Move", "clips": [[0, "Hero/Idle"], [1, "Hero/Run"]]}}
// plays the idle at 0 or below, the run at 1 or above, and both by their shares between.
// A transition fires when all its conditions hold: "Name" for a bool or trigger that is set, "!Name" for a bool that
// isn't, "Name > 0.5" and the like (>, <, >=, <=, ==, !=) for numbers; with an exitTime, only once the state has
// played that much of its clip (1 is its end). "from": "any" leaves every state, but not the state it leads to,
// unless "restart" is true. A fade is in seconds, 0.1 unless given. The first layer drives every limb; a later one
// only the limbs at and under its "limb", laid over those below by its weight.

#include "Engine/Animation/ClipBlend.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AnimationClip;
class ContentNode;
struct FieldSource;

enum class AnimatorParameterType { number, integer, boolean, trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::number;
    float value = 0;  // the starting value; bools and triggers are 0 or 1
};

struct AnimatorCondition {
    enum class Test { isSet, isClear, greater, less, atLeast, atMost, equal, notEqual };
    int parameter = 0;
    Test test = Test::isSet;
    float threshold = 0;

    bool Holds(float value) const;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    static constexpr float kDefaultFade = 0.1f;

    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;
    float fade = kDefaultFade;
    bool restart = false;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    std::vector<BlendPoint> blend;  // in place of a clip, by thresholds in order
    int blendParameter = -1;
    float speed = 1;
    bool loop = false;
};

struct AnimatorLayer {
    std::string name;
    std::string limb;  // empty on the first layer: every limb
    float weight = 1;
    int start = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    /// -1 when there is none of that name.
    int FindState(std::string_view name) const;
};

class AnimatorController {
public:
    /// Null for a missing file; throws a ContentError for a broken one.
    static std::shared_ptr<AnimatorController> Load(std::string_view address);
    static std::shared_ptr<AnimatorController> Parse(const ContentNode& node);
    /// An animator written in place of its address.
    static std::shared_ptr<AnimatorController> FromContent(const FieldSource& source);

    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorLayer>& Layers() const { return layers_; }
    /// -1 when there is none of that name.
    int FindParameter(std::string_view name) const;

private:
    void ReadParameters(const ContentNode& node);
    AnimatorLayer ReadLayer(const ContentNode& node, bool first) const;
    AnimatorTransition ReadTransition(const ContentNode& node, const AnimatorLayer& layer) const;
    AnimatorCondition ReadCondition(const ContentNode& node) const;
    void ReadBlend(const ContentNode& node, AnimatorState& state) const;

    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayer> layers_;
};
