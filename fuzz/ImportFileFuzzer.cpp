// A whole file, byte for byte, through the import driver.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzHost.h"
#include "import/ImportDriver.h"
#include "testsupport/TempFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Testing::TempFile file(std::string_view(reinterpret_cast<const char*>(data), size));
    Testing::RecordingHost host;
    const std::int32_t codeStart = 19;
    ImportFile(file.WidePath(), host, codeStart);
    Fuzzing::RequireBalanced(host);
    return 0;
}
