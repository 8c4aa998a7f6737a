/*
 * Draws the level map in a small, a big and a hidden mode, with the fighter, the current fog
 * circle and the next one. The HUD passes in the circles, which are converted to map units and
 * stored; Refresh later applies them to the widgets. Refresh runs every fifth frame and at once
 * when a visible mode is chosen. In the small mode the fighter stays in the middle and the map
 * moves, in the big mode the map stays still and the fighter's marker moves. Init must run first,
 * since it finds the widgets and sets the scale that the conversions use.
 */
#include "UI/Map/Panel_Map.h"

#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Texture.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Label.h"
#include "Engine/Widgets/WidgetRect.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"

#include <fmt/format.h>

#include <cmath>

namespace {

constexpr int kRefreshEvery = 5;
constexpr float kMapUnits = 1000;
constexpr Vector2 kMiniSize{250, 250};
constexpr Vector2 kBigSize{1000, 1000};
/// The current circle's picture is 10 units across at scale 1; the next one is sized by its diameter.
constexpr float kNowScalePerRadius = 0.2f;
constexpr float kNextSizePerRadius = 2;
/// The whole-frame shade's scale: beyond the small map's scrolling frame, and beyond the whole big map.
constexpr Vector3 kMiniMaskScale{2400, 2450, 1};
constexpr Vector3 kBigMaskScale{9900, 9900, 1};

Vector2 Flat2(Vector3 v) {
    return {v.x, v.y};
}

/// The middle of a rect in its canvas, wherever its pivot lies.
Vector2 CentreOf(const WidgetRect& rect) {
    // A pivot of (0, 0) and a size of 100 by 40 move the position by (50, 20) to the middle; a
    // pivot of (0.5, 0.5) moves it by nothing.
    return rect.WorldPosition() + (Vector2(0.5f) - rect.pivot) * rect.Size();
}

}  // namespace

void Panel_Map::Describe(Schema<Panel_Map>& schema) {
    schema.Handler("Btn_ToMini", &Panel_Map::Btn_ToMini);
}

void Panel_Map::Init(Ref<WidgetRect> btnMap, Ref<UI_Level> hud) {
    level = hud;
    rect_btnMap = btnMap;
    Back = Owner().At("Back");
    Show = &Owner().Get<WidgetRect>("Show");
    Object& frame = Show->Owner();
    rect_map = &frame.Get<WidgetRect>("Point/Map");
    img_map = &frame.Get<Image>("Point/Map");
    rect_poisonNow = &frame.Get<WidgetRect>("PoisonNow/Now");
    rect_poisonMask = &frame.Get<WidgetRect>("PoisonNow/Image");
    rect_poisonNext = &frame.Get<WidgetRect>("Point/PoisonNext");
    rect_me = &frame.Get<WidgetRect>("Me");
    txt_myPos = &frame.Get<Label>("MyPos/Text");
    txt_myPos->SetText("");

    if (const Ref<Object> manager = Scene::FindWithTag("LevelMgr")) lvMgr = manager->GetComponent<G_LevelMgr>();
    // A size of 0 would divide by zero, so the members then keep their initial values. A size of
    // 2000 gives 0.5 map units per world unit and a half size of 1000.
    if (lvMgr && lvMgr->UI_Map_Size > 0) {
        mapScale = kMapUnits / static_cast<float>(lvMgr->UI_Map_Size);
        mapSizeHalf = static_cast<float>(lvMgr->UI_Map_Size) * 0.5f;
    }
    // This has to come before ShowMode, which returns at once while the flag is false.
    isInit = true;
    ShowMode(Mode::mini);
    if (lvMgr) {
        lvMgr->UI_GetMap({this, [this](std::shared_ptr<Sprite> picture) {
                              // With no picture the image stays as it is, colour included.
                              if (!picture) return;
                              img_map->SetSprite(std::move(picture));
                              img_map->SetColor(Color());
                          }});
    }
}

void Panel_Map::ShowMode(Mode mode) {
    if (!isInit) return;
    mm = mode;
    switch (mode) {
        case Mode::dead:
            Back->SetActive(false);
            Show->Owner().SetActive(false);
            // Nothing is visible in this mode, so the immediate refresh is skipped.
            return;
        case Mode::mini:
            Back->SetActive(false);
            Show->Owner().SetActive(true);
            Show->SetSize(kMiniSize);
            // The small map is laid over the middle of the map button, whatever pivots the two
            // rects have.
            Show->SetWorldPosition(CentreOf(*rect_btnMap));
            rect_poisonMask->Owner().SetLocalScale(kMiniMaskScale);
            break;
        case Mode::big:
            Back->SetActive(false);
            Show->Owner().SetActive(true);
            Show->SetSize(kBigSize);
            Show->anchoredPosition = Vector2(0);
            rect_poisonMask->Owner().SetLocalScale(kBigMaskScale);
            // The small mode leaves the picture shifted by the fighter's position, so it is
            // centred again for the whole map.
            rect_map->anchoredPosition = Vector2(0);
            Back->SetActive(true);
            break;
    }
    // At once, rather than up to four frames later with the old mode's places.
    Refresh();
}

void Panel_Map::Btn_ToMini() {
    ShowMode(Mode::mini);
}

void Panel_Map::Map_SetPoisonNow(Vector3 centre, float radius) {
    // World x and z become map x and y, and height is dropped. At a scale of 0.5 a centre of (100,
    // 5, 200) is stored as (50, 100).
    poisonNow_pos = Vector3(centre.x, centre.z, 0) * mapScale;
    // A radius of 100 at a map scale of 0.5 gives a picture scale of 10, which is 100 map units
    // across. That equals the world diameter of 200 at the same scale.
    poisonNow_size = Vector3(radius) * mapScale * kNowScalePerRadius;
}

void Panel_Map::Map_SetPoisonNext(Vector3 centre, float radius) {
    poisonNext_pos = Vector3(centre.x, centre.z, 0) * mapScale;
    // The same radius of 100 gives a size of 100 directly, so both circles are drawn to one
    // measure although one is scaled and the other resized.
    poisonNext_size = Vector3(radius) * mapScale * kNextSizePerRadius;
}

void Panel_Map::OnFrame() {
    if (isInit && Time::Frame() % kRefreshEvery == 0) Refresh();
}

void Panel_Map::Refresh() {
    const Ref<G_CharacterState> fighter = lvMgr ? lvMgr->MainPlayerState : Ref<G_CharacterState>();
    if (fighter) {
        const Vector3 position = fighter->Owner().Position();
        const Vector2 at(position.x, position.z);
        if (mm == Mode::mini) {
            const Vector2 button = CentreOf(*rect_btnMap);
            // The button's place is read again on each refresh, so the small map follows it if the
            // layout moves, and the position is written only when it differs.
            if (Show->WorldPosition() != button) Show->SetWorldPosition(button);
            rect_me->anchoredPosition = Vector2(0);
            // Everything but the marker is shifted against the fighter's position. At a scale of
            // 0.5 a fighter at x 40, z 60 gives (-20, -30), so a circle stored at (50, 100) is
            // drawn at (30, 70).
            const Vector2 offset = -at * mapScale;
            rect_poisonNow->anchoredPosition = Flat2(poisonNow_pos) + offset;
            rect_poisonNext->anchoredPosition = Flat2(poisonNext_pos) + offset;
            rect_map->anchoredPosition = offset;
        } else if (mm == Mode::big) {
            rect_me->anchoredPosition = at * mapScale;
            rect_poisonNow->anchoredPosition = Flat2(poisonNow_pos);
            rect_poisonNext->anchoredPosition = Flat2(poisonNext_pos);
            rect_map->anchoredPosition = Vector2(0);
        }
    }
    // The circle sizes are applied even without a fighter; only the positions above need one.
    rect_poisonNow->Owner().SetLocalScale(poisonNow_size);
    // A circle closed to nothing carries no shade of its own: the whole island is in the fog.
    rect_poisonMask->Owner().SetActive(poisonNow_size.x <= 0);
    rect_poisonNext->SetSize(Vector2(poisonNext_size.x, poisonNext_size.y));
    if (!fighter) return;
    // The coordinates show from the start; the heading keeps its last value while the fighter aims nowhere.
    const Vector3 position = fighter->Owner().Position();
    // Half the map size moves the origin from the middle to a corner, so the numbers are not
    // negative inside the map. With a size of 2000, a fighter at x -1000, z 0 reads (0 1000).
    txt_myPos->SetText(fmt::format("({0} {1})", static_cast<int>(std::trunc(position.x + mapSizeHalf)),
                                   static_cast<int>(std::trunc(position.z + mapSizeHalf))));
    if (Length(fighter->CurrentAim) > 0) rect_me->Owner().SetLocalRotation(Euler(0, 0, -Yaw(fighter->CurrentAim)));
}
