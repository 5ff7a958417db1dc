#include <windows.h>

// Nothing to set up or tear down beyond the runtime's own start-up.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
