// The layout program as a developer runs it: the committed island scenes are what their layouts write, and a fault
// in a layout names its line.

#include "Engine/Assets/ContentFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct ToolRun {
    int status = -1;
    std::string output;  // standard output and error
};

ToolRun Layout(const std::string& arguments) {
    const std::string program = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "maplayout").string();
    ToolRun run;
    FILE* pipe = popen((program + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    size_t read = 0;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), read);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(MapLayoutTest, TheCommittedIslandScenesAreWhatTheirLayoutsWrite) {
    for (const char* scene : {"GameField_Battle", "GameField_Wait"}) {
        SCOPED_TRACE(scene);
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
                          Case{"land 0 0 50 50\nscatter Crate 3 0 0 10 s=big\n", "line 2: s= takes two numbers"}}) {
        SCOPED_TRACE(c.text);
        const std::filesystem::path layout = folder / "faulty.layout";
        const std::filesystem::path out = folder / "faulty.json";
        std::filesystem::remove(out);
        std::ofstream(layout) << c.text;
        const ToolRun run = Layout("--scene faulty --layout " + layout.string() + " --out " + out.string());
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
