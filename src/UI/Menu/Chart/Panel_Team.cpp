#include "UI/Menu/Chart/Panel_Team.h"

#include "Engine/Core/Schema.h"

void Panel_Team::Describe(Schema<Panel_Team>& schema) {
    schema.Include<UI_Panel>();
}

void Panel_Team::Init(Ref<Object> tf_parent) {
    UI_Panel::Init(tf_parent);
}

void Panel_Team::PanelShow() {
    PanelOpen(false);
}
