#pragma once
// An exception kept past the catch that saw it and thrown again later, as a
// host keeps one with std::current_exception and std::rethrow_exception.

#include "Runtime.h"

class KeptException {
public:
    KeptException();
    ~KeptException();
    KeptException(const KeptException&) = delete;
    KeptException& operator=(const KeptException&) = delete;

    // Runs `operation`; what it throws is kept here and goes on to the
    // caller's catch.
    void Run(void (*operation)(void* context), void* context);
    // Throws the kept copy again; once only.
    [[noreturn]] void Rethrow();

#if VR08_HOST_UCRT
    // std::exception_ptr of msvcp140.dll.
    void* pointer[2];
#else
    // msvcrt.dll has no exception_ptr: the copy is made as msvcp140.dll's
    // makes it, through the thrown type's own copy constructor.
    void* object = nullptr;
    const void* throwInfo = nullptr;
    bool thrown = false;
#endif
};
