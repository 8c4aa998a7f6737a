/*
 * Shows one family's name, level and ability on a card over the team editor. Init must run first,
 * since PanelChild_Open uses the parts it found without checking them; after that the card is
 * refilled at each opening and merely hidden on closing.
 */
#include "UI/Menu/Chart/PanelChild_TeamInfo.h"

#include "Data/Player/Data_Player.h"
#include "Data/Tables/Data_Asset.h"
#include "Data/Tables/Data_Lang.h"
#include "Engine/Animation/Animation.h"
#include "Engine/Core/Schema.h"
#include "Engine/Widgets/Label.h"
#include "UI/Menu/Chart/HomeInfoShow.h"

using namespace TAVO_Data;

void PanelChild_TeamInfo::Describe(Schema<PanelChild_TeamInfo>& schema) {
    schema.Field("tf_panelChild", &PanelChild_TeamInfo::tf_panelChild);
    schema.Handler("PanelChild_Close", &PanelChild_TeamInfo::PanelChild_Close);
}

void PanelChild_TeamInfo::Init() {
    tf_back = &tf_panelChild->At("Back");
    ani_back = tf_back->GetComponent<Animation>();
    if (ani_back) ani_back->Stop();
    txt_homeName = &tf_back->Get<Label>("Title/Text");
    tf_level = &tf_back->At("Level");
    tf_power = &tf_back->At("Power");
    tf_panelChild->SetActive(false);
}

void PanelChild_TeamInfo::PanelChild_Open(int homeId) {
    const CharHomeInfo home = Data_Asset::Instance().GetCharHomeById(homeId);
    txt_homeName->SetText(Data_Lang::Instance().GetLangOne(home.name));
    // One level feeds both parts, so the stars and the ability always agree on whether the family
    // is locked.
    const int level = Data_Player::Instance().CharHome_GetHomeLevel(homeId);
    HomeInfoShow::Level(*tf_level, level);
    HomeInfoShow::Power(*tf_power, home, level);
    tf_panelChild->SetActive(true);
    // The animation is optional; a layout without one simply shows the card.
    if (ani_back) {
        ani_back->Stop();
        ani_back->Play();
    }
}

void PanelChild_TeamInfo::PanelChild_Close() {
    tf_panelChild->SetActive(false);
}
