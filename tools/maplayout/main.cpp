// Writes an island scene from its layout: tools/maplayout/layouts/<scene>.layout into content/scenes/<scene>.json,
// both found from the program's own share folder unless given.

#include "MapLayout.h"

#include "Engine/Core/Version.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace fs = std::filesystem;

namespace {

/// The source tree that the build's share folder links its content from.
fs::path SourceTree() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    // Two steps up from the program and down into share: build/bin/maplayout gives
    // build/share/content. canonical then follows the link, so if that leads to /src/content, the
    // function returns /src, the tree that holds both the layouts and the scenes.
    const fs::path content = fs::canonical(program.parent_path().parent_path() / "share" / "content", error);
    if (error) throw std::runtime_error("can't find the content folder beside the program");
    return content.parent_path();
}

void WriteFile(const fs::path& path, const std::string& text) {
    // The partial file stands beside its target, which keeps the rename within one folder.
    const fs::path partial = path.string() + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file) throw std::runtime_error("can't write " + partial.string());
    }
    // The block above has ended, so the stream is closed before the rename swaps the new file in
    // for the old one. A throw before this point leaves the old file as it was.
    fs::rename(partial, path);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Writes an island scene from the layout of its places.", "maplayout");
    app.set_version_flag("--version", std::string(ApplicationVersion()));
    std::string scene, layoutPath, outPath;
    app.add_option("--scene", scene, "the scene's name: reads layouts/<name>.layout, writes scenes/<name>.json")
        ->required();
    app.add_option("--layout", layoutPath, "the layout to read in place of the scene's own");
    app.add_option("--out", outPath, "the file to write in place of the scene's own; - for standard output");
    CLI11_PARSE(app, argc, argv);
    try {
        // The source tree is looked up only for a path that wasn't given, so a run with both
        // --layout and --out never needs the share folder.
        if (layoutPath.empty()) layoutPath = (SourceTree() / "tools/maplayout/layouts" / (scene + ".layout")).string();
        if (outPath.empty()) outPath = (SourceTree() / "content/scenes" / (scene + ".json")).string();
        std::ifstream layout(layoutPath);
        if (!layout) throw std::runtime_error("there is no layout " + layoutPath);
        // The whole scene is made in memory before any output opens, so a faulty layout leaves the
        // existing scene untouched.
        const std::string text = MapLayout::Write(layout);
        if (outPath == "-") {
            std::cout << text;
        } else {
            WriteFile(outPath, text);
        }
        return 0;
    } catch (const LayoutError& error) {
        // LayoutError is itself a std::exception, so its handler has to come first. Its message
        // names only the line, hence the layout's path in front.
        std::fprintf(stderr, "maplayout: %s: %s\n", layoutPath.c_str(), error.what());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "maplayout: %s\n", error.what());
    }
    // Both handlers end up here, so a script sees each reported failure as exit code 1.
    return 1;
}
