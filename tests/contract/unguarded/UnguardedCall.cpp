// Code of ours built without the guard, as a source file given other flags
// would be: the guarded-calls check must name its indirect call.

extern "C" __declspec(dllexport) int CallUnchecked(int (*function)()) { return function(); }
