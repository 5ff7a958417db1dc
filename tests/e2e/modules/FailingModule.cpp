// The module with faults of its own, for a host's handling of a file the
// module gives up on: a file whose name holds "out-of-memory" fails as memory
// running out fails it, one whose name holds "module-failure" with another
// exception, and one whose name holds "hostile-message" with an exception
// whose text would steer a terminal; each right after BeginFile, where the
// module's own failures come. Every other file is imported as the module
// imports it.
#include <cwchar>
#include <new>
#include <stdexcept>

#include "host/RefCountedImpl.h"
#include "platform/Config.h"
#include "platform/ExceptionBridge.h"
#include "plugin/ImportPlugin.h"

namespace {

class FailingFiles final : public Plugin::IFileEnumerator {
public:
    FailingFiles(Plugin::IFileEnumerator& files, Plugin::IImportTarget& target)
        : files_(files), target_(target) {}

    bool HasCurrent() override { return files_.HasCurrent(); }
    void MoveNext() override { files_.MoveNext(); }
    void Reset() override { files_.Reset(); }
    const wchar_t* GetCurrent() override {
        const wchar_t* path = files_.GetCurrent();
        if (std::wcsstr(path, L"out-of-memory")) {
            target_.BeginFile(path);
            throw std::bad_alloc();
        }
        if (std::wcsstr(path, L"module-failure")) {
            target_.BeginFile(path);
            throw std::runtime_error("a fault of the test module");
        }
        if (std::wcsstr(path, L"hostile-message")) {
            target_.BeginFile(path);
            throw std::runtime_error(
                "a fault\x1b]0;title\x07 of the\ntest module\xC2\x9B"
                "2J");
        }
        return path;
    }

private:
    Plugin::IFileEnumerator& files_;
    Plugin::IImportTarget& target_;
};

// Only Import can fail here, so only Import needs the exception boundary.
class CFailingPlugin final : public CImportPluginImpl {
public:
    void Import(Plugin::IFileEnumerator* files, Plugin::IImportTarget* target) override {
        Platform::ServeCaller([&] {
            FailingFiles failing(*files, *target);
            CImportPluginImpl::Import(&failing, target);
        });
    }
};

}  // namespace

VR08_EXPORT Plugin::IPlugin* CreatePlugin() { return Plugin::MakeRef<CFailingPlugin>().Detach(); }
