#pragma once

// A place of the guide level where an item lies to be picked up: the spawner lays one out at its own position, and
// after each pick-up another 2 s later, so that a player who missed a step can always take it again. With `bOnce` it
// lays out one item only.
//
// Costs a state test a frame; a new item costs its creation, its tray and its icon.
//
// Where it bites: items are laid out only once the tables have loaded. An item id that its kind's table lacks makes an
// item that is gone at once: the spawner then logs an error and locks, rather than trying again every 2 s.

#include "Data/Tables/DataEnums.h"
#include "Engine/Core/Component.h"

class B_Item;
class G_LevelMgr;
template <class T>
class Schema;

class G_GuideGenItemPos : public Component {
public:
    /// `Type`, `ItemID`, `num` and `bOnce`.
    static void Describe(Schema<G_GuideGenItemPos>& schema);

    G_GuideGenItemPos();
    ~G_GuideGenItemPos() override;

    // Scene data
    TAVO_Data::ItemType Type = TAVO_Data::ItemType::weapon;
    int ItemID = 0;
    int num = 1;  // rounds of bullets, points of armour and healing; weapons and throwables are one each
    bool bOnce = false;

    // State, read by the tests
    bool bLock = false;      // finished: it lays out nothing more
    Ref<B_Item> RelateItem;  // the item laid out last
    float GenCT = 0;         // seconds until the next item, once the last one has been taken
    Ref<G_LevelMgr> pLvMgr;

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    bool Taken() const;
    void LayOut();

    bool laidOut_ = false;
};
