#pragma once

// A pop-up panel: it shows and hides its children "Show" and "Back", brings itself to the front and replays the
// animation of "Show" on every opening. Costs nothing per frame.

#include "Engine/Core/Component.h"

template <class T>
class Schema;
class Animation;

/// Base of every panel class. A panel class's Describe includes this one's (`schema.Include<UI_Panel>()`), which gives
/// it the handler Btn_PanelClose, named in content after the panel's own class ("Panel_LifePos.Btn_PanelClose").
///
/// The screen that owns a panel calls its Init once (with no parent, or a parent to fill), which leaves the panel
/// hidden, and then opens it through the panel's own showing operation, which ends in PanelOpen.
class UI_Panel : public Component {
public:
    /// OpenLayer, and the handler Btn_PanelClose.
    static void Describe(Schema<UI_Panel>& schema);

    /// OpenSound, "Show" and "Back" active, to the front of its siblings, the show animation from its start, OnOpen,
    /// open. Opening an open panel runs every step again. `toControl` has no effect.
    void PanelOpen(bool toControl);
    /// CloseSound, OnClose while still shown, "Show" and "Back" hidden, closed. `toControl` has no effect.
    void PanelClose(bool toControl);
    /// The close button's handler: PanelClose(false).
    void Btn_PanelClose();
    bool IsOpen() const { return isOpen; }
    /// The child "Show", looked up on first use (its Animation, if any, is taken then); throws when there is none.
    Ref<Object> Show();
    /// The child "Back", looked up on first use; throws when there is none.
    Ref<Object> Back();

    // The hooks, in slot order.

    /// With a parent: the panel moves under it and fills its rect. Then "Back" and "Show" are hidden.
    virtual void Init(Ref<Object> tf_parent);
    /// Opens the panel.
    virtual void Control_ExitShow();
    virtual void OnOpen() {}
    virtual void OnClose() {}
    /// Plays "audio_ui_panelOpen" on the panel's own object, not looped.
    virtual void OpenSound();
    virtual void CloseSound() {}

    /// Carried for the screens; nothing reads it.
    int OpenLayer = 0;

protected:
    bool isOpen = false;
    Ref<Object> show;
    Ref<Animation> showAni;  // on "Show"; none when it has no animation
    Ref<Object> back;
};
