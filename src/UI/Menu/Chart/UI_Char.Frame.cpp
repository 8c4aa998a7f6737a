/*
 * Keeps the chart moving while it is open. Each frame first follows the pager, which may switch to
 * another family and rebuild its details through HomeShow_Reset, and then moves the member
 * pictures towards the anchors of the view that showType names.
 */
#include "UI/Menu/Chart/UI_Char.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/WidgetRect.h"
#include "UI/Framework/UI_LayoutDragNum.h"
#include "UI/Sound/SoundManager.h"

namespace {

/// How far a picture closes on its anchor each frame.
constexpr float kGlide = 0.3f;
// Played here when the pager reaches another family.
constexpr const char* kChanceSound = "audio_ui_teamChance";

}  // namespace

void UI_Char::OnFrame() {
    if (!isInit || !IsOpen()) return;
    Pager_Update();
    Pictures_Update();
}

// Compares twice: the card's position in the list decides the highlight's picture, the family id
// decides the details. With no card at that position nothing changes.
void UI_Char::Pager_Update() {
    const int k = drag_homeList->numNow;
    const auto found = dic_homeList.find(k);
    if (found == dic_homeList.end() || !found->second.rect) return;
    const UIHomeInfo& card = found->second;
    if (k != homeIndex) {
        homeIndex = k;
        img_homeShow->SetSprite(card.rect->Owner().Get<Image>("Image").GetSprite());
    }
    rect_homeShow->Owner().SetLocalScale(drag_homeList->sizeNow);
    rect_homeShow->SetWorldPosition(card.rect->WorldPosition());
    if (card.homeId != homeId) {
        homeId = card.homeId;
        HomeShow_Reset(homeId);
        SoundManager::Instance().PlayUI(&Owner(), kChanceSound, false);
    }
}

// Each frame covers 0.3 of what is left: a picture 100 units away is 70 away after one frame and
// 49 after two. The first run places the pictures directly, so they don't fly in from where the
// layout had them.
void UI_Char::Pictures_Update() {
    const Anchors& anchors = showType != ShowType::home ? list_charChar : list_homeChar;
    for (int i = 0; i < kMemberMax; ++i) {
        const Ref<WidgetRect> picture = list_charShow[i]->GetComponent<WidgetRect>();
        const Vector2 target = anchors[i]->WorldPosition();
        picture->SetWorldPosition(charShow_init ? Lerp(picture->WorldPosition(), target, kGlide) : target);
    }
    charShow_init = true;
}
