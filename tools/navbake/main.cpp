// Bakes the navigation mesh of one scene: opens the scene without a window, gathers the colliders and area boxes that
// its NavMeshSettings name, and writes the tiled mesh that the game reads when the scene opens.

#include "App/Components.h"
#include "Engine/Assets/ContentFiles.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Faults.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Version.h"
#include "Engine/Navigation/NavSceneBake.h"
#include "support/ScratchFolder.h"

#include <CLI/CLI.hpp>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The length of the single step that the bake runs, a sixtieth of a second.
constexpr float kFrameSeconds = 1.0f / 60;

struct Options {
    std::string scene;
    std::string out;
    std::vector<std::string> roots;
};

// Writes to a partial file beside the target and renames it once the stream is closed, so the
// target's name never stands for a half-written mesh.
void WriteAtomically(const std::string& path, const std::string& bytes) {
    const fs::path target(path);
    // A bare file name has an empty parent path, and then there is no folder to create.
    if (target.has_parent_path()) fs::create_directories(target.parent_path());
    const fs::path partial = target.string() + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file) throw std::runtime_error("can't write " + partial.string());
    }
    fs::rename(partial, target);
}

std::string Bake(const Options& options) {
    const ComponentRegistry& components = GameComponents();
    // Declared before the runtime and so destroyed after it: the runtime's data folder lasts as
    // long as the runtime does.
    const ScratchFolder data("navbake");
    RuntimeSettings settings;
    settings.dataFolder = data.Path();
    settings.contentRoots = options.roots;
    // The default roots go behind the given ones, since earlier roots are searched first: --root a
    // --root b gives a, b, then the defaults.
    for (std::string& root : ContentFiles::DefaultRoots()) settings.contentRoots.push_back(std::move(root));
    settings.components = &components;
    ContentFiles::SetDerivedPending(true);
    Runtime runtime(std::move(settings));
    Scene::Load(options.scene);
    runtime.Step(kFrameSeconds);
    // Checked after the step rather than straight after Load. A scene that isn't the current one
    // by now ends the bake, so no other scene's mesh is written under this name.
    if (Scene::Name() != options.scene) throw std::runtime_error("the scene " + options.scene + " didn't open");
    // One counted fault is enough to stop, because a scene with broken parts could yield a mesh
    // that lacks some of its colliders.
    if (Faults::Count() > 0) throw std::runtime_error("the scene " + options.scene + " has faults (see above)");
    // Gathering reads the open scene, so it has to happen while the runtime is alive. The returned
    // bytes stand on their own and outlast it.
    return BakeNavMesh(GatherNavBake()).Write();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Bakes the navigation mesh of a scene.", "navbake");
    Options options;
    app.set_version_flag("--version", std::string(ApplicationVersion()));
    app.add_option("--scene", options.scene, "the scene's name, as content/scenes/<name>.json")->required();
    app.add_option("--out", options.out, "the mesh file to write")->required();
    app.add_option("--root", options.roots, "a content folder searched before the program's own");
    CLI11_PARSE(app, argc, argv);
    try {
        const auto start = std::chrono::steady_clock::now();
        const std::string bytes = Bake(options);
        // Reached only when the bake succeeded, so a failed one leaves an earlier mesh in place.
        WriteAtomically(options.out, bytes);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // The time covers both the bake and the write. The size is a whole-number division that
        // rounds down: 1536 bytes are logged as 1 kB.
        Log::Info("Baked the navigation mesh of {}: {} kB in {:.2f} s", options.scene, bytes.size() / 1024,
                  took.count());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "navbake: %s\n", error.what());
        return 1;
    }
}
