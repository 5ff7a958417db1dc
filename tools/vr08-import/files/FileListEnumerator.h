#pragma once
// The files of one import, as the module walks them.

#include <string>
#include <vector>

#include "host/FileEnumerator.h"

namespace ReferenceHost {

class ListFileEnumerator final : public Plugin::IFileEnumerator {
public:
    // Wide paths as the module takes them.
    explicit ListFileEnumerator(std::vector<std::wstring> paths) : paths_(std::move(paths)) {}

    bool HasCurrent() override { return index_ < paths_.size(); }
    void MoveNext() override {
        if (index_ < paths_.size()) ++index_;
    }
    // An empty text past the end, never null.
    const wchar_t* GetCurrent() override {
        return index_ < paths_.size() ? paths_[index_].c_str() : L"";
    }
    void Reset() override { index_ = 0; }

    // The file the enumerator stands on: where an import that failed stopped.
    std::size_t Position() const noexcept { return index_; }

private:
    std::vector<std::wstring> paths_;
    std::size_t index_ = 0;
};

}  // namespace ReferenceHost
