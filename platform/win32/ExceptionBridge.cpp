#include "platform/ExceptionBridge.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <cstdlib>
#include <cstring>
#include <new>
#include <typeinfo>

#include "platform/HResultException.h"
#include "platform/win32/MsvcExceptionData.h"
#include "platform/win32/MsvcOwnTypes.h"

// The C runtime's own way of raising an MSVC C++ exception; on x64 it takes
// the image base for the ThrowInfo's RVAs from the ThrowInfo's address.
extern "C" [[noreturn]] void _CxxThrowException(void* object, const void* throwInfo);

namespace Platform {
namespace {

using namespace Msvc;

template <class T>
const T* AtRva(std::uintptr_t base, std::int32_t rva) {
    return reinterpret_cast<const T*>(base + static_cast<std::uint32_t>(rva));
}

std::uintptr_t ImageBaseOf(const void* address) {
    void* base = nullptr;
    RtlPcToFileHeader(const_cast<void*>(address), &base);
    return reinterpret_cast<std::uintptr_t>(base);
}

const CatchableType& MostDerived(const ThrowInfo& info, std::uintptr_t base) {
    const auto* types = AtRva<CatchableTypeArray<1>>(base, info.catchableTypes);
    return *AtRva<CatchableType>(base, types->types[0]);
}

// Copies a thrown object as MSVC copies it for a catch by value.
void CopyObject(const CatchableType& type, std::uintptr_t base, void* target, const void* source) {
    if ((type.properties & kSimpleType) || type.copyFunction == 0) {
        std::memcpy(target, source, static_cast<std::size_t>(type.size));
    } else if (type.properties & kHasVirtualBase) {
        reinterpret_cast<CopyFunctionWithVirtualBase>(base + type.copyFunction)(target, source, 1);
    } else {
        reinterpret_cast<CopyFunction>(base + type.copyFunction)(target, source);
    }
}

void DestroyObject(const ThrowInfo& info, std::uintptr_t base, void* object) {
    if (info.destructor != 0) reinterpret_cast<Destructor>(base + info.destructor)(object);
}

bool IsCxxException(const EXCEPTION_RECORD& record) {
    return record.ExceptionCode == kCxxExceptionCode &&
           record.NumberParameters == kCxxParameterCount &&
           record.ExceptionInformation[0] >= kMagicOldest &&
           record.ExceptionInformation[0] <= kMagicNewest && record.ExceptionInformation[1] != 0 &&
           record.ExceptionInformation[2] != 0;
}

char* CopyOfText(const char* text) {
    const std::size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(std::malloc(size));
    if (copy) std::memcpy(copy, text, size);
    return copy;
}

// The what() of an object that is an std::exception, else its type's
// decorated name; in memory from malloc.
char* TextOf(const void* object, const ThrowInfo& info, std::uintptr_t base) {
    const auto* types = AtRva<CatchableTypeArray<1>>(base, info.catchableTypes);
    for (std::int32_t i = 0; i < types->count; ++i) {
        const CatchableType& type = *AtRva<CatchableType>(base, types->types[i]);
        if (std::strcmp(DecoratedName(AtRva<void>(base, type.type)), ".?AVexception@std@@") != 0)
            continue;
        const auto* exception = reinterpret_cast<const StdException*>(
            static_cast<const char*>(object) + type.memberDisplacement);
        const auto what =
            reinterpret_cast<const char* (*)(const void*)>(const_cast<void*>(exception->table[1]));
        return CopyOfText(what(exception));
    }
    return CopyOfText(DecoratedName(AtRva<void>(base, MostDerived(info, base).type)));
}

// Takes over the object an MSVC C++ exception carries: a copy in memory of
// its own, after which the original is destroyed. False when no memory is
// left; the exception is then left alone.
bool TakeOverThrownObject(const EXCEPTION_RECORD& record, Detail::CapturedException& captured) {
    auto* object = reinterpret_cast<void*>(record.ExceptionInformation[1]);
    const auto& info = *reinterpret_cast<const ThrowInfo*>(record.ExceptionInformation[2]);
    const std::uintptr_t base = record.ExceptionInformation[3];
    const CatchableType& type = MostDerived(info, base);
    void* copy = std::malloc(type.size > 0 ? static_cast<std::size_t>(type.size) : 1);
    if (!copy) return false;
    CopyObject(type, base, copy, object);
    captured.text = TextOf(object, info, base);
    DestroyObject(info, base, object);
    captured.object = copy;
    captured.throwInfo = &info;
    return true;
}

void DestroyAndFree(void* object, const void* throwInfo) {
    DestroyObject(*static_cast<const ThrowInfo*>(throwInfo), ImageBaseOf(throwInfo), object);
    std::free(object);
}

void CopyText(char (&target)[sizeof(Detail::PendingThrow::text)], const char* text) {
    std::strncpy(target, text ? text : kUnknownText, sizeof target - 1);
    target[sizeof target - 1] = '\0';
}

}  // namespace

ForeignException::~ForeignException() {
    if (object_) DestroyAndFree(object_, throwInfo_);
    std::free(text_);
}

const char* ForeignException::what() const noexcept {
    return text_ ? text_ : "an MSVC C++ exception";
}

namespace Detail {

extern "C" void VR08_GuardedCallResume();

// The language-specific handler of VR08_CallGuarded's frame. On the search
// pass for an MSVC C++ exception it takes the object over and ends the
// search at its own frame, which then returns true; the host's frames
// between are unwound on the way. Nothing else is ours to touch.
extern "C" EXCEPTION_DISPOSITION VR08_GuardedCallHandler(EXCEPTION_RECORD* record, void* frame,
                                                         CONTEXT* context, void* dispatch) {
    if (record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND))
        return ExceptionContinueSearch;
    if (!IsCxxException(*record)) return ExceptionContinueSearch;
    // The frame keeps its GuardedCall where the assembly stored it.
    constexpr std::size_t kCallSlot = 32;
    auto* call = *reinterpret_cast<GuardedCall**>(static_cast<char*>(frame) + kCallSlot);
    if (!TakeOverThrownObject(*record, call->captured)) return ExceptionContinueSearch;
    RtlUnwindEx(frame, reinterpret_cast<void*>(&VR08_GuardedCallResume), record,
                reinterpret_cast<void*>(1), context,
                static_cast<DISPATCHER_CONTEXT*>(dispatch)->HistoryTable);
    std::abort();  // RtlUnwindEx does not come back
}

void ThrowCaptured(const CapturedException& captured) {
    throw ForeignException(captured.object, captured.throwInfo, captured.text);
}

void DescribeCurrentException(PendingThrow& pending) noexcept {
    pending.object = nullptr;
    pending.throwInfo = nullptr;
    pending.status = 0;
    pending.source = nullptr;
    pending.target = nullptr;
    pending.text[0] = '\0';
    try {
        // Called only from inside a catch block, where there is one to rethrow.
        // cppcheck-suppress rethrowNoCurrentException
        throw;
    } catch (ForeignException& exception) {
        pending.throwInfo = exception.ThrowInfo();
        pending.object = exception.TakeObject();
        pending.kind = pending.object ? PendingThrow::Kind::Foreign : PendingThrow::Kind::Exception;
        if (!pending.object) CopyText(pending.text, exception.what());
    } catch (const std::bad_alloc&) {
        pending.kind = PendingThrow::Kind::BadAlloc;
        CopyText(pending.text, "bad allocation");
    } catch (const HResultException& exception) {
        pending.kind = PendingThrow::Kind::HResult;
        pending.status = exception.Status();
    } catch (const boost::bad_lexical_cast& exception) {
        pending.kind = PendingThrow::Kind::BadLexicalCast;
        CopyText(pending.text, exception.what());
        pending.source = TypeInfoFor(exception.source_type());
        pending.target = TypeInfoFor(exception.target_type());
    } catch (const std::bad_cast& exception) {
        pending.kind = PendingThrow::Kind::BadCast;
        CopyText(pending.text, exception.what());
    } catch (const std::exception& exception) {
        pending.kind = PendingThrow::Kind::Exception;
        CopyText(pending.text, exception.what());
    } catch (...) {
        pending.kind = PendingThrow::Kind::Exception;
        CopyText(pending.text, kUnknownText);
    }
}

// The object lives in this call's own frame: MSVC runs the caller's catch
// before it unwinds the frames in between, so the frame stays in place until
// the catch has ended, when the runtime destroys the object. Out of line, so
// that the operations' frames do not carry the space.
[[gnu::noinline]] void RaiseTowardsCaller(const PendingThrow& pending) {
    if (pending.kind == PendingThrow::Kind::Foreign) {
        const auto& info = *static_cast<const Msvc::ThrowInfo*>(pending.throwInfo);
        const std::uintptr_t base = ImageBaseOf(&info);
        const Msvc::CatchableType& type = MostDerived(info, base);
        void* object = __builtin_alloca(type.size > 0 ? static_cast<std::size_t>(type.size) : 1);
        CopyObject(type, base, object, pending.object);
        DestroyAndFree(pending.object, pending.throwInfo);
        _CxxThrowException(object, &info);
    }

    if (pending.kind == PendingThrow::Kind::HResult) {
        auto* object =
            static_cast<Msvc::AtlException*>(__builtin_alloca(sizeof(Msvc::AtlException)));
        object->status = static_cast<HRESULT>(pending.status);
        _CxxThrowException(object, &ThrowInfoOf(OwnType::AtlException));
    }

    OwnType type = OwnType::Exception;
    if (pending.kind == PendingThrow::Kind::BadAlloc) type = OwnType::BadAlloc;
    if (pending.kind == PendingThrow::Kind::BadCast) type = OwnType::BadCast;
    if (pending.kind == PendingThrow::Kind::BadLexicalCast) type = OwnType::BadLexicalCast;
    const std::size_t textSize = std::strlen(pending.text) + 1;
    auto* object = static_cast<Msvc::BadLexicalCast*>(
        __builtin_alloca(sizeof(Msvc::BadLexicalCast) + textSize));
    char* text = reinterpret_cast<char*>(object + 1);
    std::memcpy(text, pending.text, textSize);
    object->table = TableOf(type);
    object->text = text;
    object->ownsText = false;
    object->source = pending.source;
    object->target = pending.target;
    _CxxThrowException(object, &ThrowInfoOf(type));
}

}  // namespace Detail
}  // namespace Platform
