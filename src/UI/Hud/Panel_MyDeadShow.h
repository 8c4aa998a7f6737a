#pragma once

// Who has just killed the local player: a portrait or cause icon and a line, for 2 s from the latest showing.

#include "UI/Framework/UI_Panel.h"

#include <memory>
#include <string>

template <class T>
class Schema;
struct Sprite;
class Image;
class Label;

class Panel_MyDeadShow : public UI_Panel {
public:
    static void Describe(Schema<Panel_MyDeadShow>& schema);

    /// `info` is the killer's name, shown as written.
    void PanelShow(std::shared_ptr<Sprite> sprite, const std::string& info);

private:
    Routine PanelClose_Auto();

    Ref<Image> img_char;
    Ref<Label> txt_info;
};
