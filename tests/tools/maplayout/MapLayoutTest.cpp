// The layout program as a developer runs it: the committed island scenes are what their layouts write, and a fault
// in a layout names its line.

#include "Engine/Assets/ContentFiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct ToolRun {
    // Stays -1 when the program could not be started.
    int status = -1;
    std::string output;  // standard output and error
};

ToolRun Layout(const std::string& arguments) {
    // The program is looked for beside the running test binary, whose path the link gives, so the
    // working directory doesn't matter.
    const std::string program = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "maplayout").string();
    ToolRun run;
    // A shell splits this line into words, so the arguments must already be written as a shell
    // expects them.
    FILE* pipe = popen((program + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    size_t read = 0;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), read);
    // Only after the output is read to its end: the program could otherwise block on a full pipe
    // while pclose waits for it.
    const int status = pclose(pipe);
    // A program that a signal ended has no exit code and counts as -1, which no test takes for
    // success.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(MapLayoutTest, TheCommittedIslandScenesAreWhatTheirLayoutsWrite) {
    for (const char* scene : {"GameField_Battle", "GameField_Wait", "GameField_Guide"}) {
        SCOPED_TRACE(scene);
        // The scene goes to standard output, which Layout joins with standard error, so even a
        // stray warning would make the comparison fail.
        const ToolRun written = Layout(std::string("--scene ") + scene + " --out -");
        ASSERT_EQ(written.status, 0) << written.output;
        const std::optional<std::string> committed = ContentFiles::ReadBytes(std::string("scenes/") + scene + ".json");
        ASSERT_TRUE(committed);
        // Not EXPECT_EQ: a difference of a thousand lines says nothing that "run maplayout" doesn't.
        EXPECT_TRUE(written.output == *committed) << "the scene is stale: run maplayout --scene " << scene;
    }
}

TEST(MapLayoutTest, AFaultyLayoutIsRefusedWithItsLineAndNothingIsWritten) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "maplayout-test";
    std::filesystem::create_directories(folder);
    struct Case {
        const char* text;
        const char* says;
    };
    for (const Case& c : {Case{"seed 1\nland 0 0 50 50\nput Crate x 0\n", "line 3: \"x\" is not a number"},
                          Case{"seed 1\n# a note\nfly 1 2\n", "line 3: no such verb \"fly\""},
                          Case{"group Camp\nput Crate 0 0\n", "a group is not closed"},
                          Case{"road gravel 5 0 0 10 10\n", "line 1: no road of kind \"gravel\""},
                          Case{"cover 10 100 3\n", "line 1: areas this far apart leave gaps"},
                          Case{"land 0 0 50 50\nscatter Crate 3 0 0 10 s=big\n", "line 2: s= takes two numbers"},
                          Case{"land 0 0 50 50\nsquare green 0 0 4 4\n", "line 2: a colour is written #RRGGBB"},
                          Case{"land 0 0 50 50\npatches #80C060,moss 3 0 0 20\n", "line 2: a colour is written"}}) {
        SCOPED_TRACE(c.text);
        const std::filesystem::path layout = folder / "faulty.layout";
        const std::filesystem::path out = folder / "faulty.json";
        // An output left by an earlier case or run would make the last check fail, though this run
        // wrote nothing.
        std::filesystem::remove(out);
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the program reads it.
        std::ofstream(layout) << c.text;
        const ToolRun run = Layout("--scene faulty --layout " + layout.string() + " --out " + out.string());
        EXPECT_NE(run.status, 0);
        // The exit status alone would also be non-zero if the program had not started; the message
        // shows that it refused this very fault.
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    std::filesystem::remove_all(folder);
}

/// The flat pieces of the ground that a layout writes: name, middle, top and the larger of their two radii.
struct Flat {
    std::string name;
    double x = 0, z = 0, top = 0, reach = 0;
};

// Walks the tree depth first, with children listed ahead of their parent. Objects without a mesh
// add nothing themselves, but their children still count.
std::vector<Flat> FlatsOf(const nlohmann::json& objects) {
    std::vector<Flat> flats;
    for (const nlohmann::json& object : objects) {
        if (object.contains("children")) {
            for (Flat& flat : FlatsOf(object["children"])) flats.push_back(std::move(flat));
        }
        // Both keys are checked first, because indexing a const json object with a missing key is
        // undefined.
        if (!object.contains("components") || !object["components"].contains("MeshRenderer")) continue;
        const nlohmann::json& mesh = object["components"]["MeshRenderer"]["mesh"];
        const nlohmann::json& at = object["position"];
        // The position is taken as the middle of the mesh, so the top lies half a thickness
        // higher: a piece 0.2 thick at height -0.3 has its top at -0.2. A piece 12 by 8 has a
        // reach of 6.
        const double thickness = mesh["size"][1];
        flats.push_back({object["name"], at[0], at[2], double(at[1]) + thickness / 2,
                         std::max(double(mesh["size"][0]), double(mesh["size"][2])) / 2});
    }
    return flats;
}

TEST(MapLayoutTest, TheGroundLiesOnTheViewLightsLayerAndTintsOfOneHeightNeverOverlap) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "maplayout-ground";
    std::filesystem::create_directories(folder);
    const std::filesystem::path layout = folder / "meadow.layout";
    const std::filesystem::path out = folder / "meadow.json";
    // A crowded meadow: far more tints asked for than fit, round a forest and across a road.
    std::ofstream(layout) << "seed 5\nland 0 0 120 120\nforest Wood 30 30 25\nroad dirt 5 -100 0 100 0\n"
                             "patches #72B44C,#A8DB72 60 0 0 110 s=8-20\nsquare #C2B49A -40 -40 20 20\n";
    const ToolRun run = Layout("--scene meadow --layout " + layout.string() + " --out " + out.string());
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream written(out);
    // The two flags let the parser throw on bad input and skip comments in the scene.
    const nlohmann::json scene = nlohmann::json::parse(written, nullptr, true, true);
    const std::vector<Flat> flats = FlatsOf(scene["objects"]);
    // With few or no pieces the pair checks below would pass without proving anything.
    ASSERT_GT(flats.size(), 20u);
    int tints = 0;
    for (const nlohmann::json& object : scene["objects"]) {
        // An object that names no layer is passed over; just the top level is looked at here.
        if (object.contains("layer")) {
            EXPECT_EQ(object["layer"], 11) << object["name"];
        }
    }
    for (size_t i = 0; i < flats.size(); ++i) {
        EXPECT_LT(flats[i].top, 0) << flats[i].name << ": below where fighters stand";
        // rfind from position 0 tests for a prefix, and the comparison adds 1 for a match and 0
        // otherwise.
        tints += flats[i].name.rfind("Patch", 0) == 0;
        // Starting after i visits each pair once and never compares a piece with itself.
        for (size_t k = i + 1; k < flats.size(); ++k) {
            // Two pieces at one height flicker where they overlap.
            if (std::abs(flats[i].top - flats[k].top) > 1e-6) continue;
            if (flats[i].name.rfind("Patch", 0) != 0 && flats[i].name.rfind("Floor", 0) != 0) continue;
            // Pieces are compared as circles seen from above: reaches of 6 and 4 need middles at
            // least 10 apart. The small allowance lets them touch despite rounding.
            const double apart = std::hypot(flats[i].x - flats[k].x, flats[i].z - flats[k].z);
            EXPECT_GE(apart, flats[i].reach + flats[k].reach - 1e-6) << flats[i].name << " and " << flats[k].name;
        }
    }
    EXPECT_GE(tints, 10) << "soft patches, each of a core and a ring";
    // A failed ASSERT returns before this and leaves the folder behind; the next run reuses it,
    // since create_directories accepts one that exists.
    std::filesystem::remove_all(folder);
}

}  // namespace
