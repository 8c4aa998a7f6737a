/*
 * Gives each layout a fresh LayoutWriter, so no state passes between calls.
 */
#include "MapLayout.h"

#include "LayoutWriter.h"

std::string MapLayout::Write(std::istream& layout) {
    return LayoutWriter().Run(layout);
}
