/*
 * Loads the data tables, either as one asynchronous batch of labelled texts or, for the server,
 * file by file within the call. Both paths pass each text through Dispatch, which routes it by
 * name to the language store or to Data_Asset and keeps one bad table from stopping the rest. The
 * batch path then looks for tables that never arrived. Both end by setting isInit even after
 * failures, so that flag means the load has run, not that every table was read.
 */
#include "Data/Tables/Data_Load.h"

#include "Data/Tables/Data_Asset.h"
#include "Data/Tables/Data_Lang.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Assets/ContentFiles.h"
#include "Engine/Core/ContentNode.h"
#include "Engine/Core/Log.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace TAVO_Data {
namespace {

constexpr const char* kLabel = "JSON";
constexpr std::string_view kLangTable = "lang";

/// Hands one table's text to its store; a failure costs only this table.
void Dispatch(const TextAsset& table) {
    try {
        // Tested before the enum lookup, so this name need not be a JsonType.
        if (table.name == kLangTable) {
            Data_Lang::Instance().Init(table.text);
            return;
        }
        const auto type = EnumByName<JsonType>(table.name);
        // Count only closes the enum, so its name is refused like an unknown one. The handler
        // below catches this throw, logs it and marks the data incomplete.
        if (!type || *type == JsonType::Count) throw ContentError("\"" + table.name + "\" names no table");
        Data_Asset::Instance().Init(*type, table.text);
    } catch (const std::exception& error) {
        Log::Error("数据json读取失败: {}", error.what());
        Data_Asset::Instance().isIncomplete = true;
    }
}

/// Names each table that no text brought: its lookups find nothing, and the game would not say why.
void ReportMissing(const std::vector<std::shared_ptr<TextAsset>>& tables) {
    for (int value = 0; value < static_cast<int>(JsonType::Count); ++value) {
        const std::string_view name = EnumName(static_cast<JsonType>(value));
        const bool found =
            std::any_of(tables.begin(), tables.end(), [&](const auto& table) { return table->name == name; });
        if (found) continue;
        Log::Error("数据json读取失败: there is no table {}; the game's files are incomplete", name);
        Data_Asset::Instance().isIncomplete = true;
    }
}

}  // namespace

void Data_Load::Init(Callback<DataLoadState> callback) {
    if (Data_Asset::Instance().isInit) {
        callback(DataLoadState::isReady);
        return;
    }
    loadAsync = std::make_shared<bool>(false);
    // The batch's callback holds its own reference, so the flag stays valid if this Data_Load is
    // destroyed first.
    auto finished = loadAsync;
    using Tables = std::vector<std::shared_ptr<TextAsset>>;
    Assets::LoadLabel(kLabel, Callback<const Tables&>::Unowned([finished, callback](const Tables& tables) {
                          for (const auto& table : tables) Dispatch(*table);
                          if (tables.empty()) Log::Error("数据json读取失败: no text carries the label {}", kLabel);
                          ReportMissing(tables);
                          // Runs before the flag is set, so Loading() is still true inside the
                          // callback.
                          callback(tables.empty() ? DataLoadState::error : DataLoadState::ok);
                          *finished = true;
                          Data_Asset::Instance().isInit = true;
                      }));
}

void Data_Load_Server::Init(std::string path) {
    if (path.empty()) path = ContentFiles::ShareFolder() + "/derived/labels/" + kLabel + "/";
    // The table name is appended directly: "data" must become "data/" to give "data/<name>.json".
    if (!path.ends_with('/')) path += '/';
    for (int value = 0; value < static_cast<int>(JsonType::Count); ++value) {
        TextAsset table;
        table.name = std::string(EnumName(static_cast<JsonType>(value)));
        std::ifstream file(path + table.name + ".json", std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        if (!file) {
            Log::Error("数据json读取失败: {}{}.json can't be read", path, table.name);
            continue;
        }
        table.text = std::move(text).str();
        Dispatch(table);
    }
    Data_Asset::Instance().isInit = true;
}

void Data_Loading::OnCreate() {
    load_.Init({});
}

}  // namespace TAVO_Data
