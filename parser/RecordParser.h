#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "convert/ValueSetter.h"
#include "fieldfile/Fields.h"
#include "guarded/Converters.h"
#include "guarded/ImportTarget.h"

// Reads the lines of one file and sends its station and observation records
// to the import target. Made per file, after the file has been read; it holds
// the host's converter factory and the current converters, which records
// replace as their type codes ask.
class CRecordParser {
public:
    // Asks the target for its converter factory and the factory for a first
    // angle converter (sexagesimal) and distance converter. What their
    // Release throws goes to `releaseFailure`, which must outlive the parser
    // (without one it is dropped).
    CRecordParser(Guarded::ImportTarget target, std::int32_t codeStartPosition,
                  Guarded::ReleaseFailure* releaseFailure = nullptr);
    CRecordParser(const CRecordParser&) = delete;
    CRecordParser& operator=(const CRecordParser&) = delete;
    ~CRecordParser() = default;

    void ParseLine(const std::wstring& line);
    // Whether any line so far was a record.
    bool IsRecognized() const noexcept { return recognized_; }

private:
    void SelectUnits();
    void ReadRecord(FieldFile::RecordKind kind);
    void ReadDateAndCode();
    void SetAngleValue(const std::wstring& text, const ValueSetter& setter);
    void SetDistanceValue(const std::wstring& text, const ValueSetter& setter);

    ValueSetter Setter(ValueSetter::Operation operation) const noexcept {
        return {target_, operation};
    }
    const std::wstring& NameField() const noexcept;

    Guarded::ImportTarget target_;
    std::int32_t codeStartPosition_;
    bool recognized_ = false;
    std::vector<std::wstring> fields_;
    // Destroyed bottom-up: the distance converter is released first.
    Guarded::ConverterFactory factory_;
    Guarded::AngleConverter angleConverter_;
    Guarded::DistanceConverter distanceConverter_;
    std::wstring angleText_;  // scratch for the normalised angle text
};
