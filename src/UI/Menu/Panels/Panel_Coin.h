#pragma once

// The coin label: its child "Num" shows the player's balance and follows every change, wherever it is placed.
// Costs nothing per frame.

#include "Engine/Core/Component.h"

template <class T>
class Schema;
class Label;

namespace TAVO_Data {
class DP_Coin;
}

class Panel_Coin : public Component {
public:
    static void Describe(Schema<Panel_Coin>& schema);

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void Show(int balance);

    Ref<Label> txt_coin;
    Ref<TAVO_Data::DP_Coin> Coin;
};
