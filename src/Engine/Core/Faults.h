#pragma once

#include <string_view>

class Component;

/// An exception that leaves a component's call, routine or callback is a fault: it is logged with the object's path
/// and counted, and the frame goes on.
namespace Faults {

/// `where` may be null.
void Report(const Component* where, std::string_view what);
/// Reports the exception that is being handled.
void ReportCaught(const Component* where);
/// How many this runtime has had.
int Count();

template <class Call>
void Contain(const Component* where, Call&& call) {
    try {
        call();
    } catch (...) {
        ReportCaught(where);
    }
}

}  // namespace Faults
