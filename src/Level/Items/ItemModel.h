#pragma once

// The model of a weapon or throwable: made by address under the item, on the item's layer, shown or hidden, and
// released, whether it has arrived yet or not. An address that gives no model leaves the item without one.

#include "Data/Address/Data_Address.h"
#include "Engine/Core/Component.h"
#include "Level/Items/B_Item.h"
#include "Level/Items/G_LevelItem.h"

#include <string>

namespace ItemModel {

/// The item needs `bool modelIsCreate` (asked for, and not known to be missing) and `Ref<Object> model` (arrived).
template <class Item>
void Create(Item& item, const std::string& address) {
    if (address.empty()) return;
    item.modelIsCreate = true;
    TAVO_Data::Data_Address::CreateObj(address, Vector3(0), Quaternion(),
                                       {&item, [&item](Ref<Object> made) {
                                            if (!made) {
                                                item.modelIsCreate = false;
                                                return;
                                            }
                                            G_LevelItem::ChildToZero(item.Owner(), made);
                                            B_Item::TakeLayer(*made, made->Layer(), item.Owner().Layer());
                                            item.model = made;
                                        }});
}

template <class Item>
bool IsLoading(const Item& item) {
    return item.modelIsCreate && !item.model;
}

template <class Item>
Routine ShowWhenLoaded(Ref<Item> item, bool show) {
    co_await Until([&item] { return !item || !IsLoading(*item); });
    if (item && item->model && item->model->IsActive() != show) item->model->SetActive(show);
}

template <class Item>
void Show(Item& item, bool show) {
    if (!item.modelIsCreate) return;
    if (item.model) {
        if (item.model->IsActive() != show) item.model->SetActive(show);
        return;
    }
    item.RestartRoutine("SetModelShowDelay", ShowWhenLoaded(Ref<Item>(item), show));
}

template <class Item>
Routine ReleaseWhenLoaded(Ref<Item> item) {
    co_await Until([&item] { return !item || !IsLoading(*item); });
    if (!item) co_return;
    TAVO_Data::Data_Address::DestroyObj(item->model);
    item->model = nullptr;
    item->modelIsCreate = false;
    item->StopRoutine("SetModelShowDelay");
}

template <class Item>
void Destroy(Item& item) {
    if (!item.modelIsCreate) return;
    if (item.model) {
        TAVO_Data::Data_Address::DestroyObj(item.model);
        item.model = nullptr;
        item.modelIsCreate = false;
        return;
    }
    item.RestartRoutine("SetModelDestroyDelay", ReleaseWhenLoaded(Ref<Item>(item)));
}

}  // namespace ItemModel
