/*
 * Follows text from its tags to its glyphs: RichText turns a string into styled letters,
 * TextLayout breaks and aligns them, Label fits and draws them, and Font supplies the glyphs from
 * an atlas. The glyph cache and the atlas are shared by the whole process, so the tests compare
 * versions and sizes with values read beforehand. Expected widths are measured from the font
 * instead of being written as numbers.
 */
#include "Engine/Render/Texture.h"
#include "Engine/Widgets/Font.h"
#include "Engine/Widgets/Label.h"
#include "Engine/Widgets/RichText.h"
#include "Engine/Widgets/TextLayout.h"
#include "Engine/Widgets/WidgetTest.h"

namespace {

// Drops the styles, so two parses can be compared by their letters alone.
std::u32string Codes(const std::vector<StyledChar>& chars) {
    std::u32string codes;
    for (const StyledChar& c : chars) codes.push_back(c.code);
    return codes;
}

// Differs from the colours in the tags below, so a letter that kept the base colour can be told
// apart.
const Color kBase = Color::FromBytes(10, 20, 30);

// Parses with tags on at size 20 and lays the result out in a rect from the origin.
TextLayout LayOut(std::string_view text, Vector2 size, TextLayoutOptions options = {}) {
    return TextLayout::Make(RichText::Parse(text, true, kBase, 20), Rect{{0, 0}, size}, options);
}

}  // namespace

class TextTest : public WidgetTest {};

TEST_F(TextTest, TagsSetColourAndSizeAndWhatDoesNotReadIsShown) {
    const auto chars =
        RichText::Parse("a<color=#FF0000>b<size=40>c</size></color><color=white>d</color>", true, kBase, 20);
    ASSERT_EQ(Codes(chars), U"abcd");
    EXPECT_EQ(chars[0].colour, kBase);
    EXPECT_EQ(chars[1].colour, Color::FromBytes(255, 0, 0));
    // The size tag nested inside leaves the colour of the outer tag in force.
    EXPECT_EQ(chars[2].colour, Color::FromBytes(255, 0, 0));
    EXPECT_FLOAT_EQ(chars[2].size, 40);
    EXPECT_TRUE(chars[2].sizedByTag);
    EXPECT_FLOAT_EQ(chars[1].size, 20);
    EXPECT_EQ(chars[3].colour, Color{});
    // Eight digits carry the alpha in the last two: 0xC1 is 193, so about 0.757.
    EXPECT_EQ(RichText::Parse("<color=#FFFFFFC1>x", true, kBase, 20)[0].colour.a, 0xC1 / 255.0f);
    const auto styled = RichText::Parse("<b>a<u>b</u></b>c", true, kBase, 20);
    EXPECT_TRUE(styled[0].bold && styled[1].bold && styled[1].underline);
    EXPECT_FALSE(styled[2].bold || styled[2].underline || styled[0].underline);

    struct Case {
        std::string_view text;
        std::string_view shown;
    };
    // A tag that does not read stays as letters: a colour without a value, a size of 0, too few
    // digits, or a closing tag with nothing open. Its closing tag then stays too, as in the first
    // case.
    const Case cases[] = {
        {"5 <color>/ 10</color>", "5 <color>/ 10</color>"},
        {"a < b > c", "a < b > c"},
        {"<size=0>x</size>", "<size=0>x</size>"},
        {"<color=#12>x", "<color=#12>x"},
        {"</b>x", "</b>x"},
        {"<b>粗</b><i>斜</i><u>线</u>", "粗斜线"},
        {"<color=#1AFF1A>3</color>/5", "3/5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RichText::Plain(c.text, true), c.shown) << c.text;
        // Parsing with tags must give the same letters as reading the expected text with tags off,
        // so Plain and Parse cannot drift apart.
        EXPECT_EQ(Codes(RichText::Parse(c.text, true, kBase, 20)), Codes(RichText::Parse(c.shown, false, kBase, 20)))
            << c.text;
    }
    EXPECT_EQ(RichText::Plain("<b>x</b>", false), "<b>x</b>");
}

TEST_F(TextTest, LinesWrapAtSpacesAndBetweenChineseLetters) {
    const float wide = LayOut("word", {1000, 100}).extent.x;
    // Room for two words and the space between them but not for a third.
    const TextLayout latin = LayOut("word word word", {wide * 2.2f, 100});
    EXPECT_EQ(latin.lineCount, 2);
    // The space at the break does not count towards the width of the line.
    EXPECT_NEAR(latin.extent.x, LayOut("word word", {1000, 100}).extent.x, 0.01f);

    const float letter = LayOut("汉", {1000, 100}).extent.x;
    const TextLayout chinese = LayOut("汉字汉字汉字汉", {letter * 3.5f, 1000});
    // Three letters fit in 3.5 widths, so seven make lines of 3, 3 and 1.
    EXPECT_EQ(chinese.lineCount, 3);
    EXPECT_NEAR(chinese.extent.x, letter * 3, 0.01f);

    // A word longer than the line is cut rather than lost, and a newline always breaks.
    EXPECT_EQ(LayOut("wordwordword", {wide, 100}).lineCount, 3);
    // The newline at the end opens an empty third line.
    EXPECT_EQ(LayOut("a\nb\n", {1000, 100}).lineCount, 3);
    EXPECT_EQ(LayOut("a b", {1, 100}, {.wrap = false}).lineCount, 1);
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRect) {
    const TextLayout left = LayOut("hi", {400, 200}, {.alignment = Alignment::upperLeft});
    const TextLayout centre = LayOut("hi", {400, 200}, {.alignment = Alignment::middleCenter});
    const TextLayout right = LayOut("hi", {400, 200}, {.alignment = Alignment::lowerRight});
    EXPECT_NEAR(left.carets[0].x, 0, 0.01f);
    EXPECT_NEAR(centre.carets[0].x, (400 - centre.extent.x) / 2, 0.01f);
    // There is a caret before each letter and one after the last, so two letters have three, and
    // the last touches the right edge.
    EXPECT_NEAR(right.carets[2].x, 400, 0.01f);
    // With y up, moving the block down lowers the caret, by half the spare height for the middle
    // and by all of it for the bottom.
    EXPECT_NEAR(centre.carets[0].y, left.carets[0].y - (200 - left.extent.y) / 2, 0.01f);
    EXPECT_NEAR(right.carets[0].y, left.carets[0].y - (200 - left.extent.y), 0.01f);
}

TEST_F(TextTest, BestFitShrinksLongTextUntilItFits) {
    const Ref<Object> canvas = CanvasWith(R"([{"name": "Text", "rect": {"size": [300, 100]},
      "components": {"Label": {"text": "short", "bestFit": true, "minSize": 10, "maxSize": 60}}}])");
    auto& label = canvas->Get<Label>("Text");
    const int roomy = label.FittedSize();
    label.SetText("a much longer text that needs several lines to fit into the box at all");
    const int tight = label.FittedSize();
    EXPECT_GT(roomy, 40);
    EXPECT_LT(tight, roomy);
    EXPECT_GE(tight, 10);
    label.SetText(std::string(2000, 'x') + " overflowing");
    // Two thousand letters overflow the box even at the smallest size, so the search stops at
    // minSize instead of going below it.
    EXPECT_EQ(label.FittedSize(), 10);
}

TEST_F(TextTest, ClearingTheGlyphCacheStartsTheAtlasAfresh) {
    // Held as a copy, so it outlasts the clearing of the cache below.
    const Font::Glyph before = Font::GetGlyph(U'开', 32);
    EXPECT_GT(before.quad.size.x, 10);
    EXPECT_GT(before.advance, 20);
    const int version = Font::AtlasVersion();
    const int sideBefore = Font::Atlas()->Size().x;
    Font::ClearGlyphCache();
    EXPECT_GT(Font::AtlasVersion(), version);
    // Clearing empties the atlas but does not shrink it.
    EXPECT_EQ(Font::Atlas()->Size().x, sideBefore);
    // The same glyph comes back at the start of the fresh atlas, so a label has to lay itself out again.
    const Font::Glyph again = Font::GetGlyph(U'开', 32);
    EXPECT_EQ(again.quad.size, before.quad.size);
    // The first glyph sits one texel in from the corner on both axes: at a side of 512, 1 / 512.
    EXPECT_EQ(again.uvMin, Vector2(1.0f / static_cast<float>(Font::Atlas()->Size().x)));

    const Ref<Object> canvas = CanvasWith(R"([{"name": "Text", "components": {"Label": {"text": "开始游戏"}}}])");
    WidgetMesh mesh;
    auto& label = canvas->Get<Label>("Text");
    label.Fill(mesh, Affine2{}, Rect{{0, 0}, {400, 100}}, 1);
    const Vector2 firstUv = mesh.Vertices()[3].uv;
    Font::ClearGlyphCache();
    Font::GetGlyph(U'x', 70);  // takes the place where the label's first letter was
    mesh.Clear();
    label.Fill(mesh, Affine2{}, Rect{{0, 0}, {400, 100}}, 1);
    // A label that reused its old layout would give the same coordinates and draw whatever glyph
    // now lies there.
    EXPECT_NE(mesh.Vertices()[3].uv, firstUv);
}

TEST_F(TextTest, TheAtlasGrowsAndKeepsEveryGlyphInside) {
    const int version = Font::AtlasVersion();
    // Even at 40 x 40 texels each, 400 letters need 640000, far more than the 262144 of a 512 x
    // 512 atlas.
    for (char32_t code = U'\u4E00'; code < U'\u4E00' + 400; ++code) Font::GetGlyph(code, 48);
    EXPECT_GT(Font::Atlas()->Size().x, 512);
    // Growing raises the version as clearing does, which tells holders of texture coordinates that
    // theirs are out of date.
    EXPECT_GT(Font::AtlasVersion(), version);
    // Both are fetched again after the growth, so their coordinates must suit the larger atlas,
    // also for the first one, which was placed while it was small.
    const Font::Glyph& last = Font::GetGlyph(U'\u4E00' + 399, 48);
    const Font::Glyph& first = Font::GetGlyph(U'\u4E00', 48);
    for (const Font::Glyph* glyph : {&first, &last}) {
        EXPECT_LE(glyph->uvMax.x, 1);
        EXPECT_LE(glyph->uvMax.y, 1);
        EXPECT_LT(glyph->uvMin.x, glyph->uvMax.x);
    }
}

TEST_F(TextTest, AMissingLetterGetsTheBoxAndBadBytesTheReplacement) {
    const Font::Glyph& box = Font::GetGlyph(U'\U000E0100', 30);
    EXPECT_GT(box.quad.size.x, 0);
    EXPECT_GT(box.advance, 0);
    // 0xFF can start no UTF-8 sequence, and the end holds two bytes of a three-byte letter; each
    // bad byte gives its own replacement. The literal is split because b is a hex digit and would
    // be read as part of the escape.
    EXPECT_EQ(Font::DecodeUtf8("a\xFF"
                               "b\xE5\xBC"),
              (std::vector<char32_t>{U'a', U'\uFFFD', U'b', U'\uFFFD', U'\uFFFD'}));
    // An overlong encoding of zero is refused as well, again with one replacement a byte.
    EXPECT_EQ(Font::DecodeUtf8("开\xC0\x80"), (std::vector<char32_t>{U'开', U'\uFFFD', U'\uFFFD'}));
    EXPECT_GT(Font::LineHeight(30), Font::Ascent(30));
}
