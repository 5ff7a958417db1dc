#pragma once
// A host for the unit tests: it implements the import target, the converter
// factory and the converters, records every call as one line of text, and
// keeps a ledger of the references it hands out.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/ImportTarget.h"

namespace Testing {

class RecordingHost;

// A reference-counted object of the host: its count and how often the module
// released it.
class HostObject {
public:
    HostObject(RecordingHost& host, std::string name) : host_(host), name_(std::move(name)) {}
    virtual ~HostObject() = default;
    const std::string& Name() const { return name_; }
    int Count() const { return count_; }
    int Releases() const { return releases_; }

protected:
    void CountAddRef();
    bool CountRelease();

    RecordingHost& host_;

private:
    std::string name_;
    int count_ = 1;  // every object leaves the host with one reference
    int releases_ = 0;
};

// How a converter answers a text: the number, or nothing to refuse it.
using ConverterScript = std::function<std::optional<double>(int kind, std::wstring_view text)>;

// Reads the whole text as a decimal number, '.' as the mark; refuses the rest.
std::optional<double> ReadPlainNumber(int kind, std::wstring_view text);

class RecordingHost final : public Plugin::IImportTarget {
public:
    RecordingHost();
    ~RecordingHost();
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    // Scripted answers.
    ConverterScript angleScript = ReadPlainNumber;
    ConverterScript distanceScript = ReadPlainNumber;
    bool returnNullFactory = false;
    bool returnNullConverters = false;
    // The call with this number (counting from 1) throws; 0 for none.
    int throwAtCall = 0;
    // The Release with this number (counting from 1) throws once it has
    // given its reference back, as a faulty host's would; 0 for none.
    int throwAtRelease = 0;

    // Every call so far, one line each: "BeginStation ST1", "SetAngleA 12.5",
    // "CreateAngleConverter 1 -> angle#2", "Convert angle#2 12.30'15 -> true",
    // "Release angle#2".
    const std::vector<std::string>& Calls() const { return calls_; }
    // The calls without the converters' Convert lines.
    std::vector<std::string> CallsWithoutConvert() const;
    // Only the lines that begin with one of `operations`.
    std::vector<std::string> CallsOf(std::initializer_list<std::string_view> operations) const;
    void ClearCalls() { calls_.clear(); }
    // The calls that count toward `throwAtCall`: all but AddRef and Release.
    int CallCount() const { return callCount_; }
    int ReleaseCount() const { return releaseCount_; }

    // Host objects whose count is not 0 or that were released other than
    // exactly once; empty when the ledger balances.
    std::vector<std::string> UnbalancedObjects() const;
    const std::vector<std::unique_ptr<HostObject>>& Objects() const { return objects_; }

    // The host's own side of the call log. Record counts the call and throws
    // at `throwAtCall`; RecordReference only logs.
    void Record(std::string line);
    void RecordReference(std::string line);
    // Counts a Release, throwing at `throwAtRelease`.
    void CountRelease();

    // IImportTarget
    Plugin::IConverterFactory* GetConverterFactory() override;
    void BeginFile(const wchar_t* path) override;
    void SetCurrentLine(int line) override;
    void ReportError(const wchar_t* message) override;
    void SetProgress(float percent) override;
    void SetPointValueA(double value) override;
    void SetPointValueB(double value) override;
    void SetPointValueC(double value) override;
    void SetCode(const wchar_t* code) override;
    void BeginStation(const wchar_t* name) override;
    void SetDate(const wchar_t* date) override;
    void SetStationValue(double value) override;
    void BeginObservation(const wchar_t* name) override;
    void SetAngleB(double value) override;
    void SetAngleA(double value) override;
    void SetObservationValue(double value) override;
    void SetDistanceA(double value) override;
    void SetDistanceC(double value) override;
    void SetDistanceB(double value) override;

    // Makes the converters the factory hands out; public for the factory.
    Plugin::IAngleConverter* NewAngleConverter(int kind);
    Plugin::IDistanceConverter* NewDistanceConverter(int kind);
    std::string NextName(std::string_view kind);

private:
    template <class Object>
    Object* Keep(std::unique_ptr<Object> object);
    void RecordValue(std::string_view operation, double value);
    void RecordText(std::string_view operation, const wchar_t* text);

    std::vector<std::string> calls_;
    std::vector<std::unique_ptr<HostObject>> objects_;
    int callCount_ = 0;
    int releaseCount_ = 0;
    int nextId_ = 1;
};

// UTF-8 of wide text, for call lines and messages.
std::string Utf8(std::wstring_view text);
// A number as the call log writes it: shortest text that reads back the same.
std::string FormatNumber(double value);

}  // namespace Testing
