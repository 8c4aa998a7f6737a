#pragma once

#include "Engine/Core/Component.h"

/// The developer's screenshot key: F9 saves the screen as ScreenShot<n>.png in the data folder, numbered from 0 in
/// each run.
class SaveScreen : public Component {
public:
    /// The number of the next picture.
    int pNum = 0;

private:
    void OnCreate() override;
    void OnFrame() override;
};
