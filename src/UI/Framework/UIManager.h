#pragma once

// The marker tree: a marker on a parent shows while any marker below it shows. Showing a marker walks up its chain
// of parents, so it costs the chain's length times the parents' child lists. A loop of parents ends the walk.

#include "Engine/Core/Component.h"

#include <unordered_map>
#include <vector>

template <class T>
class Schema;

class UIManager : public Component {
public:
    struct TintInfo {
        bool show = false;
        Ref<Object> obj;
        Ref<Object> parent;  // empty for none
        std::vector<Ref<Object>> child;
    };

    /// The scene's one, on a new object "UIManager" when there is none.
    static UIManager& Instance();

    /// Registers a marker, or gives a registered one a new parent and flag. Markers registered earlier that name
    /// `obj` as their parent become its children. A parent of `obj` itself counts as none. Nothing for no `obj`.
    void Tint_Add(Ref<Object> obj, Ref<Object> parent, bool show);
    /// Shows or hides a registered marker, then each registered parent up the chain by whether any of its children
    /// shows. Nothing for an object that was never added.
    void Tint_Show(Ref<Object> obj, bool show);
    /// Forgets a marker; its parent still lists it, as hidden.
    void Tint_Remove(Ref<Object> obj);

    std::unordered_map<Ref<Object>, TintInfo> dic_tint;
};
