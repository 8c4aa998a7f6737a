#pragma once

// The loading screen: signs in and fetches the profile, one request per try and five tries per step, then opens the
// guide level for a new account or the menu hub. A build without a server starts at the characters step and uses
// stored values only. Costs nothing per frame but a bar's easing.
//
// A step that fails its fifth try opens the no-network notice, which stays; its retry button gives that step five
// fresh tries. A guide level that can't be read leads to the hub instead; a hub that can't be read opens the
// notice of missing files, which names the scene and whose retry button reads it again.

#include "Engine/Core/Component.h"

#include <string>
#include <vector>

template <class T>
class Schema;
class Label;
class Panel_NoNet;
class UI_Panel;
class WidgetRect;

class UI_Loading : public Component {
public:
    enum class LoadingStep { wait, login, playerName, charAll, charTeam, loading };

    static constexpr int kTries = 5;
    static constexpr const char* kGuideScene = "GameField_Guide";

    /// panelNoNet, panelMissing, txt_step, rect_progress, list_stepText, and the handlers Btn_Retry and
    /// Btn_RetryLoad.
    static void Describe(Schema<UI_Loading>& schema);

    /// On to the next step, with no try out and none made.
    void SetNextStep();
    /// The notice's retry button: closes it and gives the stopped step five fresh tries.
    void Btn_Retry();
    /// The missing files' notice's retry button: closes it and reads the next scene again.
    void Btn_RetryLoad();

    LoadingStep step = LoadingStep::wait;
    int getNum = 0;
    bool isGetting = false;
    bool isNewPlayer = false;

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    void Try();
    void Login();
    void OnLogin(const std::string& status);
    /// A try's answer: the next step, or another try while tries are left.
    void Tried(bool ok);
    void ShowStep();
    Routine LoadNext();
    /// Replaces this scene with `scene` at the end of the frame; false, with a log line, when it can't be read.
    bool TryLoad(const std::string& scene);
    void ShowMissing(const std::string& scene);

    Ref<Panel_NoNet> panelNoNet;
    Ref<UI_Panel> panelMissing;              // the notice of a scene that can't be read
    Ref<Label> txt_step;                     // what the current step does
    Ref<WidgetRect> rect_progress;           // the bar's fill, stretched to the share of the steps done
    std::vector<std::string> list_stepText;  // one for each step, by its number
    float progressShown = 0;
};
