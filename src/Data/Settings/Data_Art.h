#pragma once

#include <memory>

class Material;
template <class T>
class Schema;

namespace TAVO_Data {

/// The art settings.
class Data_Art {
public:
    static void Describe(Schema<Data_Art>& schema);
    /// Loaded from "Data/Data_Art" on first use.
    static Data_Art& Instance();

    /// The aiming and throwing guide lines.
    std::shared_ptr<Material> mat_fireLine;
    /// The portrait of a character that isn't owned.
    std::shared_ptr<Material> mat_charNo;
};

}  // namespace TAVO_Data
