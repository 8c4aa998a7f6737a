#pragma once

#include "Data/Tables/Data_Asset.h"

#include <chrono>
#include <string>

/// An item of the battle as the server reported it, with when the report came.
struct N_SceneItem {
    TAVO_Data::Data_Asset::SceneItemOut SceItem;
    std::chrono::system_clock::time_point ReceivedTime{};

    /// "SceneID:3 ItemID:1001 Position:(1.0, 0.0, 2.0) Qty:1"
    std::string ToString() const;
};
