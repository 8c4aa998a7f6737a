#pragma once

// The player's options: five switches and three numbers, kept in the preference store under "OPTIONBOOL" and
// "OPTIONINT" as "key:value" entries joined by "|", in the order in which the keys were first stored. A change is
// written at once. Main thread only.

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/OrderedMap.h"

namespace TAVO_Data {

class Data_Option : public Component {
public:
    enum class Quality { high, middle, low, Count };
    enum class TypeBool { MUSIC, SOUND, MIKE, LEFTDIR, MATCH, Count };
    enum class TypeInt { LANG, QUALITY, UIZOOM, Count };

    static Data_Option& Instance();

    bool GetBoolOne(TypeBool type);
    int GetIntOne(TypeInt type);
    /// Fires OnBoolChance and writes the store only for a real change.
    void ChanceBoolOne(TypeBool type, bool state);
    void ChanceIntOne(TypeInt type, int num);

    void LoadLocalBool();
    void LoadLocalInt();
    void SaveBoolToLocal() const;
    void SaveIntToLocal() const;
    /// Hands the switches to the sound manager and derives the quality.
    void Option_Init();

    /// The render quality: QUALITY kept inside high..low.
    Quality quality = Quality::high;
    OrderedMap<TypeBool, bool> dic_bool;
    Event<TypeBool, bool> OnBoolChance;
    OrderedMap<TypeInt, int> dic_int;
    Event<TypeInt, int> OnIntChance;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void SetQuality(int value);
};

}  // namespace TAVO_Data
