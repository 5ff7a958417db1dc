/*
 * Plays the host for an import and a settings page, entirely in memory. An import takes gFactory
 * from Target, converters from gFactory, and every converter from the fixed pool gPool; each
 * Release puts its object back. gLedger tallies those hand-outs and returns over the shared pool
 * and factory, so it must be Reset before an import and asked for Balanced after it. Operations
 * other than AddRef and Release go to gInjection before they change anything, so one that throws
 * there leaves counters, digest and ledger as they were.
 */
#include "HostObjects.h"

#include "ModuleMemory.h"

namespace {

// Limits the converters alive at one time, not the total of an import: HandOut reuses a slot once
// its last reference is gone.
constexpr int kPoolSize = 64;
constinit PoolObject gPool[kPoolSize];
constinit Factory gFactory;

IAngleConverter* HandOut() {
    for (PoolObject& object : gPool) {
        if (object.inUse) continue;
        object.inUse = true;
        object.references = 1;
        ++gLedger.handedOut;
        return &object;
    }
    printf("FAIL: the host's converter pool ran out\n");
    return nullptr;
}

// A decimal number with '.' or ',' and an optional sign; the host's own way.
bool ParseNumber(const wchar_t* text, double* result) {
    // While scale is 0 the digits belong to the whole part; a separator sets it to 0.1. For
    // "-1,25" value goes 1, 1.2, 1.25 and is negated at the end. A second separator finds scale
    // nonzero and fails.
    double value = 0.0;
    double scale = 0.0;
    bool negative = false;
    bool digits = false;
    for (const wchar_t* at = text; *at; ++at) {
        const wchar_t c = *at;
        if (at == text && (c == L'-' || c == L'+')) {
            negative = c == L'-';
        } else if (c >= L'0' && c <= L'9') {
            digits = true;
            if (scale == 0.0) {
                value = value * 10 + (c - L'0');
            } else {
                value += (c - L'0') * scale;
                scale /= 10;
            }
        } else if ((c == L'.' || c == L',') && scale == 0.0) {
            scale = 0.1;
        } else {
            return false;
        }
    }
    // Refuses empty text, a lone sign and a lone separator; "5." passes as 5. On failure *result
    // is left untouched.
    if (!digits) return false;
    *result = negative ? -value : value;
    return true;
}

}  // namespace

constinit Ledger gLedger;

bool Ledger::Balanced() const {
    for (const PoolObject& object : gPool)
        if (object.inUse) return false;
    // An AddRef by the module fails this even when a matching Release followed. Surplus releases
    // are counted apart from released, so they cannot make up for a missing one.
    return gFactory.references == 0 && overReleased == 0 && addedByModule == 0 &&
           handedOut == released;
}

void Ledger::Reset() {
    // Pointers kept from an earlier import now meet a free slot, so a late Release through one
    // counts as over-released.
    for (PoolObject& object : gPool) object = PoolObject();
    gFactory.references = 0;
    *this = Ledger();
}

void PoolObject::AddRef() {
    ++gLedger.addedByModule;
    ++references;
}

bool PoolObject::Release() {
    if (!inUse || references <= 0) {
        ++gLedger.overReleased;
        return false;
    }
    ++gLedger.released;
    const bool destroyed = --references == 0;
    if (destroyed) inUse = false;
    // Comes after the bookkeeping because it may throw: the reference then still counts as given
    // back and the slot is already free.
    gInjection.Release();
    return destroyed;
}

bool PoolObject::Convert(const wchar_t* text, double* result) {
    gInjection.Call("Convert");
    return ParseNumber(text, result);
}

void Factory::AddRef() {
    ++gLedger.addedByModule;
    ++references;
}

bool Factory::Release() {
    if (references <= 0) {
        ++gLedger.overReleased;
        return false;
    }
    ++gLedger.released;
    const bool destroyed = --references == 0;
    gInjection.Release();
    return destroyed;
}

IAngleConverter* Factory::CreateAngleConverter(int) {
    gInjection.Call("CreateAngleConverter");
    return HandOut();
}

// The pool's objects serve both kinds: the two tables are alike.
IDistanceConverter* Factory::CreateDistanceConverter(int) {
    gInjection.Call("CreateDistanceConverter");
    return reinterpret_cast<IDistanceConverter*>(HandOut());
}

void Target::Mix(const char* operation, const wchar_t* text, double value) {
    // Each step depends on the digest so far, so the same calls in another order give another
    // digest.
    auto mix = [this](uint64_t part) { digest = (digest ^ part) * 1099511628211ull; };
    for (const char* at = operation; *at; ++at) mix(static_cast<unsigned char>(*at));
    if (text)
        for (const wchar_t* at = text; *at; ++at) mix(static_cast<uint64_t>(*at));
    uint64_t bits;
    // Mixes the exact bits, so values that differ only in the last place, or 0.0 and -0.0, are
    // told apart.
    __builtin_memcpy(&bits, &value, sizeof bits);
    mix(bits);
}

IConverterFactory* Target::GetConverterFactory() {
    gInjection.Call("GetConverterFactory");
    // One factory serves every request, so its count can exceed 1, and each request needs its own
    // Release.
    ++gFactory.references;
    ++gLedger.handedOut;
    return &gFactory;
}

// The path is left out of the digest, which therefore does not depend on where the files lie.
void Target::BeginFile(const wchar_t*) {
    gInjection.Call("BeginFile");
    ++files;
    Mix("BeginFile", nullptr, 0);
}

void Target::SetCurrentLine(int line) {
    gInjection.Call("SetCurrentLine");
    Mix("SetCurrentLine", nullptr, line);
}

void Target::ReportError(const wchar_t* message) {
    gInjection.Call("ReportError");
    ++errors;
    Mix("ReportError", message, 0);
}

void Target::SetProgress(float percent) {
    gInjection.Call("SetProgress");
    Mix("SetProgress", nullptr, percent);
}

// The name goes into the digest too, so the same number sent to SetAngleA and SetAngleB gives
// different results.
#define VALUE_OPERATION(Name)         \
    void Target::Name(double value) { \
        gInjection.Call(#Name);       \
        ++values;                     \
        Mix(#Name, nullptr, value);   \
    }
VALUE_OPERATION(SetPointValueA)
VALUE_OPERATION(SetPointValueB)
VALUE_OPERATION(SetPointValueC)
VALUE_OPERATION(SetStationValue)
VALUE_OPERATION(SetAngleB)
VALUE_OPERATION(SetAngleA)
VALUE_OPERATION(SetObservationValue)
VALUE_OPERATION(SetDistanceA)
VALUE_OPERATION(SetDistanceC)
VALUE_OPERATION(SetDistanceB)
#undef VALUE_OPERATION

void Target::SetCode(const wchar_t* code) {
    gInjection.Call("SetCode");
    Mix("SetCode", code, 0);
}

void Target::BeginStation(const wchar_t* name) {
    gInjection.Call("BeginStation");
    ++stations;
    Mix("BeginStation", name, 0);
}

void Target::SetDate(const wchar_t* date) {
    gInjection.Call("SetDate");
    Mix("SetDate", date, 0);
}

void Target::BeginObservation(const wchar_t* name) {
    gInjection.Call("BeginObservation");
    ++observations;
    Mix("BeginObservation", name, 0);
}

bool FileList::HasCurrent() {
    gInjection.Call("HasCurrent");
    return at_ < count_;
}

void FileList::MoveNext() {
    gInjection.Call("MoveNext");
    ++at_;
}

const wchar_t* FileList::GetCurrent() {
    gInjection.Call("GetCurrent");
    // The index is not checked, so HasCurrent must have answered true for this position.
    return paths_[at_];
}

void FileList::Reset() {
    gInjection.Call("Reset");
    at_ = 0;
}

int Settings::ReadInt(const wchar_t*, int defaultValue) {
    gInjection.Call("ReadInt");
    return hasStored ? stored : defaultValue;
}

bool Settings::WriteInt(const wchar_t*, int value) {
    gInjection.Call("WriteInt");
    // The key is ignored: there is one stored value, and after WriteInt of 7 ReadInt answers 7
    // whatever its default.
    stored = value;
    hasStored = true;
    return true;
}

void View::SetTitle(const wchar_t*) { gInjection.Call("SetTitle"); }

void View::AddRow(int, bool, const wchar_t*, const wchar_t*) {
    gInjection.Call("AddRow");
    ++rows;
}

void View::GetRowText(int, BSTR* text) {
    // Must precede the allocation: a throw here leaves *text unset and no string without an owner.
    gInjection.Call("GetRowText");
    *text = SysAllocString(rowText);
    HandedRowText(*text);
}

void View::ShowMessage(const wchar_t*, const wchar_t*) {
    gInjection.Call("ShowMessage");
    ++messages;
}
