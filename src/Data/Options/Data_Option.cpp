/*
 * Keeps the player's switches and numbers in two maps, stores each as text under its own
 * preference key, and passes sound, music and quality on to where they take effect. On creation
 * the stored values are read, gaps are filled with defaults and the result is applied. After that,
 * changes go through ChanceBoolOne and ChanceIntOne, which update the map, tell the listeners,
 * save the whole map and then apply the value.
 */
#include "Data/Options/Data_Option.h"

#include "Data/Tables/TextParts.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/Preferences.h"
#include "UI/Sound/SoundManager.h"

#include <charconv>
#include <string>
#include <vector>

namespace TAVO_Data {
namespace {

constexpr const char* kBoolKey = "OPTIONBOOL";
constexpr const char* kIntKey = "OPTIONINT";
// Indexed by the value of TypeBool, so the order must match the enum and there must be an entry
// for each value below Count, or the loading loop reads past the end. The same holds for
// kIntDefaults and TypeInt.
constexpr bool kBoolDefaults[] = {true, true, true, false, true};
constexpr int kIntDefaults[] = {0, 0, -1};
/// Only this many entries of the stored numbers are read.
constexpr size_t kIntEntriesRead = 3;

/// The entries "key:value" of a stored text whose key lies in 0..count-1, in their order, at most `limit` looked at.
std::vector<std::pair<int, int>> ReadEntries(const std::string& text, int count, size_t limit) {
    std::vector<std::pair<int, int>> entries;
    const auto parts = SplitText(text, '|');
    // Malformed entries are skipped but still use up the limit. With a count of 5, "0:1|7:1|3"
    // yields only {0, 1}: key 7 is out of range and the last part has no value.
    for (size_t i = 0; i < parts.size() && i < limit; ++i) {
        const auto fields = SplitText(parts[i], ':');
        if (fields.size() != 2) continue;
        const auto key = ReadWholeNumber(fields[0]);
        const auto value = ReadWholeNumber(fields[1]);
        if (key && value && *key >= 0 && *key < count) entries.emplace_back(*key, *value);
    }
    return entries;
}

// Writes the form that ReadEntries reads, with switches as 1 or 0: key 0 on and key 3 off give
// "0:1|3:0".
template <class Map>
std::string Stored(const Map& map) {
    std::string text;
    for (const auto& [key, value] : map) {
        if (!text.empty()) text += '|';
        text += std::to_string(static_cast<int>(key)) + ":" + std::to_string(static_cast<int>(value));
    }
    return text;
}

struct OptionSlot {
    Ref<Data_Option> store;
};

}  // namespace

Data_Option& Data_Option::Instance() {
    Ref<Data_Option>& store = Runtime::Service<OptionSlot>().store;
    if (!store) store = Object::Create("Data_Option")->AddComponent<Data_Option>();
    return *store;
}

void Data_Option::OnCreate() {
    Owner().KeepAcrossScenes();
    LoadLocalBool();
    LoadLocalInt();
    // Reads both maps, so it has to come after the two loads.
    Option_Init();
}

void Data_Option::OnDestroy() {
    // The listeners are dropped before the last save, so none of them is called from here on.
    OnBoolChance.Clear();
    OnIntChance.Clear();
    SaveBoolToLocal();
    SaveIntToLocal();
}

void Data_Option::LoadLocalBool() {
    dic_bool.clear();
    if (Preferences::HasKey(kBoolKey)) {
        const int count = static_cast<int>(TypeBool::Count);
        for (const auto& [key, value] : ReadEntries(Preferences::GetString(kBoolKey), count, SIZE_MAX)) {
            // Only 1 means on; any other number reads as off. If a key occurs twice, the later
            // entry wins.
            dic_bool[static_cast<TypeBool>(key)] = value == 1;
        }
    }
    // Fills only the keys that the stored text lacked, so a text saved without some option still
    // loads and that option gets its default.
    for (int key = 0; key < static_cast<int>(TypeBool::Count); ++key) {
        if (!dic_bool.contains(static_cast<TypeBool>(key))) dic_bool[static_cast<TypeBool>(key)] = kBoolDefaults[key];
    }
}

void Data_Option::LoadLocalInt() {
    dic_int.clear();
    if (Preferences::HasKey(kIntKey)) {
        const int count = static_cast<int>(TypeInt::Count);
        for (const auto& [key, value] : ReadEntries(Preferences::GetString(kIntKey), count, kIntEntriesRead)) {
            dic_int[static_cast<TypeInt>(key)] = value;
        }
    }
    for (int key = 0; key < static_cast<int>(TypeInt::Count); ++key) {
        if (!dic_int.contains(static_cast<TypeInt>(key))) dic_int[static_cast<TypeInt>(key)] = kIntDefaults[key];
    }
}

void Data_Option::SaveBoolToLocal() const {
    Preferences::SetString(kBoolKey, Stored(dic_bool));
}

void Data_Option::SaveIntToLocal() const {
    Preferences::SetString(kIntKey, Stored(dic_int));
}

// Brings the sound manager and the quality level in line with the loaded values, without raising
// the change events.
void Data_Option::Option_Init() {
    SoundManager& sound = SoundManager::Instance();
    sound.OpenOrCloseBGM(GetBoolOne(TypeBool::MUSIC));
    sound.OpenOrCloseSound(GetBoolOne(TypeBool::SOUND));
    SetQuality(GetIntOne(TypeInt::QUALITY));
}

void Data_Option::SetQuality(int value) {
    // A number outside the range is brought to the nearest end, so -1 gives level 0. The map keeps
    // the number as it was given.
    quality = static_cast<Quality>(Clamp(value, 0, static_cast<int>(Quality::low)));
}

bool Data_Option::GetBoolOne(TypeBool type) {
    // A missing key reloads the whole map, which fills in each type below Count. The false at the
    // end is left for a type outside that range.
    if (!dic_bool.contains(type)) LoadLocalBool();
    const bool* value = dic_bool.Find(type);
    return value && *value;
}

int Data_Option::GetIntOne(TypeInt type) {
    if (!dic_int.contains(type)) LoadLocalInt();
    const int* value = dic_int.Find(type);
    // As with the switches, the reload supplies the defaults, so 0 is returned only for a type
    // outside the enum's range.
    return value ? *value : 0;
}

void Data_Option::ChanceBoolOne(TypeBool type, bool state) {
    // Setting the value already held does nothing: no event, no save. A type not yet in the map
    // counts as a change.
    if (const bool* held = dic_bool.Find(type); held && *held == state) return;
    // The map is written before the event is raised, so a listener that calls GetBoolOne sees the
    // new value. The sound manager hears of it last, after the save.
    dic_bool[type] = state;
    OnBoolChance.Raise(type, state);
    SaveBoolToLocal();
    if (type == TypeBool::SOUND) SoundManager::Instance().OpenOrCloseSound(state);
    if (type == TypeBool::MUSIC) SoundManager::Instance().OpenOrCloseBGM(state);
}

void Data_Option::ChanceIntOne(TypeInt type, int num) {
    if (const int* held = dic_int.Find(type); held && *held == num) return;
    dic_int[type] = num;
    OnIntChance.Raise(type, num);
    SaveIntToLocal();
    // QUALITY is the one number with an effect applied here; for the others, listeners have to act
    // on the event.
    if (type == TypeInt::QUALITY) SetQuality(num);
}

}  // namespace TAVO_Data
