#pragma once
// The host's list of files, lent for one Import: every operation one guarded
// call. The view borrows the enumerator.

#include "host/FileEnumerator.h"

namespace Guarded {

class FileEnumerator {
public:
    // Implicit: a view stands in for the object it borrows.
    // cppcheck-suppress noExplicitConstructor
    FileEnumerator(Plugin::IFileEnumerator& files) noexcept : files_(&files) {}

    void Reset() const;
    bool HasCurrent() const;
    // The host's text, valid until the next call on the enumerator.
    const wchar_t* GetCurrent() const;
    void MoveNext() const;

private:
    Plugin::IFileEnumerator* files_;
};

}  // namespace Guarded
