/*
 * Runs the end-of-battle screen as a small state machine on `step`. ToGameOver fills the labels,
 * pays the coins, counts the tasks and opens the panel. OnFrame then waits out the opening, counts
 * up the rank reward, then the kill reward, and finally reveals the back button. Both count-ups
 * share stepTime and stepBool, so each is reset before the next phase begins. Init has to come
 * first: it finds the widgets and sets the one state in which ToGameOver acts.
 */
#include "UI/Hud/Panel_GameOver.h"

#include "Data/Address/Data_Address.h"
#include "Data/Match/Data_Game.h"
#include "Data/Player/Data_Player.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Preferences.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Label.h"
#include "Engine/Widgets/WidgetRect.h"
#include "Fighters/G_CharacterState.h"
#include "UI/Hud/HudText.h"
#include "UI/Sound/SoundManager.h"
#include "UI/Sound/TAVO_Analytics.h"

using namespace TAVO_Data;

namespace {

constexpr float kOpenSeconds = 0.2f;
constexpr float kTenth = 0.1f;
constexpr float kRewardX = 330;
constexpr float kBounceHeight = 10;
// The boundary between the two id tables: killer 999 is looked up as a character, 1000 as a boss.
constexpr int kFirstBossId = 1000;
constexpr const char* kKilledYou = "   击败了你!";
constexpr const char* kCoinUp = "audio_ui_coinUp";

}  // namespace

void Panel_GameOver::Describe(Schema<Panel_GameOver>& schema) {
    schema.Include<UI_Panel>();
    schema.Field("curve", &Panel_GameOver::curve);
    schema.Field("stepTimeOne", &Panel_GameOver::stepTimeOne);
    schema.Handler("Btn_Back", &Panel_GameOver::Btn_Back);
}

void Panel_GameOver::Init() {
    Object& show = *Show();
    tf_killer = show.Find("Back/Kill");
    obj_win = show.Find("Back/Win");
    tf_rank = show.Find("Back/Info0");
    txt_rankReward = &show.Get<Label>("Back/Info0/Reward");
    rect_rankReward = &show.Get<WidgetRect>("Back/Info0/Reward");
    tf_kill = show.Find("Back/Info1");
    txt_killReward = &show.Get<Label>("Back/Info1/Reward");
    rect_killReward = &show.Get<WidgetRect>("Back/Info1/Reward");
    obj_btnBack = show.Find("Back/Btn_Back");
    // The killer's name is a player's own text: tags in it are shown, not obeyed.
    tf_killer->Get<Label>("Text").richText = false;
    obj_btnBack->SetActive(false);
    step = OverStep::wait;
    stepTime = 0;
    PanelClose(false);
}

void Panel_GameOver::ToGameOver(Ref<G_CharacterState> fighter, int rank) {
    // Filled and paid once per battle.
    if (step != OverStep::wait || !fighter) return;
    // Rank 1 wins. The win and killer blocks are alternatives, so exactly one of them is switched
    // on here.
    const bool won = rank < 2;
    obj_win->SetActive(won);
    tf_killer->SetActive(!won);
    if (!won) ShowKiller(fighter);

    const Data_Asset& data = Data_Asset::Instance();
    tf_rank->Get<Label>().SetText(HudText::FormatOne(rankString, std::to_string(rank)));
    txt_rankReward->SetText("0");
    tf_rank->SetActive(false);
    rankCoin = data.LevelReward_Rank(rank);
    rankCoinNow = 0;
    // Kept as a float so that small rewards still climb evenly: 25 coins step by 2.5 and show 2,
    // 5, 7, 10 and so on.
    rankCoinOne = static_cast<float>(rankCoin) * kTenth;

    const int killNum = fighter->killNum;
    tf_kill->Get<Label>().SetText(HudText::FormatOne(killString, std::to_string(killNum)));
    txt_killReward->SetText("0");
    tf_kill->SetActive(false);
    killCoin = data.LevelReward_Kill(killNum);
    killCoinNow = 0;
    killCoinOne = static_cast<float>(killCoin) * kTenth;

    // Both rewards go out as one sum before any animation, so the payment does not depend on the
    // count-up running to its end. No callback is passed: the panel opens whatever the result.
    Data_Player::Instance().Coin().Net_Coin_Add(rankCoin + killCoin, {});
    CheckTask(killNum, rank, fighter->killBoss);
    Preferences::DeleteKey("lastDomain");
    TAVO_Analytics::Instance().SendGameEvent(TAVO_Analytics::GameEvent::InGame_GameEnd, std::to_string(rank));

    // Leaving `wait` is what turns a second call away, and with it a second payment.
    step = OverStep::panelOpen;
    stepTime = 0;
    PanelOpen(false);
}

void Panel_GameOver::ShowKiller(Ref<G_CharacterState> fighter) {
    // With no record at all, the killer block is hidden again and the panel shows neither a win
    // nor a killer.
    if (fighter->list_beKill.empty()) {
        tf_killer->SetActive(false);
        return;
    }
    const G_CharacterState::BeKillInfo record = fighter->list_beKill.back();
    // A negative id means there is no table entry to look up; the record then brings its own name
    // and picture.
    if (record.killerCharId < 0) return ShowKillerAs(record.killerName, record.killSpr);
    // The name shows at once; the portrait follows when it has loaded, and a missing one leaves the frame empty.
    ShowKillerAs(record.killerName, nullptr);
    const Data_Asset& data = Data_Asset::Instance();
    const std::string icon = record.killerCharId < kFirstBossId ? data.GetCharById(record.killerCharId).icon
                                                                : data.GetBossById(record.killerCharId).icon;
    Data_Address::CreateSprite(icon, {this, [this](std::string, std::shared_ptr<Sprite> sprite) {
                                          if (sprite) SetKillerIcon(std::move(sprite));
                                      }});
}

void Panel_GameOver::ShowKillerAs(const std::string& killerName, std::shared_ptr<Sprite> sprite) {
    tf_killer->Get<Label>("Text").SetText(killerName + kKilledYou);
    SetKillerIcon(std::move(sprite));
}

void Panel_GameOver::SetKillerIcon(std::shared_ptr<Sprite> sprite) {
    Image& image = tf_killer->Get<Image>("Icon/Image");
    // The sprite is tested before it is handed over, because the move leaves this pointer null.
    image.Owner().SetActive(sprite != nullptr);
    image.SetSprite(std::move(sprite));
}

// Kills are reported twice, under the single-battle type and the running type. The last argument
// is 0 except for the rank task, which needs the place reached.
void Panel_GameOver::CheckTask(int killNum, int rank, int killBoss) {
    Data_Player& player = Data_Player::Instance();
    player.Task_AddByType(TaskType::games, 1, 0);
    player.Task_AddByType(TaskType::killOneGame, killNum, 0);
    player.Task_AddByType(TaskType::kills, killNum, 0);
    player.Task_AddByType(TaskType::rank, 1, rank);
    player.Task_AddByType(TaskType::killBoss, killBoss, 0);
}

// The three tests are separate on purpose: a finished phase runs on into the next within the same
// frame. With both rewards at 0, the button appears in the frame in which the opening ends.
void Panel_GameOver::OnFrame() {
    if (step == OverStep::panelOpen) {
        stepTime += Time::Delta();
        if (stepTime < kOpenSeconds) return;
        step = OverStep::rank;
        tf_rank->SetActive(true);
        SoundManager::Instance().PlayUI(&Owner(), kCoinUp, false);
        stepBool = false;
        stepTime = 0;
    }
    if (step == OverStep::rank && CountUp(rankCoinNow, rankCoinOne, rankCoin, txt_rankReward, rect_rankReward)) {
        ToKillStep();
    }
    if (step == OverStep::kill && CountUp(killCoinNow, killCoinOne, killCoin, txt_killReward, rect_killReward)) {
        ToNextStep();
    }
}

// Each cycle adds one step at its half and restarts at its end: with 0.04 s, the number rises at
// 0.02 s. A frame does one or the other, so slow frames stretch the count and never add two steps
// at once. Rounding in `now` cannot show in the final text, which is written from the whole
// reward.
bool Panel_GameOver::CountUp(float& now, float one, int reward, Ref<Label> label, Ref<WidgetRect> rect) {
    if (now >= static_cast<float>(reward)) {
        label->SetText(std::to_string(reward));
        rect->anchoredPosition = Vector2(kRewardX, 0);
        SoundManager::Instance().Stop(&Owner());
        return true;
    }
    stepTime += Time::Delta();
    if (stepTime >= stepTimeOne * 0.5f && !stepBool) {
        now += one;
        label->SetText(std::to_string(static_cast<int>(now)));
        stepBool = true;
    } else if (stepTime >= stepTimeOne) {
        stepBool = false;
        stepTime = 0;
    }
    rect->anchoredPosition = Vector2(kRewardX, curve(stepTime) * kBounceHeight);
    return false;
}

void Panel_GameOver::ToKillStep() {
    step = OverStep::kill;
    tf_kill->SetActive(true);
    // The rank count has just stopped the owner's sound, so it is started anew here. A reward of 0
    // finishes at once and gets no sound.
    if (killCoin > 0) SoundManager::Instance().PlayUI(&Owner(), kCoinUp, false);
    stepBool = false;
    stepTime = 0;
}

void Panel_GameOver::ToNextStep() {
    step = OverStep::next;
    obj_btnBack->SetActive(true);
}

// `isToSele` is never cleared, so further presses while the scene loads do nothing.
void Panel_GameOver::Btn_Back() {
    if (isToSele) return;
    Data_Game::Instance().Data_Reset();
    Scene::Load("Load_Selection");
    isToSele = true;
}
