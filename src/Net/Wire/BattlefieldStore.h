#pragma once

// The records inside the battlefield store's two JSON answers (GetBattlefieldGoodsRes, BuyBattlefieldGoodsRes).
// Reading checks every member's presence, type and range and throws DecodeError otherwise.

#include "Net/Wire/WireError.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct BattlefieldStoreGoods {
    int16_t ID = 0;
    int16_t Num = 0;
    int16_t ChildID = 0;
    int16_t ChildNum = 0;
    int32_t Rare = 0;
    int32_t Price = 0;
    bool operator==(const BattlefieldStoreGoods&) const = default;
};

struct BuyedGoods {
    int16_t ID = 0;
    uint8_t PackIdx = 0;
    int16_t Num = 0;
    bool operator==(const BuyedGoods&) const = default;
};

struct BuyResult {
    int32_t Pid = -1;  // the buyer, -1 none
    std::string Error;
    std::map<int16_t, BuyedGoods> items;  // by pack slot
    bool operator==(const BuyResult&) const = default;
};

namespace BattlefieldStore {

std::vector<BattlefieldStoreGoods> ReadGoods(const std::string& json);
std::string WriteGoods(const std::vector<BattlefieldStoreGoods>& goods);
BuyResult ReadBuyResult(const std::string& json);
std::string WriteBuyResult(const BuyResult& result);

}  // namespace BattlefieldStore
