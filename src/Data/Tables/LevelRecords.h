#pragma once

#include "Data/Tables/DataEnums.h"
#include "Data/Tables/ItemRecords.h"
#include "Data/Tables/LangUseInfo.h"
#include "Engine/Core/Math.h"

#include <vector>

template <class T>
class Schema;

namespace TAVO_Data {

struct TaskTypeInfo {
    TaskType type = TaskType::games;
    int max = 0;
    int arg0 = 0;
    static void Describe(Schema<TaskTypeInfo>& schema);
};

struct TaskRewardInfo {
    TaskRewardType type = TaskRewardType::coin;
    int info = 0;
    static void Describe(Schema<TaskRewardInfo>& schema);
};

struct TaskInfo {
    int id = -1;
    LangUseInfo name;
    LangUseInfo info;  // the description's format
    TaskTypeInfo type;
    std::vector<TaskRewardInfo> reward;
    static void Describe(Schema<TaskInfo>& schema);
};

/// An offer for a new life. Ids below 100 and ids of 100 or more form two pools.
struct LifeBuyInfo {
    int id = -1;
    int price = 0;
    SceneItemOne item;
    static void Describe(Schema<LifeBuyInfo>& schema);
};

/// The coins for a range of final ranks.
struct LevelRankRewardInfo {
    int min = 0;
    int max = 0;
    int coin = 0;
    static void Describe(Schema<LevelRankRewardInfo>& schema);
};

/// x a kill count, y a coin amount.
struct LevelKillRewardInfo {
    Vector2Int min;
    Vector2Int max;
    static void Describe(Schema<LevelKillRewardInfo>& schema);
};

}  // namespace TAVO_Data
