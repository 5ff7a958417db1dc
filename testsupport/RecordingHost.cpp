/*
 * Turns the calls a module makes on its host into lines of text, so that a test can compare the
 * whole sequence. The host hands out a factory, the factory asks the host for converters, and
 * these objects write to the same log under names of their own. The host keeps them until it is
 * destroyed, so counts can still be read after the last release. Two separate counters, one for
 * logged operations and one for releases, decide when an injected exception is thrown.
 */
#include "testsupport/RecordingHost.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "host/Converters.h"
#include "platform/Utf8.h"

namespace Testing {

std::string Utf8(std::wstring_view text) { return Platform::ToUtf8(text); }

// Gives the shortest %g text that reads back as the same double, so 0.1 is logged as "0.1" and
// 1234.5, which needs five digits, as "1234.5". Seventeen digits restore any finite double; a NaN
// equals nothing, so it runs through all precisions and keeps the last text.
std::string FormatNumber(double value) {
    char text[32];
    for (int precision = 1; precision <= 17; ++precision) {
        (void)std::snprintf(text, sizeof text, "%.*g", precision, value);  // 25 at most
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

// Takes a text only if strtod consumes it to the end: "12.5" gives 12.5, "12.5m" gives nothing.
// The kind is ignored. Blanks in front pass because strtod skips them, blanks behind do not.
std::optional<double> ReadPlainNumber(int, std::wstring_view text) {
    const std::string narrow = Utf8(text);
    // Without this check an empty text would count as fully consumed and give 0.
    if (narrow.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(narrow.c_str(), &end);
    if (end != narrow.c_str() + narrow.size()) return std::nullopt;
    return value;
}

// Reference counting is logged but counts toward no `throwAtCall`; only
// `throwAtRelease` makes a Release throw.
void HostObject::CountAddRef() {
    host_.RecordReference("AddRef " + name_);
    ++count_;
}

bool HostObject::CountRelease() {
    host_.RecordReference("Release " + name_);
    ++releases_;
    const bool destroyed = --count_ == 0;
    // Comes last because it may throw: by then the release is logged and counted, so an injected
    // failure does not make the object look unreleased.
    host_.CountRelease();
    return destroyed;
}

namespace {

// One template serves both converter interfaces, as their Convert has the same signature.
template <class Interface>
class Converter final : public Interface, public HostObject {
public:
    Converter(RecordingHost& host, std::string name, int kind, const ConverterScript& script)
        : HostObject(host, std::move(name)), kind_(kind), script_(script) {}

    void AddRef() override { CountAddRef(); }
    bool Release() override { return CountRelease(); }
    bool Convert(const wchar_t* text, double* result) override {
        const std::optional<double> value = script_(kind_, text);
        host_.Record("Convert " + Name() + " " + Utf8(text) + (value ? " -> true" : " -> false"));
        // A refused text leaves the caller's result untouched.
        if (!value) return false;
        *result = *value;
        return true;
    }

private:
    int kind_;
    // A reference, not a copy: the script must outlive the converter, and a change to it also
    // affects converters already handed out.
    const ConverterScript& script_;
};

class Factory final : public Plugin::IConverterFactory, public HostObject {
public:
    Factory(RecordingHost& host, std::string name) : HostObject(host, std::move(name)) {}

    void AddRef() override { CountAddRef(); }
    bool Release() override { return CountRelease(); }
    Plugin::IAngleConverter* CreateAngleConverter(int kind) override {
        // The host makes and owns the converter, so it stays valid after the factory is released.
        return host_.NewAngleConverter(kind);
    }
    Plugin::IDistanceConverter* CreateDistanceConverter(int kind) override {
        return host_.NewDistanceConverter(kind);
    }
};

}  // namespace

// The log line goes first, so that a call made to fail hands out nothing.
template <class Object>
Object* RecordingHost::Keep(std::unique_ptr<Object> object) {
    // Taken before the move, which leaves the unique_ptr null. The caller gets a plain pointer and
    // must not delete it.
    Object* result = object.get();
    objects_.push_back(std::move(object));
    return result;
}

RecordingHost::RecordingHost() = default;
RecordingHost::~RecordingHost() = default;

void RecordingHost::RecordReference(std::string line) { calls_.push_back(std::move(line)); }

void RecordingHost::CountRelease() {
    // Counts releases over all objects, starting at 1, so 3 fails the third release whichever
    // object it falls on, and 0 fails none.
    if (++releaseCount_ == throwAtRelease)
        throw std::runtime_error("injected failure at release " + std::to_string(releaseCount_));
}

void RecordingHost::Record(std::string line) {
    ++callCount_;
    // Logged before the throw, so the failing call is the last line at that moment. The test below
    // is for equality, so later calls succeed again and are still recorded.
    calls_.push_back(std::move(line));
    if (callCount_ == throwAtCall)
        throw std::runtime_error("injected failure at call " + std::to_string(callCount_));
}

std::vector<std::string> RecordingHost::CallsWithoutConvert() const {
    std::vector<std::string> result;
    for (const auto& call : calls_)
        if (call.rfind("Convert ", 0) != 0) result.push_back(call);
    return result;
}

// Matches whole words at the start of a line: "SetDistance" does not find "SetDistanceA 5", and
// "CreateAngleConverter 1" does not find kind 10. Log order is kept.
std::vector<std::string> RecordingHost::CallsOf(
    std::initializer_list<std::string_view> operations) const {
    std::vector<std::string> result;
    for (const auto& call : calls_)
        for (std::string_view operation : operations)
            if (call.rfind(operation, 0) == 0 &&
                (call.size() == operation.size() || call[operation.size()] == ' ')) {
                result.push_back(call);
                // Keeps a call from being listed twice when two of the operations match it.
                break;
            }
    return result;
}

// Asks for exactly one release as well as a count of 0, so an object that reached 0 through two
// releases is listed too.
std::vector<std::string> RecordingHost::UnbalancedObjects() const {
    std::vector<std::string> result;
    for (const auto& object : objects_)
        if (object->Count() != 0 || object->Releases() != 1)
            result.push_back(object->Name() + " count " + std::to_string(object->Count()) +
                             " releases " + std::to_string(object->Releases()));
    return result;
}

// One counter serves all kinds, so a number never repeats between a factory and a converter and
// shows the order of creation.
std::string RecordingHost::NextName(std::string_view kind) {
    return std::string(kind) + "#" + std::to_string(nextId_++);
}

Plugin::IConverterFactory* RecordingHost::GetConverterFactory() {
    if (returnNullFactory) {
        // A null answer is logged and counts toward throwAtCall like any other, but uses up no
        // number.
        Record("GetConverterFactory -> null");
        return nullptr;
    }
    std::string name = NextName("factory");
    Record("GetConverterFactory -> " + name);
    return Keep(std::make_unique<Factory>(*this, std::move(name)));
}

Plugin::IAngleConverter* RecordingHost::NewAngleConverter(int kind) {
    const std::string operation = "CreateAngleConverter " + std::to_string(kind);
    if (returnNullConverters) {
        Record(operation + " -> null");
        return nullptr;
    }
    std::string name = NextName("angle");
    Record(operation + " -> " + name);
    return Keep(std::make_unique<Converter<Plugin::IAngleConverter>>(*this, std::move(name), kind,
                                                                     angleScript));
}

Plugin::IDistanceConverter* RecordingHost::NewDistanceConverter(int kind) {
    const std::string operation = "CreateDistanceConverter " + std::to_string(kind);
    if (returnNullConverters) {
        Record(operation + " -> null");
        return nullptr;
    }
    std::string name = NextName("distance");
    Record(operation + " -> " + name);
    return Keep(std::make_unique<Converter<Plugin::IDistanceConverter>>(*this, std::move(name),
                                                                        kind, distanceScript));
}

void RecordingHost::RecordValue(std::string_view operation, double value) {
    Record(std::string(operation) + " " + FormatNumber(value));
}

// The text must be a terminated string and not null, since its length is found by scanning it.
void RecordingHost::RecordText(std::string_view operation, const wchar_t* text) {
    Record(std::string(operation) + " " + Utf8(text));
}

void RecordingHost::BeginFile(const wchar_t* path) { RecordText("BeginFile", path); }
void RecordingHost::SetCurrentLine(int line) { Record("SetCurrentLine " + std::to_string(line)); }
void RecordingHost::ReportError(const wchar_t* message) { RecordText("ReportError", message); }
// Eight digits suit a float: 0.1f prints as "0.1", while FormatNumber would show the digits that
// widening to double brings out.
void RecordingHost::SetProgress(float percent) {
    char text[32];
    (void)std::snprintf(text, sizeof text, "%.8g", static_cast<double>(percent));  // 15 at most
    Record(std::string("SetProgress ") + text);
}
void RecordingHost::SetPointValueA(double value) { RecordValue("SetPointValueA", value); }
void RecordingHost::SetPointValueB(double value) { RecordValue("SetPointValueB", value); }
void RecordingHost::SetPointValueC(double value) { RecordValue("SetPointValueC", value); }
void RecordingHost::SetCode(const wchar_t* code) { RecordText("SetCode", code); }
void RecordingHost::BeginStation(const wchar_t* name) { RecordText("BeginStation", name); }
void RecordingHost::SetDate(const wchar_t* date) { RecordText("SetDate", date); }
void RecordingHost::SetStationValue(double value) { RecordValue("SetStationValue", value); }
void RecordingHost::BeginObservation(const wchar_t* name) { RecordText("BeginObservation", name); }
void RecordingHost::SetAngleB(double value) { RecordValue("SetAngleB", value); }
void RecordingHost::SetAngleA(double value) { RecordValue("SetAngleA", value); }
void RecordingHost::SetObservationValue(double value) { RecordValue("SetObservationValue", value); }
void RecordingHost::SetDistanceA(double value) { RecordValue("SetDistanceA", value); }
void RecordingHost::SetDistanceC(double value) { RecordValue("SetDistanceC", value); }
void RecordingHost::SetDistanceB(double value) { RecordValue("SetDistanceB", value); }

}  // namespace Testing
