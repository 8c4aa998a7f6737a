/*
 * Fits a canvas to the screen's aspect once, at creation, then lets the zoom option steer the
 * match weight. OnCreate derives the sizes that the other methods use, so it must run before
 * WorldToUIPiont. The options store calls back through a handler that lives from OnCreate to
 * OnDestroy.
 */
#include "UI/Framework/UI_Scaler.h"

#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Widgets/Canvas.h"
#include "Engine/Widgets/WidgetRect.h"

using TAVO_Data::Data_Option;

namespace {

constexpr float kZoomFull = 100;
constexpr float kPercent = 0.01f;

struct ScalerSlot {
    Ref<UI_Scaler> scaler;
};

}  // namespace

void UI_Scaler::Describe(Schema<UI_Scaler>& schema) {
    schema.Field("list_sceneParent", &UI_Scaler::list_sceneParent);
}

Ref<UI_Scaler> UI_Scaler::Instance() {
    Ref<UI_Scaler>& known = Runtime::Service<ScalerSlot>().scaler;
    if (!known) known = Scene::FindComponent<UI_Scaler>();
    return known;
}

void UI_Scaler::OnCreate() {
    data_option = &Data_Option::Instance();
    scalerComponent = GetComponent<Canvas>();
    const Vector2Int size = Screen::Size();
    screenSize = Vector2(size);
    const float aspect = screenSize.x / screenSize.y;
    const Vector2 reference = scalerComponent->ReferenceResolution();
    const float referenceAspect = reference.x / reference.y;
    // With a 1920 by 1080 reference, a 1440 by 1080 screen gives uiV2 (1920, 1440) and realScaler
    // 1.33; a 2400 by 1080 screen gives (2400, 1080) and leaves realScaler at 1.
    if (aspect <= referenceAspect) {
        scalerEnd = 0;
        uiV2 = Vector2(reference.x, reference.x / aspect);
        realScaler = referenceAspect / aspect;
    } else {
        scalerEnd = 1;
        uiV2 = Vector2(aspect * reference.y, reference.y);
    }

    int zoom = data_option->GetIntOne(Data_Option::TypeInt::UIZOOM);
    // A negative option means no zoom is set yet: the side that fits the aspect, 0 or 100, is
    // stored as the player's value.
    if (zoom < 0) {
        zoom = static_cast<int>(scalerEnd * kZoomFull);
        data_option->ChanceIntOne(Data_Option::TypeInt::UIZOOM, zoom);
    }
    SetMatch(zoom);
    data_option->OnIntChance.Add({this, [this](Data_Option::TypeInt type, int num) { UIZoom_OnChance(type, num); }});

    for (const Ref<WidgetRect>& rect : list_sceneParent) {
        if (rect) rect->SetSize(uiV2);
    }
}

void UI_Scaler::OnDestroy() {
    // The handler captures this object, so it must not outlive it.
    if (data_option) data_option->OnIntChance.Remove(this);
}

void UI_Scaler::UIZoom_OnChance(Data_Option::TypeInt type, int num) {
    if (type == Data_Option::TypeInt::UIZOOM) SetMatch(num);
}

void UI_Scaler::SetMatch(int zoom) {
    // The option counts in percent: 50 becomes a weight of 0.5, halfway between width and height.
    scalerComponent->SetMatch(static_cast<float>(zoom) * kPercent);
}

Ref<WidgetRect> UI_Scaler::CreateToChildZero(Ref<Object> source) {
    const Ref<Object> clone = source->Clone();
    clone->ResetLocalPose();
    const Ref<WidgetRect> rect = clone->GetComponent<WidgetRect>();
    // A template without a WidgetRect is still cloned, but the caller gets an empty reference.
    if (rect) rect->anchoredPosition = Vector2(0);
    return rect;
}

Vector2 UI_Scaler::WorldToUIPiont(Vector3 world) {
    // The camera and the factor are taken once and reused, so later calls cost only the
    // projection.
    if (!worldInit) {
        // The main camera draws the scene view; the reference resolution is spread over its pixels.
        cameraWorld = Camera::Main();
        const Vector2 view = cameraWorld->PixelRect().size;
        const Vector2 reference = scalerComponent->ReferenceResolution();
        showWorld = Vector2(realScaler * reference.x / view.x, realScaler * reference.y / view.y);
        worldInit = true;
    }
    const Vector3 screen = cameraWorld->WorldToScreenPoint(world);
    return Vector2(screen.x, screen.y) * showWorld;
}
