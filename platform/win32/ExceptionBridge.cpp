#include "platform/ExceptionBridge.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <cstdlib>
#include <cstring>
#include <new>
#include <typeinfo>

#include "platform/HResultException.h"
#include "platform/win32/GuardedCallFrame.h"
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

// Where the subobject `type` describes stands in `object`: past a virtual
// base's offset, read from the object's table of them, when there is one.
const void* SubobjectOf(const void* object, const CatchableType& type) {
    const char* at = static_cast<const char*>(object);
    if (type.vbtableDisplacement >= 0) {
        at += type.vbtableDisplacement;
        const char* offsets = *reinterpret_cast<const char* const*>(at);
        at += *reinterpret_cast<const std::int32_t*>(offsets + type.vbaseDisplacement);
    }
    return at + type.memberDisplacement;
}

// ThrowInfo names no alignment: every copy of a thrown object stands on
// the largest any x64 type asks (a 512-bit vector's).
constexpr std::size_t kObjectAlignment = 64;

void* AlignUp(void* address) {
    const auto value = reinterpret_cast<std::uintptr_t>(address);
    return reinterpret_cast<void*>((value + kObjectAlignment - 1) & ~(kObjectAlignment - 1));
}

std::size_t SizeOf(const CatchableType& type) {
    return type.size > 0 ? static_cast<std::size_t>(type.size) : 1;
}

// Heap memory for a copy, aligned; the block malloc gave sits just before.
void* AllocateAligned(std::size_t size) {
    void* block = std::malloc(size + kObjectAlignment + sizeof(void*));
    if (!block) return nullptr;
    void* object = AlignUp(static_cast<char*>(block) + sizeof(void*));
    static_cast<void**>(object)[-1] = block;
    return object;
}

void FreeAligned(void* object) {
    if (object) std::free(static_cast<void**>(object)[-1]);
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
        const auto* exception = static_cast<const StdException*>(SubobjectOf(object, type));
        const auto what =
            reinterpret_cast<const char* (*)(const void*)>(const_cast<void*>(exception->table[1]));
        return CopyOfText(what(exception));
    }
    return CopyOfText(DecoratedName(AtRva<void>(base, MostDerived(info, base).type)));
}

// Copies as CopyObject does, in a guarded frame of its own, since a copy
// constructor may throw: false when it did, with what it threw in `thrown`.
bool CopyGuarded(const CatchableType& type, std::uintptr_t base, void* target, const void* source,
                 Detail::CapturedException& thrown) {
    struct Copy : Detail::GuardedCall {
        const CatchableType* type;
        std::uintptr_t base;
        void* target;
        const void* source;
    };
    Copy copy;
    copy.invoke = [](Detail::GuardedCall* call) {
        const Copy& self = static_cast<const Copy&>(*call);
        CopyObject(*self.type, self.base, self.target, self.source);
    };
    copy.type = &type;
    copy.base = base;
    copy.target = target;
    copy.source = source;
    if (!Detail::VR08_CallGuarded(&copy)) return true;
    thrown = copy.captured;
    return false;
}

// Takes over the object an MSVC C++ exception carries: a copy in memory of
// its own, after which the original is destroyed. Should its copy
// constructor throw, the original is destroyed all the same and what the
// constructor threw is taken over instead. False when no memory is left;
// the exception is then left alone.
bool TakeOverThrownObject(const EXCEPTION_RECORD& record, Detail::CapturedException& captured) {
    auto* object = reinterpret_cast<void*>(record.ExceptionInformation[1]);
    const auto& info = *reinterpret_cast<const ThrowInfo*>(record.ExceptionInformation[2]);
    const std::uintptr_t base = record.ExceptionInformation[3];
    const CatchableType& type = MostDerived(info, base);
    void* copy = AllocateAligned(SizeOf(type));
    if (!copy) return false;
    Detail::CapturedException refusal;
    if (!CopyGuarded(type, base, copy, object, refusal)) {
        FreeAligned(copy);
        DestroyObject(info, base, object);
        captured = refusal;
        return true;
    }
    captured.text = TextOf(object, info, base);
    DestroyObject(info, base, object);
    captured.object = copy;
    captured.throwInfo = &info;
    return true;
}

void DestroyAndFree(void* object, const void* throwInfo) {
    DestroyObject(*static_cast<const ThrowInfo*>(throwInfo), ImageBaseOf(throwInfo), object);
    FreeAligned(object);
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
    auto* call =
        *reinterpret_cast<GuardedCall**>(static_cast<char*>(frame) + VR08_GUARDED_CALL_SLOT);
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
        CopyText(pending.text, kBadAllocText);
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
        void* held = pending.object;
        const void* heldInfo = pending.throwInfo;
        for (;;) {
            const auto& info = *static_cast<const Msvc::ThrowInfo*>(heldInfo);
            const std::uintptr_t base = ImageBaseOf(&info);
            const Msvc::CatchableType& type = MostDerived(info, base);
            void* object = AlignUp(__builtin_alloca(SizeOf(type) + kObjectAlignment - 1));
            CapturedException refusal;
            const bool copied = CopyGuarded(type, base, object, held, refusal);
            DestroyAndFree(held, heldInfo);
            if (copied) _CxxThrowException(object, &info);
            // Its copy constructor threw: what it threw goes on instead.
            std::free(refusal.text);
            held = refusal.object;
            heldInfo = refusal.throwInfo;
        }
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
    // The object owns its text, as MSVC's std::exception does: the runtime
    // and the host copy it through its ThrowInfo, and copies outlive this
    // frame. Without memory it names a text that lasts.
    auto* object =
        static_cast<Msvc::BadLexicalCast*>(__builtin_alloca(sizeof(Msvc::BadLexicalCast)));
    char* text = type == OwnType::BadAlloc ? nullptr : CopyOfText(pending.text);
    object->table = TableOf(type);
    object->text = text ? text : type == OwnType::BadAlloc ? kBadAllocText : kUnknownText;
    object->ownsText = text != nullptr;
    object->source = pending.source;
    object->target = pending.target;
    _CxxThrowException(object, &ThrowInfoOf(type));
}

}  // namespace Detail
}  // namespace Platform
