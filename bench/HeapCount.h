// Heap accounting for the benchmark programs built with HeapCount.cpp, which replaces operator
// new and delete. It is off until Start, so that the timed loops carry no more than one relaxed
// load per allocation; counted steps run outside them.
#pragma once

namespace bench::heap {

// Counts from zero from now on: the allocations, and the bytes live and at their highest.
void Start();
// Stops counting; the figures stay as they are until the next Start.
void Stop();
// The allocations since Start.
long long Allocations();
// The most bytes that were live at once since Start, beyond those live at Start.
long long PeakBytes();

}  // namespace bench::heap
