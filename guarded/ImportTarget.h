#pragma once
// The host's import target, lent for one Import: every operation one guarded
// call. The view borrows the target and copies freely.

#include "guarded/Converters.h"
#include "host/ImportTarget.h"

namespace Guarded {

class ImportTarget {
public:
    // One of the target's operations that take a number.
    using ValueOperation = void (Plugin::IImportTarget::*)(double);

    // Implicit: a view stands in for the object it borrows.

    // cppcheck-suppress noExplicitConstructor
    ImportTarget(Plugin::IImportTarget& target) noexcept : target_(&target) {}

    // The factory comes with the reference the host hands out; it may be
    // empty. It and its converters report a failed Release to `failures`
    // (without one it is dropped).
    ConverterFactory GetConverterFactory(ReleaseFailure* failures = nullptr) const;
    void BeginFile(const wchar_t* path) const;
    void SetCurrentLine(int line) const;
    void ReportError(const wchar_t* message) const;
    void SetProgress(float percent) const;
    void BeginStation(const wchar_t* name) const;
    void BeginObservation(const wchar_t* name) const;
    void SetDate(const wchar_t* date) const;
    void SetCode(const wchar_t* code) const;
    void SetValue(ValueOperation operation, double value) const;

private:
    Plugin::IImportTarget* target_;
};

}  // namespace Guarded
