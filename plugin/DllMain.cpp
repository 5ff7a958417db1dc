#include <windows.h>

// The first load pins the image: FreeLibrary leaves it mapped until the
// process ends, and a later LoadLibraryW takes the same image without
// starting its runtime again. The runtime linked in keeps what it takes once
// per load and never gives it back: winpthreads a TLS index, an event and a
// thread handle, with nothing that frees them; libstdc++ its emergency
// exception pool; libgcc's emulated thread-local variables their memory in
// each thread that used them, freed only as the thread ends. Reloaded, the
// image would take them again, and a host that loads the module per use would
// run out of TLS indexes after about a thousand loads.
//
// Pinning takes a reference on the image already loaded and loads nothing,
// so it may run under the loader lock. Should it fail, this one load still
// works: the module loads all the same.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        HMODULE pinned = nullptr;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                           reinterpret_cast<LPCWSTR>(instance), &pinned);
    }
    return TRUE;
}
