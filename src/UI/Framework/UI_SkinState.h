#pragma once

// Shows a control's state in its picture. The skin draws a pressed and a disabled look of each button (sunk onto its
// lip, greyed), which a colour tint can't give. Costs a late-frame call per control; the sprite changes only when the
// state does.
//
// Content: on the object of a control (a Button, Toggle or Slider, or a held UI_Button) whose own Image shows the
// normal picture. Give the control white pressed and disabled colours, or the tint darkens the picture a second time.

#include "Engine/Core/Component.h"

#include <memory>

template <class T>
class Schema;
class Image;
class Selectable;
class UI_Button;
struct Sprite;

class UI_SkinState : public Component {
public:
    /// pressed, disabled (sprites; one that is left out keeps the normal picture for that state), pressDrop (canvas
    /// units by which the children sink while it is pressed, as the face does in the pressed picture).
    static void Describe(Schema<UI_SkinState>& schema);

    enum class Look { normal, pressed, disabled };
    Look Shown() const { return shown_; }

private:
    void OnCreate() override;
    void OnLateFrame() override;
    Look Wanted() const;
    void Show(Look look);
    void Sink(float by);

    Ref<Selectable> control_;
    Ref<UI_Button> held_;  // when the control is a held button
    Ref<Image> image_;
    std::shared_ptr<Sprite> normal_;
    std::shared_ptr<Sprite> pressed;
    std::shared_ptr<Sprite> disabled;
    float pressDrop = 0;
    Look shown_ = Look::normal;
};
