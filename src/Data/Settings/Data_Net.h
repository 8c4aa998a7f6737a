#pragma once

#include "Engine/Core/Component.h"

namespace TAVO_Data {

/// The reachability helper. It lives until the next scene change; a later use makes it again.
class Data_Net : public Component {
public:
    static Data_Net& Instance();
    /// Whether the device reaches the configured server, or needs none.
    bool CheakHaveNet() const;
};

}  // namespace TAVO_Data
