#pragma once

// The hub's character chart: the player pages through the character families and sees each one's name, grade,
// level or lock, ability and members, owned ones in colour, with how to get the others.

#include "UI/Framework/UI_Module.h"

template <class T>
class Schema;

class UI_Char : public UI_Module {
public:
    static void Describe(Schema<UI_Char>& schema);

    void Init() override;
};
