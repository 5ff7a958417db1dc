// vr08-import on Linux loads libxlsxwriter only for --format xlsx: where it
// is not there, or a library of that name lacks a function the writer calls,
// the failure names the library and the system's reason.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tools/vr08-import/output/RecordWriter.h"
#include "tools/vr08-import/output/XlsxLibrary.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;

TEST(ReferenceHostXlsxLibrary, SaysWhichLibraryFailedAndWhy) {
    const struct Case {
        const char* soname;
        const char* said;
        const char* reason;
    } cases[] = {
        {"libvr08-no-such-library.so.4",
         "libvr08-no-such-library.so.4, which writes XLSX, cannot be loaded: ",
         "cannot open shared object file"},
        // A library every Linux process has, without the writer's functions.
        {"libc.so.6", "libc.so.6 has no workbook_new_opt: ", "undefined symbol: workbook_new_opt"},
    };
    for (const Case& c : cases) {
        std::string message;
        try {
            const ReferenceHost::LoadedXlsxLibrary library(c.soname);
        } catch (const ReferenceHost::XlsxError& error) {
            message = error.what();
        }
        EXPECT_THAT(message, AllOf(HasSubstr(c.said), HasSubstr(c.reason))) << c.soname;
    }
}

}  // namespace
