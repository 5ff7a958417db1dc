/* How an MSVC-built x64 host sees the module: tables of function pointers,
   `this` first, and results read exactly as MSVC reads them. Nothing here
   knows the module's C++ declarations. */
#ifndef VR08_CONTRACT_ABI_H
#define VR08_CONTRACT_ABI_H

#include <stdbool.h>
#include <stdint.h>

/* The generic entry of a table. Casting through it keeps GCC's check of
   function-pointer casts quiet without hiding a real mismatch elsewhere. */
typedef void (*AnyFn)(void);

/* The operation at `slot` (from 0) of the table an object points to. */
static inline AnyFn SlotOf(const void* object, int slot) {
    AnyFn const* table = *(AnyFn const* const*)object;
    return table[slot];
}

/* A bool result as MSVC reads it: AL alone. Kept as a byte so that a check
   can print a value other than 0 or 1 instead of folding it into true. */
typedef unsigned char MsvcBool;

/* Results of the host's own operations. An MSVC callee sets only AL for a
   bool and EAX for an int; the rest of RAX holds whatever was there. These
   fill the rest with garbage on purpose, so that a module reading more than
   the declared width goes wrong here rather than in a customer's host. */
typedef uint64_t HostBoolResult;
typedef uint64_t HostIntResult;

static inline HostBoolResult HostBool(bool value) {
    return UINT64_C(0x5A5A5A5A5A5A5A00) | (value ? 1u : 0u);
}

static inline HostIntResult HostInt(int32_t value) {
    return UINT64_C(0xA5A5A5A500000000) | (uint32_t)value;
}

#endif
