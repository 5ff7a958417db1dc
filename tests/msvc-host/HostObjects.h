#pragma once
// The host's side of an import and of the settings page: every call counts
// towards the injection, the reference-counted objects keep a ledger, and
// the target keeps a digest of everything it received.

#include "Injection.h"
#include "Interfaces.h"

// A factory or converter from the host's pool. The module owns the one
// reference each comes with and must give it back exactly once.
class PoolObject : public IAngleConverter {
public:
    void AddRef() override;
    bool Release() override;
    bool Convert(const wchar_t* text, double* result) override;

    int references = 0;
    bool inUse = false;
};

class Factory : public IConverterFactory {
public:
    void AddRef() override;
    bool Release() override;
    IAngleConverter* CreateAngleConverter(int kind) override;
    IDistanceConverter* CreateDistanceConverter(int kind) override;

    int references = 0;
};

// The ledger over the factory and every converter.
struct Ledger {
    int handedOut = 0;
    int released = 0;
    int overReleased = 0;
    int addedByModule = 0;
    // Whether every object handed out came back exactly once.
    bool Balanced() const;
    void Reset();
};
extern Ledger gLedger;

class Target : public IImportTarget {
public:
    IConverterFactory* GetConverterFactory() override;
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

    int files = 0;
    int stations = 0;
    int observations = 0;
    int values = 0;
    int errors = 0;
    uint64_t digest = 1469598103934665603ull;

private:
    void Mix(const char* operation, const wchar_t* text, double value);
};

class FileList : public IFileEnumerator {
public:
    FileList(const wchar_t* const* paths, int count) : paths_(paths), count_(count) {}
    bool HasCurrent() override;
    void MoveNext() override;
    const wchar_t* GetCurrent() override;
    void Reset() override;

private:
    const wchar_t* const* paths_;
    int count_;
    int at_ = 0;
};

class Settings : public ISettingsReader, public ISettingsWriter {
public:
    void ReservedSlot0() override {}
    int ReadInt(const wchar_t* key, int defaultValue) override;
    bool WriteInt(const wchar_t* key, int value) override;

    int stored = 0;
    bool hasStored = false;
};

class View : public IPropertyListView {
public:
    void SetTitle(const wchar_t* title) override;
    void AddRow(int row, bool flag, const wchar_t* label, const wchar_t* value) override;
    void ReservedSlot2() override {}
    void GetRowText(int row, BSTR* text) override;
    void ReservedSlot4() override {}
    void ShowMessage(const wchar_t* text, const wchar_t* caption) override;

    const wchar_t* rowText = L"7";
    int messages = 0;
    int rows = 0;
};
