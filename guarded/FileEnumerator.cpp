/*
 * Forwards a walk over the files to the borrowed enumerator. Nothing is cached here, so every
 * question goes to the host again, and the enumerator has to outlive this view.
 */
#include "guarded/FileEnumerator.h"

#include "guarded/GuardedCall.h"

namespace Guarded {

using Detail::Guard;

void FileEnumerator::Reset() const {
    Plugin::IFileEnumerator* files = files_;
    Guard([=] { files->Reset(); });
}

bool FileEnumerator::HasCurrent() const {
    Plugin::IFileEnumerator* files = files_;
    return Guard([=] { return files->HasCurrent(); });
}

const wchar_t* FileEnumerator::GetCurrent() const {
    Plugin::IFileEnumerator* files = files_;
    return Guard([=] { return files->GetCurrent(); });
}

void FileEnumerator::MoveNext() const {
    Plugin::IFileEnumerator* files = files_;
    Guard([=] { files->MoveNext(); });
}

}  // namespace Guarded
