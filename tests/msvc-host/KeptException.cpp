/*
 * Copies an exception on its way through Run so that Rethrow can throw it after the original is
 * gone. One build leaves this to the exception_ptr functions of the C++ runtime, called inside a
 * catch; the other reads the thrown type's description in an exception filter and copies the
 * object itself. Either way the original goes on to the caller's handler. Rethrow needs a Run that
 * has kept something.
 */
#include "KeptException.h"

#if VR08_HOST_UCRT

__declspec(dllimport) void __ExceptionPtrCreate(void* pointer);
__declspec(dllimport) void __ExceptionPtrDestroy(void* pointer);
__declspec(dllimport) void __ExceptionPtrCurrentException(void* pointer);
__declspec(dllimport, noreturn) void __ExceptionPtrRethrow(const void* pointer);

KeptException::KeptException() { __ExceptionPtrCreate(pointer); }

KeptException::~KeptException() { __ExceptionPtrDestroy(pointer); }

void KeptException::Run(void (*operation)(void* context), void* context) {
    try {
        operation(context);
    } catch (...) {
        // Must happen inside the handler, since there is no current exception outside it.
        __ExceptionPtrCurrentException(pointer);
        throw;
    }
}

void KeptException::Rethrow() { __ExceptionPtrRethrow(pointer); }

#else

IMPORTED __declspec(noreturn) void _CxxThrowException(void* object, const void* throwInfo);

namespace {

// This and CatchableType are laid over data the compiler emitted for the throw, so the order and
// width of their fields must not change.
struct ThrowInfo {
    uint32_t attributes;
    int32_t destructor;
    int32_t forwardCompat;
    int32_t catchableTypes;
};
struct CatchableType {
    uint32_t properties;
    int32_t type;
    int32_t displacement[3];
    int32_t size;
    int32_t copyFunction;
};

constexpr DWORD kCxxException = 0xE06D7363;
constexpr int kContinueSearch = 0;

// The descriptions' offsets count from the image's base.
uintptr_t AtRva(uintptr_t base, int32_t rva) { return base + static_cast<uint32_t>(rva); }

// The search pass's look at a C++ exception: a copy of its object by the
// most derived type's copy constructor.
int Keep(const ExceptionPointers* pointers, KeptException& kept) {
    const ExceptionRecord& record = *pointers->record;
    // Structured exceptions such as access violations pass by unkept. The fourth parameter, the
    // image's base, is needed below to resolve the offsets.
    if (record.code != kCxxException || record.parameterCount < 4) return kContinueSearch;
    const auto* object = reinterpret_cast<const char*>(record.parameters[1]);
    const auto* info = reinterpret_cast<const ThrowInfo*>(record.parameters[2]);
    const uintptr_t base = record.parameters[3];
    const auto* types = reinterpret_cast<const int32_t*>(AtRva(base, info->catchableTypes));
    // Entry 0 of the array is the number of types; the first type, the most derived one, is entry
    // 1.
    const auto* type = reinterpret_cast<const CatchableType*>(AtRva(base, types[1]));
    char* copy = static_cast<char*>(malloc(static_cast<size_t>(type->size)));
    // Simple types, and classes without a copy constructor to call, are copied by their bytes.
    if ((type->properties & 1) || type->copyFunction == 0) {
        for (int32_t i = 0; i < type->size; ++i) copy[i] = object[i];
    } else if (type->properties & 4) {
        // A type with virtual bases takes a further argument; 1 tells its copy constructor to
        // construct those bases too.
        reinterpret_cast<void (*)(void*, const void*, int)>(AtRva(base, type->copyFunction))(
            copy, object, 1);
    } else {
        reinterpret_cast<void (*)(void*, const void*)>(AtRva(base, type->copyFunction))(copy,
                                                                                        object);
    }
    kept.object = copy;
    kept.throwInfo = info;
    // The filter declines the exception, so the __except block never runs and the search goes on
    // to the caller's handlers.
    return kContinueSearch;
}

}  // namespace

KeptException::KeptException() = default;

KeptException::~KeptException() {
    // Only ever kept to be thrown again, which ends the object at its catch.
    free(object);
}

void KeptException::Run(void (*operation)(void* context), void* context) {
    __try {
        operation(context);
    } __except (Keep(static_cast<const ExceptionPointers*>(_exception_info()), *this)) {
    }
}

void KeptException::Rethrow() {
    thrown = true;
    // Throws the kept storage itself, not another copy, so this KeptException must outlive the
    // catch that receives it.
    _CxxThrowException(object, throwInfo);
}

#endif
