#pragma once

// The start-game panel: plays locally without a server, else drives the connection and matching front and shows
// its progress.

#include "UI/Framework/UI_Panel.h"

template <class T>
class Schema;

class Panel_StartGame : public UI_Panel {
public:
    static void Describe(Schema<Panel_StartGame>& schema);

    void Btn_StartGame();
};
