#pragma once

// A full-screen module of the menu hub. It shows and hides its child "Show" and lets subclasses hook into opening and
// closing. Costs nothing per frame.

#include "Engine/Core/Component.h"

template <class T>
class Schema;

/// Base of the hub's modules. The order of the steps in ModuleOpen and ModuleClose is fixed, and subclasses rely on
/// it: OnOpen sees "Show" already active, OnClose runs after "Show" has been hidden.
class UI_Module : public Component {
public:
    /// OpenLayer.
    static void Describe(Schema<UI_Module>& schema);

    /// Sound, "Show" active, OnOpen, open. Opening an open module runs every step again. `toControl` has no effect.
    void ModuleOpen(bool toControl);
    /// CloseSound, "Show" hidden, OnClose, closed. `toControl` has no effect.
    void ModuleClose(bool toControl);
    bool IsOpen() const { return isOpen; }
    /// The child "Show", looked up on first use; throws when the module has none.
    Ref<Object> Show();

    // The hooks, in slot order.

    virtual void Init() {}
    /// Closes the module.
    virtual void Control_ExitShow();
    virtual void OnOpen() {}
    virtual void OnClose() {}
    /// Plays "audio_ui_panelOpen" on the module's own object, not looped.
    virtual void OpenSound();
    virtual void CloseSound() {}

    /// Carried for the screens; nothing reads it.
    int OpenLayer = 0;

protected:
    bool isOpen = false;
    Ref<Object> show;
};
