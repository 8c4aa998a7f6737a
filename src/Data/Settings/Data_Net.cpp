/*
 * Answers the reachability question through a scene singleton that passes it on to Device.
 */
#include "Data/Settings/Data_Net.h"

#include "Engine/Core/Scene.h"
#include "Engine/Platform/Device.h"

namespace TAVO_Data {

Data_Net& Data_Net::Instance() {
    return Scene::Singleton<Data_Net>("Data_Net");
}

bool Data_Net::CheakHaveNet() const {
    return Device::IsReachable();
}

}  // namespace TAVO_Data
