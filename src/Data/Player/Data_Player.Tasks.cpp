// Task progress, its stored form "id=num=isOk|...", and the claim of a complete task's rewards.

#include "Data/Player/Data_Player.h"
#include "Data/Tables/Data_Asset.h"
#include "Data/Tables/Data_Lang.h"
#include "Data/Tables/TextParts.h"
#include "Engine/Platform/Preferences.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <charconv>

namespace TAVO_Data {
namespace {

constexpr const char* kTaskKey = "TASK";

/// The description's "{0}" and "{1}"; a format that doesn't read is shown as it is.
std::string FillIn(const std::string& format, int first, int second) {
    try {
        return fmt::format(fmt::runtime(format), first, second);
    } catch (const fmt::format_error&) {
        return format;
    }
}

}  // namespace

void Data_Player::Task_AddByType(TaskType type, int num, int arg0) {
    if (num <= 0) return;
    for (const TaskInfo& task : Data_Asset::Instance().GetTaskAll()) {
        if (task.type.type != type) continue;
        const TaskPreInfo* entry = dic_task.Find(task.id);
        if (entry && entry->isOk >= 0) continue;
        if (type == TaskType::rank && task.type.arg0 < arg0) continue;
        int progress = num;
        if (entry) progress = type == TaskType::killOneGame ? std::max(entry->num, num) : entry->num + num;
        const bool complete = progress >= task.type.max;
        dic_task[task.id] = {progress, complete ? 0 : -1};
        // Told after the entry is stored, so that a listener reads the new state.
        if (complete) Task_OnChance.Raise();
    }
    Local_SaveTask();
}

Data_Player::TaskPreInfo Data_Player::Task_GetById(int id) const {
    const TaskPreInfo* entry = dic_task.Find(id);
    return entry ? *entry : TaskPreInfo{};
}

std::vector<Data_Player::TaskPreInfo> Data_Player::Task_GetAll() const {
    std::vector<TaskPreInfo> all;
    for (const auto& [id, entry] : dic_task) all.push_back(entry);
    return all;
}

std::string Data_Player::Task_GetInfo(const TaskInfo& tInfo) const {
    const Data_Lang& lang = Data_Lang::Instance();
    const std::string format = lang.GetLangOneWithType(tInfo.info, lang.type);
    const int second = tInfo.type.type == TaskType::rank ? tInfo.type.arg0 : 0;
    return FillIn(format, tInfo.type.max, second);
}

void Data_Player::Net_Task_GetReward(int taskId, Callback<bool> callback) {
    const TaskPreInfo* entry = dic_task.Find(taskId);
    if (!entry || entry->isOk != 0 || claiming_) return callback(false);
    OnTaskReward = std::move(callback);
    claiming_ = true;
    // Offline every grant answers at once and the claim ends inside this call: its rewards and the claimed mark then
    // reach the file as one change, so a game killed halfway through neither keeps half of them nor grants them twice.
    const Preferences::Batch oneChange;
    StartRoutine(GrantRewards(taskId, Data_Asset::Instance().GetTaskById(taskId)));
}

Routine Data_Player::GrantRewards(int taskId, TaskInfo task) {
    bool failed = false;
    for (const TaskRewardInfo& reward : task.reward) {
        bool answered = false;
        bool granted = false;
        const Callback<bool> done(this, [&answered, &granted](bool ok) {
            granted = ok;
            answered = true;
        });
        if (reward.type == TaskRewardType::charT) {
            Net_Char_AddById(reward.info, done);
        } else if (reward.type == TaskRewardType::coin) {
            Coin().Net_Coin_Add(reward.info, done);
        } else {
            // Nothing in the game grants a skin, so it counts as granted.
            done(true);
        }
        if (!answered) co_await Until([&answered] { return answered; });
        if (!granted) {
            failed = true;
            break;
        }
    }
    if (!failed) {
        dic_task[taskId] = {Task_GetById(taskId).num, 1};
        Local_SaveTask();
        Task_OnChance.Raise();
    }
    claiming_ = false;
    const Callback<bool> reward = std::move(OnTaskReward);
    OnTaskReward = {};
    reward(!failed);
}

void Data_Player::Local_GetTask() {
    if (!Preferences::HasKey(kTaskKey)) return;
    bool rewrite = false;
    const std::string stored = Preferences::GetString(kTaskKey);
    for (const auto entry : SplitText(stored, '|')) {
        const auto parts = SplitText(entry, '=');
        if (parts.size() != 3) continue;
        const auto id = ReadWholeNumber(parts[0]);
        if (!id) {
            rewrite = true;
            continue;
        }
        if (dic_task.contains(*id)) continue;
        const auto num = ReadWholeNumber(parts[1]);
        if (!num) {
            rewrite = true;
            continue;
        }
        const auto isOk = ReadWholeNumber(parts[2]);
        if (!isOk) continue;
        dic_task[*id] = {*num, *isOk};
    }
    if (rewrite) Local_SaveTask();
}

void Data_Player::Local_SaveTask() const {
    if (dic_task.empty()) {
        Preferences::DeleteKey(kTaskKey);
        return;
    }
    std::string text;
    for (const auto& [id, entry] : dic_task) {
        if (!text.empty()) text += '|';
        text += fmt::format("{}={}={}", id, entry.num, entry.isOk);
    }
    Preferences::SetString(kTaskKey, text);
}

}  // namespace TAVO_Data
