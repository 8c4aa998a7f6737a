#pragma once

#include "Engine/Core/Callback.h"

#include <string>

struct FieldSource;

/// A control's handler, named in content as "Class.Method" and listed in that class's Describe. It is called on the
/// nearest component of the class on the control or its ancestors, else on the first in the scene. The long form is
/// {"call": "Class.Method", "target": path, "arg": value}, of which the last two may be left out.
class ControlCall {
public:
    /// The method's name; empty when nothing is bound.
    const std::string& Name() const { return name_; }
    void operator()() const { call_(); }

private:
    friend void ReadField(const FieldSource& source, ControlCall& value);

    std::string name_;
    Callback<> call_;
};

void ReadField(const FieldSource& source, ControlCall& value);
