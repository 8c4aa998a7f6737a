/*
 * Keeps a map of markers in which each entry names its parent and lists its children. Adding a
 * marker links it both ways and then goes through Tint_Show, which sets the marker's flag and
 * recomputes the parents above it. A parent's flag is overwritten by that walk, so a value set on
 * it directly lasts until a marker below it is next shown or hidden.
 */
#include "UI/Framework/UIManager.h"

#include "Engine/Core/Scene.h"

#include <algorithm>
#include <unordered_set>

UIManager& UIManager::Instance() {
    return Scene::Singleton<UIManager>("UIManager");
}

void UIManager::Tint_Add(Ref<Object> obj, Ref<Object> parent, bool show) {
    if (!obj) return;
    if (parent == obj) parent = {};
    if (const auto found = dic_tint.find(obj); found != dic_tint.end()) {
        found->second.show = show;
        found->second.parent = parent;
    } else {
        TintInfo info{show, obj, parent, {}};
        // A child may be added before its parent. Its entry already names the parent, and this
        // search collects such children once the parent arrives.
        for (const auto& [other, entry] : dic_tint) {
            if (entry.parent == obj) info.child.push_back(other);
        }
        dic_tint.emplace(obj, std::move(info));
    }
    if (parent) {
        if (const auto up = dic_tint.find(parent); up != dic_tint.end()) {
            std::vector<Ref<Object>>& children = up->second.child;
            if (std::find(children.begin(), children.end(), obj) == children.end()) children.push_back(obj);
        }
    }
    // Runs after the linking, so that the walk upwards already counts this marker.
    Tint_Show(obj, show);
}

void UIManager::Tint_Show(Ref<Object> obj, bool show) {
    if (!obj) return;
    const auto found = dic_tint.find(obj);
    if (found == dic_tint.end()) return;
    found->second.show = show;
    obj->SetActive(show);

    // A chain of parents may be made to loop; each marker is raised once.
    std::unordered_set<Ref<Object>> walked{obj};
    TintInfo* current = &found->second;
    while (current->parent) {
        const auto up = dic_tint.find(current->parent);
        // With A and B as each other's parents, showing A updates B and stops on meeting A again,
        // so A keeps the flag it was given.
        if (up == dic_tint.end() || !walked.insert(up->first).second) break;
        TintInfo& parent = up->second;
        std::erase_if(parent.child, [](const Ref<Object>& child) { return !child; });
        if (std::find(parent.child.begin(), parent.child.end(), current->obj) == parent.child.end()) {
            parent.child.push_back(current->obj);
        }
        // With children B and C both shown, hiding C leaves the parent shown because of B; hiding
        // B as well hides it.
        parent.show = std::any_of(parent.child.begin(), parent.child.end(), [this](const Ref<Object>& child) {
            const auto entry = dic_tint.find(child);
            return entry != dic_tint.end() && entry->second.show;
        });
        if (parent.obj) parent.obj->SetActive(parent.show);
        current = &parent;
    }
}

void UIManager::Tint_Remove(Ref<Object> obj) {
    dic_tint.erase(obj);
}
