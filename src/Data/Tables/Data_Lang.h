#pragma once

#include "Data/Tables/LangUseInfo.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

template <class T>
class Schema;

namespace TAVO_Data {

struct LangInfo {
    std::string name;  // the key
    std::string cn;
    std::string en;
    static void Describe(Schema<LangInfo>& schema);
};

struct LangGroupInfo {
    std::string group;  // a LangGroup's value name
    std::vector<LangInfo> info;
    static void Describe(Schema<LangGroupInfo>& schema);
};

/// The texts of the language table. A missing group or key gives an empty text, without a log line.
class Data_Lang {
public:
    static Data_Lang& Instance();

    /// Throws a ContentError for a text that doesn't read.
    void Init(std::string_view text);

    std::string GetLangOne(const LangUseInfo& use) const { return GetLangOneWithType(use.group, use.lang, type); }
    std::string GetLangOne(LangGroup group, std::string_view name) const {
        return GetLangOneWithType(group, name, type);
    }
    std::string GetLangOneWithType(const LangUseInfo& use, LangType language) const {
        return GetLangOneWithType(use.group, use.lang, language);
    }
    std::string GetLangOneWithType(LangGroup group, std::string_view name, LangType language) const;
    std::vector<std::string> GetLangList(LangGroup group, const std::vector<std::string>& names) const {
        return GetLangListWithType(group, names, type);
    }
    std::vector<std::string> GetLangListWithType(LangGroup group, const std::vector<std::string>& names,
                                                 LangType language) const;

    /// Chinese, and nothing changes it.
    LangType type = LangType::cn;
    std::map<LangGroup, std::vector<LangInfo>> dic_lang;
};

}  // namespace TAVO_Data
