#pragma once

#include "guarded/ImportTarget.h"

// One setter operation of the import target, bound to the target: calling it
// with a value calls that operation with that value, guarded. The target is
// borrowed.
class ValueSetter {
public:
    using Operation = Guarded::ImportTarget::ValueOperation;

    ValueSetter(Guarded::ImportTarget target, Operation operation) noexcept
        : target_(target), operation_(operation) {}

    void operator()(double value) const { target_.SetValue(operation_, value); }

private:
    Guarded::ImportTarget target_;
    Operation operation_;
};
