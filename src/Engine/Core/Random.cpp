/*
 * Forwards to the current runtime's source, so callers share one sequence.
 */
#include "Engine/Core/Random.h"

#include "Engine/Core/Runtime.h"

RandomSource& Random::Source() {
    return Runtime::Current().Random();
}
