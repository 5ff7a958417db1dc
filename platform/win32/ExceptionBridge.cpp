#include "platform/ExceptionBridge.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <cstdlib>
#include <cstring>
#include <new>
#include <typeinfo>

#include "platform/HResultException.h"
#include "platform/win32/MsvcExceptionData.h"

// The C runtime's own way of raising an MSVC C++ exception; on x64 it takes
// the image base for the ThrowInfo's RVAs from the ThrowInfo's address.
extern "C" [[noreturn]] void _CxxThrowException(void* object, const void* throwInfo);

// Where the image holding this code starts; our own descriptions are RVAs
// from here.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace Platform {
namespace {

using namespace Msvc;

// Our own exceptions in MSVC's form. The descriptors are written to by the
// runtime (type_info caches its undecorated name there), so not const.
TypeDescriptor gException = Describe(".?AVexception@std@@");
TypeDescriptor gBadAlloc = Describe(".?AVbad_alloc@std@@");
TypeDescriptor gBadCast = Describe(".?AVbad_cast@std@@");
TypeDescriptor gBadLexicalCast = Describe(".?AVbad_lexical_cast@boost@@");
TypeDescriptor gAtlException = Describe(".?AVCAtlException@ATL@@");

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
        if (std::strcmp(DecoratedName(AtRva<void>(base, type.type)), gException.name) != 0)
            continue;
        const auto* exception = reinterpret_cast<const StdException*>(
            static_cast<const char*>(object) + type.memberDisplacement);
        const auto what = reinterpret_cast<const char* (*)(const void*)>(exception->table[1]);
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

constexpr const char kUnknownText[] = "Unknown exception";

void* DeletingDestructor(void* self, unsigned /*flags*/) {
    // Our objects live in the frame that raised them, never on a heap.
    return self;
}

const char* What(const void* self) {
    const char* text = static_cast<const StdException*>(self)->text;
    return text ? text : kUnknownText;
}

std::int32_t Rva(const void* address) {
    return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(address) -
                                     reinterpret_cast<std::uintptr_t>(&__ImageBase));
}

// The RTTI of one of our classes: its locator, its hierarchy and its entry
// in the hierarchies of the classes derived from it.
template <int Bases>
struct ClassInfo {
    CompleteObjectLocator locator;
    ClassHierarchyDescriptor hierarchy;
    BaseClassDescriptor asBase;
    std::int32_t bases[Bases];
};

// Everything our objects' tables and our ThrowInfos point at, in this
// image's static memory; filled once (Own()), before the first object.
struct OwnDescriptions {
    ClassInfo<1> exceptionClass;
    ClassInfo<2> badAllocClass;
    ClassInfo<2> badCastClass;
    ClassInfo<3> badLexicalCastClass;
    CatchableType exception, badAlloc, badCast, badLexicalCast, atlException;
    CatchableTypeArray<1> exceptionTypes;
    CatchableTypeArray<2> badAllocTypes;
    CatchableTypeArray<2> badCastTypes;
    CatchableTypeArray<3> badLexicalCastTypes;
    CatchableTypeArray<1> atlExceptionTypes;
    ThrowInfo exceptionInfo, badAllocInfo, badCastInfo, badLexicalCastInfo, atlExceptionInfo;
};
OwnDescriptions gOwn;

// std::exception's table, one per class: typeid and dynamic_cast find the
// class through the locator before the first slot.
struct StdExceptionTable {
    const CompleteObjectLocator* locator;
    void* (*deletingDestructor)(void*, unsigned);
    const char* (*what)(const void*);
};
constexpr StdExceptionTable kExceptionTable{&gOwn.exceptionClass.locator, &DeletingDestructor,
                                            &What};
constexpr StdExceptionTable kBadAllocTable{&gOwn.badAllocClass.locator, &DeletingDestructor, &What};
constexpr StdExceptionTable kBadCastTable{&gOwn.badCastClass.locator, &DeletingDestructor, &What};
constexpr StdExceptionTable kBadLexicalCastTable{&gOwn.badLexicalCastClass.locator,
                                                 &DeletingDestructor, &What};

const void* const* TablePointer(const StdExceptionTable& table) {
    return reinterpret_cast<const void* const*>(&table.deletingDestructor);
}

// `bases`: the class's own descriptor first, then those of its bases.
template <std::size_t Length, int Bases>
void FillClass(ClassInfo<Bases>& info, TypeDescriptor<Length>& type,
               const BaseClassDescriptor* const (&bases)[Bases - 1]) {
    info.asBase = {Rva(&type), Bases - 1, 0, -1, 0, kHasHierarchyDescriptor, Rva(&info.hierarchy)};
    info.bases[0] = Rva(&info.asBase);
    for (int i = 1; i < Bases; ++i) info.bases[i] = Rva(bases[i - 1]);
    info.hierarchy = {0, 0, Bases, Rva(info.bases)};
    info.locator = {1, 0, 0, Rva(&type), Rva(&info.hierarchy), Rva(&info.locator)};
}

template <std::size_t Length>
void FillClass(ClassInfo<1>& info, TypeDescriptor<Length>& type) {
    info.asBase = {Rva(&type), 0, 0, -1, 0, kHasHierarchyDescriptor, Rva(&info.hierarchy)};
    info.bases[0] = Rva(&info.asBase);
    info.hierarchy = {0, 0, 1, Rva(info.bases)};
    info.locator = {1, 0, 0, Rva(&type), Rva(&info.hierarchy), Rva(&info.locator)};
}

template <std::size_t Length>
CatchableType ClassType(TypeDescriptor<Length>& descriptor, std::size_t size) {
    // Our objects copy by their bytes: they own nothing.
    return {0, Rva(&descriptor), 0, -1, 0, static_cast<std::int32_t>(size), 0};
}

void FillOwn(OwnDescriptions& d) {
    FillClass(d.exceptionClass, gException);
    const BaseClassDescriptor* const exceptionBase[] = {&d.exceptionClass.asBase};
    FillClass(d.badAllocClass, gBadAlloc, exceptionBase);
    FillClass(d.badCastClass, gBadCast, exceptionBase);
    const BaseClassDescriptor* const badCastBases[] = {&d.badCastClass.asBase,
                                                       &d.exceptionClass.asBase};
    FillClass(d.badLexicalCastClass, gBadLexicalCast, badCastBases);

    d.exception = ClassType(gException, sizeof(StdException));
    d.badAlloc = ClassType(gBadAlloc, sizeof(StdException));
    d.badCast = ClassType(gBadCast, sizeof(StdException));
    d.badLexicalCast = ClassType(gBadLexicalCast, sizeof(BadLexicalCast));
    d.atlException = ClassType(gAtlException, sizeof(Msvc::AtlException));
    d.exceptionTypes = {1, {Rva(&d.exception)}};
    d.badAllocTypes = {2, {Rva(&d.badAlloc), Rva(&d.exception)}};
    d.badCastTypes = {2, {Rva(&d.badCast), Rva(&d.exception)}};
    d.badLexicalCastTypes = {3, {Rva(&d.badLexicalCast), Rva(&d.badCast), Rva(&d.exception)}};
    d.atlExceptionTypes = {1, {Rva(&d.atlException)}};
    // Nothing to destroy: the text lives beside the object.
    d.exceptionInfo = {0, 0, 0, Rva(&d.exceptionTypes)};
    d.badAllocInfo = {0, 0, 0, Rva(&d.badAllocTypes)};
    d.badCastInfo = {0, 0, 0, Rva(&d.badCastTypes)};
    d.badLexicalCastInfo = {0, 0, 0, Rva(&d.badLexicalCastTypes)};
    d.atlExceptionInfo = {0, 0, 0, Rva(&d.atlExceptionTypes)};
}

const OwnDescriptions& Own() {
    [[maybe_unused]] static const bool filled = (FillOwn(gOwn), true);
    return gOwn;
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
    pending.text[0] = '\0';
    try {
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

    const OwnDescriptions& own = Own();
    if (pending.kind == PendingThrow::Kind::HResult) {
        auto* object =
            static_cast<Msvc::AtlException*>(__builtin_alloca(sizeof(Msvc::AtlException)));
        object->status = static_cast<HRESULT>(pending.status);
        _CxxThrowException(object, &own.atlExceptionInfo);
    }

    const std::size_t textSize = std::strlen(pending.text) + 1;
    auto* object = static_cast<Msvc::BadLexicalCast*>(
        __builtin_alloca(sizeof(Msvc::BadLexicalCast) + textSize));
    char* text = reinterpret_cast<char*>(object + 1);
    std::memcpy(text, pending.text, textSize);
    object->text = text;
    object->ownsText = false;
    object->source = nullptr;
    object->target = nullptr;
    switch (pending.kind) {
        case PendingThrow::Kind::BadAlloc:
            object->table = TablePointer(kBadAllocTable);
            _CxxThrowException(object, &own.badAllocInfo);
        case PendingThrow::Kind::BadLexicalCast:
            object->table = TablePointer(kBadLexicalCastTable);
            _CxxThrowException(object, &own.badLexicalCastInfo);
        case PendingThrow::Kind::BadCast:
            object->table = TablePointer(kBadCastTable);
            _CxxThrowException(object, &own.badCastInfo);
        default:
            object->table = TablePointer(kExceptionTable);
            _CxxThrowException(object, &own.exceptionInfo);
    }
}

}  // namespace Detail
}  // namespace Platform
