/*
 * Answers each question from the current runtime and keeps no state here.
 */
#include "Engine/Core/Time.h"

#include "Engine/Core/Runtime.h"

float Time::Delta() {
    return Runtime::Current().Delta();
}

double Time::Now() {
    return Runtime::Current().Now();
}

int Time::Frame() {
    return Runtime::Current().Frame();
}
