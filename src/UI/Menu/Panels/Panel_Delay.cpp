#include "UI/Menu/Panels/Panel_Delay.h"

#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"

void Panel_Delay::Describe(Schema<Panel_Delay>&) {}

Panel_Delay& Panel_Delay::Instance() {
    return Scene::Singleton<Panel_Delay>("Panel_Delay");
}

void Panel_Delay::PanelShow(bool, float, Callback<>) {}
void Panel_Delay::ShowDelayResult(const std::string&) {}
void Panel_Delay::ShowDelayResult1(const std::string&) {}
