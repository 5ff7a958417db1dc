// One line through the record parser: the first byte is the code start
// position (signed, so that values below 1 come up), the rest are UTF-16
// code units, two bytes each.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzHost.h"
#include "parser/RecordParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const auto codeStart = static_cast<std::int8_t>(data[0]);
    std::wstring line;
    for (std::size_t i = 1; i + 1 < size; i += 2)
        line.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));

    Testing::RecordingHost host;
    {
        CRecordParser parser(host, codeStart);
        parser.ParseLine(line);
        parser.ParseLine(line);  // converters replaced a second time
    }
    Fuzzing::RequireBalanced(host);
    return 0;
}
