#pragma once

// The base of the network components that there is one of for the whole run: the battle session, the battle
// dispatcher and the account client. Instance costs a lookup in the runtime's services once the component is known;
// the first call, or one after the component was destroyed, walks every component of the scene.

#include "Engine/Core/Component.h"
#include "Engine/Core/Names.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Scene.h"

#include <string>

template <class T>
class N_NetCtrlSingleton : public Component {
public:
    /// The one live T: the one known to the runtime, else one found in the scene, else a new one on a new object.
    /// Its object is named after the type and kept across scene loads, whichever way it was found.
    static T& Instance() {
        T& found = Scene::Singleton<T>(ClassName<T>());
        Object& owner = found.Owner();
        if (owner.Name() != ClassName<T>()) owner.SetName(std::string(ClassName<T>()));
        owner.KeepAcrossScenes();
        return found;
    }

protected:
    N_NetCtrlSingleton() = default;
};
