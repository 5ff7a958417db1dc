/*
 * Looks up string ids and checks that 101 to 106 give their texts and the other ids tried give
 * none.
 */
#include <gtest/gtest.h>

#include "resources/LoadResourceString.h"
#include "testsupport/RecordingHost.h"

namespace {

// String resources come in blocks of 16: 96 and 111 are the ends of the block with the six texts,
// 112 starts the next.
TEST(LoadResourceString, HasExactlyTheSixTexts) {
    const struct {
        std::uint32_t id;
        const char* text;  // null: no text
    } cases[] = {
        {101, "Ошибка при открытии файла"},
        {102, "Неизвестный формат файла"},
        {103, "Настройка чтения кода"},
        {104, "Начальная позиция кода"},
        {105, "Ошибка"},
        {106, "Позиция должна быть числом в интервале от 1 до 39"},
        {96, nullptr},
        {100, nullptr},
        {107, nullptr},
        {111, nullptr},
        {0, nullptr},
        {1, nullptr},
        {112, nullptr},
        {65535, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // A failed lookup must leave this as it is.
        std::wstring text = L"unchanged";
        EXPECT_EQ(LoadResourceString(c.id, text), c.text != nullptr);
        EXPECT_EQ(Testing::Utf8(text), c.text ? c.text : "unchanged");
    }
}

}  // namespace
