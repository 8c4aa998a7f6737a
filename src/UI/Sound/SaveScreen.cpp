/*
 * Redraws the screen on F9 and captures it to a numbered file, from an object that is kept across
 * scenes so the count goes on.
 */
#include "UI/Sound/SaveScreen.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Graphics.h"

#include <filesystem>

void SaveScreen::OnCreate() {
    Owner().KeepAcrossScenes();
}

void SaveScreen::OnFrame() {
    if (!Input::KeyPressed(Key::f9)) return;
    const std::filesystem::path folder = Runtime::Current().Settings().dataFolder;
    const std::string file = (folder / ("ScreenShot" + std::to_string(pNum) + ".png")).string();
    Graphics::DrawNow();
    // A failed capture keeps its number for the next try.
    if (Graphics::Capture(file)) ++pNum;
}
