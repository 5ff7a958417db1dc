#pragma once
// What receives an import. Lent to the module for the whole of Import; not
// reference counted. Texts are valid only during the call.

#include "host/Converters.h"

namespace Plugin {

struct IImportTarget {
    // Carries one reference that the caller owns.
    virtual IConverterFactory* GetConverterFactory() = 0;
    virtual void BeginFile(const wchar_t* path) = 0;
    // Zero-based index of the line being read, or -1 once the file is done.
    virtual void SetCurrentLine(int line) = 0;
    virtual void ReportError(const wchar_t* message) = 0;
    virtual void SetProgress(float percent) = 0;
    virtual void SetPointValueA(double value) = 0;
    virtual void SetPointValueB(double value) = 0;
    virtual void SetPointValueC(double value) = 0;
    virtual void SetCode(const wchar_t* code) = 0;
    virtual void BeginStation(const wchar_t* name) = 0;
    virtual void SetDate(const wchar_t* date) = 0;
    virtual void SetStationValue(double value) = 0;
    virtual void BeginObservation(const wchar_t* name) = 0;
    virtual void SetAngleB(double value) = 0;
    virtual void SetAngleA(double value) = 0;
    virtual void SetObservationValue(double value) = 0;
    virtual void SetDistanceA(double value) = 0;
    virtual void SetDistanceC(double value) = 0;
    virtual void SetDistanceB(double value) = 0;

protected:
    ~IImportTarget() = default;
};

}  // namespace Plugin
