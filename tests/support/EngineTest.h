#pragma once

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Scene.h"
#include "support/Stepper.h"

/// A fresh runtime without a scene, on an empty data folder, with the game's and the tests' content.
class EngineTest : public Stepper {
protected:
    EngineTest();
    ~EngineTest() override;

    /// Quits and starts again on the same data folder.
    void Restart();
    void Step(int frames = 1) override;

    /// Instantiates an object written as in a template file.
    Ref<Object> Spawn(std::string_view json, Ref<Object> parent = {});

    /// Empty at first: a test adds the classes that its content names, or assigns all of the game's.
    ComponentRegistry components;

private:
    std::unique_ptr<Runtime> runtime_;
};
