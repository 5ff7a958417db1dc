#pragma once
// A host that only counts, so that a measurement shows the module: the
// converters are the reference host's own (the work a real host's converters
// do stays in the picture), and the target keeps tallies instead of records.

#include <string_view>

#include "host/ImportTarget.h"
#include "tools/vr08-import/module/ReferenceConverters.h"

namespace Testing {

class CountingTarget : public Plugin::IImportTarget, private ReferenceHost::RefusalSink {
public:
    Plugin::IConverterFactory* GetConverterFactory() override {
        return ReferenceHost::MakeConverterFactory(*this).Detach();
    }
    void BeginFile(const wchar_t*) override { ++files; }
    void SetCurrentLine(int line) override {
        if (line >= lines) lines = line + 1;
    }
    void ReportError(const wchar_t*) override { ++errors; }
    void SetProgress(float) override {}
    void SetPointValueA(double) override { ++values; }
    void SetPointValueB(double) override { ++values; }
    void SetPointValueC(double) override { ++values; }
    void SetCode(const wchar_t*) override { ++codes; }
    void BeginStation(const wchar_t*) override { ++stations; }
    void SetDate(const wchar_t*) override { ++dates; }
    void SetStationValue(double) override { ++values; }
    void BeginObservation(const wchar_t*) override { ++observations; }
    void SetAngleB(double) override { ++values; }
    void SetAngleA(double) override { ++values; }
    void SetObservationValue(double) override { ++values; }
    void SetDistanceA(double) override { ++values; }
    void SetDistanceC(double) override { ++values; }
    void SetDistanceB(double) override { ++values; }

    long files = 0;
    long lines = 0;
    long stations = 0;
    long observations = 0;
    long values = 0;
    long refused = 0;
    long dates = 0;
    long codes = 0;
    long errors = 0;

private:
    void Refused(std::string_view, int, const wchar_t*) override { ++refused; }
};

}  // namespace Testing
