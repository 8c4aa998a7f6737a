// The game on a damaged installation or a data folder that takes nothing: random fingers and keys play it for a few
// minutes of game time into a battle, with no crash, no hang, no engine fault and no screen without a way on, and
// the log says clearly what is wrong. The data folder's cases mount a small file system where this process has the
// rights; otherwise a read-only folder is one without write permission (which doesn't stop root, so that case is
// skipped there) and a full disk is a limit on the size of the files that the game may write.

#include "robustness/Installation.h"
#include "robustness/Monkey.h"
#include "support/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <vector>

namespace {

constexpr uint64_t kSeed = 11;
#if defined(__SANITIZE_ADDRESS__)
constexpr double kSeconds = 60;
#else
constexpr double kSeconds = 150;
#endif
constexpr const char* kKeptInMemory = "they are kept in memory for this run";
constexpr const char* kNotSaved = "无法保存设置与进度";
constexpr const char* kIncomplete = "游戏文件不完整";
constexpr int kHubFrames = 30 * 60;
constexpr int kLookEvery = 10;

/// A small file system mounted for the test's life, where the rights allow it.
class SmallDisk {
public:
    static constexpr size_t kSize = 512 * 1024;

    /// None when this process may not mount.
    static std::unique_ptr<SmallDisk> Mount(const std::string& at, bool readOnly) {
        const std::string options = "size=" + std::to_string(kSize);
        if (mount("tmpfs", at.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0, options.c_str()) != 0) return nullptr;
        return std::unique_ptr<SmallDisk>(new SmallDisk(at));
    }
    ~SmallDisk() { umount2(at_.c_str(), MNT_DETACH); }

    /// Fills it up but for `left` bytes.
    void Fill(off_t left) const {
        const std::string file = at_ + "/filler";
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        const std::vector<char> block(4096, 'x');
        off_t size = 0;
        for (ssize_t n; (n = write(fd, block.data(), block.size())) > 0;) size += n;
        EXPECT_EQ(errno, ENOSPC);
        EXPECT_EQ(ftruncate(fd, std::max<off_t>(0, size - left)), 0);
        close(fd);
    }

private:
    explicit SmallDisk(std::string at) : at_(std::move(at)) {}
    std::string at_;
};

class DamagedEnvironmentTest : public ::testing::Test {
protected:
    /// Whether the hub shows a notice that holds `text` soon after it opens.
    bool HubShows(GameProcess::Launch launch, const std::string& text) {
        launch.arguments.insert(launch.arguments.end(), {"--data-dir", data.Path()});
        GameProcess game(std::move(launch));
        for (int frames = 0; frames < kHubFrames; frames += kLookEvery) {
            const auto ui = game.Ask("ui");
            if (!ui || !game.Ask(fmt::format("step {}", kLookEvery))) return false;
            for (const auto& control : (*ui)["controls"]) {
                if (control["text"].get<std::string>().find(text) != std::string::npos) return true;
            }
        }
        return false;
    }

    /// Plays the damaged game from its start and from a battle; it must go on, and say `logged`.
    void Play(const GameProcess::Launch& launch, const std::string& logged) {
        std::string log;
        for (const bool inBattle : {false, true}) {
            GameProcess::Launch start = launch;
            if (inBattle) start.arguments.insert(start.arguments.end(), {"--scene", "GameField_Battle"});
            Monkey monkey(kSeed, std::move(start));
            monkey.Play(kSeconds, data.Path());
            std::cout << monkey.Summary() << std::endl;
            for (const std::string& trouble : monkey.Result().troubles) ADD_FAILURE() << trouble;
            log += monkey.Result().log;
        }
        EXPECT_NE(log.find(logged), std::string::npos) << "the log doesn't say \"" << logged << "\"";
    }

    TempFolder data;
};

TEST_F(DamagedEnvironmentTest, AReadOnlyDataFolderPlaysWithItsSettingsInMemory) {
    const auto disk = SmallDisk::Mount(data.Path(), true);
    if (!disk) {
        if (geteuid() == 0) GTEST_SKIP() << "no rights to mount a read-only folder, and root writes past file modes";
        std::cout << "no rights to mount: the data folder is read-only by its file modes" << std::endl;
        ASSERT_EQ(chmod(data.Path().c_str(), 0555), 0);
    }
    EXPECT_TRUE(HubShows({}, kNotSaved));
    Play({}, kKeptInMemory);
    chmod(data.Path().c_str(), 0755);
}

TEST_F(DamagedEnvironmentTest, AFullDiskPlaysOnWithItsSettingsInMemory) {
    // Room for the settings' file to open and take a few changes, and then no more.
    constexpr off_t kRoomLeft = 48 * 1024;
    GameProcess::Launch launch;
    const auto disk = SmallDisk::Mount(data.Path(), false);
    if (disk) {
        disk->Fill(kRoomLeft);
    } else {
        std::cout << "no rights to mount: the game's files may grow only so far" << std::endl;
        launch.beforeStart = [] {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit full{kRoomLeft, RLIM_INFINITY};
            return setrlimit(RLIMIT_FSIZE, &full) == 0;
        };
    }
    Play(launch, kKeptInMemory);
    // With no room at all the settings are in memory from the start, and the hub says so.
    if (disk) {
        disk->Fill(0);
    } else {
        launch.beforeStart = [] {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit full{0, RLIM_INFINITY};
            return setrlimit(RLIMIT_FSIZE, &full) == 0;
        };
    }
    EXPECT_TRUE(HubShows(launch, kNotSaved));
}

/// What is wrong with the installation, and what the log says about it.
struct Damage {
    const char* name;
    const char* path;      // in the share folder
    const char* replaced;  // the file's new bytes; null when it is gone
    const char* logged;
    bool incomplete;  // the hub says so
};

const Damage kDamages[] = {
    {"TruncatedTable", "derived/labels/JSON/weapon.json", R"({"target": [{"id": 1000, "type": 1, )", "weapon", true},
    {"TableOfWrongTypes", "derived/labels/JSON/chart.json", R"({"target": [{"id": "zero", "homeId": [1]}]})", "chart",
     true},
    {"MissingTable", "derived/labels/JSON/bullet.json", nullptr, "bullet", true},
    {"MissingPicture", "content/pictures/UI/Menu/Hub/Gear.svg", nullptr, "UI/Menu/Hub/Gear", false},
    {"MissingModel", "content/templates/Model/Char/0.json", nullptr, "Model/Char/0", false},
    {"MissingSound", "derived/sounds/audio_bgm_selection.wav", nullptr, "audio_bgm_selection", false},
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedInstallationTest : public DamagedEnvironmentTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedInstallationTest, PlaysOnAndSaysWhatIsWrong) {
    const Damage& damage = GetParam();
    Installation installation;
    if (damage.replaced) {
        installation.Replace(damage.path, damage.replaced);
    } else {
        installation.Remove(damage.path);
    }
    if (damage.incomplete) {
        EXPECT_TRUE(HubShows({.program = installation.Program()}, kIncomplete));
    }
    Play({.program = installation.Program()}, damage.logged);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedInstallationTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamagedEnvironmentTest, WithoutAFontThePlayerPlaysOnWithoutText) {
    // Fontconfig with no font folders at all.
    TempFolder fonts;
    fonts.Write("fonts.conf",
                "<?xml version=\"1.0\"?><fontconfig><cachedir>" + fonts.Path() + "</cachedir></fontconfig>");
    Play({.environment = {{"FONTCONFIG_FILE", fonts.Path() + "/fonts.conf"}}}, "no installed font");
}

}  // namespace
