/*
 * Parses the text results of a slab analysis into SlabResults, in a fixed order: version, theory,
 * nodes, elements, load cases and END. Reader hands out one line at a time, and Fields takes
 * words, numbers and keywords from the front of that line. The first error throws
 * CKTA_AppException with the 1-based line number, and nothing partial is returned. Each count is
 * checked against the bytes left before anything is allocated for it. Node and element numbers are
 * 1-based in the file and 0-based in memory, and load cases are read after the mesh because they
 * are checked against its node and element counts.
 */
#include "platform/kta/ResultsFileReader.h"

#include "platform/kta/CKTA_Exceptions.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace femplt::kta {

namespace {

// The shortest line of each block, line end included: a count that asks for more
// lines than the rest of the text can hold of these is refused before anything
// is allocated for it.
constexpr std::size_t kShortestNodeLine = 6;         // "1 0 0\n"
constexpr std::size_t kShortestElementLine = 10;     // "1 3 1 2 3\n"
constexpr std::size_t kShortestDisplacementLine = 8; // "1 0 0 0\n"
constexpr std::size_t kShortestCentreLine = 12;      // "1 0 0 0 0 0\n"
constexpr std::size_t kShortestCornerLine = 34;      // "1 3" and 15 values
constexpr std::size_t kShortestSupportLine = 15;     // "WALL 1 0 0 0 0\n"
constexpr std::size_t kShortestSupportNodeLine = 16; // "1 0 0 0 0 0 0 0\n"
constexpr std::size_t kShortestLoadCase = 80;        // its head, totals, block words, end

// Only this exact version is accepted, with nothing older or newer.
constexpr int kFormatVersion = 1;

[[noreturn]] void Fail(std::size_t line, const std::string& what) {
    throw CKTA_AppException("Results file, line " + std::to_string(line) + ": " + what);
}

// Only spaces and tabs separate fields, because Reader::Line has already removed a trailing '\r'.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The fields of one line, taken from left to right.
class Fields {
public:
    Fields(std::string_view line, std::size_t number) : m_rest(line), m_number(number) {}

    std::size_t LineNumber() const { return m_number; }

    // Leading blanks are skipped and the following run of non-blanks is taken. The remainder then
    // starts right after that word, so repeated calls read the fields from left to right.
    std::string_view Word(const char* what) {
        std::size_t start = 0;
        while (start < m_rest.size() && IsBlank(m_rest[start])) {
            ++start;
        }
        std::size_t end = start;
        while (end < m_rest.size() && !IsBlank(m_rest[end])) {
            ++end;
        }
        if (start == end) {
            Fail(m_number, std::string("the line ends before ") + what);
        }
        const std::string_view word = m_rest.substr(start, end - start);
        m_rest.remove_prefix(end);
        return word;
    }

    double Number(const char* what) {
        const std::string_view word = Word(what);
        double value = 0.0;
        // from_chars must consume the whole word, so "1.5x" fails. isfinite also rejects "inf" and
        // "nan", which from_chars would otherwise parse.
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
            Fail(m_number, "\"" + std::string(word) + "\" is no number (" + what + ")");
        }
        return value;
    }

    std::int64_t Integer(const char* what) {
        const std::string_view word = Word(what);
        std::int64_t value = 0;
        // A value too large for int64 sets an error code and fails. "3.0" fails because parsing
        // stops at the dot.
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size()) {
            Fail(m_number, "\"" + std::string(word) + "\" is no whole number (" + what + ")");
        }
        return value;
    }

    // A number from first to last, 1-based in the file.
    int Numbered(std::int64_t first, std::int64_t last, const char* what) {
        const std::int64_t value = Integer(what);
        if (value < first || value > last) {
            Fail(m_number, std::string(what) + " " + std::to_string(value) + " is outside " +
                               std::to_string(first) + " to " + std::to_string(last));
        }
        // The cast is in range because every upper bound passed in fits an int. Node bounds fit
        // because Count caps each count at INT_MAX.
        return static_cast<int>(value);
    }

    void Expect(std::string_view keyword) {
        // The keyword also serves as the "what" text if the line is empty.
        const std::string_view word = Word(std::string(keyword).c_str());
        if (word != keyword) {
            Fail(m_number,
                 "\"" + std::string(keyword) + "\" expected, found \"" + std::string(word) + "\"");
        }
    }

    // The remainder is used for the quoted load case name, which may contain blanks.
    std::string_view Rest() const { return m_rest; }

    // Trailing blanks are allowed, but any other leftover text fails.
    void End() {
        for (char c : m_rest) {
            if (!IsBlank(c)) {
                Fail(m_number,
                     "more values than the line may hold: \"" + std::string(m_rest) + "\"");
            }
        }
    }

private:
    std::string_view m_rest;
    std::size_t m_number;
};

class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    Fields Line(const char* what) {
        if (m_at >= m_text.size()) {
            // The number reported is that of the line that is missing.
            Fail(m_line + 1, std::string("the file ends before ") + what);
        }
        const std::size_t end = m_text.find('\n', m_at);
        std::string_view line =
            m_text.substr(m_at, end == std::string_view::npos ? m_text.size() - m_at : end - m_at);
        // A last line without '\n' is still read, and the position moves to the end of the text.
        m_at = end == std::string_view::npos ? m_text.size() : end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        return Fields(line, ++m_line);
    }

    // "<keyword> <count>" on a line of its own.
    std::size_t Count(const char* keyword, std::size_t shortestLine) {
        Fields fields = Line(keyword);
        fields.Expect(keyword);
        const std::int64_t count = fields.Integer("the count");
        fields.End();
        // For example, 100 bytes left and a shortest line of 6 give room for 16 lines, so a count
        // of 17 fails. The negative test runs first, so the unsigned cast is never given a
        // negative count.
        const std::size_t room = (m_text.size() - m_at) / shortestLine;
        if (count < 0 || static_cast<std::uint64_t>(count) > room ||
            count > std::numeric_limits<int>::max()) {
            Fail(m_line, std::string(keyword) + " " + std::to_string(count) +
                             ": the rest of the file cannot hold that many lines");
        }
        return static_cast<std::size_t>(count);
    }

    // A block with one line per node or per element.
    void Matching(const char* keyword, std::size_t shortestLine, std::size_t expected,
                  const char* of) {
        // The count must equal the mesh size exactly, one line for each node or element.
        const std::size_t count = Count(keyword, shortestLine);
        if (count != expected) {
            Fail(m_line, std::string(keyword) + " " + std::to_string(count) +
                             ", but the file has " + std::to_string(expected) + " " + of);
        }
    }

    // What follows the last line may be empty lines only.
    void RequireEnd() {
        // Empty lines, blanks and carriage returns may follow END, and line numbers keep advancing
        // for the error text.
        for (; m_at < m_text.size(); ++m_at) {
            const char c = m_text[m_at];
            if (c == '\n') {
                ++m_line;
            } else if (c != '\r' && !IsBlank(c)) {
                Fail(m_line + 1, "text after END");
            }
        }
    }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
    std::size_t m_line = 0;
};

// Each line of a per-node or per-element block names its node or element, in order.
void ExpectIndex(Fields& fields, std::size_t index, const char* what) {
    const std::int64_t number = fields.Integer(what);
    if (number != static_cast<std::int64_t>(index) + 1) {
        Fail(fields.LineNumber(), std::string(what) + " " + std::to_string(index + 1) +
                                      " expected, found " + std::to_string(number));
    }
}

ResultForces ReadForces(Fields& fields) {
    ResultForces forces;
    forces.mx = fields.Number("mx");
    forces.my = fields.Number("my");
    forces.mxy = fields.Number("mxy");
    forces.vx = fields.Number("vx");
    forces.vy = fields.Number("vy");
    return forces;
}

// Results must already hold the nodes and elements, because each block is sized and checked
// against them.
void ReadLoadCase(Reader& reader, const SlabResults& results, ResultLoadCase& loadCase) {
    const std::size_t nodeCount = results.nodes.size();
    const std::size_t elementCount = results.elements.size();
    const auto lastNode = static_cast<std::int64_t>(nodeCount);
    {
        Fields head = reader.Line("LOADCASE");
        head.Expect("LOADCASE");
        loadCase.number = head.Numbered(1, std::numeric_limits<int>::max(), "load case number");
        loadCase.selfWeight = head.Numbered(0, 1, "self-weight flag") == 1;
        loadCase.category = head.Numbered(std::numeric_limits<int>::min(),
                                          std::numeric_limits<int>::max(), "category");
        loadCase.factor = head.Number("factor");
        // The name is everything after the factor, quotes included. For 'Dead load' the name is
        // Dead load. Nothing may follow the closing quote, not even a blank, and '' gives an empty
        // name.
        std::string_view rest = head.Rest();
        while (!rest.empty() && IsBlank(rest.front())) {
            rest.remove_prefix(1);
        }
        if (rest.size() < 2 || rest.front() != '\'' || rest.back() != '\'') {
            Fail(head.LineNumber(), "the load case name must stand between single quotes at "
                                    "the end of the line");
        }
        loadCase.name.assign(rest.substr(1, rest.size() - 2));
    }
    {
        Fields totals = reader.Line("TOTALS");
        totals.Expect("TOTALS");
        loadCase.applied = totals.Number("applied");
        loadCase.selfWeightLoad = totals.Number("self-weight");
        loadCase.supports = totals.Number("supports");
        loadCase.bedding = totals.Number("bedding");
        loadCase.reacted = totals.Number("reacted");
        totals.End();
    }
    reader.Matching("DISPLACEMENTS", kShortestDisplacementLine, nodeCount, "nodes");
    // The block's length was checked by Matching before this resize, so the resize cannot be
    // driven by an oversized count.
    loadCase.displacements.resize(nodeCount);
    for (std::size_t n = 0; n < nodeCount; ++n) {
        Fields fields = reader.Line("the displacements of every node");
        ExpectIndex(fields, n, "node");
        ResultDisplacement& d = loadCase.displacements[n];
        d.w = fields.Number("w");
        d.rx = fields.Number("rx");
        d.ry = fields.Number("ry");
        fields.End();
    }
    reader.Matching("ELEMENT_FORCES", kShortestCentreLine, elementCount, "elements");
    loadCase.centres.resize(elementCount);
    for (std::size_t e = 0; e < elementCount; ++e) {
        Fields fields = reader.Line("the centre forces of every element");
        ExpectIndex(fields, e, "element");
        loadCase.centres[e] = ReadForces(fields);
        fields.End();
    }
    reader.Matching("CORNER_FORCES", kShortestCornerLine, elementCount, "elements");
    loadCase.corners.resize(elementCount);
    for (std::size_t e = 0; e < elementCount; ++e) {
        Fields fields = reader.Line("the corner forces of every element");
        ExpectIndex(fields, e, "element");
        // The element's count was limited to 3 through kResultCorners when it was read, so the
        // corner index stays inside the corners array.
        const int count = results.elements[e].count;
        if (fields.Integer("corner count") != count) {
            Fail(fields.LineNumber(),
                 "element " + std::to_string(e + 1) + " has " + std::to_string(count) + " corners");
        }
        for (int c = 0; c < count; ++c) {
            loadCase.corners[e][static_cast<std::size_t>(c)] = ReadForces(fields);
        }
        fields.End();
    }
    // The support count does not depend on the mesh. It is limited only by the bytes left.
    const std::size_t supports = reader.Count("REACTIONS", kShortestSupportLine);
    loadCase.reactions.resize(supports);
    for (ResultReaction& reaction : loadCase.reactions) {
        Fields fields = reader.Line("a support line");
        reaction.kind = fields.Word("the support kind");
        if (reaction.kind != "COLUMN" && reaction.kind != "WALL" && reaction.kind != "SUPPORT") {
            Fail(fields.LineNumber(), "unknown support kind \"" + reaction.kind + "\"");
        }
        reaction.number = fields.Numbered(1, std::numeric_limits<int>::max(), "support number");
        const std::int64_t nodes = fields.Integer("the support's node count");
        reaction.fz = fields.Number("Fz");
        reaction.mx = fields.Number("Mx");
        reaction.my = fields.Number("My");
        fields.End();
        // This check comes before the resize, so a support can never ask for more node lines than
        // the mesh has nodes.
        if (nodes < 0 || nodes > lastNode) {
            Fail(fields.LineNumber(), "a support of " + std::to_string(nodes) +
                                          " nodes in a mesh of " + std::to_string(nodeCount));
        }
        reaction.nodes.resize(static_cast<std::size_t>(nodes));
        for (ResultReactionNode& node : reaction.nodes) {
            Fields line = reader.Line("the support's node lines");
            // The 1-based file node becomes a 0-based index.
            node.node = line.Numbered(1, lastNode, "node") - 1;
            node.x = line.Number("x");
            node.y = line.Number("y");
            node.fz = line.Number("Fz");
            node.mx = line.Number("Mx");
            node.my = line.Number("My");
            node.length = line.Number("length");
            node.lineForce = line.Number("line force");
            line.End();
        }
    }
    Fields end = reader.Line("END_LOADCASE");
    end.Expect("END_LOADCASE");
    end.End();
}

} // namespace

SlabResults ReadResultsFile(std::string_view text) {
    Reader reader(text);
    SlabResults results;
    {
        // The first line must be exactly the keyword and version 1, with nothing else on it.
        Fields head = reader.Line("SLAB_RESULTS");
        head.Expect("SLAB_RESULTS");
        const std::int64_t version = head.Integer("the format version");
        if (version != kFormatVersion) {
            Fail(head.LineNumber(), "format version " + std::to_string(version) +
                                        ", this program reads version " +
                                        std::to_string(kFormatVersion));
        }
        head.End();
    }
    {
        Fields theory = reader.Line("THEORY");
        theory.Expect("THEORY");
        results.theory = theory.Word("THIN or THICK");
        if (results.theory != "THIN" && results.theory != "THICK") {
            Fail(theory.LineNumber(),
                 "theory \"" + results.theory + "\" is neither THIN nor THICK");
        }
        theory.End();
    }
    const std::size_t nodeCount = reader.Count("NODES", kShortestNodeLine);
    results.nodes.resize(nodeCount);
    for (std::size_t n = 0; n < nodeCount; ++n) {
        Fields fields = reader.Line("every node");
        ExpectIndex(fields, n, "node");
        results.nodes[n].x = fields.Number("x");
        results.nodes[n].y = fields.Number("y");
        fields.End();
    }
    const std::size_t elementCount = reader.Count("ELEMENTS", kShortestElementLine);
    results.elements.resize(elementCount);
    // nodeCount is at most INT_MAX because of Count, so it fits the int that Numbered returns.
    const auto lastNode = static_cast<std::int64_t>(nodeCount);
    for (std::size_t e = 0; e < elementCount; ++e) {
        Fields fields = reader.Line("every element");
        ExpectIndex(fields, e, "element");
        ResultElement& element = results.elements[e];
        // Each element has between 3 and kResultCorners corners.
        element.count = fields.Numbered(3, kResultCorners, "node count of an element");
        for (int c = 0; c < element.count; ++c) {
            element.nodes[static_cast<std::size_t>(c)] = fields.Numbered(1, lastNode, "node") - 1;
        }
        fields.End();
    }
    // Each load case takes at least 80 bytes, so an inflated case count fails before any cases are
    // allocated.
    const std::size_t caseCount = reader.Count("LOADCASES", kShortestLoadCase);
    results.cases.resize(caseCount);
    for (ResultLoadCase& loadCase : results.cases) {
        ReadLoadCase(reader, results, loadCase);
    }
    Fields end = reader.Line("END");
    end.Expect("END");
    end.End();
    // Only blank text may follow END.
    reader.RequireEnd();
    return results;
}

} // namespace femplt::kta
