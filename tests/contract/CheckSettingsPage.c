/* The settings page controller, the plugin's second table, driven through a
   host view built in C. */
#include <stdio.h>

#include "Areas.h"
#include "Check.h"
#include "HostSettings.h"
#include "HostView.h"

#define TITLE "Настройка чтения кода"
#define LABEL "Начальная позиция кода"
#define RANGE_MESSAGE "Позиция должна быть числом в интервале от 1 до 39"
#define CAPTION "Ошибка"

/* One array serves two outcomes: its first line alone is the log of a page that merely read the
   row, and both lines are the log of a refusal. The order matters, since callers pick the outcome
   by passing a count of 1 or 2. */
static const char* const kRejected[] = {"GetRowText 0", "ShowMessage " RANGE_MESSAGE " | " CAPTION};

typedef struct ValidateCase {
    const wchar_t* rowText;
    int accepted;
} ValidateCase;

/* clang-format off */
static const ValidateCase kValidateCases[] = {
    /* accepted: whole numbers from 1 to 39, a sign and leading zeros allowed */
    {L"19", 1}, {L"1", 1}, {L"39", 1}, {L"+7", 1}, {L"007", 1},
    /* refused: out of range, not a whole number, or beyond 32 bits */
    {L"0", 0}, {L"40", 0}, {L"-5", 0}, {L"", 0}, {L"7 ", 0}, {L"1.5", 0}, {L"2147483648", 0},
};
/* clang-format on */

/* ApplyPage stores any whole number; the next FillPage shows what it holds. */
typedef struct ApplyCase {
    /* The text is what the user would have typed, and shown is the stored number printed back, so
       "007" returns as "7". The -5 row is refused by ValidatePage in the table above yet expected
       to be stored here: ApplyPage is not expected to repeat the range check. */
    const wchar_t* rowText;
    const char* shown;
} ApplyCase;

static const ApplyCase kApplyCases[] = {
    {L"25", "25"},
    {L"007", "7"},
    {L"-5", "-5"},
};

static void CheckPageIdentity(void* plugin, void* page) {
    CHECK(page != NULL && page != plugin,
          "GetSettingsPage returns the controller part of the object",
          "saw %p, the object is at %p", page, plugin);
    CHECK_POINTER("GetSettingsPage returns the same pointer again", PluginGetSettingsPage(plugin),
                  page);
}

/* The value is compared as text inside the expected AddRow line. Clearing the log just before the
   call makes the two expected lines the complete list of what FillPage may do. */
static void CheckFill(void* page, HostView* view, CallLog* log, const char* value) {
    char row[256];
    snprintf(row, sizeof row, "AddRow 0 1 " LABEL " | %s", value);
    const char* const expected[] = {"SetTitle " TITLE, row};
    LogClear(log);
    PageFillPage(page, view);
    CHECK_LINES("FillPage calls on the view", log, expected, COUNT_OF(expected));
}

static void CheckValidate(void* page, HostView* view, CallLog* log) {
    for (int c = 0; c < COUNT_OF(kValidateCases); ++c) {
        const ValidateCase* row = &kValidateCases[c];
        char what[128];
        /* ValidatePage is given no view, so the page has to use the one it received in FillPage.
           Changing the text in that same view is enough to set up the next row, but a FillPage
           must have come first. */
        view->rowText = row->rowText;
        LogClear(log);
        snprintf(what, sizeof what, "ValidatePage with \"%s\"", UTF8(row->rowText));
        CHECK_INT(what, PageValidatePage(page), row->accepted);
        snprintf(what, sizeof what, "ValidatePage with \"%s\": calls on the view",
                 UTF8(row->rowText));
        CHECK_LINES(what, log, kRejected, row->accepted ? 1 : 2);
    }
}

static void CheckFlagAndNotify(void* page, CallLog* log) {
    LogClear(log);
    CHECK_INT("GetFlag", PageGetFlag(page), 1);
    PageNotify(page);
    CHECK_LINES("GetFlag and Notify make no calls", log, NULL, 0);
}

static void CheckApply(void* plugin, void* page, HostView* view, CallLog* log) {
    for (int c = 0; c < COUNT_OF(kApplyCases); ++c) {
        const ApplyCase* row = &kApplyCases[c];
        view->rowText = row->rowText;
        LogClear(log);
        PageApplyPage(page);
        CHECK_LINES("ApplyPage calls on the view", log, kRejected, 1);
        /* Follows the applied value along both ways out: FillPage must show it, and SaveSettings
           must write it. For "007" the log has to read "AddRow ... | 7" and then "WriteInt
           CodeStartPos 7". */
        CheckFill(page, view, log, row->shown);

        HostSettingsWriter writer;
        InitSettingsWriter(&writer, log);
        /* CheckFill has left its own lines in the shared log; without this clear they would be
           counted against SaveSettings. */
        LogClear(log);
        PluginSaveSettings(plugin, &writer);
        char written[64];
        snprintf(written, sizeof written, "WriteInt CodeStartPos %s", row->shown);
        const char* const expected[] = {written};
        CHECK_LINES("SaveSettings after ApplyPage", log, expected, 1);
    }
}

void CheckSettingsPage(const Module* module) {
    CallLog log;
    HostView view;
    InitView(&view, &log);
    void* plugin = NewPlugin(module);
    void* page = PluginGetSettingsPage(plugin);
    CheckPageIdentity(plugin, page);
    if (page) {
        /* Must run first, because it hands the page the view that the later checks rely on. No
           settings were loaded, so the default 19 is expected. */
        CheckFill(page, &view, &log, "19");
        CheckValidate(page, &view, &log);
        CheckFlagAndNotify(page, &log);
        CheckApply(plugin, page, &view, &log);
    }
    /* Runs even when no page was returned, so the object is given back on both paths. The page
       pointer itself is never released. */
    CHECK_INT("GetSettingsPage adds no reference: one Release destroys the object",
              PluginRelease(plugin), 1);
}
