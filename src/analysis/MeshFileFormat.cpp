#include "analysis/MeshFileFormat.h"

#include "analysis/NumberReader.h"

#include <sys/stat.h>

#include <cstdint>
#include <new>
#include <optional>

namespace femplt {

namespace {

std::string Numbered(const char* what, long long number, const char* rest = "") {
    return what + std::to_string(number) + rest;
}

class MeshTokens {
public:
    explicit MeshTokens(FILE* file) : m_reader(file) {}

    // Empty when the file has ended or the token is not a number of that kind.
    std::optional<int> Int() {
        int value = 0;
        return m_reader.ReadInt(value) ? std::optional<int>(value) : std::nullopt;
    }
    std::optional<double> Double() {
        double value = 0.0;
        return m_reader.ReadDouble(value) ? std::optional<double>(value) : std::nullopt;
    }

private:
    NumberReader m_reader;
};

// Every value takes at least one character and one separator, so counts that
// need more bytes than the file has cannot be true.
bool CountsFitTheFile(FILE* file, int nodeCount, int elementCount) {
    struct stat status {};
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    const std::int64_t values = 2 + 3 * std::int64_t{nodeCount} + std::int64_t{elementCount};
    return 2 * values - 1 <= static_cast<std::int64_t>(status.st_size);
}

std::string Reject(MeshFileContent& content, std::string reason) {
    content = MeshFileContent{};
    return reason;
}

} // namespace

std::string ReadMeshFile(FILE* file, MeshFileContent& content) {
    content = MeshFileContent{};
    MeshTokens tokens(file);
    const std::optional<int> nodeCount = tokens.Int();
    const std::optional<int> elementCount = tokens.Int();
    if (!nodeCount || !elementCount) {
        return "the counts of nodes and elements cannot be read";
    }
    if (*nodeCount < 0 || *elementCount < 0) {
        return "negative count of nodes or elements";
    }
    content.countsRead = true;
    content.nodeCount = *nodeCount;
    content.elementCount = *elementCount;
    if (*nodeCount == 0 || *elementCount == 0) {
        return {}; // an empty mesh: nothing further is read
    }
    if (!CountsFitTheFile(file, *nodeCount, *elementCount)) {
        return Reject(content, "the counts of nodes and elements exceed what the file holds");
    }

    const int nodes = *nodeCount;
    const int elements = *elementCount;
    content.nodes.reset(new (std::nothrow) MeshNode[static_cast<std::size_t>(nodes)]);
    content.elements.reset(new (std::nothrow) MeshElement[static_cast<std::size_t>(elements)]);
    if (!content.nodes || !content.elements) {
        return Reject(content, "not enough memory for the mesh");
    }

    for (int i = 0; i < nodes; ++i) {
        MeshNode& node = content.nodes[static_cast<std::size_t>(i)];
        const std::optional<int> number = tokens.Int();
        const std::optional<double> x = tokens.Double();
        const std::optional<double> y = tokens.Double();
        if (!number || !x || !y) {
            return Reject(content, Numbered("node line ", i + 1, " cannot be read"));
        }
        node.Nr = *number;
        node.X = *x;
        node.Y = *y;
    }

    for (int i = 0; i < elements; ++i) {
        MeshElement& element = content.elements[static_cast<std::size_t>(i)];
        const std::optional<int> count = tokens.Int();
        if (!count) {
            return Reject(content, Numbered("element line ", i + 1, " cannot be read"));
        }
        if (*count < 0 || *count > MeshElement::kMaxNodes) {
            return Reject(content, Numbered("element ", i + 1) +
                                       Numbered(" has ", *count, " nodes (at most 5)"));
        }
        element.Count = *count;
        for (int j = 0; j < *count; ++j) {
            const std::optional<int> node = tokens.Int();
            if (!node) {
                return Reject(content, Numbered("element line ", i + 1, " cannot be read"));
            }
            if (*node < 1 || *node > nodes) {
                return Reject(content, Numbered("element ", i + 1) +
                                           Numbered(" refers to node ", *node) +
                                           Numbered(", outside 1 to ", nodes));
            }
            element.Nodes[j] = *node;
        }
    }
    return {};
}

} // namespace femplt
