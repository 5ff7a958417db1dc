#include "platform/ExceptionBridge.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <cstdlib>
#include <cstring>
#include <new>
#include <typeinfo>

#include "platform/HResultException.h"
#include "platform/win32/GuardedCallFrame.h"
#include "platform/win32/MsvcExceptionData.h"
#include "platform/win32/MsvcOwnTypes.h"
#include "platform/win32/RethrownException.h"
#include "platform/win32/ThrownObject.h"
#include "platform/win32/UnwindTarget.h"

// The C runtime's own way of raising an MSVC C++ exception; on x64 it takes
// the image base for the ThrowInfo's RVAs from the ThrowInfo's address.
extern "C" [[noreturn]] void _CxxThrowException(void* object, const void* throwInfo);

namespace Platform {
namespace {

using namespace Msvc;
using Detail::CapturedException;
using Detail::GuardedCall;

char* CopyOfText(const char* text) {
    const std::size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(std::malloc(size));
    if (copy) std::memcpy(copy, text, size);
    return copy;
}

void CopyText(char (&target)[sizeof(Detail::PendingThrow::text)], const char* text) {
    std::strncpy(target, text ? text : kUnknownText, sizeof target - 1);
    target[sizeof target - 1] = '\0';
}

bool IsCxxException(const EXCEPTION_RECORD& record) {
    return record.ExceptionCode == kCxxExceptionCode &&
           record.NumberParameters == kCxxParameterCount &&
           record.ExceptionInformation[0] >= kMagicOldest &&
           record.ExceptionInformation[0] <= kMagicNewest;
}

// A `throw;` as Windows raises it carries neither.
bool CarriesObject(const EXCEPTION_RECORD& record) {
    return record.ExceptionInformation[1] != 0 && record.ExceptionInformation[2] != 0;
}

// What the unwind to the guarded frame gives up: the stack between the
// handler and that frame, where the host's callback and whatever it threw
// from stand.
struct DyingStack {
    std::uintptr_t low;
    std::uintptr_t high;
    bool Holds(std::uintptr_t address) const { return address >= low && address < high; }
};

// Structured exceptions that are the host's own faults (an access violation,
// a RaiseException of its own), not the unwinding of a C++ runtime or of
// longjmp, which carry their own meaning.
bool IsHostFault(DWORD code) {
    constexpr DWORD kGccMask = 0x20FFFFFF;
    constexpr DWORD kGccMagic = 0x20474343;  // STATUS_USER_DEFINED | 'GCC'
    constexpr DWORD kUnwindConsolidate = 0x80000029;
    constexpr DWORD kLongJump = 0x80000026;
    return code != kCxxExceptionCode && (code & kGccMask) != kGccMagic &&
           code != kUnwindConsolidate && code != kLongJump;
}

Detail::RaisedRecord Snapshot(const EXCEPTION_RECORD& record) {
    constexpr DWORD kUnwindFlags = EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND |
                                   EXCEPTION_TARGET_UNWIND | EXCEPTION_COLLIDED_UNWIND;
    Detail::RaisedRecord raised;
    raised.code = record.ExceptionCode;
    raised.flags = record.ExceptionFlags & ~kUnwindFlags;
    raised.address = record.ExceptionAddress;
    raised.count = record.NumberParameters;
    for (DWORD i = 0; i < record.NumberParameters && i < EXCEPTION_MAXIMUM_PARAMETERS; ++i)
        raised.parameters[i] = record.ExceptionInformation[i];
    return raised;
}

EXCEPTION_RECORD RecordOf(const Detail::RaisedRecord& raised) {
    EXCEPTION_RECORD record = {};
    record.ExceptionCode = raised.code;
    record.ExceptionFlags = raised.flags;
    record.ExceptionAddress = raised.address;
    record.NumberParameters = raised.count;
    for (DWORD i = 0; i < raised.count && i < EXCEPTION_MAXIMUM_PARAMETERS; ++i)
        record.ExceptionInformation[i] = raised.parameters[i];
    return record;
}

}  // namespace

ForeignException::~ForeignException() {
    if (captured_.kind == CapturedException::Kind::Object && captured_.object)
        DestroyAndFree(captured_.object, captured_.throwInfo);
    std::free(text_);
}

const char* ForeignException::what() const noexcept {
    if (!text_ && captured_.kind == CapturedException::Kind::Object && captured_.object)
        text_ = TextOf(captured_.object, *static_cast<const ThrowInfo*>(captured_.throwInfo));
    return text_ ? text_ : "an MSVC C++ exception";
}

namespace Detail {

extern "C" void VR08_GuardedCallResume();

namespace {

GuardedCall& CallOf(void* frame) {
    // The frame keeps its GuardedCall where the assembly stored it.
    return **reinterpret_cast<GuardedCall**>(static_cast<char*>(frame) + VR08_GUARDED_CALL_SLOT);
}

// Ends the search or unwind at the guarded frame, which returns true.
[[noreturn]] void StopAtGuardedFrame(void* frame, EXCEPTION_RECORD* record,
                                     DISPATCHER_CONTEXT* dispatch) {
    CONTEXT scratch;
    RtlUnwindEx(frame, reinterpret_cast<void*>(&VR08_GuardedCallResume), record,
                reinterpret_cast<void*>(1), &scratch, dispatch->HistoryTable);
    std::abort();  // RtlUnwindEx does not come back
}

// An MSVC C++ exception on its search pass. Its object is taken over when it
// lives in the frames the module gives up; one that a catch outside keeps (a
// host rethrowing what it is handling) goes on as it came, and the host's
// runtime finds it again where it left it.
EXCEPTION_DISPOSITION OnCxxException(EXCEPTION_RECORD* record, void* frame,
                                     DISPATCHER_CONTEXT* dispatch) {
    GuardedCall& call = CallOf(frame);
    if (call.terminates) std::terminate();
    const DyingStack dying{reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)),
                           reinterpret_cast<std::uintptr_t>(frame)};
    const EXCEPTION_RECORD* thrown = nullptr;
    if (CarriesObject(*record)) {
        if (dying.Holds(record->ExceptionInformation[1])) thrown = record;
    } else {
        const HandledExceptions handled = ExceptionsBeingHandled();
        for (const EXCEPTION_RECORD* candidate : handled.records) {
            if (candidate && IsCxxException(*candidate) && CarriesObject(*candidate) &&
                dying.Holds(candidate->ExceptionInformation[1]))
                thrown = candidate;
        }
        // A runtime that cannot say what it rethrows: leave it all to it.
        if (!thrown && !handled.complete) return ExceptionContinueSearch;
    }
    if (thrown) {
        if (!TakeOverThrownObject(*thrown, call.captured)) return ExceptionContinueSearch;
    } else {
        call.captured = {};
        call.captured.kind = CapturedException::Kind::AsItCame;
        call.captured.record = Snapshot(*record);
    }
    StopAtGuardedFrame(frame, record, dispatch);
}

// A host's fault unwinding towards the host's handler above the module: the
// search is over, and the host's filter, vectored handlers and debugger have
// seen the fault where it happened. The unwind stops here so that the
// module's frames unwind with their cleanups, and goes on from the
// operation's boundary to where it was bound.
EXCEPTION_DISPOSITION OnHostUnwind(EXCEPTION_RECORD* record, void* frame,
                                   DISPATCHER_CONTEXT* dispatch) {
    GuardedCall& call = CallOf(frame);
    if (call.terminates) return ExceptionContinueSearch;
    auto* targetIp = reinterpret_cast<void*>(dispatch->TargetIp);
    void* target = UnwindTargetFrame(*dispatch->ContextRecord, targetIp, dispatch->HistoryTable);
    if (!target) return ExceptionContinueSearch;
    call.captured = {};
    call.captured.kind = CapturedException::Kind::Unwind;
    call.captured.record = Snapshot(*record);
    call.captured.targetFrame = target;
    call.captured.targetIp = targetIp;
    // What a host's __except block finds in RAX: the exception code.
    call.captured.returnValue = record->ExceptionCode;
    StopAtGuardedFrame(frame, record, dispatch);
}

}  // namespace

// The language-specific handler of VR08_CallGuarded's frame.
extern "C" EXCEPTION_DISPOSITION VR08_GuardedCallHandler(EXCEPTION_RECORD* record, void* frame,
                                                         CONTEXT*, void* dispatch) {
    auto* context = static_cast<DISPATCHER_CONTEXT*>(dispatch);
    const DWORD flags = record->ExceptionFlags;
    if (flags & (EXCEPTION_EXIT_UNWIND | EXCEPTION_TARGET_UNWIND)) return ExceptionContinueSearch;
    if (flags & EXCEPTION_UNWINDING)
        return IsHostFault(record->ExceptionCode) ? OnHostUnwind(record, frame, context)
                                                  : ExceptionContinueSearch;
    if (IsCxxException(*record)) return OnCxxException(record, frame, context);
    return ExceptionContinueSearch;
}

void ThrowCaptured(const CapturedException& captured) { throw ForeignException(captured); }

void DescribeCurrentException(PendingThrow& pending) noexcept {
    pending.foreign = {};
    pending.status = 0;
    pending.source = nullptr;
    pending.target = nullptr;
    pending.text[0] = '\0';
    try {
        // Called only from inside a catch block, where there is one to rethrow.
        // cppcheck-suppress rethrowNoCurrentException
        throw;
    } catch (ForeignException& exception) {
        pending.foreign = exception.Take();
        const bool spent =
            pending.foreign.kind == CapturedException::Kind::Object && !pending.foreign.object;
        pending.kind = spent ? PendingThrow::Kind::Exception : PendingThrow::Kind::Foreign;
        if (spent) CopyText(pending.text, exception.what());
    } catch (const std::bad_alloc&) {
        pending.kind = PendingThrow::Kind::BadAlloc;
        CopyText(pending.text, kBadAllocText);
    } catch (const HResultException& exception) {
        pending.kind = PendingThrow::Kind::HResult;
        pending.status = exception.Status();
    } catch (const boost::bad_lexical_cast& exception) {
        pending.kind = PendingThrow::Kind::BadLexicalCast;
        CopyText(pending.text, exception.what());
        pending.source = TypeInfoFor(exception.source_type());
        pending.target = TypeInfoFor(exception.target_type());
    } catch (const std::bad_cast& exception) {
        pending.kind = PendingThrow::Kind::BadCast;
        CopyText(pending.text, exception.what());
    } catch (const std::exception& exception) {
        pending.kind = PendingThrow::Kind::Exception;
        CopyText(pending.text, exception.what());
    } catch (...) {
        pending.kind = PendingThrow::Kind::Exception;
        CopyText(pending.text, kUnknownText);
    }
}

namespace {

// A copy of the host's object thrown on from this call's frame (see
// RaiseTowardsCaller). Should the copy constructor throw, what it threw goes
// on in its place, as it would have from the host's own catch by value.
[[noreturn]] void ThrowCopyOn(void* held, const void* heldInfo) {
    for (;;) {
        const auto& info = *static_cast<const ThrowInfo*>(heldInfo);
        const std::uintptr_t base = ImageBaseOf(&info);
        const CatchableType& type = MostDerived(info, base);
        void* object = AlignUp(__builtin_alloca(StackSizeFor(type)));
        CapturedException refusal;
        const bool copied = CopyGuarded(type, base, object, held, refusal);
        DestroyAndFree(held, heldInfo);
        if (copied) _CxxThrowException(object, &info);
        if (refusal.kind != CapturedException::Kind::Object) {
            const EXCEPTION_RECORD record = RecordOf(refusal.record);
            RaiseException(record.ExceptionCode, record.ExceptionFlags, record.NumberParameters,
                           record.ExceptionInformation);
            std::terminate();
        }
        held = refusal.object;
        heldInfo = refusal.throwInfo;
    }
}

[[noreturn]] void GoOnAsItCame(const CapturedException& foreign) {
    const EXCEPTION_RECORD record = RecordOf(foreign.record);
    if (foreign.kind == CapturedException::Kind::Unwind) {
        EXCEPTION_RECORD unwinding = record;
        CONTEXT scratch;
        RtlUnwindEx(foreign.targetFrame, foreign.targetIp, &unwinding,
                    reinterpret_cast<void*>(foreign.returnValue), &scratch, nullptr);
        std::abort();  // RtlUnwindEx does not come back
    }
    RaiseException(record.ExceptionCode, record.ExceptionFlags, record.NumberParameters,
                   record.ExceptionInformation);
    std::terminate();  // a noncontinuable exception does not come back
}

}  // namespace

// The object lives in this call's own frame: MSVC runs the caller's catch
// before it unwinds the frames in between, so the frame stays in place until
// the catch has ended, when the runtime destroys the object. Out of line, so
// that the operations' frames do not carry the space.
[[gnu::noinline]] void RaiseTowardsCaller(const PendingThrow& pending) {
    if (pending.kind == PendingThrow::Kind::Foreign) {
        if (pending.foreign.kind == CapturedException::Kind::Object)
            ThrowCopyOn(pending.foreign.object, pending.foreign.throwInfo);
        GoOnAsItCame(pending.foreign);
    }

    if (pending.kind == PendingThrow::Kind::HResult) {
        auto* object =
            static_cast<Msvc::AtlException*>(__builtin_alloca(sizeof(Msvc::AtlException)));
        object->status = static_cast<HRESULT>(pending.status);
        _CxxThrowException(object, &ThrowInfoOf(OwnType::AtlException));
    }

    OwnType type = OwnType::Exception;
    if (pending.kind == PendingThrow::Kind::BadAlloc) type = OwnType::BadAlloc;
    if (pending.kind == PendingThrow::Kind::BadCast) type = OwnType::BadCast;
    if (pending.kind == PendingThrow::Kind::BadLexicalCast) type = OwnType::BadLexicalCast;
    // The object owns its text, as MSVC's std::exception does: the runtime
    // and the host copy it through its ThrowInfo, and copies outlive this
    // frame. Without memory it names a text that lasts.
    auto* object =
        static_cast<Msvc::BadLexicalCast*>(__builtin_alloca(sizeof(Msvc::BadLexicalCast)));
    char* text = type == OwnType::BadAlloc ? nullptr : CopyOfText(pending.text);
    object->table = TableOf(type);
    object->text = text ? text : type == OwnType::BadAlloc ? kBadAllocText : kUnknownText;
    object->ownsText = text != nullptr;
    object->source = pending.source;
    object->target = pending.target;
    _CxxThrowException(object, &ThrowInfoOf(type));
}

}  // namespace Detail
}  // namespace Platform
