/*
 * Walks a fixed list of paths with one index and logs each call before acting on it, so a call
 * that the host's throwAtCall makes fail leaves the position unchanged.
 */
#pragma once

#include <string>
#include <vector>

#include "host/FileEnumerator.h"
#include "testsupport/RecordingHost.h"

namespace Testing {

// The host's file list: the paths given, each call recorded in the host's log.
class ListEnumerator final : public Plugin::IFileEnumerator {
public:
    ListEnumerator(RecordingHost& host, std::vector<std::wstring> paths)
        : host_(host), paths_(std::move(paths)) {}

    bool HasCurrent() override {
        host_.Record("HasCurrent");
        return at_ < paths_.size();
    }
    void MoveNext() override {
        host_.Record("MoveNext");
        ++at_;
    }
    const wchar_t* GetCurrent() override {
        host_.Record("GetCurrent");
        // Throws std::out_of_range past the end; the pointer holds as long as this enumerator.
        return paths_.at(at_).c_str();
    }
    void Reset() override {
        host_.Record("Reset");
        at_ = 0;
    }

private:
    RecordingHost& host_;
    std::vector<std::wstring> paths_;
    std::size_t at_ = 0;
};

}  // namespace Testing
