#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"

namespace TAVO_Data {

/// The player's coin balance, on the profile's object. Signed in, a change goes through the server first.
class DP_Coin : public Component {
public:
    /// Adds `num`, which may be negative; the balance never goes below 0 nor past the largest int.
    void Net_Coin_Add(int num, Callback<bool> callback);
    /// Sets the balance (at least 0), tells the listeners and stores it.
    void Local_Coin_Set(int num);
    int Coin_Get() const { return coin; }
    /// Reads "COIN".
    void Local_Read();

    int coin = 0;
    Event<int> OnCoinChance;
};

}  // namespace TAVO_Data
