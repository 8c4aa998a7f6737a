#pragma once

/// The frame clock. It stands still within a frame.
namespace Time {

/// Seconds that this frame lasts.
float Delta();
/// Seconds from the runtime's start to the start of this frame.
double Now();
/// The number of this frame, from 1; 0 before the first.
int Frame();

}  // namespace Time
