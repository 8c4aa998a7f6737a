#pragma once

#include "Data/Tables/DataEnums.h"

#include <string>

template <class T>
class Schema;

namespace TAVO_Data {

/// A text of the language table: its group and its key.
struct LangUseInfo {
    LangGroup group = LangGroup::name;
    std::string lang;
    static void Describe(Schema<LangUseInfo>& schema);
};

}  // namespace TAVO_Data
