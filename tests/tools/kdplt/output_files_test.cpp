/*
 * Checks how mesh and error files are written. The mesh text holds a count line, one line per node
 * with its 1-based number and six-decimal coordinates, then one line per element. Error texts are
 * a head word plus tagged code and point blocks. All lines end in CR LF. It also checks how error
 * paths derive from success paths, and that a whole-file write replaces the old file in place.
 */
#include "KdpltTestSupport.h"
#include "kdplt/OutputFiles.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace femplt::kdplt;
using namespace femplt::kdplt::test;

TEST(OutputFiles, MeshFileListsCountsNodesAndElements) {
    PlaneMesh mesh;
    mesh.nodes = {{600, 0}, {0, 0}, {600, 400}, {0, 400}, {300, 600}};
    // The triangle's fourth slot, 0, is not written: only as many node numbers as the element's
    // count appear.
    mesh.elements = {{4, {2, 1, 3, 4}}, {3, {4, 3, 5, 0}}};
    EXPECT_EQ(MeshFileText(mesh), "5 2\r\n"
                                  "1 600.000000 0.000000\r\n"
                                  "2 0.000000 0.000000\r\n"
                                  "3 600.000000 400.000000\r\n"
                                  "4 0.000000 400.000000\r\n"
                                  "5 300.000000 600.000000\r\n"
                                  "4 2 1 3 4\r\n"
                                  "3 4 3 5\r\n");
}

TEST(OutputFiles, CoordinatesReadAsPrintfWritesThem) {
    const double values[] = {
        0.0,           -0.0000004,       1.5,  -1234.5678904, 0.1, 999999.99999949, -7.25e-4,
        123456789.123, 3.14159265358979, -2e16};
    for (const double value : values) {
        PlaneMesh mesh;
        mesh.nodes = {{value, -value}};
        char expected[128];
        std::snprintf(expected, sizeof expected, "1 0\r\n1 %.6f %.6f\r\n", value, -value);
        std::string text(expected);
        // "%.6f" keeps the sign of a value that rounds to zero; the mesh file does not.
        for (std::size_t at; (at = text.find("-0.000000")) != std::string::npos;)
            text.erase(at, 1);
        EXPECT_EQ(MeshFileText(mesh), text) << value;
    }
}

TEST(OutputFiles, ErrorFilesFollowTheReadersGrammar) {
    EXPECT_EQ(ErrorFileText(kMeshErrorHead, {3}, {{300, 200}, {-1.5, 2.25}}),
              "MESH_ERRORS\r\n<ErrorCodes>\r\n3\r\n</ErrorCodes>\r\n"
              "<Points>\r\n300.000000\t200.000000\r\n-1.500000\t2.250000\r\n</Points>\r\n");
    EXPECT_EQ(ErrorFileText(kResultsErrorHead, {1, 8}, {}),
              "RESULTS_ERRORS\r\n<ErrorCodes>\r\n1\r\n8\r\n</ErrorCodes>\r\n");
    EXPECT_LE(kMeshErrorHead.size(), 19u); // the reader's buffer for the head word
    EXPECT_LE(kResultsErrorHead.size(), 19u);
}

TEST(OutputFiles, ErrorFilesLieBesideTheirSuccessFiles) {
    EXPECT_EQ(MeshErrorPathFor("/w/mesh.msh"), "/w/mesh.mer");
    // The mesh error file is always mesh.mer beside the mesh file, whatever that file's name. The
    // results error file keeps the name and swaps only an extension within the file name, so
    // "/w.d/results" gets ".aer" appended.
    EXPECT_EQ(MeshErrorPathFor("/w/other.msh"), "/w/mesh.mer");
    EXPECT_EQ(ResultsErrorPathFor("/w/Level_1.5_Slab.asf"), "/w/Level_1.5_Slab.aer");
    EXPECT_EQ(ResultsErrorPathFor("/w.d/results"), "/w.d/results.aer");
}

// After two writes the folder holds only mesh.msh, so no temporary file is left behind. A path
// into a folder that does not exist throws std::runtime_error.
TEST(OutputFiles, WholeFilesReplaceOldOnesAndLeaveNoTemporary) {
    TemporaryFolder folder;
    WriteWholeFile(folder.File("mesh.msh"), "old");
    WriteWholeFile(folder.File("mesh.msh"), "new");
    EXPECT_EQ(ReadFile(folder.File("mesh.msh")), "new");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"mesh.msh"}));
    EXPECT_THROW(WriteWholeFile(folder.File("missing/mesh.msh"), "x"), std::runtime_error);
}
