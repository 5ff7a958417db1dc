#include "platform/win32/MsvcOwnTypes.h"

#include <string>

// Where the image holding this code starts; the descriptions are RVAs from
// here.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace Platform::Msvc {
namespace {

// Our own exceptions in MSVC's form. The descriptors are written to by the
// runtime (type_info caches its undecorated name there), so not const.
TypeDescriptor gException = Describe(".?AVexception@std@@");
TypeDescriptor gBadAlloc = Describe(".?AVbad_alloc@std@@");
TypeDescriptor gBadCast = Describe(".?AVbad_cast@std@@");
TypeDescriptor gBadLexicalCast = Describe(".?AVbad_lexical_cast@boost@@");
TypeDescriptor gAtlException = Describe(".?AVCAtlException@ATL@@");
TypeDescriptor gWideString =
    Describe(".?AV?$basic_string@_WU?$char_traits@_W@std@@V?$allocator@_W@2@@std@@");
TypeDescriptor gString =
    Describe(".?AV?$basic_string@DU?$char_traits@D@std@@V?$allocator@D@2@@std@@");
TypeDescriptor gInt = Describe(".H");
TypeDescriptor gVoid = Describe(".X");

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
    d.atlException = ClassType(gAtlException, sizeof(AtlException));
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

}  // namespace

const ThrowInfo& ThrowInfoOf(OwnType type) {
    const OwnDescriptions& own = Own();
    switch (type) {
        case OwnType::BadAlloc:
            return own.badAllocInfo;
        case OwnType::BadCast:
            return own.badCastInfo;
        case OwnType::BadLexicalCast:
            return own.badLexicalCastInfo;
        case OwnType::AtlException:
            return own.atlExceptionInfo;
        default:
            return own.exceptionInfo;
    }
}

const void* TypeInfoFor(const std::type_info& type) {
    if (type == typeid(std::wstring)) return &gWideString;
    if (type == typeid(std::string)) return &gString;
    if (type == typeid(int)) return &gInt;
    return &gVoid;
}

const void* const* TableOf(OwnType type) {
    switch (type) {
        case OwnType::BadAlloc:
            return TablePointer(kBadAllocTable);
        case OwnType::BadCast:
            return TablePointer(kBadCastTable);
        case OwnType::BadLexicalCast:
            return TablePointer(kBadLexicalCastTable);
        default:
            return TablePointer(kExceptionTable);
    }
}

}  // namespace Platform::Msvc
