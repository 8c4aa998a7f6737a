#pragma once

// The new-version notice of the check screen, with the button that opens the store page. Costs nothing per frame.

#include "UI/Framework/UI_Panel.h"

#include <string>
#include <vector>

template <class T>
class Schema;
class Label;

class Panel_NewVersion : public UI_Panel {
public:
    /// url, versionString, and the handler Btn_AppUrl.
    static void Describe(Schema<Panel_NewVersion>& schema);

    /// Takes the text "Show/Text".
    void Init(Ref<Object> tf_parent) override;
    /// Writes versionString[index] into the text and opens; an index outside the list leaves the text as it is.
    void PanelShow(int index);
    /// Opens the store page in the browser.
    void Btn_AppUrl();

    /// The store page, a setting of the scene.
    std::string url;
    std::vector<std::string> versionString = {"新版本已发布, 请下载新版本游戏"};

private:
    Ref<Label> txt_info;
};
