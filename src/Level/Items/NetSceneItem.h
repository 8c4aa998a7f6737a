#pragma once

/// One entry of a list of items to put down: the level id it takes, what it is and how many.
struct NetSceneItem {
    int levelId = -1;
    int itemId = -1;
    int num = 0;

    bool operator==(const NetSceneItem&) const = default;
};
