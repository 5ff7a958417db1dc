#pragma once
// The frame of VR08_CallGuarded, shared by GuardedCall.S and the handler
// that reads it (ExceptionBridge.cpp): preprocessor definitions alone, so
// that the assembler can include this file too.

// Bytes the frame takes below its return address: the callee's shadow
// space (32), the slot below, and padding that keeps the stack 16-aligned
// at the call.
#define VR08_GUARDED_FRAME_SIZE 56
// Where the frame keeps its GuardedCall, above the callee's shadow space;
// the handler finds it from the establisher frame (the stack pointer after
// the prologue).
#define VR08_GUARDED_CALL_SLOT 32
