#pragma once

/// Where a block stands in a rect: of text in a label, of children in a layout group.
enum class Alignment {
    upperLeft,
    upperCenter,
    upperRight,
    middleLeft,
    middleCenter,
    middleRight,
    lowerLeft,
    lowerCenter,
    lowerRight,
};
