/*
 * Turns the store's JSON answers into records and back. ReadGoods and ReadBuyResult go through
 * Parse and fetch their values with Member, so malformed text, a missing required key, a wrong
 * type or a number out of range ends in DecodeError and nothing partial is returned. The two
 * writers use the same key names as the readers.
 */
#include "Net/Wire/BattlefieldStore.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <limits>

using nlohmann::json;

namespace {

constexpr int32_t kNoBuyer = -1;

template <class T>
T Member(const json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end()) throw DecodeError(std::string("the store's JSON lacks ") + name);
    if constexpr (std::is_same_v<T, std::string>) {
        if (!found->is_string()) throw DecodeError(std::string("the store's ") + name + " is not a text");
        return found->get<std::string>();
    } else {
        // A number written as 5.0 is a float to the parser and is refused here, as are true and
        // null.
        if (!found->is_number_integer()) throw DecodeError(std::string("the store's ") + name + " is not an integer");
        const auto value = found->get<int64_t>();
        // Compared before the cast, which would otherwise wrap: 40000 as an int16_t would become
        // -25536.
        if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) {
            throw DecodeError(std::string("the store's ") + name + " is out of range");
        }
        return static_cast<T>(value);
    }
}

json Parse(const std::string& text) {
    // With false as the third argument a syntax error gives a discarded value instead of the
    // library's own exception.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) throw DecodeError("the store's answer is not JSON");
    return document;
}

}  // namespace

std::vector<BattlefieldStoreGoods> BattlefieldStore::ReadGoods(const std::string& text) {
    const json document = Parse(text);
    if (!document.is_array()) throw DecodeError("the store's goods are not a list");
    std::vector<BattlefieldStoreGoods> goods;
    for (const json& entry : document) {
        if (!entry.is_object()) throw DecodeError("a store's goods entry is not an object");
        // The order must match the struct's members; the first four share int16_t, so a swap would
        // still compile.
        goods.push_back({Member<int16_t>(entry, "ID"), Member<int16_t>(entry, "Num"), Member<int16_t>(entry, "ChildID"),
                         Member<int16_t>(entry, "ChildNum"), Member<int32_t>(entry, "Rare"),
                         Member<int32_t>(entry, "Price")});
    }
    return goods;
}

std::string BattlefieldStore::WriteGoods(const std::vector<BattlefieldStoreGoods>& goods) {
    // Made an array up front, so that no goods give [] and not null, which ReadGoods would refuse.
    json document = json::array();
    for (const auto& entry : goods) {
        document.push_back({{"ID", entry.ID},
                            {"Num", entry.Num},
                            {"ChildID", entry.ChildID},
                            {"ChildNum", entry.ChildNum},
                            {"Rare", entry.Rare},
                            {"Price", entry.Price}});
    }
    return document.dump();
}

BuyResult BattlefieldStore::ReadBuyResult(const std::string& text) {
    const json document = Parse(text);
    if (!document.is_object()) throw DecodeError("the store's purchase is not an object");
    // An answer for nobody may leave the buyer out.
    const int32_t buyer = document.contains("Pid") ? Member<int32_t>(document, "Pid") : kNoBuyer;
    // Error is required in every answer, while missing items just leave the map empty.
    BuyResult result{buyer, Member<std::string>(document, "Error"), {}};
    const auto items = document.find("items");
    if (items == document.end()) return result;
    if (!items->is_object()) throw DecodeError("the store's items are not an object");
    for (const auto& [slot, entry] : items->items()) {
        int slotNumber = 0;
        const auto [end, error] = std::from_chars(slot.data(), slot.data() + slot.size(), slotNumber);
        // The whole key must be a number: "12" gives 12, "12a" stops before its end, an empty key
        // fails to parse and "40000" exceeds int16_t.
        if (error != std::errc() || end != slot.data() + slot.size() ||
            slotNumber < std::numeric_limits<int16_t>::min() || slotNumber > std::numeric_limits<int16_t>::max() ||
            !entry.is_object()) {
            throw DecodeError("a bought item's slot is not a number");
        }
        result.items[static_cast<int16_t>(slotNumber)] = {
            Member<int16_t>(entry, "ID"), Member<uint8_t>(entry, "PackIdx"), Member<int16_t>(entry, "Num")};
    }
    return result;
}

std::string BattlefieldStore::WriteBuyResult(const BuyResult& result) {
    // An object even when empty, since ReadBuyResult throws on null items.
    json items = json::object();
    for (const auto& [slot, entry] : result.items) {
        items[std::to_string(slot)] = {{"ID", entry.ID}, {"PackIdx", entry.PackIdx}, {"Num", entry.Num}};
    }
    return json{{"Pid", result.Pid}, {"Error", result.Error}, {"items", items}}.dump();
}
