#pragma once

#include "host/ImportTarget.h"

// One setter operation of the import target, bound to the target: calling it
// with a value calls that operation with that value. The target is borrowed.
class ValueSetter {
public:
    using Operation = void (Plugin::IImportTarget::*)(double);

    ValueSetter(Plugin::IImportTarget* target, Operation operation) noexcept
        : target_(target), operation_(operation) {}

    void operator()(double value) const { (target_->*operation_)(value); }

private:
    Plugin::IImportTarget* target_;
    Operation operation_;
};
