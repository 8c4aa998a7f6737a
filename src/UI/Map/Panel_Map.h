#pragma once

// The battle map in three modes: a small map over the HUD's map button that scrolls under the player's fixed marker, a
// big map over the screen with the marker at the player's place, and hidden. It shows the player's heading, the current
// and the next poison circle, and the player's map coordinates. It refreshes every fifth frame.
//
// Content, under the component's object: "Back" (the big map's backdrop) and "Show" (the frame), which holds
// "Point/Map" (the map picture), "PoisonNow/Now" (the current circle, sized by its scale, whose children shade
// the outside of the circle and so follow its size), "PoisonNow/Image" (a unit square that shades the whole frame once
// the circle has closed to nothing, scaled to the mode), "Point/PoisonNext" (the next circle, sized by its size), "Me"
// (the marker) and "MyPos/Text" (the coordinates).
//
// Where it bites: masks cut only to boxes, so the shade's hole is a picture on the circle and its bands reach a long
// way out in the circle's units; a circle a fraction of a world unit across still shades the whole big map.

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

template <class T>
class Schema;
class Label;
class Image;
class WidgetRect;
class UI_Level;
class G_LevelMgr;

/// A plain component of the HUD, not a panel.
class Panel_Map : public Component {
public:
    enum class Mode { big, mini, dead };

    /// The handler Btn_ToMini.
    static void Describe(Schema<Panel_Map>& schema);

    /// Once, from the HUD's set-up: finds the parts, takes the level's map size and picture, and goes to mini.
    void Init(Ref<WidgetRect> rect_btnMap, Ref<UI_Level> level);
    /// Ignored before Init.
    void ShowMode(Mode mode);
    /// The big map's control back to the small map.
    void Btn_ToMini();
    /// The fog's current and next circle in world units, handed in late in every frame.
    void Map_SetPoisonNow(Vector3 centre, float radius);
    void Map_SetPoisonNext(Vector3 centre, float radius);

    Mode CurrentMode() const { return mm; }
    /// Map units per world unit.
    float MapScale() const { return mapScale; }

private:
    void OnFrame() override;
    void Refresh();

    Ref<Object> Back;
    Ref<WidgetRect> Show;
    Ref<WidgetRect> rect_map;
    Ref<Image> img_map;
    Ref<WidgetRect> rect_poisonNow;
    Ref<WidgetRect> rect_poisonMask;
    Ref<WidgetRect> rect_poisonNext;
    Ref<WidgetRect> rect_me;
    Ref<Label> txt_myPos;
    Ref<UI_Level> level;
    Ref<WidgetRect> rect_btnMap;
    Ref<G_LevelMgr> lvMgr;
    float mapScale = 1;
    float mapSizeHalf = 600;
    Vector3 poisonNow_pos;
    Vector3 poisonNow_size{1000, 1000, 0};
    Vector3 poisonNext_pos;
    Vector3 poisonNext_size;
    bool isInit = false;
    Mode mm = Mode::mini;
};
