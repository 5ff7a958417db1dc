#pragma once
// The files chosen for an import. Lent to the module; not reference counted.

namespace Plugin {

struct IFileEnumerator {
    virtual bool HasCurrent() = 0;
    virtual void MoveNext() = 0;
    // Never null; valid until the next call on the enumerator.
    virtual const wchar_t* GetCurrent() = 0;
    virtual void Reset() = 0;

protected:
    ~IFileEnumerator() = default;
};

}  // namespace Plugin
