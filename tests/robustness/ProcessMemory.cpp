/*
 * Adds up the process's resident pages by kind of mapping, read from smaps, and joins them with
 * the allocator's own totals. Now fills a fresh record in those two steps, and Line turns it into
 * megabytes for printing. The two halves come from separate readings, one after the other.
 */
#include "robustness/ProcessMemory.h"

#include <fmt/format.h>

#include <malloc.h>

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's runtime has this; g++ ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr long kKb = 1024;

double Megabytes(long kb) {
    return static_cast<double>(kb) / kKb;
}

/// The mapping that a header line of smaps names, "" for an anonymous one.
std::string_view MappingName(std::string_view header) {
    // address perms offset device inode [name]
    size_t at = 0;
    // Each round steps over one field and the spaces after it. An anonymous mapping's header ends
    // after the inode, so either search can run out, and both then give "".
    for (int field = 0; field < 5; ++field) {
        at = header.find(' ', at);
        if (at == std::string_view::npos) return {};
        at = header.find_first_not_of(' ', at);
        if (at == std::string_view::npos) return {};
    }
    return header.substr(at);
}

void AddMappings(ProcessMemory& memory) {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    long* into = nullptr;
    while (std::getline(smaps, line)) {
        // A header has a space before its first colon, which stands in the device field; in "Rss:
        // 12 kB" the colon at 3 comes before the space at 4.
        const bool header = !line.empty() && line.find(':') > line.find(' ');
        if (header) {
            const std::string_view name = MappingName(line);
            if (name == "[heap]") {
                into = &memory.heapKb;
            } else if (name.empty() || name.starts_with('[')) {
                // Bracketed names other than the heap's, such as [stack], count as anonymous too.
                into = &memory.anonymousKb;
            } else {
                into = &memory.fileKb;
            }
        } else if (line.starts_with("Rss:") && into) {
            std::istringstream fields(line.substr(4));
            long kb = 0;
            fields >> kb;
            *into += kb;
            memory.residentKb += kb;
        }
    }
}

}  // namespace

ProcessMemory ProcessMemory::Now() {
    ProcessMemory memory;
    AddMappings(memory);
#if defined(__SANITIZE_ADDRESS__)
    memory.inUseKb = static_cast<long>(__sanitizer_get_current_allocated_bytes() / kKb);
    memory.heldFreeKb = -1;
#else
    const struct mallinfo2 info = mallinfo2();
    // Blocks that malloc maps on their own are missing from uordblks, so hblkhd is added.
    memory.inUseKb = static_cast<long>((info.uordblks + info.hblkhd) / kKb);
    memory.heldFreeKb = static_cast<long>(info.fordblks / kKb);
#endif
    return memory;
}

std::string ProcessMemory::Line() const {
    std::string line = fmt::format("{:.1f} MB resident ({:.1f} heap, {:.1f} anonymous, {:.1f} files), {:.1f} MB in use",
                                   Megabytes(residentKb), Megabytes(heapKb), Megabytes(anonymousKb), Megabytes(fileKb),
                                   Megabytes(inUseKb));
    if (heldFreeKb >= 0) line += fmt::format(", {:.1f} MB held free", Megabytes(heldFreeKb));
    return line;
}
