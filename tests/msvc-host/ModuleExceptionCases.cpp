/*
 * Makes the module fail in two ways, by a row text that is no number and by an allocation that
 * fails at a chosen point, and checks which C++ types the host's handlers receive. For the first,
 * small helpers call ApplyPage under one handler each and return a copy of the text for
 * comparison. For the second, CatchOutOfMemory sorts what arrives, while the callers arm the
 * failure with FailModuleAllocation and disarm it with 0 before they go on.
 */
#include "Cases.h"
#include "Check.h"
#include "KeptText.h"
#include "ModuleMemory.h"

namespace {

// ApplyPage with a text that is no number, caught the ways an MSVC host
// writes its handlers; each keeps the what() text (empty when its handler
// did not run). The text lives with the object, so it is copied in the catch.
Text AsBadLexicalCast(IPropertyListViewController* page) {
    Text kept;
    try {
        page->ApplyPage();
    } catch (const boost::bad_lexical_cast& error) {
        kept.Keep(error.what());
    }
    return kept;
}

// Depends on the thrown type listing std::bad_cast among its bases. An exception that does not
// match leaves the helper and reaches the caller; an ApplyPage that returns normally gives an
// empty text.
Text AsBadCast(IPropertyListViewController* page) {
    Text kept;
    try {
        page->ApplyPage();
    } catch (const std::bad_cast& error) {
        kept.Keep(error.what());
    }
    return kept;
}

// What the failure tells of the conversion: "source -> target".
Text ConversionOfFailure(IPropertyListViewController* page) {
    Text kept;
    try {
        page->ApplyPage();
    } catch (const boost::bad_lexical_cast& error) {
        char text[128] = {};
        const char* source = error.source_type().name();
        const char* target = error.target_type().name();
        // Runs on across the three parts, stopping at 127 characters so that the zeroed buffer
        // keeps its terminator. The text expected below takes 96 for the source, 4 for the arrow
        // and 3 for `int`, 103 in all, and so fits uncut.
        size_t at = 0;
        const char* const parts[] = {source, " -> ", target};
        for (const char* part : parts)
            for (size_t i = 0; part[i] && at + 1 < sizeof text; ++i) text[at++] = part[i];
        kept.Keep(text);
    }
    return kept;
}

// The dynamic type's name, and whether dynamic_cast finds std::bad_cast in it.
Text TypeOfFailure(IPropertyListViewController* page, bool* isBadCast) {
    Text kept;
    try {
        page->ApplyPage();
    } catch (const std::exception& error) {
        // typeid on a reference to a polymorphic class gives the type of the object thrown, not
        // std::exception, the type the handler names.
        kept.Keep(typeid(error).name());
        *isBadCast = dynamic_cast<const std::bad_cast*>(&error) != nullptr;
    }
    return kept;
}

// The module's own, whatever its public class, as the SDK names it.
Text AsOwnException(IPropertyListViewController* page) {
    Text kept;
    try {
        page->ApplyPage();
    } catch (const VR08::OwnException& error) {
        kept.Keep(error.what());
    }
    return kept;
}

Text AsExceptionByValue(IPropertyListViewController* page) {
    Text kept;
    try {
        page->ApplyPage();
        // By value on purpose: the copy the catch makes must work too.
        // cppcheck-suppress catchExceptionByValue
    } catch (std::exception error) {
        // The catch has sliced the object to its std::exception part, so this calls the base's own
        // what(); the text must have come along in the copy.
        kept.Keep(error.what());
    }
    return kept;
}

bool ByEllipsis(IPropertyListViewController* page) {
    try {
        page->ApplyPage();
    } catch (...) {
        return true;
    }
    return false;
}

void ApplyPageFailure(IGroundBasedMIP* plugin) {
    View view;
    Settings settings;
    IPropertyListViewController* page = plugin->GetSettingsPage();
    page->FillPage(&view);
    view.rowText = L"abc";
    // The first failure may set up what the runtimes keep for good; so does
    // type_info::name(), which keeps the name it makes.
    ByEllipsis(page);
    bool isBadCast = false;
    Check(strcmp(TypeOfFailure(page, &isBadCast).text, "class boost::bad_lexical_cast") == 0 &&
              isBadCast,
          "typeid and dynamic_cast see boost::bad_lexical_cast and its base std::bad_cast");
    const Text conversion = ConversionOfFailure(page);
    Check(strcmp(conversion.text,
                 "class std::basic_string<wchar_t,struct std::char_traits<wchar_t>,class "
                 "std::allocator<wchar_t> > -> int") == 0,
          "boost::bad_lexical_cast names its source and target types");
    // Measured after the warm-up calls above, so that only what the next five failures leave
    // behind can change it. The kept texts are on the stack and do not count.
    const size_t heap = HeapInUse();
    StartRowTextLedger();
    const Text text = AsBadLexicalCast(page);
    // Guards the comparisons below: a helper whose handler did not run returns an empty text,
    // which would equal this one if it were empty too.
    Check(text.text[0] != '\0',
          "ApplyPage's failure caught as boost::bad_lexical_cast, with a text");
    Check(strcmp(AsBadCast(page).text, text.text) == 0,
          "ApplyPage's failure caught as std::bad_cast");
    Check(strcmp(AsOwnException(page).text, text.text) == 0,
          "ApplyPage's failure caught as VR08::OwnException");
    Check(strcmp(AsExceptionByValue(page).text, text.text) == 0,
          "ApplyPage's failure caught as std::exception by value");
    Check(ByEllipsis(page), "ApplyPage's failure caught by catch (...)");
    Check(HeapInUse() == heap, "ApplyPage's failures left no memory behind");
    Check(RowTextsFreedOnce(), "every row text of the failed ApplyPage calls was freed once");
    printf(
        "ApplyPage(\"abc\"): boost::bad_lexical_cast, what() \"%s\"; also as std::bad_cast, "
        "VR08::OwnException, "
        "std::exception by value and by catch (...); typeid and dynamic_cast agree; "
        "source and target: %s\n",
        text.text, conversion.text);
    plugin->SaveSettings(&settings);
    Check(settings.stored == 19, "a failed ApplyPage keeps the position");
}

// Which of the module's out-of-memory failures a catch received.
struct OutOfMemory {
    // At most one of the three flags is set, as only one handler runs; all three false means the
    // operation returned normally.
    bool badAlloc = false;
    bool atl = false;
    bool other = false;
    HRESULT status = 0;
    char text[64] = {};
};

template <class Operation>
OutOfMemory CatchOutOfMemory(Operation&& operation) {
    OutOfMemory caught;
    try {
        operation();
    } catch (const std::bad_alloc& error) {
        caught.badAlloc = true;
        const char* what = error.what();
        for (size_t i = 0; what && what[i] && i + 1 < sizeof caught.text; ++i)
            caught.text[i] = what[i];
    } catch (const ATL::CAtlException& error) {
        caught.atl = true;
        caught.status = error.m_hr;
    } catch (...) {
        caught.other = true;
    }
    return caught;
}

void CreatePluginOutOfMemory(CreatePluginFunction create) {
    FailModuleAllocation(1);
    const OutOfMemory caught = CatchOutOfMemory([&] { create(); });
    bool asException = false;
    bool typed = false;
    // Armed anew, because the second attempt needs its own failing allocation for the handler that
    // names the base class.
    FailModuleAllocation(1);
    try {
        create();
    } catch (const std::exception& error) {
        asException = true;
        typed = strcmp(typeid(error).name(), "class std::bad_alloc") == 0 &&
                dynamic_cast<const std::bad_alloc*>(&error) != nullptr;
    }
    FailModuleAllocation(0);
    Check(caught.badAlloc && strcmp(caught.text, "bad allocation") == 0,
          "CreatePlugin without memory: std::bad_alloc");
    Check(asException, "CreatePlugin without memory: caught as std::exception");
    Check(typed, "CreatePlugin without memory: typeid and dynamic_cast see std::bad_alloc");
    printf(
        "CreatePlugin without memory: std::bad_alloc, what() \"%s\", also as std::exception "
        "(typeid and dynamic_cast agree)\n",
        caught.text);
}

// Every allocation the module makes in an import fails in turn.
void ImportOutOfMemory(IGroundBasedMIP* plugin, const ImportSummary& whole) {
    int badAlloc = 0;
    int atl = 0;
    int completed = 0;
    int at = 1;
    // Moves the failing allocation on by one each round until an import ends without reaching it.
    // If an import made 40 allocations, rounds 1 to 40 would each fail one, round 41 would break
    // out, and at - 1 would report 40.
    for (;; ++at) {
        WriteImportFiles();
        gLedger.Reset();
        const size_t heap = HeapInUse();
        FailModuleAllocation(at);
        const OutOfMemory caught = CatchOutOfMemory([&] { ImportBoth(plugin); });
        const bool reached = ModuleAllocations() >= at;
        FailModuleAllocation(0);
        if (!reached) break;  // every allocation of the import has failed once
        badAlloc += caught.badAlloc;
        atl += caught.atl;
        // Counts imports that reached the failing allocation and still returned without an
        // exception.
        completed += !caught.badAlloc && !caught.atl && !caught.other;
        CheckAt(!caught.other, "out of memory comes as std::bad_alloc or CAtlException", "Import",
                at, "allocation");
        CheckAt(!caught.atl || caught.status == kOutOfMemory, "CAtlException holds E_OUTOFMEMORY",
                "Import", at, "allocation");
        CheckAt(gLedger.Balanced(), "every host object was released exactly once", "Import", at,
                "allocation");
        CheckAt(DeleteImportFiles(), "both files can be deleted right after", "Import", at,
                "allocation");
        // The baseline was taken in this same round before the failure was armed, so a block lost
        // by this one import shows up under its own allocation number.
        CheckAt(HeapInUse() == heap, "the module's memory was freed", "Import", at, "allocation");
        // The files were just deleted, so they are written again for an import with no failure
        // armed; its summary must equal the undisturbed one, or the failure left something behind
        // in the plugin.
        WriteImportFiles();
        gLedger.Reset();
        CheckAt(ImportBoth(plugin) == whole, "the next import was whole", "Import", at,
                "allocation");
    }
    // The round that broke out of the loop had written the files but not deleted them.
    DeleteImportFiles();
    Check(badAlloc > 0, "some import ran out of memory as std::bad_alloc");
    Check(atl > 0, "some import ran out of memory as ATL::CAtlException");
    printf(
        "Import without memory at each of its %d allocations: %d std::bad_alloc, %d "
        "ATL::CAtlException(0x%08X), %d completed\n",
        at - 1, badAlloc, atl, static_cast<unsigned>(kOutOfMemory), completed);
}

void FillPageOutOfMemory(IGroundBasedMIP* plugin) {
    int badAlloc = 0;
    int atl = 0;
    int at = 1;
    IPropertyListViewController* page = plugin->GetSettingsPage();
    for (;; ++at) {
        // A new View each round, so that rows added before an earlier failure do not carry over.
        View view;
        FailModuleAllocation(at);
        const OutOfMemory caught = CatchOutOfMemory([&] { page->FillPage(&view); });
        const bool reached = ModuleAllocations() >= at;
        FailModuleAllocation(0);
        if (!reached) break;
        badAlloc += caught.badAlloc;
        atl += caught.atl;
        CheckAt(!caught.other, "out of memory comes as std::bad_alloc or CAtlException", "FillPage",
                at, "allocation");
    }
    Check(badAlloc + atl > 0, "FillPage ran out of memory");
    printf(
        "FillPage without memory at each of its %d allocations: %d std::bad_alloc, %d "
        "ATL::CAtlException\n",
        at - 1, badAlloc, atl);
}

}  // namespace

// Needs InterceptModuleImports to have run, since the out-of-memory cases steer the module's
// allocations, and `whole` to come from an import without faults, since each recovery import is
// compared with it.
void ModuleExceptionsAsMsvcTypes(CreatePluginFunction create, IGroundBasedMIP* plugin,
                                 const ImportSummary& whole) {
    ApplyPageFailure(plugin);
    CreatePluginOutOfMemory(create);
    ImportOutOfMemory(plugin, whole);
    FillPageOutOfMemory(plugin);
}
