#pragma once

// The root of a screen of widgets, drawn over everything the cameras drew. Its rect covers the screen, in canvas units
// that follow the screen's size: at the reference resolution one unit is one pixel; elsewhere the scale is taken from
// the width, the height, or a blend of the two (in log space, so a blend of 0.5 treats doubling the width and halving
// the height alike). Drawing rebuilds every widget's quads each time; a few hundred widgets cost well under a
// millisecond, so nothing is cached but the text layouts.

#include "Engine/Core/Component.h"
#include "Engine/Render/ScreenOverlay.h"

template <class T>
class Schema;

class Canvas : public Component, public ScreenOverlay {
public:
    /// referenceResolution, match (0 follows the width, 1 the height), sortOrder (higher draws later).
    static void Describe(Schema<Canvas>& schema);

    Vector2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
    float Match() const { return match_; }
    void SetMatch(float match) { match_ = Clamp01(match); }
    int SortOrder() const { return sortOrder_; }

    /// Screen pixels per canvas unit.
    float ScaleFactor() const;
    /// The whole screen in canvas units.
    Vector2 Size() const;
    /// Pure: the scale of a screen of `screen` pixels.
    static float ScaleFor(Vector2 screen, Vector2 reference, float match);

    int OverlayOrder() const override { return sortOrder_; }
    void DrawOverlay() override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Vector2 referenceResolution_{1920, 1080};
    float match_ = 0;
    int sortOrder_ = 0;
    bool added_ = false;
};
