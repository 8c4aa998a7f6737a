#include "Engine/Render/Gl.h"

namespace {
uint32_t generation = 1;
bool current = false;
}  // namespace

namespace Gl {

uint32_t Generation() {
    return generation;
}

bool Alive(uint32_t made) {
    return current && made == generation;
}

bool HasContext() {
    return current;
}

void ContextMade() {
    ++generation;
    current = true;
}

void ContextLost() {
    ++generation;
    current = false;
}

}  // namespace Gl
