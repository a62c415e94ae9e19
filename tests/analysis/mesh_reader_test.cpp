/*
 * Tests MeshAccess::ReadMeshFromMeshFile by writing mesh.msh into a scoped work directory, reading
 * it into a reused Tarsel_FemPlatte_KTA_Mesh and checking the node and element arrays and what
 * RecordingHost recorded. As the cases show, the file holds a node count and an element count,
 * then per node a number, X and Y, then per element a corner count followed by node references. A
 * rejected file leaves both counts zero and both pointers null and yields one plain text beginning
 * "Invalid mesh file: ". Accepted and rejected files are both expected to be gone after the read.
 */
#include "FileFixtures.h"
#include "MeshAccess.h"
#include "analysis/MeshFileFormat.h"
#include "support/RecordingHost.h"
#include "support/ScopedWorkDirectory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using femplt::MeshAccess;
using femplt::test::Exists;
using femplt::test::WriteFile;

class MeshReaderTest : public ::testing::Test {
protected:
    // The file is written before every read because each read is expected to remove it, and the
    // same mesh object is reused, so every read must replace what an earlier one left.
    void ReadMesh(const std::string& content) {
        WriteFile(workDir.File("mesh.msh"), content);
        MeshAccess::ReadMeshFromMeshFile(mesh);
    }
    void ExpectNoMesh() {
        EXPECT_EQ(mesh.NodeCount, 0);
        EXPECT_EQ(mesh.ElementCount, 0);
        EXPECT_EQ(mesh.MeshNodes, nullptr);
        EXPECT_EQ(mesh.MeshElements, nullptr);
    }
    // Exactly one message is required, so callers looping over cases must clear the host first;
    // rfind with position 0 can only match at the start, so comparing with 0 tests that the prefix
    // leads the text.
    void ExpectRejected(const std::string& reasonPart) {
        ExpectNoMesh();
        const std::vector<std::string> texts = host.PlainTexts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].rfind("Invalid mesh file: ", 0), 0u) << texts[0];
        EXPECT_NE(texts[0].find(reasonPart), std::string::npos) << texts[0];
    }

    femplt::ScopedWorkDirectory workDir;
    femplt::RecordingHost host;
    Tarsel_FemPlatte_KTA_Mesh mesh;
};

TEST_F(MeshReaderTest, TwoNodeMeshFillsNodesAndElements) {
    // Header "2 1" gives two nodes and one element; the element line "2 1 2" is a corner count of
    // 2 followed by nodes 1 and 2.
    ReadMesh("2 1\n1 0.0 0.0\n2 10.0 0.0\n2 1 2\n");
    ASSERT_EQ(mesh.NodeCount, 2);
    ASSERT_EQ(mesh.ElementCount, 1);
    EXPECT_EQ(mesh.MeshNodes[0].X, 0.0);
    EXPECT_EQ(mesh.MeshNodes[0].Y, 0.0);
    EXPECT_EQ(mesh.MeshNodes[0].Nr, 1);
    EXPECT_EQ(mesh.MeshNodes[1].X, 10.0);
    EXPECT_EQ(mesh.MeshNodes[1].Y, 0.0);
    EXPECT_EQ(mesh.MeshNodes[1].Nr, 2);
    EXPECT_EQ(mesh.MeshElements[0].Count, 2);
    EXPECT_EQ(mesh.MeshElements[0].Nodes[0], 1);
    EXPECT_EQ(mesh.MeshElements[0].Nodes[1], 2);
    EXPECT_FALSE(Exists(workDir.File("mesh.msh")));
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(MeshReaderTest, OnlyWhiteSpaceSeparatesValues) {
    // The three texts put all values on one line, split a node line across CRLF and tab breaks,
    // and add leading spaces, blank lines, an exponent and negative zero, so line structure must
    // carry no meaning.
    for (const char* content :
         {"2 1 1 0.0 0.0 2 10.0 0.0 2 1 2", "2\r\n1\r\n1 0.0\r\n0.0 2\t10.0\r\n0.0\r\n2 1\r\n2\r\n",
          "  2   1\n\n1 0 0\n2 1e1 -0.0\n 2\n1\n2"}) {
        ReadMesh(content);
        ASSERT_EQ(mesh.NodeCount, 2) << content;
        ASSERT_EQ(mesh.ElementCount, 1) << content;
        EXPECT_EQ(mesh.MeshNodes[1].X, 10.0) << content;
        EXPECT_EQ(mesh.MeshElements[0].Nodes[1], 2) << content;
    }
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(MeshReaderTest, ZeroNodesAllocateNothingAndDeleteTheFile) {
    // ElementCount keeps the header's 5 while nothing is allocated, and no message is raised even
    // though the following values could not form valid elements for a mesh without nodes.
    ReadMesh("0 5\n1 2 3\n");
    EXPECT_EQ(mesh.NodeCount, 0);
    EXPECT_EQ(mesh.ElementCount, 5);
    EXPECT_EQ(mesh.MeshNodes, nullptr);
    EXPECT_EQ(mesh.MeshElements, nullptr);
    EXPECT_FALSE(Exists(workDir.File("mesh.msh")));
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(MeshReaderTest, FiveCornersFitTheElementRecord) {
    // Five corners is the largest count accepted; the six-corner case below is rejected with "at
    // most 5".
    ReadMesh("5 1\n1 0 0\n2 1 0\n3 2 1\n4 1 2\n5 0 1\n5 1 2 3 4 5\n");
    ASSERT_EQ(mesh.ElementCount, 1);
    EXPECT_EQ(mesh.MeshElements[0].Count, 5);
    EXPECT_EQ(mesh.MeshElements[0].Nodes[4], 5);
}

TEST_F(MeshReaderTest, HostileOrBrokenFilesAreRejectedWhole) {
    // Cases cover negative counts, counts larger than the file could hold, a count that overflows
    // int, a missing element count, six corners, a negative corner count, references outside 1 to
    // NodeCount (both 0 and 3 fail), a nan coordinate and a fractional node reference.
    struct Case {
        const char* content;
        const char* reason;
    } cases[] = {
        {"-1 5\n", "negative"},
        {"2 -1\n1 0 0\n2 1 0\n", "negative"},
        {"1000000000 1000000000\n1 0 0\n", "exceed what the file holds"},
        {"2147483647 1\n", "exceed"},
        {"99999999999 1\n", "counts of nodes and elements cannot be read"},
        {"abc 1\n", "counts of nodes and elements cannot be read"},
        {"2\n", "counts of nodes and elements cannot be read"},
        {"2 1\n1 0 0\n2 1 0\n6 1 2 1 2 1 2\n", "element 1 has 6 nodes (at most 5)"},
        {"2 1\n1 0 0\n2 1 0\n-1 1\n", "element 1 has -1 nodes"},
        {"2 1\n1 0 0\n2 1 0\n2 1 3\n", "element 1 refers to node 3, outside 1 to 2"},
        {"2 1\n1 0 0\n2 1 0\n2 0 1\n", "refers to node 0"},
        {"2 2\n1 0 0\n2 1 0\n2 1 2\n2 1\n", "element line 2 cannot be read"},
        {"3 1\n1 0 0\n2 1 0\n3 x 0\n3 1 2 3\n", "node line 3 cannot be read"},
        {"2 1\n1 0 0\n2 1 nan\n2 1 2\n", "node line 2 cannot be read"},
        {"2 1\n1 0 0\n2 1 0\n2 1 1.5\n", "element line 1 cannot be read"},
    };
    for (const Case& c : cases) {
        host.Clear();
        ReadMesh(c.content);
        // The trace is set after the read but still labels every assertion that follows in this
        // iteration.
        SCOPED_TRACE(c.content);
        ExpectRejected(c.reason);
        EXPECT_FALSE(Exists(workDir.File("mesh.msh")));
    }
}

TEST_F(MeshReaderTest, OverlongTokensAreNoNumbers) {
    // A 5000-digit token, first as a whole number and then as a fraction, must be rejected as an
    // unreadable node line rather than parsed.
    const std::string digits(5000, '1');
    ReadMesh("2 1\n1 0 0\n2 " + digits + " 0\n2 1 2\n");
    ExpectRejected("node line 2");
    host.Clear();
    ReadMesh("2 1\n1 0 0\n2 1." + digits + " 0\n2 1 2\n");
    ExpectRejected("node line 2");
}

// A mesh file large enough to be read on two threads, with a fault planted
// among the node lines, among the element lines, or both.
std::string LargeMesh(int badNode, int badElement) {
    // Node i gets X = i*0.5 and Y = -i*0.25, exact in %.6f; element i joins i, i%nodes+1, 1 and
    // nodes+1-i, so element 1 is 1 2 1 60000 and element 60000 is 60000 1 1 1. A bad node becomes
    // "0 1 x", and a bad element's last reference becomes 60001, one past the range.
    const int nodes = 60000;
    std::string content = std::to_string(nodes) + " " + std::to_string(nodes) + "\r\n";
    char line[96];
    for (int i = 1; i <= nodes; ++i) {
        std::snprintf(line, sizeof line, "%d %.6f %.6f\r\n", i, i * 0.5, -i * 0.25);
        content += i == badNode ? std::string("0 1 x\r\n") : line;
    }
    for (int i = 1; i <= nodes; ++i) {
        const int last = i == badElement ? nodes + 1 : nodes + 1 - i;
        std::snprintf(line, sizeof line, "4 %d %d %d %d\r\n", i, i % nodes + 1, 1, last);
        content += line;
    }
    // The text must exceed twice kMeshReadInParallelFrom for the reader to split it across
    // threads.
    EXPECT_GT(content.size(), 2 * femplt::kMeshReadInParallelFrom);
    return content;
}

TEST_F(MeshReaderTest, LargeMeshesReadAlikeAndReportTheFirstFault) {
    ReadMesh(LargeMesh(0, 0));
    ASSERT_EQ(mesh.NodeCount, 60000);
    ASSERT_EQ(mesh.ElementCount, 60000);
    EXPECT_EQ(mesh.MeshNodes[59999].Nr, 60000);
    // Node 60000 gives X = 60000*0.5 = 30000 and Y = -60000*0.25 = -15000.
    EXPECT_EQ(mesh.MeshNodes[59999].X, 30000.0);
    EXPECT_EQ(mesh.MeshNodes[59999].Y, -15000.0);
    EXPECT_EQ(mesh.MeshElements[0].Count, 4);
    EXPECT_EQ(mesh.MeshElements[0].Nodes[3], 60000);
    EXPECT_EQ(mesh.MeshElements[59999].Nodes[1], 1);
    EXPECT_EQ(mesh.MeshElements[59999].Nodes[3], 1);
    EXPECT_TRUE(host.Messages().empty());

    ReadMesh(LargeMesh(0, 59990));
    ExpectRejected("element 59990 refers to node 60001, outside 1 to 60000");
    host.Clear();
    // Both node 31000 and element 2 are broken; the node fault comes first in the file and must be
    // the one reported, whichever part finishes first.
    ReadMesh(LargeMesh(31000, 2));
    ExpectRejected("node line 31000 cannot be read");
    EXPECT_FALSE(Exists(workDir.File("mesh.msh")));
}

TEST_F(MeshReaderTest, NewReadReplacesTheEarlierMesh) {
    ReadMesh("3 1\n1 0 0\n2 1 0\n3 0 1\n3 1 2 3\n");
    ASSERT_EQ(mesh.NodeCount, 3);
    // Node numbers 7 and 8 are kept as read, while the element refers to 2 and 1, showing
    // references are checked against positions 1 to NodeCount rather than against node numbers.
    ReadMesh("2 1\n7 5 5\n8 6 5\n2 2 1\n");
    ASSERT_EQ(mesh.NodeCount, 2);
    EXPECT_EQ(mesh.MeshNodes[0].Nr, 7);
    EXPECT_EQ(mesh.MeshElements[0].Nodes[0], 2);
}

// A failed meshing must not leave the previous run's mesh to be placed again.
TEST_F(MeshReaderTest, FailedMeshingLeavesNoEarlierMeshBehind) {
    ReadMesh("3 1\n1 0 0\n2 1 0\n3 0 1\n3 1 2 3\n");
    ASSERT_EQ(mesh.NodeCount, 3);
    // The earlier read removed mesh.msh, so this call finds only mesh.mer; its error code 5 must
    // clear the earlier mesh and report error number 601759.
    WriteFile(workDir.File("mesh.mer"), "HEAD <ErrorCodes> 5 </ErrorCodes>");
    MeshAccess::ReadMeshFromMeshFile(mesh);
    ExpectNoMesh();
    EXPECT_EQ(host.ErrorNumbers(), std::vector<int>{601759});
}

TEST_F(MeshReaderTest, MissingMeshAndErrorFileSaySo) {
    // With neither mesh.msh nor mesh.mer present the reader reports that the MER file cannot be
    // opened.
    MeshAccess::ReadMeshFromMeshFile(mesh);
    ExpectNoMesh();
    EXPECT_EQ(host.PlainTexts(), std::vector<std::string>{"Cannot open MER file"});
}

} // namespace
