/*
 * Keeps the single object with the match's state and makes up the bots' entries. Instance creates
 * it on first use and holds it in a runtime service, and OnCreate makes it outlast scene changes
 * and fills the full name list. Bots draw from a working copy of that list, which is refilled when
 * it runs out.
 */
#include "Data/Match/Data_Game.h"

#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Widgets/Font.h"

namespace TAVO_Data {
namespace {

/// A family's level in battle runs from 0 to 4.
constexpr int kHomeLevels = 5;

/// The bots' nicknames, handed out in a random order without repeats.
constexpr const char* kBotNames[] = {
    "Raven",  "Kite",   "Moss",   "Ember",   "Flint",  "Juniper",  "Pike",   "Wren",  "Quill", "Sable",  "Tamsin",
    "Corvo",  "Lark",   "Nettle", "Bramble", "Onyx",   "Sprocket", "Vesper", "Dusty", "Pip",   "Marlow", "Tinder",
    "Hollis", "Zephyr", "Rook",   "Cinder",  "Bodhi",  "Nova",     "Clover", "Ash",   "Gale",  "Mako",   "Lupin",
    "Basil",  "Sorrel", "Finch",  "小刀",    "阿飞",   "青蛙王子", "无名",   "老猫",  "火锅",  "小林",   "大海",
    "白菜",   "月光",   "石头",   "小雨",    "风筝",   "豆包",     "阿杰",   "饺子",  "山猫",  "小鱼儿", "铁锤",
    "云朵",   "胖虎",   "小黑",   "星星",    "糖葫芦", "竹子",     "秋风",   "闪电",  "萝卜",  "野狼",   "阿福",
    "海鸥",   "灯笼",   "包子",   "雪花",    "老王",   "夜猫子",
};

struct GameSlot {
    Ref<Data_Game> state;
};

}  // namespace

Data_Game& Data_Game::Instance() {
    Ref<Data_Game>& state = Runtime::Service<GameSlot>().state;
    // An empty reference leads to a new object, so the dereference below has something to point
    // to.
    if (!state) state = Object::Create("Data_Game")->AddComponent<Data_Game>();
    return *state;
}

void Data_Game::OnCreate() {
    Owner().KeepAcrossScenes();
    list_aiName.assign(std::begin(kBotNames), std::end(kBotNames));
}

PlayerInfo Data_Game::AI_GetPlayerInfoOne(bool needName) {
    PlayerInfo info;
    if (needName) {
        // Each drawn name is erased from the working copy, so names repeat only after a refill.
        // With three left, the index is 0, 1 or 2, as the upper bound is exclusive.
        if (list_aiNameUse.empty()) list_aiNameUse = list_aiName;
        const int index = Random::Range(0, static_cast<int>(list_aiNameUse.size()));
        info.pName = list_aiNameUse[static_cast<size_t>(index)];
        list_aiNameUse.erase(list_aiNameUse.begin() + index);
    }
    // Drawn after the name, so asking for a name shifts the later draws of a seeded run.
    info.charId = Random::Range(0, Data_Asset::Instance().GetCharNum());
    info.homeLevel = Random::Range(0, kHomeLevels);
    return info;
}

void Data_Game::Data_Reset() {
    IsNet = false;
    PlayerMax = kPlayerMax;
    PlayerNum = 0;
    list_player.clear();
    // Emptied, not refilled: the next bot that needs a name copies the full list again.
    list_aiNameUse.clear();
    Font::ClearGlyphCache();
}

}  // namespace TAVO_Data
