/*
 * Owns one runtime at a time and replaces it on Restart. The folders and the component registry
 * belong to the fixture, so what a test wrote or registered carries over.
 */
#include "support/EngineTest.h"

#include "Engine/Assets/ContentFiles.h"
#include "Engine/Core/ContentNode.h"
#include "Engine/Core/Template.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr uint64_t kTestSeed = 1;

}  // namespace

EngineTest::EngineTest() {
    Restart();
}

EngineTest::~EngineTest() {
    runtime_.reset();
}

void EngineTest::Restart() {
    // The first call, from the constructor, has no runtime to check. Later, the old one is
    // checked, then destroyed before its successor is built.
    if (runtime_) EndRuntime();
    runtime_.reset();
    RuntimeSettings settings;
    settings.dataFolder = dataFolder.Path();
    const std::string share = ContentFiles::ShareFolder();
    settings.contentRoots = {content.Path(), share + "/test-content", share + "/content", share + "/derived"};
    settings.seed = kTestSeed;
    settings.components = &components;
    runtime_ = std::make_unique<Runtime>(std::move(settings));
}

void EngineTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) runtime_->Step(kFrame);
}

Ref<Object> EngineTest::Spawn(std::string_view json, Ref<Object> parent) {
    return Template::Parse(ContentNode::Parse(json, "spawned object"))->Instantiate(parent);
}
