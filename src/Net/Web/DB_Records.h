#pragma once

// The web API's answers, read by member name; a missing member keeps its default.

#include <cstdint>
#include <string>

struct DB_Base {
    std::string Error;
};

struct DB_Login : DB_Base {
    std::string Auth;
};

struct DB_Player : DB_Base {
    std::string Name;
    int Coin = 0;
};

struct DB_Coin : DB_Base {
    int Coin = 0;
};

struct DB_CharAll : DB_Base {
    std::string Chars;  // ids joined by ","
};

struct DB_CharTeam : DB_Base {
    std::string Chars;
};

/// One slot of the character team as the team request sends it.
struct MainCharInfo {
    int Idx = 0;
    int CharID = -1;
    uint8_t Lv = 0;  // the family's level
};
