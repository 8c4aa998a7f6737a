#pragma once

// The screen-size adapter of one canvas: at creation it works out how the screen's aspect differs from the canvas's
// reference, sizes the scene's full-screen rects to the screen, and from then on follows the player's UI-zoom option,
// which blends the canvas between matching the reference width (0) and height (100). Costs nothing per frame.

#include "Data/Options/Data_Option.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

#include <vector>

template <class T>
class Schema;
class Camera;
class Canvas;
class WidgetRect;

class UI_Scaler : public Component {
public:
    /// list_sceneParent. The canvas on the same object gives the reference resolution.
    static void Describe(Schema<UI_Scaler>& schema);

    /// The scene's scaler, found on first use and again after it was destroyed; empty when the scene has none.
    static Ref<UI_Scaler> Instance();

    /// Clones a hidden row template under its own parent, at anchored position zero with no rotation and unit scale.
    /// The clone keeps the template's active flag: the caller shows it. The template must come from content.
    static Ref<WidgetRect> CreateToChildZero(Ref<Object> source);
    /// Where the main camera shows a world position, in reference units over the scene view from its lower left.
    /// Needs a main camera, which is taken on the first call.
    Vector2 WorldToUIPiont(Vector3 world);
    /// Listens to the options store: a change of UIZOOM sets the canvas's match weight at once.
    void UIZoom_OnChance(TAVO_Data::Data_Option::TypeInt type, int num);

    /// Screen pixels at creation.
    Vector2 screenSize;
    /// The size in canvas units that the whole screen has.
    Vector2 uiV2;
    /// How much narrower the screen is than the reference aspect; 1 for a wider screen.
    float realScaler = 1;
    /// 0 when the screen is at most as wide as the reference aspect, 1 when wider.
    float scalerEnd = 0;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void SetMatch(int zoom);

    Ref<TAVO_Data::Data_Option> data_option;
    Ref<Canvas> scalerComponent;
    std::vector<Ref<WidgetRect>> list_sceneParent;  // resized to uiV2 at creation
    Ref<Camera> cameraWorld;
    Vector2 showWorld{1, 1};
    bool worldInit = false;
};
