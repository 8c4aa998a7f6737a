#pragma once

#include "Data/Tables/DataEnums.h"
#include "Engine/Core/Callback.h"

#include <memory>
#include <string>

namespace TAVO_Data {

/// The one load of the data tables: every text labelled "JSON", in one asynchronous batch.
class Data_Load {
public:
    /// Calls back with isReady at once when the tables are loaded already. Otherwise starts the batch, which calls back
    /// with ok (error for a batch without a table) before Data_Asset.isInit becomes true. The batch finishes even if
    /// the callback's owner dies first.
    void Init(Callback<DataLoadState> callback);

    /// Whether this load's batch is under way.
    bool Loading() const { return loadAsync && !*loadAsync; }

    std::shared_ptr<bool> loadAsync;  // true once the batch has been dispatched
};

/// Reads the tables from the files of a folder, within the call, as a program without assets does (the local server).
namespace Data_Load_Server {

/// `path` holds <table name>.json for each table; by default this program's own tables. A table that fails is logged
/// and skipped. Data_Asset.isInit is true afterwards.
void Init(std::string path = {});

}  // namespace Data_Load_Server

/// Starts the tables' load as the start-up scene opens.
class Data_Loading : public Component {
private:
    void OnCreate() override;

    Data_Load load_;
};

}  // namespace TAVO_Data
