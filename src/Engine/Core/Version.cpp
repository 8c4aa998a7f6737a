/*
 * Hands out FOGFALL_VERSION as a view, without copying the text.
 */
#include "Engine/Core/Version.h"

std::string_view ApplicationVersion() {
    return FOGFALL_VERSION;
}
