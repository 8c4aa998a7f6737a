#pragma once

// The result panel: the only way from a battle back to the menu. Filled once per battle, it pays the coins for rank
// and kills at once, counts the post-battle tasks and then counts both rewards up on screen, a tenth per 0.04 s
// cycle, before it offers the back button. The count-up runs in OnFrame only while the panel is counting.

#include "Engine/Animation/Curve.h"
#include "UI/Framework/UI_Panel.h"

#include <string>

template <class T>
class Schema;
struct Sprite;
class Image;
class Label;
class WidgetRect;
class G_CharacterState;

class Panel_GameOver : public UI_Panel {
public:
    enum class OverStep { wait = 0, panelOpen = 1, rank = 2, kill = 3, next = 4 };

    static void Describe(Schema<Panel_GameOver>& schema);

    using UI_Panel::Init;
    /// Finds the parts, hides the back button and closes the panel.
    void Init();
    /// Fills and opens the panel and pays the rewards. Rank 1 is the winner; a higher rank shows the last killer of
    /// `fighter`, or the cause of a death without one.
    void ToGameOver(Ref<G_CharacterState> fighter, int rank);
    /// Once: resets the match state and loads the menu's loader scene.
    void Btn_Back();

    OverStep step = OverStep::wait;

private:
    void OnFrame() override;

    void ShowKiller(Ref<G_CharacterState> fighter);
    void ShowKillerAs(const std::string& killerName, std::shared_ptr<Sprite> sprite);
    void SetKillerIcon(std::shared_ptr<Sprite> sprite);
    void CheckTask(int killNum, int rank, int killBoss);
    /// One frame of a count-up; true once it has reached its reward.
    bool CountUp(float& now, float one, int reward, Ref<Label> label, Ref<WidgetRect> rect);
    void ToKillStep();
    void ToNextStep();

    float stepTime = 0;
    float stepTimeOne = 0.04f;
    bool stepBool = false;

    Ref<Object> tf_killer;
    Ref<Object> obj_win;
    Ref<Object> tf_rank;
    Ref<Label> txt_rankReward;
    Ref<WidgetRect> rect_rankReward;
    Ref<Object> tf_kill;
    Ref<Label> txt_killReward;
    Ref<WidgetRect> rect_killReward;
    std::string rankString = "你的名次: 第 <color=#FF5151>{0}</color> 名";
    std::string killString = "击败数量: <color=#FF5151>{0}</color>";
    Ref<Object> obj_btnBack;

    /// The bounce of a reward number over one count cycle.
    Curve curve;
    int rankCoin = 0;
    float rankCoinOne = 0;
    float rankCoinNow = 0;
    int killCoin = 0;
    float killCoinOne = 0;
    float killCoinNow = 0;
    bool isToSele = false;
};
