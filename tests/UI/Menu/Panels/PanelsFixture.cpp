/*
 * Starts the panels' scene at a given screen size, waits until the data tables are loaded so that
 * tests can read them at once, and reads labels and keeps pictures.
 */
#include "UI/Menu/Panels/PanelsFixture.h"

#include "Data/Tables/Data_Asset.h"
#include "Engine/Widgets/Label.h"

#include <cstdlib>

void PanelsFixture::LaunchPanels(Vector2Int size) {
    options.game.size = size;
    Launch("menu/Panels");
    ASSERT_TRUE(StepUntil([] { return TAVO_Data::Data_Asset::Instance().isInit; }));
    Step();
}

std::string PanelsFixture::TextOf(const Object& label) {
    return label.Get<Label>().PlainText();
}

void PanelsFixture::Picture(const std::string& name) {
    if (const char* folder = std::getenv("FOGFALL_SHOTS")) game->Shot(std::string(folder) + "/" + name + ".png");
}
