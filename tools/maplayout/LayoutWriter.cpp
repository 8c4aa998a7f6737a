/*
 * Turns a layout, one verb to a line, into the JSON text of a scene. The lines are split into
 * words and `key=value` pairs, a first pass gathers the lobes, and a second hands each line to the
 * method of its verb. Those methods add finished entries to the container on top of a stack, which
 * `group` pushes and `end` pops; the bottom one is the scene, rendered last. Seeds, beach width,
 * sizes, roads and taken circles act only on the lines after them, so the order of the layout
 * matters. An error throws a `LayoutError`, and no text is returned.
 */
#include "LayoutWriter.h"

#include "MapLayout.h"

#include <sstream>

namespace {

std::vector<Line> Read(std::istream& layout) {
    std::vector<Line> lines;
    std::string text;
    int number = 0;
    while (std::getline(layout, text)) {
        // Counted before blank and `#` lines are skipped, so that errors name the line of the
        // layout itself.
        ++number;
        Line line;
        line.number = number;
        const size_t start = text.find_first_not_of(" \t");
        if (start == std::string::npos || text[start] == '#') continue;
        line.text = text.substr(start);
        // Notes and raw objects keep their text unsplit, since their spaces and equals signs are
        // content. Only the first word is taken out, for `Handle` to compare.
        if (line.text.rfind("//", 0) == 0 || line.text.rfind("object ", 0) == 0) {
            line.words = {line.text.substr(0, line.text.find(' '))};
            lines.push_back(line);
            continue;
        }
        std::istringstream words(line.text);
        std::string word;
        while (words >> word) {
            const size_t equals = word.find('=');
            // The verb and its first argument are never read as keys, even with an equals sign in
            // them. Keys don't take up an index among the words, and of a repeated key the last
            // one wins.
            if (equals != std::string::npos && line.words.size() > 1) {
                line.keys[word.substr(0, equals)] = word.substr(equals + 1);
            } else {
                line.words.push_back(word);
            }
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> RenderEntries(const Container& container) {
    std::vector<std::string> out;
    for (size_t i = 0; i < container.entries.size(); ++i) {
        const Entry& entry = container.entries[i];
        for (const std::string& note : entry.notes) out.push_back(note);
        for (size_t k = 0; k < entry.lines.size(); ++k) {
            // JSON allows no comma after the last element, so one goes only on the closing line of
            // an entry that another follows. Notes never get one.
            const bool last = k + 1 == entry.lines.size();
            out.push_back(entry.lines[k] + (last && i + 1 < container.entries.size() ? "," : ""));
        }
    }
    for (const std::string& note : container.notes) out.push_back(note);
    return out;
}

}  // namespace

// Lobes, name counters and containers outlive the call, so each writer runs a single layout.
std::string LayoutWriter::Run(std::istream& layout) {
    std::vector<Line> lines = Read(layout);
    // The ground covers every lobe, also those listed after it.
    for (const Line& line : lines) {
        if (!line.words.empty() && line.words[0] == "land") lobes_.push_back(LobeOf(line));
    }
    // The scene's own container stays at the bottom throughout, so `Add` and `World` can use
    // `back()` untested.
    containers_.push_back({});
    for (const Line& line : lines) {
        line_ = line.number;
        Handle(line);
    }
    if (containers_.size() != 1) Fail("a group is not closed by \"end\"");
    return Render();
}

void LayoutWriter::Fail(const std::string& message) const {
    throw LayoutError(fmt::format("line {}: {}", line_, message));
}

double LayoutWriter::Parse(const std::string& text, const std::string& what) const {
    try {
        size_t used = 0;
        const double value = std::stod(text, &used);
        // `stod` stops at the first character that doesn't fit: "12abc" gives 12 with 2 characters
        // used, and must fail like a word with no number at all. Its two exceptions, for no number
        // and for one out of range, are both `logic_error`.
        if (used == text.size()) return value;
    } catch (const std::logic_error&) {
    }
    Fail(fmt::format("\"{}\" is not a number", what));
}

double LayoutWriter::Number(const Line& line, size_t index) const {
    if (index >= line.words.size()) Fail(fmt::format("\"{}\" needs more numbers", line.words[0]));
    return Parse(line.words[index], line.words[index]);
}

// Only a missing word gives the fallback; one that is there but is no number still fails.
double LayoutWriter::Optional(const Line& line, size_t index, double fallback) const {
    return index < line.words.size() ? Number(line, index) : fallback;
}

std::optional<double> LayoutWriter::Key(const Line& line, const std::string& key) const {
    const auto found = line.keys.find(key);
    if (found == line.keys.end()) return std::nullopt;
    return Parse(found->second, key + "=" + found->second);
}

std::optional<std::pair<double, double>> LayoutWriter::KeyPair(const Line& line, const std::string& key,
                                                               char separator) const {
    const auto found = line.keys.find(key);
    if (found == line.keys.end()) return std::nullopt;
    const std::string& text = found->second;
    // The search starts at the second character so that a leading minus isn't taken for the
    // separator: "-5-10" splits into -5 and 10.
    const size_t at = text.find(separator, 1);
    if (at == std::string::npos) Fail(fmt::format("{}= takes two numbers apart by \"{}\"", key, separator));
    return std::make_pair(Parse(text.substr(0, at), key + "=" + text), Parse(text.substr(at + 1), key + "=" + text));
}

const std::string& LayoutWriter::Word(const Line& line, size_t index) const {
    if (index >= line.words.size()) Fail(fmt::format("\"{}\" needs more words", line.words[0]));
    return line.words[index];
}

Lobe LayoutWriter::LobeOf(const Line& line) const {
    return Lobe({Number(line, 1), Number(line, 2)}, Number(line, 3), Number(line, 4), Optional(line, 5, 0));
}

std::vector<Point2> LayoutWriter::Points(const Line& line, size_t first) const {
    std::vector<Point2> points;
    // An odd number of coordinates fails in `Number`, which finds no word for the last z.
    for (size_t i = first; i < line.words.size(); i += 2) points.push_back({Number(line, i), Number(line, i + 1)});
    if (points.size() < 2) Fail("a path needs two points or more");
    return points;
}

void LayoutWriter::Handle(const Line& line) {
    const std::string& verb = line.words[0];
    if (verb == "//") {
        containers_.back().notes.push_back(line.text);
    } else if (verb == "object") {
        // Written as it stands, so it has to be a whole object without a comma after it;
        // `RenderEntries` puts that in.
        Add({line.text.substr(std::string("object ").size())});
    } else if (verb == "seed") {
        random_.Seed(static_cast<uint64_t>(Number(line, 1)));
    } else if (verb == "beach") {
        beach_ = Number(line, 1);
    } else if (verb == "group") {
        OpenGroup(line);
    } else if (verb == "end") {
        CloseGroup();
    } else if (verb == "land") {
        Land(line);
    } else if (verb == "ground") {
        Ground(line);
    } else if (verb == "road") {
        Road(line);
    } else if (verb == "size") {
        sizes_[TemplateAddress(Word(line, 1))] = Number(line, 2);
    } else if (verb == "put") {
        Put(line);
    } else if (verb == "row") {
        Row(line);
    } else if (verb == "scatter") {
        Scatter(line);
    } else if (verb == "area") {
        Area(line);
    } else if (verb == "forest") {
        Forest(line);
    } else if (verb == "keep") {
        // Writes nothing: the circle only holds off later scatters. `Patches` tests against its
        // own list and doesn't see it.
        taken_.push_back({World({Number(line, 1), Number(line, 2)}), Number(line, 3)});
    } else if (verb == "cover") {
        Cover(line);
    } else if (verb == "patch") {
        Patch(line);
    } else if (verb == "patches") {
        Patches(line);
    } else if (verb == "square") {
        Square(line);
    } else if (verb == "disc") {
        Disc(line);
    } else {
        Fail(fmt::format("no such verb \"{}\"", verb));
    }
}

void LayoutWriter::Add(std::vector<std::string> lines) {
    Container& into = containers_.back();
    // The notes gathered since the last entry go with this one. The `clear` after the move is
    // needed because a moved-from vector isn't sure to be empty.
    into.entries.push_back({std::move(into.notes), std::move(lines)});
    into.notes.clear();
}

void LayoutWriter::OpenGroup(const Line& line) {
    std::string header = fmt::format("{{\"name\": \"{}\"", Word(line, 1));
    if (line.keys.count("tag")) header += fmt::format(", \"tag\": \"{}\"", line.keys.at("tag"));
    if (const auto layer = Key(line, "layer")) header += fmt::format(", \"layer\": {}", Num(*layer));
    Container group;
    group.origin = containers_.back().origin;
    if (const auto at = KeyPair(line, "at", ',')) {
        // `origin` adds up over the nested groups, while the position written stays relative to
        // the parent: a group at 10,0 inside one at 5,5 has the origin 15,5 but is written at
        // 10,0.
        group.origin = {group.origin.x + at->first, group.origin.z + at->second};
        header += fmt::format(", \"position\": {}", Vec(at->first, 0, at->second));
    }
    group.header = header + ", \"children\": [";
    // Notes above a group belong before its header. Held here until `CloseGroup`, they can't slip
    // in among its children.
    group.leading = std::move(containers_.back().notes);
    containers_.back().notes.clear();
    containers_.push_back(std::move(group));
}

void LayoutWriter::CloseGroup() {
    // The scene's container must not be popped, hence 2 and not 1.
    if (containers_.size() < 2) Fail("\"end\" without a group");
    Container group = std::move(containers_.back());
    containers_.pop_back();
    std::vector<std::string> lines{group.header};
    for (std::string& line : RenderEntries(group)) lines.push_back("  " + line);
    lines.push_back("]}");
    containers_.back().entries.push_back({std::move(group.leading), std::move(lines)});
}

Point2 LayoutWriter::World(Point2 local) const {
    const Point2 origin = containers_.back().origin;
    return {origin.x + local.x, origin.z + local.z};
}

// The counter is kept per base for the whole layout, not per group: "Road00", "Road01" and so on,
// growing to three digits from 100.
std::string LayoutWriter::Name(const std::string& base) {
    return fmt::format("{}{:02}", base, counts_[base]++);
}

std::string LayoutWriter::Render() const {
    const Container& scene = containers_.front();
    std::string text;
    // The notes before the first object head the file.
    std::vector<std::string> body = RenderEntries(scene);
    // Leading notes move above the opening brace, up to the first line that isn't one; later notes
    // stay among the objects.
    size_t first = 0;
    while (first < body.size() && body[first].rfind("//", 0) == 0) text += body[first++] + "\n";
    text += "{\n  \"objects\": [\n";
    for (size_t i = first; i < body.size(); ++i) text += "    " + body[i] + "\n";
    text += "  ]\n}\n";
    return text;
}
