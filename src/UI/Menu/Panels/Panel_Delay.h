#pragma once

// The busy overlay with its floating notices, one per scene: screens open it for a wait with an optional time-out
// and show short notices through it.

#include "Engine/Core/Callback.h"
#include "Engine/Core/Component.h"

#include <string>

template <class T>
class Schema;

class Panel_Delay : public Component {
public:
    static void Describe(Schema<Panel_Delay>& schema);

    /// The overlay of the scene. Throws when the scene has none.
    static Panel_Delay& Instance();

    void PanelShow(bool useTime, float delay, Callback<> delayTimeout);
    /// Closes the overlay; a non-empty text rises and fades as a notice.
    void ShowDelayResult(const std::string& txt);
    /// Closes the overlay; a non-empty text shows fixed for 1.8 s.
    void ShowDelayResult1(const std::string& txt);
};
