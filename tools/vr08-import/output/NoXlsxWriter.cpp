#include "tools/vr08-import/output/RecordWriter.h"

namespace ReferenceHost {

// A build without libxlsxwriter.
std::unique_ptr<RecordWriter> MakeXlsxWriter(std::ostream&, const OutputStyle&, std::size_t) {
    throw XlsxError("this build of vr08-import has no XLSX (libxlsxwriter was not found)");
}

}  // namespace ReferenceHost
