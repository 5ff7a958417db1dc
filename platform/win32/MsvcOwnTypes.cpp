#include "platform/win32/MsvcOwnTypes.h"

#include <cstdlib>
#include <cstring>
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
// The whole object, under a name no host knows: the first of each class's
// catchable types, the one the runtime copies by whenever it keeps the
// exception (std::current_exception, a rethrow from a copy).
TypeDescriptor gWholeObject = Describe(".?AVOwnException@VR08@@");

// Our objects are all laid out as the largest of them.
using Object = BadLexicalCast;

char* CopyOfText(const char* text) {
    const std::size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(std::malloc(size));
    if (copy) std::memcpy(copy, text, size);
    return copy;
}

// The ThrowInfo's destructor: the text, when the object owns it.
void Destroy(void* self) {
    auto* object = static_cast<StdException*>(self);
    if (object->ownsText) std::free(const_cast<char*>(object->text));
    object->text = nullptr;
    object->ownsText = false;
}

void* DeletingDestructor(void* self, unsigned /*flags*/) {
    // Never made by new: the storage stays with whoever made the object.
    Destroy(self);
    return self;
}

// A copy as whole as its original, with a text of its own; it outlives the
// original and ends through the ThrowInfo's destructor, which frees it.
void* CopyWhole(void* target, const void* source) {
    const auto& from = *static_cast<const Object*>(source);
    auto& to = *static_cast<Object*>(target);
    to = from;
    to.ownsText = false;
    if (from.ownsText && from.text) {
        to.text = CopyOfText(from.text);
        to.ownsText = to.text != nullptr;
    }
    return target;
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
    CatchableType wholeObject, exception, badAlloc, badCast, badLexicalCast, atlException;
    CatchableTypeArray<2> exceptionTypes;
    CatchableTypeArray<3> badAllocTypes;
    CatchableTypeArray<3> badCastTypes;
    CatchableTypeArray<4> badLexicalCastTypes;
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

// A copy as one of the public classes, which a catch by value makes: the
// host's own destructor of that class ends it, and frees with the host's
// allocator what an owning object holds. So it borrows the original's text;
// such a copy ends with its catch, while the original still stands.
template <const StdExceptionTable& Table, class Layout>
void* CopySlice(void* target, const void* source) {
    const auto& from = *static_cast<const Layout*>(source);
    auto& to = *static_cast<Layout*>(target);
    to = from;
    to.table = TablePointer(Table);
    to.ownsText = false;
    return target;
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
CatchableType ClassType(TypeDescriptor<Length>& descriptor, std::size_t size,
                        void* (*copy)(void*, const void*)) {
    return {0,
            Rva(&descriptor),
            0,
            -1,
            0,
            static_cast<std::int32_t>(size),
            copy ? Rva(reinterpret_cast<const void*>(copy)) : 0};
}

void FillOwn(OwnDescriptions& d) {
    FillClass(d.exceptionClass, gException);
    const BaseClassDescriptor* const exceptionBase[] = {&d.exceptionClass.asBase};
    FillClass(d.badAllocClass, gBadAlloc, exceptionBase);
    FillClass(d.badCastClass, gBadCast, exceptionBase);
    const BaseClassDescriptor* const badCastBases[] = {&d.badCastClass.asBase,
                                                       &d.exceptionClass.asBase};
    FillClass(d.badLexicalCastClass, gBadLexicalCast, badCastBases);

    d.wholeObject = ClassType(gWholeObject, sizeof(Object), &CopyWhole);
    d.exception =
        ClassType(gException, sizeof(StdException), &CopySlice<kExceptionTable, StdException>);
    d.badAlloc =
        ClassType(gBadAlloc, sizeof(StdException), &CopySlice<kBadAllocTable, StdException>);
    d.badCast = ClassType(gBadCast, sizeof(StdException), &CopySlice<kBadCastTable, StdException>);
    d.badLexicalCast = ClassType(gBadLexicalCast, sizeof(BadLexicalCast),
                                 &CopySlice<kBadLexicalCastTable, BadLexicalCast>);
    // Plain data: copied by its bytes.
    d.atlException = ClassType(gAtlException, sizeof(AtlException), nullptr);
    const std::int32_t whole = Rva(&d.wholeObject);
    d.exceptionTypes = {2, {whole, Rva(&d.exception)}};
    d.badAllocTypes = {3, {whole, Rva(&d.badAlloc), Rva(&d.exception)}};
    d.badCastTypes = {3, {whole, Rva(&d.badCast), Rva(&d.exception)}};
    d.badLexicalCastTypes = {4,
                             {whole, Rva(&d.badLexicalCast), Rva(&d.badCast), Rva(&d.exception)}};
    d.atlExceptionTypes = {1, {Rva(&d.atlException)}};
    const std::int32_t destroy = Rva(reinterpret_cast<const void*>(&Destroy));
    d.exceptionInfo = {0, destroy, 0, Rva(&d.exceptionTypes)};
    d.badAllocInfo = {0, destroy, 0, Rva(&d.badAllocTypes)};
    d.badCastInfo = {0, destroy, 0, Rva(&d.badCastTypes)};
    d.badLexicalCastInfo = {0, destroy, 0, Rva(&d.badLexicalCastTypes)};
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
