/*
 * Copies, destroys and reads the text of a thrown MSVC object, using only the tables its ThrowInfo
 * points to. Those tables hold RVAs, so each lookup needs the base of the image they belong to.
 * Taking an object over allocates memory, copies under guard and then destroys the original; the
 * copy later ends through the same ThrowInfo. Calls into the object's code go through
 * VR08_CallGuarded, with arguments and results carried in a struct derived from GuardedCall.
 */
#include "platform/win32/ThrownObject.h"

#include <cstdlib>
#include <cstring>
#include <exception>

namespace Platform::Msvc {
namespace {

template <class T>
const T* AtRva(std::uintptr_t base, std::int32_t rva) {
    // Through uint32_t first: an RVA of 0x80000000 or more is negative as int32_t and would be
    // sign-extended to an address below the base.
    return reinterpret_cast<const T*>(base + static_cast<std::uint32_t>(rva));
}

template <class Function>
Function FunctionAtRva(std::uintptr_t base, std::int32_t rva) {
    return reinterpret_cast<Function>(base + static_cast<std::uint32_t>(rva));
}

// Where the subobject `type` describes stands in `object`: past a virtual
// base's offset, read from the object's table of them, when there is one.
const void* SubobjectOf(const void* object, const CatchableType& type) {
    const char* at = static_cast<const char*>(object);
    // A negative displacement means no virtual base. Otherwise, with the object at 0x1000, a
    // vbtableDisplacement of 8 and a table entry of 16, the subobject is at 0x1008 + 16 = 0x1018,
    // plus memberDisplacement.
    if (type.vbtableDisplacement >= 0) {
        at += type.vbtableDisplacement;
        const char* offsets = *reinterpret_cast<const char* const*>(at);
        at += *reinterpret_cast<const std::int32_t*>(offsets + type.vbaseDisplacement);
    }
    return at + type.memberDisplacement;
}

// The largest alignment any x64 type asks (a 512-bit vector's).
constexpr std::size_t kObjectAlignment = 64;

std::size_t SizeOf(const CatchableType& type) {
    return type.size > 0 ? static_cast<std::size_t>(type.size) : 1;
}

void CopyObject(const CatchableType& type, std::uintptr_t base, void* target, const void* source) {
    // A type without a copy constructor, or marked simple, is copied by its bytes.
    if ((type.properties & kSimpleType) || type.copyFunction == 0) {
        std::memcpy(target, source, static_cast<std::size_t>(type.size));
    } else if (type.properties & kHasVirtualBase) {
        // The final 1 tells the constructor that it builds a complete object, so it must construct
        // the virtual bases too.
        FunctionAtRva<CopyFunctionWithVirtualBase>(base, type.copyFunction)(target, source, 1);
    } else {
        FunctionAtRva<CopyFunction>(base, type.copyFunction)(target, source);
    }
}

char* CopyOfText(const char* text) {
    const std::size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(std::malloc(size));
    if (copy) std::memcpy(copy, text, size);
    return copy;
}

// Drops what a guarded call captured: a copied object is destroyed.
void Discard(const Detail::CapturedException& captured) {
    if (captured.kind == Detail::CapturedException::Kind::Object && captured.object)
        DestroyAndFree(captured.object, captured.throwInfo);
}

}  // namespace

std::uintptr_t ImageBaseOf(const void* address) {
    void* base = nullptr;
    // Leaves the base null, and so gives 0, when the address lies in no loaded image.
    RtlPcToFileHeader(const_cast<void*>(address), &base);
    return reinterpret_cast<std::uintptr_t>(base);
}

const CatchableType& MostDerived(const ThrowInfo& info, std::uintptr_t base) {
    const auto* types = AtRva<CatchableTypeArray<1>>(base, info.catchableTypes);
    return *AtRva<CatchableType>(base, types->types[0]);
}

void* AlignUp(void* address) {
    const auto value = reinterpret_cast<std::uintptr_t>(address);
    // Rounds up to a multiple of 64: 0x1008 + 63 = 0x1047, masked to 0x1040. An address already
    // aligned stays as it is.
    return reinterpret_cast<void*>((value + kObjectAlignment - 1) & ~(kObjectAlignment - 1));
}

// Aligning skips at most 63 bytes, so a 24-byte object needs 87.
std::size_t StackSizeFor(const CatchableType& type) { return SizeOf(type) + kObjectAlignment - 1; }

// The block malloc gave sits just before the object.
void* AllocateFor(const CatchableType& type) {
    // Room for the pointer, up to 63 bytes of alignment and the object. Starting the alignment
    // past the pointer's size keeps slot -1 inside the block.
    void* block = std::malloc(SizeOf(type) + kObjectAlignment + sizeof(void*));
    if (!block) return nullptr;
    void* object = AlignUp(static_cast<char*>(block) + sizeof(void*));
    static_cast<void**>(object)[-1] = block;
    return object;
}

void FreeAllocated(void* object) {
    if (object) std::free(static_cast<void**>(object)[-1]);
}

bool CopyGuarded(const CatchableType& type, std::uintptr_t base, void* target, const void* source,
                 Detail::CapturedException& thrown) {
    struct Copy : Detail::GuardedCall {
        const CatchableType* type;
        std::uintptr_t base;
        void* target;
        const void* source;
    };
    Copy copy;
    // The lambda captures nothing, so all it needs travels in the struct.
    copy.invoke = [](Detail::GuardedCall* call) {
        const Copy& self = static_cast<const Copy&>(*call);
        CopyObject(*self.type, self.base, self.target, self.source);
    };
    copy.type = &type;
    copy.base = base;
    copy.target = target;
    copy.source = source;
    // A nonzero result means the constructor threw; `thrown` is written only then.
    if (!Detail::VR08_CallGuarded(&copy)) return true;
    thrown = copy.captured;
    return false;
}

void DestroyObject(const ThrowInfo& info, std::uintptr_t base, void* object) {
    // No destructor means the type has nothing to run at its end.
    if (info.destructor == 0) return;
    struct Destroy : Detail::GuardedCall {
        Msvc::Destructor destructor;
        void* object;
    };
    Destroy destroy;
    destroy.invoke = [](Detail::GuardedCall* call) {
        const Destroy& self = static_cast<const Destroy&>(*call);
        self.destructor(self.object);
    };
    destroy.terminates = true;
    destroy.destructor = FunctionAtRva<Msvc::Destructor>(base, info.destructor);
    destroy.object = object;
    Detail::VR08_CallGuarded(&destroy);
}

// `object` must come from AllocateFor, and the image holding the ThrowInfo must still be loaded,
// since the destructor is found through it.
void DestroyAndFree(void* object, const void* throwInfo) {
    DestroyObject(*static_cast<const ThrowInfo*>(throwInfo), ImageBaseOf(throwInfo), object);
    FreeAllocated(object);
}

bool TakeOverThrownObject(const EXCEPTION_RECORD& record, Detail::CapturedException& captured) {
    // The x64 record's parameters: the object at 1, its ThrowInfo at 2 and the base of the image
    // that threw at 3.
    auto* object = reinterpret_cast<void*>(record.ExceptionInformation[1]);
    const auto& info = *reinterpret_cast<const ThrowInfo*>(record.ExceptionInformation[2]);
    const std::uintptr_t base = record.ExceptionInformation[3];
    const CatchableType& type = MostDerived(info, base);
    void* copy = AllocateFor(type);
    if (!copy) return false;
    Detail::CapturedException refusal;
    if (!CopyGuarded(type, base, copy, object, refusal)) {
        // The constructor did not finish, so there is no object in this memory to destroy; it is
        // only freed.
        FreeAllocated(copy);
        DestroyObject(info, base, object);
        captured = refusal;
        return true;
    }
    // Only after the copy has succeeded, since the copy constructor reads from the original.
    DestroyObject(info, base, object);
    captured = {};
    captured.object = copy;
    // The ThrowInfo is not copied: it stays in the image that threw and is needed again to destroy
    // the copy.
    captured.throwInfo = &info;
    return true;
}

char* TextOf(const void* object, const ThrowInfo& info) {
    const std::uintptr_t base = ImageBaseOf(&info);
    const auto* types = AtRva<CatchableTypeArray<1>>(base, info.catchableTypes);
    const char* name = DecoratedName(AtRva<void>(base, MostDerived(info, base).type));
    for (std::int32_t i = 0; i < types->count; ++i) {
        const CatchableType& type = *AtRva<CatchableType>(base, types->types[i]);
        // Compared by name, not by address: each image carries its own descriptor for
        // std::exception.
        if (std::strcmp(DecoratedName(AtRva<void>(base, type.type)), ".?AVexception@std@@") != 0)
            continue;
        struct What : Detail::GuardedCall {
            const StdException* exception;
            const char* text;
        };
        What what;
        what.invoke = [](Detail::GuardedCall* call) {
            What& self = static_cast<What&>(*call);
            // Slot 0 of MSVC's table is the deleting destructor, slot 1 is what().
            const auto function = reinterpret_cast<const char* (*)(const void*)>(
                const_cast<void*>(self.exception->table[1]));
            self.text = function(self.exception);
        };
        // what() expects the std::exception part, which need not stand at the start of the whole
        // object.
        what.exception = static_cast<const StdException*>(SubobjectOf(object, type));
        what.text = nullptr;
        if (Detail::VR08_CallGuarded(&what)) {
            Discard(what.captured);
            break;
        }
        // Copied because the text may belong to the object and end with it. A null text falls
        // through to the decorated name.
        if (what.text) return CopyOfText(what.text);
        break;
    }
    return CopyOfText(name);
}

}  // namespace Platform::Msvc
