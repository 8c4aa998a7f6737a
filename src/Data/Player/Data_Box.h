#pragma once

#include "Engine/Core/RandomSource.h"

#include <cstdint>
#include <string_view>
#include <vector>

template <class T>
class Schema;

namespace TAVO_Data {

/// The egg draw over the box table: each entry's weight is its charStar, and the last one's one more.
class Data_Box {
public:
    struct Box_Ser {
        struct BoxCharInfo {
            int charId = 0;
            int charStar = 0;
            int charHome = 0;
            static void Describe(Schema<BoxCharInfo>& schema);
        };
        std::vector<BoxCharInfo> Box_Char;
        static void Describe(Schema<Box_Ser>& schema);
    };

    struct BoxClipInfo {
        uint8_t type = 0;
        int16_t id = 0;  // the drawn character
        int num = 0;     // its family
    };

    /// Reads the box table; a table that doesn't read leaves the box unready.
    void Init(std::string_view text);
    /// One draw while the box is ready, else nothing. The argument is not used.
    std::vector<BoxClipInfo> Box_Open(int id);
    /// The draw for a roll from 0 up to charWeightAll: the first entry whose running sum of weights passes it.
    BoxClipInfo GetBoxCharOne(int roll) const;

    bool isInit = false;
    Box_Ser SER;
    RandomSource random{RandomSource::FreshSeed()};
    int charWeightAll = 1;
};

}  // namespace TAVO_Data
