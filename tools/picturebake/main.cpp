// Bakes the pictures that the game derives from its content: the portraits and full-body pictures of the character
// and boss models, and the map pictures of the battle scenes. It draws off screen, so it needs no display.

#include "MapPicture.h"
#include "ModelPictures.h"
#include "support/ScratchFolder.h"

#include "App/Components.h"
#include "Engine/Assets/ContentFiles.h"
#include "Engine/Core/Faults.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Version.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Graphics.h"

#include <CLI/CLI.hpp>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr float kFrameSeconds = 1.0f / 60;

struct Options {
    std::string out;
    bool models = false;
    std::vector<std::string> maps;
    std::vector<std::string> roots;
};

// Accepts ASCII digits only: "7" passes, while "7b", "-7" and an empty name don't.
bool IsNumber(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// The ids of the models `Model/<kind>/<id>` that the content holds, in the order of their files.
std::vector<std::string> ModelIds(const std::string& kind) {
    std::vector<std::string> ids;
    for (const std::string& file : ContentFiles::List("templates/Model/" + kind)) {
        const fs::path path(file);
        // "7.json" yields the id "7"; a file listed with a folder in front, such as "old/7.json",
        // is passed over, as is any name that isn't a number.
        if (path.extension() == ".json" && !path.has_parent_path() && IsNumber(path.stem().string())) {
            ids.push_back(path.stem().string());
        }
    }
    return ids;
}

// Nothing here resets the count, so a fault from start-up also ends the run at the first check.
// Checking after every single picture lets the message name the item that was being baked.
void FailOnFaults(const std::string& what) {
    if (Faults::Count() > 0) throw std::runtime_error(what + " had faults (see above)");
}

// Returns how many models were baked, for the closing log line. The studio has to be set up first,
// as the first Bake relies on it.
int BakeModels(const Options& options, Runtime& runtime) {
    ModelPictures::SetUpStudio();
    int baked = 0;
    for (const std::string& id : ModelIds("Char")) {
        ModelPictures::Bake(
            {"Model/Char/" + id, options.out + "/Icon/Char/" + id + ".png", options.out + "/Show/Char/" + id + ".png"});
        runtime.Step(kFrameSeconds);  // the models that are done go
        FailOnFaults("Model/Char/" + id);
        ++baked;
    }
    for (const std::string& id : ModelIds("Boss")) {
        // Bosses go through the same steps as characters, but their pictures land in Boss folders,
        // so equal ids don't overwrite each other.
        ModelPictures::Bake(
            {"Model/Boss/" + id, options.out + "/Icon/Boss/" + id + ".png", options.out + "/Show/Boss/" + id + ".png"});
        runtime.Step(kFrameSeconds);
        FailOnFaults("Model/Boss/" + id);
        ++baked;
    }
    return baked;
}

// Does the whole job in a fixed order: settings, runtime, window, then models and maps. Any
// exception stops the remaining pictures and reaches main.
void Bake(const Options& options) {
    // Declared before the runtime and therefore destroyed after it, so the data folder object
    // outlives its user.
    const ScratchFolder data("picturebake");
    RuntimeSettings settings;
    settings.dataFolder = data.Path();
    settings.contentRoots = options.roots;
    // Appended after the roots from the command line, because those are to be searched before the
    // program's own.
    for (std::string& root : ContentFiles::DefaultRoots()) settings.contentRoots.push_back(std::move(root));
    settings.components = &GameComponents();
    ContentFiles::SetDerivedPending(true);
    Runtime runtime(std::move(settings));
    // The pictures are rendered into textures of their own size, so this small window doesn't
    // limit them.
    Window::Open({.title = "picturebake", .size = {64, 64}, .resizable = false});
    Graphics::SetDrawEveryFrame(false);
    const auto start = std::chrono::steady_clock::now();
    const int models = options.models ? BakeModels(options, runtime) : 0;
    for (const std::string& scene : options.maps) {
        MapPicture::Bake(scene, options.out + "/Map/" + scene + ".png");
        // As with the models, a step follows each picture before the faults are checked, so faults
        // raised during that step count against this scene.
        runtime.Step(kFrameSeconds);
        FailOnFaults("the map of " + scene);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    Log::Info("Baked the pictures of {} models and {} maps in {:.2f} s", models, options.maps.size(), took.count());
    Window::Close();
}

}  // namespace

// Exits with 0 when everything was baked and with 1 after an exception, whose message goes to
// stderr. Command lines that CLI11 ends itself, such as --version or a missing --out, return from
// within CLI11_PARSE and never reach Bake.
int main(int argc, char** argv) {
    CLI::App app("Bakes the portraits of the models and the map pictures of the scenes.", "picturebake");
    Options options;
    app.set_version_flag("--version", std::string(ApplicationVersion()));
    app.add_option("--out", options.out, "the folder of derived pictures to write into")->required();
    app.add_flag("--models", options.models,
                 "the portraits Icon/Char/<id>, Icon/Boss/<id> and the full-body pictures Show/Char/<id>, "
                 "Show/Boss/<id>");
    app.add_option("--map", options.maps, "a scene whose map picture Map/<scene> is to be made");
    app.add_option("--root", options.roots, "a content folder searched before the program's own");
    CLI11_PARSE(app, argc, argv);
    // No display is needed: SDL's offscreen driver gives a context without one.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The video driver has to be chosen before this point, because Bake opens the window.
    try {
        Bake(options);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "picturebake: %s\n", error.what());
        return 1;
    }
}
