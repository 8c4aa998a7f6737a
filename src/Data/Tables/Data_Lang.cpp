/*
 * Keeps the language table as one list of entries for each LangGroup and finds texts in it by key.
 * Init has to run first; until then dic_lang is empty and the lookups give empty texts. The single
 * and the list lookup both scan a group's entries in table order.
 */
#include "Data/Tables/Data_Lang.h"

#include "Data/Tables/Data_Ser.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Schema.h"

namespace TAVO_Data {

void LangInfo::Describe(Schema<LangInfo>& s) {
    s.Field("name", &LangInfo::name);
    s.Field("cn", &LangInfo::cn);
    s.Field("en", &LangInfo::en);
}

void LangGroupInfo::Describe(Schema<LangGroupInfo>& s) {
    s.Field("group", &LangGroupInfo::group);
    s.Field("info", &LangGroupInfo::info);
}

Data_Lang& Data_Lang::Instance() {
    return Runtime::Service<Data_Lang>();
}

void Data_Lang::Init(std::string_view text) {
    // Parsed before the clear, so a text that throws leaves the earlier entries in place.
    const auto groups = ReadTable<LangGroupInfo>(text, "lang");
    dic_lang.clear();
    for (int value = 0; value < static_cast<int>(LangGroup::Count); ++value) {
        const auto group = static_cast<LangGroup>(value);
        // The index operator creates the list, so a group that no record names still gets an empty
        // one.
        std::vector<LangInfo>& entries = dic_lang[group];
        // The last record of a group wins.
        for (const LangGroupInfo& record : groups) {
            if (record.group == EnumName(group)) entries = record.info;
        }
    }
}

std::string Data_Lang::GetLangOneWithType(LangGroup group, std::string_view name, LangType language) const {
    std::string result;
    const auto found = dic_lang.find(group);
    if (found == dic_lang.end()) return result;
    for (const LangInfo& entry : found->second) {
        // There is no break, so the last entry with the key wins. A language other than en gives
        // the Chinese text.
        if (entry.name == name) result = language == LangType::en ? entry.en : entry.cn;
    }
    return result;
}

std::vector<std::string> Data_Lang::GetLangListWithType(LangGroup group, const std::vector<std::string>& names,
                                                        LangType language) const {
    // Sized up front so that result[i] belongs to names[i], and a key that isn't found keeps its
    // empty text.
    std::vector<std::string> result(names.size());
    const auto found = dic_lang.find(group);
    if (found == dic_lang.end()) return result;
    size_t count = 0;
    for (const LangInfo& entry : found->second) {
        // Ends the scan after as many hits as there are names; an empty request stops at the first
        // entry.
        if (count >= names.size()) break;
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == entry.name) {
                result[i] = language == LangType::en ? entry.en : entry.cn;
                ++count;
                break;
            }
        }
    }
    return result;
}

}  // namespace TAVO_Data
