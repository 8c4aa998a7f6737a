/*
 * Binds the two materials to their field names and fetches the settings object through the
 * SettingsAsset service on each Instance call.
 */
#include "Data/Settings/Data_Art.h"

#include "Data/Settings/SettingsAsset.h"
#include "Engine/Render/Material.h"

namespace TAVO_Data {

void Data_Art::Describe(Schema<Data_Art>& s) {
    s.Field("mat_fireLine", &Data_Art::mat_fireLine);
    s.Field("mat_charNo", &Data_Art::mat_charNo);
}

Data_Art& Data_Art::Instance() {
    return *Runtime::Service<SettingsAsset<Data_Art>>().Get("Data/Data_Art");
}

}  // namespace TAVO_Data
