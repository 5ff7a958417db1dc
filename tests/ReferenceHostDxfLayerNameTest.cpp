// A record's code names its DXF layer: safe for CAD programs, and distinct
// for distinct codes, as CAD programs compare names without regard to case.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vr08-import/output/DxfLayerName.h"
#include "tools/vr08-import/output/DxfText.h"

namespace {

using ReferenceHost::DxfCodePage;

// SafeLayerName returns UTF-8 whatever the page: the page only decides which characters survive,
// and each one it lacks becomes a single underscore, as do control characters and the punctuation
// in the third row.
TEST(ReferenceHostDxfLayerName, CodesBecomeNamesCadProgramsTake) {
    // This string has to outlive the table below, because a row holds only a view of its 400
    // bytes.
    const std::string longCyrillic = [] {
        std::string text;
        for (int i = 0; i < 200; ++i) text += "\xD0\x96";  // Ж, two bytes each
        return text;
    }();
    // The code is a view, but the expected text owns its characters: one row builds it with
    // substr, and a view of that temporary would dangle.
    struct Case {
        std::string_view code;
        DxfCodePage page;
        std::string expected;
    };
    // In the long row, byte 255 would be the first half of the 128th letter, so the cut falls back
    // to 254 bytes, which is 127 whole letters. Literals such as "\xD0\x94" "1" are split because
    // a hex escape would otherwise take the following digit as its own.
    const Case cases[] = {
        // code                                 page                  layer
        {"TREE", DxfCodePage::Ansi1251, "TREE"},
        {"", DxfCodePage::Ansi1251, "_"},
        {"a<b>c/d\\e\"f:g;h?i*j|k=l`m", DxfCodePage::Ansi1251, "a_b_c_d_e_f_g_h_i_j_k_l_m"},
        {"tab\there\nline\x7F", DxfCodePage::Ansi1251, "tab_here_line_"},
        {"\xD0\x94\xD0\xB5\xD1\x80\xD0\xB5\xD0\xB2\xD0\xBE", DxfCodePage::Ansi1251,
         "\xD0\x94\xD0\xB5\xD1\x80\xD0\xB5\xD0\xB2\xD0\xBE"},  // Дерево
        // A character the page lacks: é in 1251, Д in 1252, one beyond the BMP.
        {"Caf\xC3\xA9", DxfCodePage::Ansi1251, "Caf_"},
        {"Caf\xC3\xA9", DxfCodePage::Ansi1252, "Caf\xC3\xA9"},
        {"\xD0\x94"
         "1",
         DxfCodePage::Ansi1252, "_1"},
        {"x\xF0\x9F\x98\x80", DxfCodePage::Ansi1252, "x_"},
        {"bad\xFF", DxfCodePage::Ansi1252, "bad_"},  // not UTF-8
        // 255 bytes at most, never half a character.
        {std::string_view(longCyrillic), DxfCodePage::Ansi1251, longCyrillic.substr(0, 254)},
        {"spaces and-dashes.$ok", DxfCodePage::Ansi1252, "spaces and-dashes.$ok"},
    };
    for (const Case& c : cases) {
        // Forty bytes keep the long code's trace short and end on a whole letter, since its
        // letters take two bytes each.
        SCOPED_TRACE(std::string(c.code.substr(0, 40)));
        EXPECT_EQ(ReferenceHost::SafeLayerName(c.code, c.page), c.expected);
    }
}

TEST(ReferenceHostDxfLayerName, DistinctCodesGetLayersDistinctInAnyCase) {
    using ReferenceHost::PointKind;
    // A missing code and an empty one are separate inputs here, and both must fall to VR08_POINTS
    // rather than to the "_" that SafeLayerName gives for empty text.
    struct Case {
        PointKind kind;
        std::optional<std::string_view> code;
        std::string_view layer;
    };
    // In the order the records come: a later code whose name a former one
    // holds in another case (or that the replacement makes equal) takes a
    // number; the same code keeps its layer.
    const Case cases[] = {
        // kind                  code                               layer
        {PointKind::Station, "ignored", "VR08_STATIONS"},
        {PointKind::Observation, std::nullopt, "VR08_POINTS"},
        {PointKind::Observation, "", "VR08_POINTS"},
        {PointKind::Observation, "Tree", "Tree"},
        {PointKind::Observation, "TREE", "TREE~2"},
        {PointKind::Observation, "tree", "tree~3"},
        {PointKind::Observation, "Tree", "Tree"},
        {PointKind::Observation, "a/b", "a_b"},
        {PointKind::Observation, "a_b", "a_b~2"},
        {PointKind::Observation, "vr08_points", "vr08_points~2"},
        {PointKind::Observation, "0", "0~2"},
        {PointKind::Observation, "\xC3\x89t\xC3\xA9", "\xC3\x89t\xC3\xA9"},    // Été
        {PointKind::Observation, "\xC3\xA9T\xC3\x89", "\xC3\xA9T\xC3\x89~2"},  // éTÉ
    };
    // One object serves all the rows, so their order matters. Tree takes its plain name, TREE then
    // gets ~2 and tree ~3, while the second Tree finds its first layer again. The codes 0 and
    // vr08_points get ~2 on first sight, because those names are already held before any code asks
    // for them.
    ReferenceHost::DxfLayers layers(DxfCodePage::Ansi1252);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code.value_or("(none)")));
        EXPECT_EQ(layers.LayerOf(c.kind, c.code), c.layer);
    }
    // Layers are listed once each, in order of first use: thirteen rows give eleven names, as
    // VR08_POINTS and Tree each come up twice. Plain 0 is absent, since no record was put on it.
    const std::vector<std::string_view> used = {"VR08_STATIONS",
                                                "VR08_POINTS",
                                                "Tree",
                                                "TREE~2",
                                                "tree~3",
                                                "a_b",
                                                "a_b~2",
                                                "vr08_points~2",
                                                "0~2",
                                                "\xC3\x89t\xC3\xA9",
                                                "\xC3\xA9T\xC3\x89~2"};
    EXPECT_EQ(layers.Used(), used);

    // Cyrillic folds too: ДЕРЕВО after Дерево.
    ReferenceHost::DxfLayers cyrillic(DxfCodePage::Ansi1251);
    // A fresh object starts its own numbering. It needs page 1251, because under 1252 these
    // letters would turn into underscores and the case folding would go untested.
    EXPECT_EQ(cyrillic.LayerOf(PointKind::Observation,
                               "\xD0\x94\xD0\xB5\xD1\x80\xD0\xB5\xD0\xB2\xD0\xBE"),
              "\xD0\x94\xD0\xB5\xD1\x80\xD0\xB5\xD0\xB2\xD0\xBE");
    EXPECT_EQ(cyrillic.LayerOf(PointKind::Observation,
                               "\xD0\x94\xD0\x95\xD0\xA0\xD0\x95\xD0\x92\xD0\x9E"),
              "\xD0\x94\xD0\x95\xD0\xA0\xD0\x95\xD0\x92\xD0\x9E~2");
}

TEST(ReferenceHostDxfLayerName, TextsAreWrittenInTheDrawingsCodePage) {
    struct Case {
        std::string_view text;
        DxfCodePage page;
        std::string_view expected;
    };
    // Expected values are bytes of the drawing's page, not UTF-8: Т is U+0422 and becomes 0xD2 in
    // 1251. Page 1252 lacks it, so it is written as \U+0422, and the 5 after it is the text's own
    // digit.
    const Case cases[] = {
        // text                     page                  bytes
        {"P1", DxfCodePage::Ansi1251, "P1"},
        {"\xD0\xA2"
         "5",
         DxfCodePage::Ansi1251,
         "\xD2"
         "5"},                                                        // Т5
        {"\xD1\x91\xE2\x84\x96", DxfCodePage::Ansi1251, "\xB8\xB9"},  // ё№
        {"\xD0\xA2"
         "5",
         DxfCodePage::Ansi1252, "\\U+04225"},
        {"Caf\xC3\xA9", DxfCodePage::Ansi1252, "Caf\xE9"},
        {"Caf\xC3\xA9", DxfCodePage::Ansi1251, "Caf\\U+00E9"},
        {"\xE2\x82\xAC", DxfCodePage::Ansi1252, "\x80"},  // €
        {"\xF0\x9F\x98\x80", DxfCodePage::Ansi1252, "?"},
        {"a\nb\rc", DxfCodePage::Ansi1252, "a_b_c"},
        {"\xFF", DxfCodePage::Ansi1252, "\\U+FFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        // AppendDxfText adds to what the string holds, so each row needs an empty one.
        std::string out;
        ReferenceHost::AppendDxfText(out, c.text, c.page);
        EXPECT_EQ(out, c.expected);
    }
}

}  // namespace
