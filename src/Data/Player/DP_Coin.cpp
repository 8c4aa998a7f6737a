/*
 * Keeps the coin balance: both ways of adding coins end in Local_Coin_Set, which clamps, announces
 * and stores the result, while Local_Read sets the balance from the store without telling the
 * listeners.
 */
#include "Data/Player/DP_Coin.h"

#include "Engine/Platform/Preferences.h"
#include "Net/Web/Web.h"
#include "Net/Web/WebClient.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string>

namespace TAVO_Data {
namespace {

constexpr const char* kCoinKey = "COIN";

}  // namespace

void DP_Coin::Net_Coin_Add(int num, Callback<bool> callback) {
    if (!WebClient::IsAuth()) {
        // Summed in 64 bits so that a large grant can't overflow before the clamp. With 5 coins,
        // adding -8 gives -3, which becomes 0, and the callback still gets true.
        const long long sum = static_cast<long long>(coin) + num;
        Local_Coin_Set(static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX)));
        callback(true);
        return;
    }
    Web::Instance().CoinAdd(num, {this, [this, callback](std::string status, int total) {
                                      if (status != Web::kOk) return callback(false);
                                      Local_Coin_Set(total);
                                      callback(true);
                                  }});
}

void DP_Coin::Local_Coin_Set(int num) {
    coin = std::max(num, 0);
    OnCoinChance.Raise(coin);
    if (coin > 0) {
        Preferences::SetString(kCoinKey, std::to_string(coin));
    } else {
        Preferences::DeleteKey(kCoinKey);
    }
}

void DP_Coin::Local_Read() {
    const std::string text = Preferences::GetString(kCoinKey);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number that fits an int; an empty text, "12x" or an overflow
    // leaves the balance as it was.
    if (!text.empty() && error == std::errc() && end == text.data() + text.size()) coin = value;
}

}  // namespace TAVO_Data
