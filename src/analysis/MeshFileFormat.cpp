/*
 * Reads a whitespace-separated mesh file through a memory map with number scanners: two counts,
 * then the node values and the element values. The counts are checked for sign and against the
 * file size before any array is allocated. For large files a second thread reads the elements with
 * a scanner that skips past the node tokens, while the first scanner goes on with the nodes.
 * Otherwise the elements are read only after the nodes succeed. Any failure empties the content
 * and returns a message, and a node message takes priority.
 */
#include "analysis/MeshFileFormat.h"

#include "analysis/MappedFile.h"
#include "analysis/NumberScanner.h"

#include <cstdint>
#include <exception>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

namespace femplt {

namespace {

// The scanner may look up to kReadAhead bytes past the data, so the mapping must leave at least
// that much readable padding behind it.
static_assert(MappedFile::kReadablePadding >= NumberScanner::kReadAhead);

constexpr const char* kNotEnoughMemory = "not enough memory for the mesh";

std::string Numbered(const char* what, long long number, const char* rest = "") {
    return what + std::to_string(number) + rest;
}

// Every value takes at least one character and one separator, so counts that
// need more bytes than the file has cannot be true.
bool CountsFitTheFile(std::size_t fileSize, int nodeCount, int elementCount) {
    // The values are the two counts, three per node and at least one per element (its node count).
    // n values need n characters and n-1 separators: 1 node and 1 element give 6 values and need
    // at least 11 bytes. 64-bit arithmetic keeps large counts from overflowing.
    const std::int64_t values = 2 + 3 * std::int64_t{nodeCount} + std::int64_t{elementCount};
    return 2 * values - 1 <= static_cast<std::int64_t>(fileSize);
}

std::string ReadNodes(NumberScanner& scanner, int count, std::unique_ptr<MeshNode[]>& nodes) {
    // nothrow new turns a count too large for memory into a message instead of an exception;
    // ReadMeshFile never calls this with a count of zero.
    nodes.reset(new (std::nothrow) MeshNode[static_cast<std::size_t>(count)]);
    if (!nodes) {
        return kNotEnoughMemory;
    }
    for (int i = 0; i < count; ++i) {
        MeshNode& node = nodes[static_cast<std::size_t>(i)];
        if (!scanner.ReadInt(node.Nr) || !scanner.ReadDouble(node.X) ||
            !scanner.ReadDouble(node.Y)) {
            // Line numbers in messages are 1-based.
            return Numbered("node line ", i + 1, " cannot be read");
        }
    }
    return {};
}

std::string ReadElements(NumberScanner& scanner, int count, int nodeCount,
                         std::unique_ptr<MeshElement[]>& elements) {
    elements.reset(new (std::nothrow) MeshElement[static_cast<std::size_t>(count)]);
    if (!elements) {
        return kNotEnoughMemory;
    }
    for (int i = 0; i < count; ++i) {
        MeshElement& element = elements[static_cast<std::size_t>(i)];
        if (!scanner.ReadInt(element.Count)) {
            return Numbered("element line ", i + 1, " cannot be read");
        }
        // The count is checked before any node number is read, so Nodes is never indexed past
        // kMaxNodes.
        if (element.Count < 0 || element.Count > MeshElement::kMaxNodes) {
            return Numbered("element ", i + 1) +
                   Numbered(" has ", element.Count, " nodes (at most 5)");
        }
        for (int j = 0; j < element.Count; ++j) {
            int& node = element.Nodes[j];
            if (!scanner.ReadInt(node)) {
                return Numbered("element line ", i + 1, " cannot be read");
            }
            // Node numbers are 1-based positions in the node array, so valid ones run from 1 to
            // nodeCount.
            if (node < 1 || node > nodeCount) {
                return Numbered("element ", i + 1) + Numbered(" refers to node ", node) +
                       Numbered(", outside 1 to ", nodeCount);
            }
        }
    }
    return {};
}

// Runs a part of the reading; a failure to build its message must not escape a thread.
template <typename Part> void Run(Part part, std::string& problem) noexcept {
    try {
        problem = part();
    } catch (const std::exception&) {
        problem = kNotEnoughMemory;
    }
}

} // namespace

std::string ReadMeshFile(FILE* file, MeshFileContent& content) {
    // Resetting first means no result from an earlier call survives.
    content = MeshFileContent{};
    MappedFile text;
    if (!text.Map(fileno(file))) {
        return "the file cannot be read";
    }
    const char* const end = text.Data() + text.Size();
    NumberScanner nodeScanner(text.Data(), end);
    int nodeCount = 0;
    int elementCount = 0;
    // nodeScanner later goes on from here with the node values.
    if (!nodeScanner.ReadInt(nodeCount) || !nodeScanner.ReadInt(elementCount)) {
        return "the counts of nodes and elements cannot be read";
    }
    if (nodeCount < 0 || elementCount < 0) {
        return "negative count of nodes or elements";
    }
    content.countsRead = true;
    content.nodeCount = nodeCount;
    content.elementCount = elementCount;
    // Zero counts still mark the counts as read, but both arrays stay null.
    if (nodeCount == 0 || elementCount == 0) {
        return {}; // an empty mesh: nothing further is read
    }
    if (!CountsFitTheFile(text.Size(), nodeCount, elementCount)) {
        // Counts that cannot fit also clear countsRead, so the caller sees no counts at all.
        content = MeshFileContent{};
        return "the counts of nodes and elements exceed what the file holds";
    }

    // The node lines have three values each, so the element lines can be
    // found by counting tokens and read beside the nodes.
    std::string nodeProblem;
    std::string elementProblem;
    const auto readNodes = [&] { return ReadNodes(nodeScanner, nodeCount, content.nodes); };
    const auto readElements = [&]() -> std::string {
        NumberScanner elements(text.Data(), end);
        // The second scanner starts at the beginning of the file and skips the two counts and
        // three values per node. It only counts tokens, so a malformed node value is reported by
        // the node part.
        if (!elements.SkipTokens(2 + 3 * std::uint64_t(nodeCount))) {
            return "the node lines are incomplete";
        }
        return ReadElements(elements, elementCount, nodeCount, content.elements);
    };
    std::optional<std::thread> elementReader;
    if (text.Size() >= kMeshReadInParallelFrom) {
        try {
            // Everything is captured by reference; the join below keeps the mapping, content and
            // message strings alive until the thread ends.
            elementReader.emplace([&] { Run(readElements, elementProblem); });
        } catch (const std::system_error&) {
            // no thread to be had: one part after the other
        }
    }
    Run(readNodes, nodeProblem);
    if (elementReader) {
        elementReader->join();
    } else if (nodeProblem.empty()) {
        Run(readElements, elementProblem);
    }

    // The first fault in the file is the one reported.
    std::string problem = nodeProblem.empty() ? elementProblem : nodeProblem;
    if (!problem.empty()) {
        // A failure drops both arrays, including one that was read in full.
        content = MeshFileContent{};
    }
    return problem;
}

} // namespace femplt
