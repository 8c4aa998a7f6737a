/*
 * Tests how the options are read from the preferences, changed, written back and passed on to the
 * sound manager. Stored texts are entries of the form number:value joined by bars, and the two
 * helpers list the current values in the order of those numbers. Tests that need stored texts
 * write them before they first ask for the options.
 */
#include "Data/Options/Data_Option.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Platform/Preferences.h"
#include "UI/Sound/SoundManager.h"
#include "support/EngineTest.h"

namespace {

using TAVO_Data::Data_Option;
using TypeBool = Data_Option::TypeBool;
using TypeInt = Data_Option::TypeInt;

class OptionTest : public EngineTest {
protected:
    OptionTest() { AudioDevice::Instance().UseSilence(); }

    // The position in the result is the switch's number, so an expected list can be compared with
    // a stored text entry by entry.
    static std::vector<bool> Switches(Data_Option& options) {
        std::vector<bool> switches;
        for (int i = 0; i < static_cast<int>(TypeBool::Count); ++i) {
            switches.push_back(options.GetBoolOne(static_cast<TypeBool>(i)));
        }
        return switches;
    }
    static std::vector<int> Numbers(Data_Option& options) {
        std::vector<int> numbers;
        for (int i = 0; i < static_cast<int>(TypeInt::Count); ++i) {
            numbers.push_back(options.GetIntOne(static_cast<TypeInt>(i)));
        }
        return numbers;
    }
};

TEST_F(OptionTest, WithoutStoredKeysTheDefaultsHoldAndNothingIsWritten) {
    Data_Option& options = Data_Option::Instance();
    EXPECT_EQ(Switches(options), (std::vector<bool>{true, true, true, false, true}));
    EXPECT_EQ(Numbers(options), (std::vector<int>{0, 0, -1}));
    EXPECT_EQ(options.quality, Data_Option::Quality::high);
    // Reading the defaults must not store them.
    EXPECT_FALSE(Preferences::HasKey("OPTIONBOOL"));
}

TEST_F(OptionTest, StoredTextsAreReadEntryByEntry) {
    // Entries with a bad number, a third part or a number outside 0 to 4 are dropped. The later
    // 1:1 replaces 1:0, and the 7 of switch 4 reads as off.
    Preferences::SetString("OPTIONBOOL", "1:0|x:1|4:7|1:1|1:2:3|5:0|-1:0");
    // For numbers the first entry stays: 1:9 holds against the later 1:1, and a quality of 9 ends
    // up as low.
    Preferences::SetString("OPTIONINT", "0:5|1:9|2:50|1:1");
    Data_Option& options = Data_Option::Instance();
    EXPECT_EQ(Switches(options), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(Numbers(options), (std::vector<int>{5, 9, 50}));
    EXPECT_EQ(options.quality, Data_Option::Quality::low);
    // The stored order comes first, then the keys that were added.
    options.ChanceBoolOne(TypeBool::MIKE, false);
    // Switches 1 and 4 keep their stored places, then 0, 2 and 3 follow, with switch 2 now off.
    EXPECT_EQ(Preferences::GetString("OPTIONBOOL"), "1:1|4:0|0:1|2:0|3:0");
}

TEST_F(OptionTest, OnlyARealChangeFiresAndWrites) {
    Data_Option& options = Data_Option::Instance();
    std::vector<std::pair<TypeInt, int>> changes;
    const Ref<Object> listener = Object::Create("listener");
    struct Holder : Component {};
    const Ref<Holder> holder = listener->AddComponent<Holder>();
    options.OnIntChance.Add({holder, [&](TypeInt type, int value) { changes.emplace_back(type, value); }});
    // The switch is already on by default, so setting it again must leave the key unwritten.
    options.ChanceBoolOne(TypeBool::MUSIC, true);
    EXPECT_FALSE(Preferences::HasKey("OPTIONBOOL"));
    options.ChanceIntOne(TypeInt::QUALITY, 2);
    EXPECT_EQ(changes, (std::vector<std::pair<TypeInt, int>>{{TypeInt::QUALITY, 2}}));
    // One change writes all three numbers, including the two that still have their defaults.
    EXPECT_EQ(Preferences::GetString("OPTIONINT"), "0:0|1:2|2:-1");
    EXPECT_EQ(options.quality, Data_Option::Quality::low);
}

TEST_F(OptionTest, TheSoundSwitchesReachTheSoundManagerAndLastARestart) {
    Data_Option::Instance().ChanceBoolOne(TypeBool::SOUND, false);
    EXPECT_EQ(Preferences::GetString("OPTIONBOOL"), "0:1|1:0|2:1|3:0|4:1");
    EXPECT_FALSE(SoundManager::Instance().SoundIsOpen());
    // The preferences have to outlast this, while the silent device is asked for anew below.
    Restart();
    AudioDevice::Instance().UseSilence();
    // The result isn't used; the call makes sure the options exist before the sound manager is
    // asked for its switches.
    Data_Option::Instance();
    EXPECT_FALSE(SoundManager::Instance().SoundIsOpen());
    // Still on, which shows that only the switch that was turned off came back as off.
    EXPECT_TRUE(SoundManager::Instance().BgmIsOpen());
}

}  // namespace
