/*
 * Forwards each import operation to the host's object through one Guard call, keeping no state but
 * the borrowed pointer. Each method first copies target_ to a local, so its [=] closure holds the
 * host pointer itself rather than `this`.
 */
#include "guarded/ImportTarget.h"

#include "guarded/GuardedCall.h"

namespace Guarded {

using Detail::Guard;

ConverterFactory ImportTarget::GetConverterFactory(ReleaseFailure* failures) const {
    Plugin::IImportTarget* target = target_;
    Plugin::IConverterFactory* factory = Guard([=] { return target->GetConverterFactory(); });
    // Adopt takes over the reference the host already added; adding another here would leave one
    // never released. A null factory becomes an empty RefPtr.
    return ConverterFactory(Plugin::RefPtr<Plugin::IConverterFactory>::Adopt(factory), failures);
}

void ImportTarget::BeginFile(const wchar_t* path) const {
    Plugin::IImportTarget* target = target_;
    // The closure copies the pointer, not the characters, so the caller's text must outlive the
    // call.
    Guard([=] { target->BeginFile(path); });
}

void ImportTarget::SetCurrentLine(int line) const {
    Plugin::IImportTarget* target = target_;
    Guard([=] { target->SetCurrentLine(line); });
}

void ImportTarget::ReportError(const wchar_t* message) const {
    Plugin::IImportTarget* target = target_;
    Guard([=] { target->ReportError(message); });
}

void ImportTarget::SetProgress(float percent) const {
    Plugin::IImportTarget* target = target_;
    Guard([=] { target->SetProgress(percent); });
}

void ImportTarget::BeginStation(const wchar_t* name) const {
    Plugin::IImportTarget* target = target_;
    Guard([=] { target->BeginStation(name); });
}

void ImportTarget::BeginObservation(const wchar_t* name) const {
    Plugin::IImportTarget* target = target_;
    Guard([=] { target->BeginObservation(name); });
}

void ImportTarget::SetDate(const wchar_t* date) const {
    Plugin::IImportTarget* target = target_;
    Guard([=] { target->SetDate(date); });
}

void ImportTarget::SetCode(const wchar_t* code) const {
    Plugin::IImportTarget* target = target_;
    Guard([=] { target->SetCode(code); });
}

void ImportTarget::SetValue(ValueOperation operation, double value) const {
    Plugin::IImportTarget* target = target_;
    // The member pointer dispatches virtually: &Plugin::IImportTarget::SetAngleA reaches the
    // host's override. `operation` must not be null.
    Guard([=] { (target->*operation)(value); });
}

}  // namespace Guarded
