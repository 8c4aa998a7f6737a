/*
 * Tests the Preferences store against a real file in the test's data folder, including a killed
 * process, a full disk and damaged contents. Reads before a restart show what the running store
 * holds, which may be in memory only, while reads after a restart show what reached the file. Many
 * tests compare the two, so the place of each Restart() matters.
 */
#include "Engine/Platform/Preferences.h"

#include "support/EngineTest.h"
#include "support/KilledChild.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using PreferencesTest = EngineTest;

// The tests use this name to plant damaged files and to find the copies that the store sets aside.
constexpr const char* kFile = "preferences.sqlite3";

/// While it lives, no file of this process grows past `bytes`, as on a disk that is full.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before_);
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
        // Only the soft limit is lowered. An unprivileged process can't raise a lowered hard limit
        // again, so the destructor could not undo that.
        const rlimit full{bytes, before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk() {
        // The limit is lifted before the signal gets its default action back; in the other order a
        // write in between could end the process.
        setrlimit(RLIMIT_FSIZE, &before_);
        signal(SIGXFSZ, SIG_DFL);
    }

private:
    rlimit before_{};
};

TEST_F(PreferencesTest, TextsAndIntegersLastAcrossRuns) {
    EXPECT_FALSE(Preferences::HasKey("COIN"));
    EXPECT_EQ(Preferences::GetString("COIN"), "");
    EXPECT_EQ(Preferences::GetInt("lastRoomID", -1), -1);

    Preferences::SetString("OPTIONBOOL", "0:1|1:0|2:1|3:0|4:1");
    Preferences::SetString("PLAYER_NAME", "雾中人");
    Preferences::SetString("empty", "");
    Preferences::SetInt("CHECK_V2", 1);
    // The smallest 32-bit integer, written as a subtraction because 2147483648 doesn't fit an int
    // before the minus is applied.
    Preferences::SetInt("lastNetID", -2147483647 - 1);
    Restart();

    EXPECT_EQ(Preferences::GetString("OPTIONBOOL"), "0:1|1:0|2:1|3:0|4:1");
    EXPECT_EQ(Preferences::GetString("PLAYER_NAME"), "雾中人");
    EXPECT_TRUE(Preferences::HasKey("empty"));
    // A stored empty text is a value, not a missing key, so the fallback isn't used.
    EXPECT_EQ(Preferences::GetString("empty", "fallback"), "");
    EXPECT_EQ(Preferences::GetInt("CHECK_V2"), 1);
    EXPECT_EQ(Preferences::GetInt("lastNetID"), -2147483647 - 1);
}

TEST_F(PreferencesTest, AKeyHoldsTheKindItWasLastSetTo) {
    Preferences::SetString("COIN", "150");
    EXPECT_EQ(Preferences::GetInt("COIN", -1), -1) << "a text is not read as a number";
    Preferences::SetInt("COIN", 150);
    EXPECT_EQ(Preferences::GetInt("COIN", -1), 150);
    // Setting the integer replaced the text under that key, so a read as text now gives the
    // fallback.
    EXPECT_EQ(Preferences::GetString("COIN", "none"), "none");
    Preferences::SetInt("COIN", 200);
    EXPECT_EQ(Preferences::GetInt("COIN"), 200);
}

TEST_F(PreferencesTest, KeysAreDeletedOneByOneOrAllAtOnce) {
    Preferences::SetString("lastDomain", "10.0.0.7");
    Preferences::SetInt("lastRoomID", 12);
    Preferences::SetInt("lastNetID", 3);
    Preferences::DeleteKey("lastDomain");
    // Deleting a key that doesn't exist is allowed and leaves the other keys alone.
    Preferences::DeleteKey("never there");
    EXPECT_FALSE(Preferences::HasKey("lastDomain"));
    EXPECT_TRUE(Preferences::HasKey("lastRoomID"));
    Preferences::DeleteAll();
    Restart();
    EXPECT_FALSE(Preferences::HasKey("lastRoomID"));
    EXPECT_FALSE(Preferences::HasKey("lastNetID"));
    Preferences::SetInt("CHECK_V2", 1);
    EXPECT_TRUE(Preferences::HasKey("CHECK_V2")) << "the store works on after being emptied";
}

TEST_F(PreferencesTest, AWriteThatReturnedSurvivesTheProcessBeingKilled) {
    constexpr int kWrites = 200;
    const int last = RunUntilKilled(kWrites, [](int n) {
        Preferences::SetInt("count", n);
        Preferences::SetString("key" + std::to_string(n), std::to_string(n));
    });
    ASSERT_GE(last, kWrites);

    Restart();
    // The child may be killed after a write has landed but before that round is counted, so the
    // stored count can be ahead of last. It must never be behind, and each key up to last must be
    // there.
    EXPECT_GE(Preferences::GetInt("count", -1), last);
    for (int n = 1; n <= last; ++n) ASSERT_EQ(Preferences::GetString("key" + std::to_string(n)), std::to_string(n));
}

TEST_F(PreferencesTest, ABatchReachesTheFileWholeOrNotAtAll) {
    Preferences::SetInt("COIN", 3000);
    // The first round's batch ends; the second is killed between its two changes.
    const int last = RunUntilKilled(2, [](int round) {
        const Preferences::Batch batch;
        {
            const Preferences::Batch inner;
            Preferences::SetInt("COIN", 3000 - 1000 * round);
        }
        if (Preferences::GetInt("COIN") != 3000 - 1000 * round) _exit(1);  // a batch reads its own changes
        if (round == 2) raise(SIGKILL);
        Preferences::SetString("CHARHAVE", "0|" + std::to_string(round));
        Preferences::DeleteKey("TASK");
    });
    // Only round 1 ran to its end.
    ASSERT_EQ(last, 1);

    Restart();
    EXPECT_EQ(Preferences::GetInt("COIN"), 2000);
    EXPECT_EQ(Preferences::GetString("CHARHAVE"), "0|1");
}

TEST_F(PreferencesTest, ABatchThatTheDiskRefusesIsKeptWholeInMemory) {
    constexpr rlim_t kRoomLeft = 64 * 1024;
    Preferences::SetInt("COIN", 150);
    Preferences::SetString("TASK", "8=1=-1");
    {
        // Declared before the batch, so it is destroyed after it: the batch ends, and tries to
        // write, while the disk is still full. Swapping the two lines would let the write succeed.
        const FullDisk full(kRoomLeft);
        const Preferences::Batch batch;
        Preferences::SetInt("COIN", 50);
        // 256 KiB of text can't fit under a limit of 64 KiB, so the batch is sure to be refused.
        Preferences::SetString("CHARHAVE", std::string(4 * kRoomLeft, '7'));
        Preferences::DeleteKey("TASK");
        Preferences::SetString("PLAYER_NAME", "ab");
    }
    EXPECT_FALSE(Preferences::Saving());
    EXPECT_TRUE(log.Contains("kept in memory"));
    // The running game goes on seeing the whole batch, both its changes and its deletion, although
    // none of it was saved.
    EXPECT_EQ(Preferences::GetInt("COIN"), 50);
    EXPECT_EQ(Preferences::GetString("CHARHAVE").size(), 4 * kRoomLeft);
    EXPECT_FALSE(Preferences::HasKey("TASK"));
    EXPECT_EQ(Preferences::GetString("PLAYER_NAME"), "ab");

    Restart();
    EXPECT_EQ(Preferences::GetInt("COIN"), 150) << "none of the refused batch reached the file";
    EXPECT_EQ(Preferences::GetString("TASK"), "8=1=-1");
    EXPECT_FALSE(Preferences::HasKey("CHARHAVE"));
    EXPECT_FALSE(Preferences::HasKey("PLAYER_NAME"));
}

TEST_F(PreferencesTest, ADamagedFileIsSetAsideAndTheGameStartsEmpty) {
    const std::string garbage(4096, '\x5a');
    dataFolder.Write(kFile, garbage);
    // The damage is found when the store is first used, so the file has to be in place before this
    // call.
    EXPECT_FALSE(Preferences::HasKey("COIN"));
    EXPECT_TRUE(log.Contains("set aside"));
    EXPECT_EQ(dataFolder.Read(std::string(kFile) + ".damaged"), garbage) << "kept as it was";
    Preferences::SetInt("COIN", 5);
    EXPECT_EQ(Preferences::GetInt("COIN"), 5);

    // A second damaged file goes beside the first rather than over it.
    Restart();
    // Overwrites the sound file that setting COIN made after the first damage.
    dataFolder.Write(kFile, "SQLite format 3 but not really");
    EXPECT_EQ(Preferences::GetInt("COIN", -1), -1);
    EXPECT_EQ(dataFolder.Read(std::string(kFile) + ".damaged"), garbage);
    EXPECT_EQ(dataFolder.Read(std::string(kFile) + ".damaged-2"), "SQLite format 3 but not really");
}

TEST_F(PreferencesTest, AFileThatCantBeOpenedLeavesTheStoreInMemory) {
    // A directory in the file's place can't be opened as a database, so the store has to work
    // without a file.
    std::filesystem::create_directories(std::filesystem::path(dataFolder.Path()) / kFile);
    Preferences::SetString("PLAYER_NAME", "ab");
    EXPECT_EQ(Preferences::GetString("PLAYER_NAME"), "ab");
    EXPECT_TRUE(log.Contains("kept in memory"));
}

TEST_F(PreferencesTest, AWriteThatTheDiskRefusesKeepsTheStoreInMemoryWithAllItHeld) {
    constexpr rlim_t kRoomLeft = 64 * 1024;
    Preferences::SetString("PLAYER_NAME", "ab");
    Preferences::SetInt("COIN", 150);
    EXPECT_TRUE(Preferences::Saving());
    {
        const FullDisk full(kRoomLeft);
        // A single write outside a batch. Its refusal must not lose the values saved earlier,
        // which the store has to carry over into memory.
        Preferences::SetString("CHARHAVE", std::string(4 * kRoomLeft, '7'));
    }
    EXPECT_FALSE(Preferences::Saving());
    EXPECT_TRUE(log.Contains("kept in memory"));
    EXPECT_EQ(Preferences::GetString("PLAYER_NAME"), "ab");
    EXPECT_EQ(Preferences::GetInt("COIN"), 150);
    EXPECT_EQ(Preferences::GetString("CHARHAVE").size(), 4 * kRoomLeft) << "the refused write is kept too";
    // This deletion happens in memory only, so COIN is back at 150 after the restart.
    Preferences::DeleteKey("COIN");
    EXPECT_FALSE(Preferences::HasKey("COIN"));

    Restart();
    EXPECT_TRUE(Preferences::Saving());
    EXPECT_EQ(Preferences::GetString("PLAYER_NAME"), "ab") << "what reached the file stays";
    EXPECT_EQ(Preferences::GetInt("COIN"), 150);
    EXPECT_FALSE(Preferences::HasKey("CHARHAVE"));
}

TEST_F(PreferencesTest, AFileDamagedInsideIsSetAsideToo) {
    // 500 values of 100 characters make over 50,000 bytes, enough to fill many pages beyond the
    // first.
    for (int n = 0; n < 500; ++n) Preferences::SetString("key" + std::to_string(n), std::string(100, 'x'));
    Restart();
    // Everything past the header's first page is overwritten, so the file opens but fails its check.
    const std::filesystem::path file = std::filesystem::path(dataFolder.Path()) / kFile;
    std::string bytes = dataFolder.Read(kFile);
    ASSERT_GT(bytes.size(), 8192u);
    for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    dataFolder.Write(kFile, bytes);
    // The whole file is given up, not just the damaged entries, so even a key written without
    // trouble reads as its fallback.
    EXPECT_EQ(Preferences::GetString("key1", "gone"), "gone");
    EXPECT_TRUE(log.Contains("set aside"));
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged"));
}

}  // namespace
