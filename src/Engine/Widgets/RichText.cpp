/*
 * Turns tagged text into styled characters, or into the same text without its tags. Parse and
 * Plain both look for a '<' and the next '>' and hand what lies between to a TagState, which
 * either takes the tag in or refuses it, and a refused tag stays in the text. Parse goes through
 * Walk, which gives each literal stretch the style that held before the next tag. Plain copies
 * bytes and has a loop of its own, which must accept the same tags as Walk, or the two would
 * disagree on what is shown.
 */
#include "Engine/Widgets/RichText.h"

#include "Engine/Widgets/Font.h"

#include <charconv>
#include <optional>
#include <utility>

namespace {

constexpr std::pair<std::string_view, Color> kNamedColours[] = {
    {"white", Color::FromBytes(255, 255, 255)}, {"black", Color::FromBytes(0, 0, 0)},
    {"red", Color::FromBytes(255, 0, 0)},       {"green", Color::FromBytes(0, 128, 0)},
    {"lime", Color::FromBytes(0, 255, 0)},      {"blue", Color::FromBytes(0, 0, 255)},
    {"yellow", Color::FromBytes(255, 255, 0)},  {"orange", Color::FromBytes(255, 165, 0)},
    {"grey", Color::FromBytes(128, 128, 128)},  {"gray", Color::FromBytes(128, 128, 128)},
    {"cyan", Color::FromBytes(0, 255, 255)},    {"magenta", Color::FromBytes(255, 0, 255)},
    {"purple", Color::FromBytes(128, 0, 128)},  {"brown", Color::FromBytes(165, 42, 42)},
};

// Names match exactly, so "red" reads and "Red" doesn't.
std::optional<Color> ReadColour(std::string_view value) {
    if (!value.empty() && value.front() == '#') return Color::FromHex(value);
    for (const auto& [name, colour] : kNamedColours) {
        if (name == value) return colour;
    }
    return std::nullopt;
}

// The whole value has to be a positive whole number. The parse stops at the first character that
// is no digit, so comparing `end` refuses "12px" and "1.5"; an empty or overflowing value comes
// back as an error.
std::optional<float> ReadSize(std::string_view value) {
    int size = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    if (error != std::errc() || end != value.data() + value.size() || size <= 0) return std::nullopt;
    return static_cast<float>(size);
}

/// The open tags, each with what it restores when closed.
class TagState {
public:
    TagState(Color colour, float size) : colour_(colour), size_(size) {}

    /// False for a tag that doesn't read, which is then shown as text.
    bool Apply(std::string_view tag) {
        const bool closing = !tag.empty() && tag.front() == '/';
        if (closing) tag.remove_prefix(1);
        const size_t equals = tag.find('=');
        const std::string_view name = tag.substr(0, equals);
        const std::string_view value = equals == std::string_view::npos ? std::string_view() : tag.substr(equals + 1);
        // A closing tag takes no value, so "/size=3" is refused.
        if (closing) return equals == std::string_view::npos && Close(name);
        if (name == "color" && equals != std::string_view::npos) {
            const auto colour = ReadColour(value);
            if (!colour) return false;
            // The style is saved before it changes, and only once the value has read, so a refused
            // tag leaves the state as it was.
            open_.push_back({Kind::colour, colour_, size_, sized_, underline_, bold_});
            colour_ = *colour;
            return true;
        }
        if (name == "size" && equals != std::string_view::npos) {
            const auto size = ReadSize(value);
            if (!size) return false;
            open_.push_back({Kind::size, colour_, size_, sized_, underline_, bold_});
            size_ = *size;
            sized_ = true;
            return true;
        }
        if (equals != std::string_view::npos) return false;
        if (name == "u") {
            open_.push_back({Kind::underline, colour_, size_, sized_, underline_, bold_});
            underline_ = true;
            return true;
        }
        // Italic changes no style, but it is still put on the stack so that its closing tag finds
        // a partner and is taken out too.
        if (name == "b" || name == "i") {
            open_.push_back({name == "b" ? Kind::bold : Kind::italic, colour_, size_, sized_, underline_, bold_});
            if (name == "b") bold_ = true;
            return true;
        }
        return false;
    }

    StyledChar Style(char32_t code) const { return {code, colour_, size_, underline_, bold_, sized_}; }

private:
    enum class Kind { colour, size, underline, bold, italic };
    // The whole style from before the tag, not just the part that the tag changes.
    struct Open {
        Kind kind;
        Color colour;
        float size;
        bool sized;
        bool underline;
        bool bold;
    };

    // Closes the innermost open tag of that kind and with it every tag opened after it. In
    // "<b><u>x</b>y</u>" the </b> restores the style from before <b>, so y is neither bold nor
    // underlined, and the </u> finds nothing open and is shown as text.
    bool Close(std::string_view name) {
        const Kind kind = name == "color"  ? Kind::colour
                          : name == "size" ? Kind::size
                          : name == "u"    ? Kind::underline
                          : name == "b"    ? Kind::bold
                                           : Kind::italic;
        // An unknown name has come out as italic above, so it has to be refused before the search.
        if (name != "color" && name != "size" && name != "u" && name != "b" && name != "i") return false;
        for (size_t i = open_.size(); i-- > 0;) {
            if (open_[i].kind != kind) continue;
            colour_ = open_[i].colour;
            size_ = open_[i].size;
            sized_ = open_[i].sized;
            underline_ = open_[i].underline;
            bold_ = open_[i].bold;
            open_.erase(open_.begin() + static_cast<ptrdiff_t>(i), open_.end());
            return true;
        }
        return false;
    }

    Color colour_;
    float size_;
    bool sized_ = false;
    bool underline_ = false;
    bool bold_ = false;
    std::vector<Open> open_;
};

// Calls `emit` for each character that is shown. `state` is the caller's own object, because
// `emit` reads the style from it.
template <class Emit>
void Walk(std::string_view text, bool rich, TagState& state, Emit emit) {
    size_t literalStart = 0;
    const auto flush = [&](size_t end) {
        // '<' and '>' are single bytes that never occur inside a longer UTF-8 sequence, so these
        // cuts don't split a character.
        for (const char32_t code : Font::DecodeUtf8(text.substr(literalStart, end - literalStart))) emit(code);
    };
    for (size_t i = 0; rich && i < text.size(); ++i) {
        if (text[i] != '<') continue;
        const size_t close = text.find('>', i);
        // With no '>' ahead, no later '<' can be a tag either, so the rest is literal.
        if (close == std::string_view::npos) break;
        // The tag is tried on a copy, since the text before it must still be emitted in the old
        // style. After a refusal the search goes on at the next character: in "<<b>" the first try
        // is "<b", which fails, and the second is "b", which reads.
        TagState next = state;
        if (!next.Apply(text.substr(i + 1, close - i - 1))) continue;
        flush(i);
        state = std::move(next);
        literalStart = close + 1;
        // The loop's own step then moves past the '>'.
        i = close;
    }
    flush(text.size());
}

}  // namespace

namespace RichText {

std::vector<StyledChar> Parse(std::string_view text, bool rich, Color colour, float size) {
    std::vector<StyledChar> chars;
    TagState state(colour, size);
    Walk(text, rich, state, [&](char32_t code) { chars.push_back(state.Style(code)); });
    return chars;
}

std::string Plain(std::string_view text, bool rich) {
    if (!rich) return std::string(text);
    std::string plain;
    // Colour and size don't matter here; the state only decides which tags read. Bytes carry no
    // style, so the tag can be applied without a copy.
    TagState state({}, 1);
    size_t literalStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        const size_t close = text.find('>', i);
        if (close == std::string_view::npos) break;
        if (!state.Apply(text.substr(i + 1, close - i - 1))) continue;
        plain.append(text.substr(literalStart, i - literalStart));
        literalStart = close + 1;
        i = close;
    }
    plain.append(text.substr(literalStart));
    return plain;
}

}  // namespace RichText
