/*
 * Logs exceptions and counts them in a service of the runtime, so the count belongs to that
 * runtime. ReportCaught finds the text and passes it to Report; without a runtime, faults are
 * logged but not counted.
 */
#include "Engine/Core/Faults.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"

#include <exception>
#include <string>

namespace {

struct FaultCount {
    int count = 0;
};

}  // namespace

void Faults::Report(const Component* where, std::string_view what) {
    if (Runtime::Exists()) ++Runtime::Service<FaultCount>().count;
    if (where) {
        Log::Error("Fault in {} ({}): {}", where->Owner().Path(), where->TypeName(), what);
    } else {
        Log::Error("Fault: {}", what);
    }
}

void Faults::ReportCaught(const Component* where) {
    try {
        // Throws the current exception again to learn its type, so this may only be called while
        // one is being handled; otherwise the process terminates.
        throw;
    } catch (const std::exception& error) {
        Report(where, error.what());
    } catch (...) {
        Report(where, "an exception of unknown type");
    }
}

int Faults::Count() {
    const auto* faults = Runtime::Exists() ? Runtime::FindService<FaultCount>() : nullptr;
    return faults ? faults->count : 0;
}
