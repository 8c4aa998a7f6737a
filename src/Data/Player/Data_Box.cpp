/*
 * Draws characters by weight: Init parses the table and sums its weights, Box_Open rolls within
 * that sum, and GetBoxCharOne turns the roll into an entry.
 */
#include "Data/Player/Data_Box.h"

#include "Engine/Core/ContentNode.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Schema.h"

namespace TAVO_Data {

void Data_Box::Box_Ser::BoxCharInfo::Describe(Schema<BoxCharInfo>& s) {
    s.Field("charId", &BoxCharInfo::charId);
    s.Field("charStar", &BoxCharInfo::charStar);
    s.Field("charHome", &BoxCharInfo::charHome);
}

void Data_Box::Box_Ser::Describe(Schema<Box_Ser>& s) {
    s.Field("Box_Char", &Box_Ser::Box_Char);
}

void Data_Box::Init(std::string_view text) {
    try {
        SER = FieldSource{ContentNode::Parse(text, "box table")}.As<Box_Ser>();
    } catch (const ContentError& error) {
        Log::Error("The box table can't be read: {}", error.what());
        return;
    }
    // The extra 1 keeps the roll range from being empty when all weights are 0.
    charWeightAll = 1;
    for (const auto& entry : SER.Box_Char) charWeightAll += entry.charStar;
    isInit = true;
}

Data_Box::BoxClipInfo Data_Box::GetBoxCharOne(int roll) const {
    const auto& entries = SER.Box_Char;
    if (entries.empty()) return {};
    const auto clip = [](const Box_Ser::BoxCharInfo& entry) {
        return BoxClipInfo{0, static_cast<int16_t>(entry.charId), entry.charHome};
    };
    int sum = 0;
    // The last entry is left to the fallback below, which takes the rest of the range. With
    // weights 3, 2 and 5, roll 4 passes over the first (sum 3) and hits the second (sum 5).
    for (size_t i = 0; i + 1 < entries.size(); ++i) {
        sum += entries[i].charStar;
        if (sum > roll) return clip(entries[i]);
    }
    return clip(entries.back());
}

std::vector<Data_Box::BoxClipInfo> Data_Box::Box_Open(int) {
    if (!isInit) return {};
    return {GetBoxCharOne(random.Range(0, charWeightAll))};
}

}  // namespace TAVO_Data
