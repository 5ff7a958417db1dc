// What an MSVC host's headers and runtime give it beyond the imports: the
// pieces of std::exception and type_info that live in the C++ runtime.

#include "Runtime.h"

// The deleting destructors of classes with virtual destructors name it; no
// exception object of this host is ever made with new.
void operator delete(void* block) noexcept { free(block); }
void operator delete(void* block, size_t) noexcept { free(block); }

#if VR08_HOST_UCRT

namespace {
// The list vcruntime keeps the undecorated names it makes in (an SLIST_HEADER).
struct alignas(16) TypeNameList {
    void* header[2];
};
TypeNameList gTypeNames = {};
}  // namespace

IMPORTED const char* __std_type_info_name(const void* data, TypeNameList* list);

const char* type_info::name() const { return __std_type_info_name(&undecorated_, &gTypeNames); }

#else

// What an exception leaving a destructor ends in; vcruntime140.dll has it.
extern "C" void __std_terminate() {
    printf("FAIL: terminate\n");
    fflush(nullptr);
    ExitProcess(3);
}

// What msvcrt.dll's std::exception does when copied and destroyed.
void __std_exception_copy(const ExceptionText* from, ExceptionText* to) {
    *to = {from->text, false};
    if (!from->ownsText || !from->text) return;
    const size_t size = strlen(from->text) + 1;
    auto* copy = static_cast<char*>(malloc(size));
    if (!copy) return;
    for (size_t i = 0; i < size; ++i) copy[i] = from->text[i];
    *to = {copy, true};
}

void __std_exception_destroy(ExceptionText* data) {
    if (data->ownsText) free(const_cast<char*>(data->text));
    *data = {nullptr, false};
}

#endif
