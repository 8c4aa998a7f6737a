#pragma once

// The respawn countdown: 5 s after it opens, the local fighter asks to return, and the panel closes.

#include "UI/Framework/UI_Panel.h"

template <class T>
class Schema;
class Label;
class G_LevelMgr;

class Panel_LifePos : public UI_Panel {
public:
    static void Describe(Schema<Panel_LifePos>& schema);

    void SetInit(Ref<G_LevelMgr> levelMgr);
    /// Restarts the countdown and opens.
    void PanelShow();

    float posTimeMax = 5;
    float posTime = 5;

private:
    void OnFrame() override;

    Ref<G_LevelMgr> level;
    Ref<Label> txt_info;
};
