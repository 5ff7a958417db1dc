#pragma once
// The host contract as an MSVC host declares it: plain C++ interfaces in the
// contract's order, laid out by the compiler. GetIdentifier returns its GUID
// by value, as MSVC code writes it.

#include "Runtime.h"

struct IRefCounted {
    virtual void AddRef() = 0;
    virtual bool Release() = 0;
};

struct ISettingsReader {
    virtual void Unused0() = 0;
    virtual int ReadInt(const wchar_t* key, int defaultValue) = 0;
};

struct ISettingsWriter {
    virtual void Unused0() = 0;
    virtual bool WriteInt(const wchar_t* key, int value) = 0;
};

struct IPropertyListView {
    virtual void SetTitle(const wchar_t* title) = 0;
    virtual void AddRow(int row, bool flag, const wchar_t* label, const wchar_t* value) = 0;
    virtual void Unused2() = 0;
    virtual void GetRowText(int row, BSTR* text) = 0;
    virtual void Unused4() = 0;
    virtual void ShowMessage(const wchar_t* text, const wchar_t* caption) = 0;
};

struct IPropertyListViewController {
    virtual void FillPage(IPropertyListView* view) = 0;
    virtual bool ValidatePage() = 0;
    virtual bool GetFlag() = 0;
    virtual void ApplyPage() = 0;
    virtual void Notify() = 0;
};

struct IAngleConverter : IRefCounted {
    virtual bool Convert(const wchar_t* text, double* result) = 0;
};

struct IDistanceConverter : IRefCounted {
    virtual bool Convert(const wchar_t* text, double* result) = 0;
};

struct IConverterFactory : IRefCounted {
    virtual IAngleConverter* CreateAngleConverter(int kind) = 0;
    virtual IDistanceConverter* CreateDistanceConverter(int kind) = 0;
};

struct IFileEnumerator {
    virtual bool HasCurrent() = 0;
    virtual void MoveNext() = 0;
    virtual const wchar_t* GetCurrent() = 0;
    virtual void Reset() = 0;
};

struct IImportTarget {
    virtual IConverterFactory* GetConverterFactory() = 0;
    virtual void BeginFile(const wchar_t* path) = 0;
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
};

struct IPlugin : IRefCounted {
    virtual IPlugin* GetInterface(int id) = 0;
    virtual BSTR GetName() = 0;
    virtual GUID GetIdentifier() = 0;
    virtual int GetNumber() = 0;
    virtual void LoadSettings(ISettingsReader* reader) = 0;
    virtual bool SaveSettings(ISettingsWriter* writer) = 0;
    virtual IPropertyListViewController* GetSettingsPage() = 0;
};

struct IFileImportPlugin : IPlugin {
    virtual BSTR GetFileFilter() = 0;
    virtual BSTR GetDescription() = 0;
};

struct IGroundBasedMIP : IFileImportPlugin {
    virtual void Import(IFileEnumerator* files, IImportTarget* target) = 0;
};

using CreatePluginFunction = IPlugin* (*)();
