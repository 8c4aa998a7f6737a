#pragma once

// What every screen must satisfy for a player's thumb, checked on the controls as the `ui` listing gives them (window
// pixels from the top left): each lies on the screen; each that takes a touch is large enough for a fingertip and is
// frontmost at its centre; no two such targets overlap, unless one lies on the other (a button on its card). Which
// controls count is the caller's choice: a test over a covering panel keeps to the panel's own.

#include "Engine/Core/Math.h"
#include "Engine/Widgets/ControlList.h"
#include "Engine/Widgets/EventSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace LayoutRules {

/// A fingertip on a phone of 1080 pixels' height is about this share of the screen's height.
inline constexpr float kThumbShare = 0.07f;
/// Half a pixel, for rounding.
inline constexpr float kSlack = 0.5f;

/// The least width and height of a touch target on a screen of `size`.
inline float Thumb(Vector2Int size) {
    return kThumbShare * static_cast<float>(size.y);
}

/// Whether `inner` lies within `outer`, give or take `slack`.
inline bool Inside(const Rect& inner, const Rect& outer, float slack = kSlack) {
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.Max().x <= outer.Max().x + slack && inner.Max().y <= outer.Max().y + slack;
}

/// Whether two rects share no more than `slack` of either side; touching edges are apart.
inline bool Apart(const Rect& p, const Rect& q, float slack = kSlack) {
    return p.Max().x <= q.min.x + slack || q.Max().x <= p.min.x + slack || p.Max().y <= q.min.y + slack ||
           q.Max().y <= p.min.y + slack;
}

/// Whether one path lies under the other: a control on another one is the same target.
inline bool Nested(const std::string& a, const std::string& b) {
    return b.rfind(a + "/", 0) == 0 || a.rfind(b + "/", 0) == 0;
}

inline void ExpectOnScreen(const ControlInfo& control, Vector2Int size, const std::string& where) {
    EXPECT_TRUE(Inside(control.rect, Rect{{0, 0}, Vector2(size)}))
        << where << ": " << control.path << " leaves the screen";
}

/// The control is large enough for a thumb and nothing lies over its centre.
inline void ExpectTouchable(const ControlInfo& control, Vector2Int size, const std::string& where) {
    const Rect& r = control.rect;
    EXPECT_GE(std::min(r.size.x, r.size.y), Thumb(size)) << where << ": " << control.path << " is too small";
    const Vector2 centre = r.Centre();
    const Ref<Object> hit = EventSystem::Current().Raycast({centre.x, static_cast<float>(size.y) - centre.y});
    ASSERT_TRUE(hit) << where << ": nothing takes a touch at the centre of " << control.path;
    EXPECT_EQ(hit->Path().rfind(control.path, 0), 0u)
        << where << ": " << control.path << " is covered by " << hit->Path();
}

/// A place that a thumb aims at, by its path and window rect.
struct Target {
    std::string path;
    Rect rect;
};

inline void ExpectApart(const std::vector<Target>& targets, const std::string& where) {
    for (size_t a = 0; a < targets.size(); ++a) {
        for (size_t b = a + 1; b < targets.size(); ++b) {
            EXPECT_TRUE(Apart(targets[a].rect, targets[b].rect) || Nested(targets[a].path, targets[b].path))
                << where << ": " << targets[a].path << " overlaps " << targets[b].path;
        }
    }
}

/// Whether the control takes a touch and calls a handler.
inline bool IsTarget(const ControlInfo& control) {
    return control.interactable && !control.call.empty();
}

}  // namespace LayoutRules
