#include <gtest/gtest.h>

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/ExceptionBridge.h"
#include "platform/HResultException.h"

namespace {

// The text a caller of ours gets for a failure that left an operation through
// ServeCaller and came back through CallOut, as it does when a host built by
// our compiler (vr08-import) calls the Windows module. On Windows the failure
// travels as an MSVC C++ exception in between and comes back as a
// ForeignException; elsewhere it is the same exception all the way.
std::string TextAfterRoundTrip(const std::function<void()>& fail) {
    try {
        Platform::CallOut([&] { Platform::ServeCaller([&] { fail(); }); });
    } catch (const Platform::ForeignException& failure) {
        return std::string("foreign: ") + failure.what();
    } catch (const std::exception& failure) {
        return std::string("own: ") + failure.what();
    }
    return "nothing";
}

#if VR08_MSVC_EXCEPTION_BRIDGE
constexpr const char* kCarried = "foreign: ";
#else
constexpr const char* kCarried = "own: ";
#endif

TEST(ExceptionBridge, AFailureComesBackWithItsText) {
    const boost::bad_lexical_cast badCast;
    const struct {
        const char* name;
        std::function<void()> fail;
        std::string expected;
    } cases[] = {
        {"bad_alloc", [] { throw std::bad_alloc(); },
#if VR08_MSVC_EXCEPTION_BRIDGE
         std::string(kCarried) + "bad allocation"},
#else
         std::string(kCarried) + std::bad_alloc().what()},
#endif
        {"bad_lexical_cast", [] { throw boost::bad_lexical_cast(); },
         std::string(kCarried) + badCast.what()},
        {"runtime_error", [] { throw std::runtime_error("the disk is gone"); },
         std::string(kCarried) + "the disk is gone"},
#if VR08_MSVC_EXCEPTION_BRIDGE
        // Not an std::exception on MSVC's side: its type's decorated name.
        {"HRESULT", [] { throw Platform::HResultException(Platform::kOutOfMemory); },
         std::string(kCarried) + ".?AVCAtlException@ATL@@"},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextAfterRoundTrip(c.fail), c.expected);
    }
}

// Through two boundaries: the inner one takes the MSVC exception over and
// the outer one throws the same object on, as a host's own exception passes
// the module.
TEST(ExceptionBridge, ACarriedExceptionPassesAnotherBoundaryAsItIs) {
    const std::string text = TextAfterRoundTrip([] {
        Platform::CallOut(
            [] { Platform::ServeCaller([] { throw std::runtime_error("from the far side"); }); });
    });
    EXPECT_EQ(text, std::string(kCarried) + "from the far side");
}

}  // namespace
