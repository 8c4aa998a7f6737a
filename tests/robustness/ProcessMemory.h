#pragma once

// What this process holds in memory, split so that a growth can be told apart: the resident pages by kind of mapping
// (the allocator's main heap, anonymous mappings, which hold the other threads' heaps, large blocks and the GL
// driver's compiled code, and files), and the allocator's own account of what is in use and what it holds free.
//
// Costs: reading /proc/self/smaps walks every mapping, a millisecond or two; the allocator's account walks its
// arenas under their locks. Where it bites: under AddressSanitizer the allocator is the sanitizer's, which has no
// free-but-held figure and keeps freed blocks in quarantine, so only its count of bytes in use means anything there.

#include <string>

struct ProcessMemory {
    long residentKb = 0;
    long heapKb = 0;       // resident in the main heap's mapping
    long anonymousKb = 0;  // resident in anonymous mappings
    long fileKb = 0;       // resident pages of mapped files: code, fonts, the driver
    long inUseKb = 0;      // what the allocator has handed out and not been given back
    long heldFreeKb = 0;   // what it has been given back and keeps; -1 where the allocator doesn't say

    static ProcessMemory Now();
    std::string Line() const;
};
