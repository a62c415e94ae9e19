/*
 * Checks reading slab results files and importing them into a drawing. sampleResults builds a
 * SlabResults in which every value differs, and resultsText writes it in the file's text form with
 * CR LF endings. The tests either parse that text with ReadResultsFile or import a written file
 * through the service, against a slab that slabWithMesh ties to a mesh. An import needs the
 * results' nodes to match the mesh's within a tolerance. A refusal stores no results and sets
 * LastImportProblem to the file name and a reason; where checked, it also leaves the drawing file
 * byte for byte unchanged.
 */
#include "KtaTestObjects.h"
#include "platform/kta/ResultsFileReader.h"
#include "support/ScopedDrawing.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

using namespace kta_test;
using femplt::kta::ResultForces;
using femplt::kta::SlabResults;
using Service = CKTA_Service_BasisMacroPlacement;

namespace {

// Six nodes of a 200 x 100 cm strip (cm, as the results file has them): a quad on the
// left, two triangles on the right.
const std::vector<XY> kNodes = {{0, 0}, {100, 0}, {200, 0}, {0, 100}, {100, 100}, {200, 100}};
constexpr double kMidPlane = 2900.0; // mm

// Five components come from one base, each scaled differently so no two agree; base 10 gives 10,
// -3.33..., 0.01, 0.00015 and -0.0125.
ResultForces forces(double base) {
    return {base, -base / 3.0, base * 1e-3, 1.5e-05 * base, -0.00125 * base};
}

// Values that no default or mix-up would reproduce: each one differs.
SlabResults sampleResults(double scale = 1.0) {
    SlabResults results;
    results.theory = "THICK";
    for (const XY& p : kNodes) {
        results.nodes.push_back({p.x, p.y});
    }
    // Nodes are 0-based here and written 1-based. Each element keeps four slots, and a triangle's
    // unused fourth holds 0, so element 2 has nodes 1, 2 and 5, that is (100, 0), (200, 0) and
    // (200, 100).
    results.elements = {{4, {0, 1, 4, 3}}, {3, {1, 2, 5, 0}}, {3, {1, 5, 4, 0}}};
    // Two load cases, numbered 3 and 4, with differing flags, categories, factors and names; the
    // second name carries a byte above 127.
    for (int lc = 0; lc < 2; ++lc) {
        femplt::kta::ResultLoadCase& c = results.cases.emplace_back();
        c.number = 3 + lc;
        c.selfWeight = lc == 0;
        c.category = 7 - lc;
        c.factor = lc == 0 ? 1.35 : 1.5;
        c.name = lc == 0 ? std::string("Dead load + fit-out") : std::string("Snow \xe4 drift");
        // scale multiplies the totals, displacements and forces, so sampleResults(2.0) differs
        // from the default in those values.
        c.applied = scale * (120.25 + lc);
        c.selfWeightLoad = lc == 0 ? 80.5 : 0.0;
        c.supports = scale * (100.125 + lc);
        c.bedding = 20.125;
        c.reacted = scale * (120.25 + lc);
        for (std::size_t n = 0; n < kNodes.size(); ++n) {
            c.displacements.push_back({scale * (0.01 * n + lc), -1e-4 * n, 2.5e-5 * (n + lc)});
        }
        for (std::size_t e = 0; e < results.elements.size(); ++e) {
            // Centre forces grow by 10 per element and 1 per case: element index 2 in the second
            // case has base 21.5.
            c.centres.push_back(forces(scale * (10.0 * e + lc + 0.5)));
            auto& corners = c.corners.emplace_back();
            for (int k = 0; k < results.elements[e].count; ++k) {
                // Only the element's own corners are set, so a triangle's fourth corner keeps its
                // default values.
                corners[static_cast<std::size_t>(k)] = forces(scale * (e + 0.25 * k + lc));
            }
        }
        // Only the first case gets a column and a support, giving three reactions against one in
        // the second and 1 + 1 + 2 plus 2 = 6 reaction nodes over both.
        if (lc == 0) {
            c.reactions.push_back(
                {"COLUMN", 2, 40.5, 1.25, -2.5, {{4, 100, 100, 40.5, 1.25, -2.5, 0, 0}}});
            c.reactions.push_back({"SUPPORT", 1, 9.75, 0, 0, {{5, 200, 100, 9.75, 0, 0, 0, 0}}});
        }
        c.reactions.push_back(
            {"WALL",
             1,
             50.0 + lc,
             0.5,
             0.25,
             {{0, 0, 0, 25, 0.25, 0, 50, 0.5}, {3, 0, 100, 25.0 + lc, 0.25, 0.25, 50, 0.52}}});
    }
    return results;
}

std::string number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The results file of docs/results.md, lines ending in CR LF.
std::string resultsText(const SlabResults& results) {
    std::string t = "SLAB_RESULTS 1\r\nTHEORY " + results.theory + "\r\nNODES " +
                    std::to_string(results.nodes.size()) + "\r\n";
    // add puts one space before each number, so every value stands apart by a single space.
    const auto add = [&t](double value) { t += " " + number(value); };
    const auto addForces = [&](const ResultForces& f) {
        for (double v : {f.mx, f.my, f.mxy, f.vx, f.vy}) {
            add(v);
        }
    };
    for (std::size_t n = 0; n < results.nodes.size(); ++n) {
        // Node and element numbers in the file start at 1, while SlabResults holds 0-based
        // indexes.
        t += std::to_string(n + 1);
        add(results.nodes[n].x);
        add(results.nodes[n].y);
        t += "\r\n";
    }
    t += "ELEMENTS " + std::to_string(results.elements.size()) + "\r\n";
    for (std::size_t e = 0; e < results.elements.size(); ++e) {
        t += std::to_string(e + 1) + " " + std::to_string(results.elements[e].count);
        for (int k = 0; k < results.elements[e].count; ++k) {
            t += " " + std::to_string(results.elements[e].nodes[static_cast<std::size_t>(k)] + 1);
        }
        t += "\r\n";
    }
    t += "LOADCASES " + std::to_string(results.cases.size()) + "\r\n";
    for (const auto& c : results.cases) {
        // The self-weight flag is written as 1 or 0, and the name stands between single quotes,
        // which the reader requires.
        t += "LOADCASE " + std::to_string(c.number) + (c.selfWeight ? " 1 " : " 0 ") +
             std::to_string(c.category) + " " + number(c.factor) + " '" + c.name + "'\r\nTOTALS";
        for (double v : {c.applied, c.selfWeightLoad, c.supports, c.bedding, c.reacted}) {
            add(v);
        }
        t += "\r\nDISPLACEMENTS " + std::to_string(c.displacements.size()) + "\r\n";
        for (std::size_t n = 0; n < c.displacements.size(); ++n) {
            t += std::to_string(n + 1);
            add(c.displacements[n].w);
            add(c.displacements[n].rx);
            add(c.displacements[n].ry);
            t += "\r\n";
        }
        t += "ELEMENT_FORCES " + std::to_string(c.centres.size()) + "\r\n";
        for (std::size_t e = 0; e < c.centres.size(); ++e) {
            t += std::to_string(e + 1);
            addForces(c.centres[e]);
            t += "\r\n";
        }
        t += "CORNER_FORCES " + std::to_string(c.corners.size()) + "\r\n";
        for (std::size_t e = 0; e < c.corners.size(); ++e) {
            // Each corner line repeats the element's corner count from the elements block,
            // followed by five forces per corner.
            t += std::to_string(e + 1) + " " + std::to_string(results.elements[e].count);
            for (int k = 0; k < results.elements[e].count; ++k) {
                addForces(c.corners[e][static_cast<std::size_t>(k)]);
            }
            t += "\r\n";
        }
        t += "REACTIONS " + std::to_string(c.reactions.size()) + "\r\n";
        for (const auto& r : c.reactions) {
            // A reaction line gives kind, number, node count and its three totals; one line per
            // node follows it.
            t += r.kind + " " + std::to_string(r.number) + " " + std::to_string(r.nodes.size());
            for (double v : {r.fz, r.mx, r.my}) {
                add(v);
            }
            t += "\r\n";
            for (const auto& n : r.nodes) {
                t += std::to_string(n.node + 1);
                for (double v : {n.x, n.y, n.fz, n.mx, n.my, n.length, n.lineForce}) {
                    add(v);
                }
                t += "\r\n";
            }
        }
        t += "END_LOADCASE\r\n";
    }
    return t + "END\r\n";
}

// where names the centre or corner in each failure message.
void expectSameForces(const ResultForces& a, const ResultForces& b, const std::string& where) {
    EXPECT_EQ(a.mx, b.mx) << where;
    EXPECT_EQ(a.my, b.my) << where;
    EXPECT_EQ(a.mxy, b.mxy) << where;
    EXPECT_EQ(a.vx, b.vx) << where;
    EXPECT_EQ(a.vy, b.vy) << where;
}

// Every value, exactly: text with 17 digits and SQLite REAL both keep a double as it is.
void expectSameResults(const SlabResults& a, const SlabResults& b) {
    EXPECT_EQ(a.theory, b.theory);
    ASSERT_EQ(a.nodes.size(), b.nodes.size());
    for (std::size_t n = 0; n < a.nodes.size(); ++n) {
        EXPECT_EQ(a.nodes[n].x, b.nodes[n].x);
        EXPECT_EQ(a.nodes[n].y, b.nodes[n].y);
    }
    ASSERT_EQ(a.elements.size(), b.elements.size());
    for (std::size_t e = 0; e < a.elements.size(); ++e) {
        EXPECT_EQ(a.elements[e].count, b.elements[e].count);
        EXPECT_EQ(a.elements[e].nodes, b.elements[e].nodes) << "element " << e;
    }
    ASSERT_EQ(a.cases.size(), b.cases.size());
    for (std::size_t lc = 0; lc < a.cases.size(); ++lc) {
        const auto& x = a.cases[lc];
        const auto& y = b.cases[lc];
        EXPECT_EQ(x.number, y.number);
        EXPECT_EQ(x.selfWeight, y.selfWeight);
        EXPECT_EQ(x.category, y.category);
        EXPECT_EQ(x.factor, y.factor);
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.applied, y.applied);
        EXPECT_EQ(x.selfWeightLoad, y.selfWeightLoad);
        EXPECT_EQ(x.supports, y.supports);
        EXPECT_EQ(x.bedding, y.bedding);
        EXPECT_EQ(x.reacted, y.reacted);
        ASSERT_EQ(x.displacements.size(), y.displacements.size());
        for (std::size_t n = 0; n < x.displacements.size(); ++n) {
            EXPECT_EQ(x.displacements[n].w, y.displacements[n].w);
            EXPECT_EQ(x.displacements[n].rx, y.displacements[n].rx);
            EXPECT_EQ(x.displacements[n].ry, y.displacements[n].ry);
        }
        ASSERT_EQ(x.centres.size(), y.centres.size());
        ASSERT_EQ(x.corners.size(), y.corners.size());
        for (std::size_t e = 0; e < x.centres.size(); ++e) {
            expectSameForces(x.centres[e], y.centres[e], "centre " + std::to_string(e));
            // All kResultCorners slots are compared, a triangle's unused one included, so
            // default-filled corners must also come back equal.
            for (std::size_t k = 0; k < femplt::kta::kResultCorners; ++k) {
                expectSameForces(x.corners[e][k], y.corners[e][k],
                                 "element " + std::to_string(e) + " corner " + std::to_string(k));
            }
        }
        ASSERT_EQ(x.reactions.size(), y.reactions.size());
        for (std::size_t r = 0; r < x.reactions.size(); ++r) {
            const auto& p = x.reactions[r];
            const auto& q = y.reactions[r];
            EXPECT_EQ(p.kind, q.kind);
            EXPECT_EQ(p.number, q.number);
            EXPECT_EQ(p.fz, q.fz);
            EXPECT_EQ(p.mx, q.mx);
            EXPECT_EQ(p.my, q.my);
            ASSERT_EQ(p.nodes.size(), q.nodes.size());
            for (std::size_t k = 0; k < p.nodes.size(); ++k) {
                EXPECT_EQ(p.nodes[k].node, q.nodes[k].node);
                EXPECT_EQ(p.nodes[k].x, q.nodes[k].x);
                EXPECT_EQ(p.nodes[k].y, q.nodes[k].y);
                EXPECT_EQ(p.nodes[k].fz, q.nodes[k].fz);
                EXPECT_EQ(p.nodes[k].mx, q.nodes[k].mx);
                EXPECT_EQ(p.nodes[k].my, q.nodes[k].my);
                EXPECT_EQ(p.nodes[k].length, q.nodes[k].length);
                EXPECT_EQ(p.nodes[k].lineForce, q.nodes[k].lineForce);
            }
        }
    }
}

void writeText(const std::string& path, const std::string& text) {
    // Binary mode writes CR LF as given, with no newline translation.
    std::ofstream(path, std::ios::binary) << text;
}

// A slab over the strip with its mesh tied to it: the mesh body's points are the
// nodes in mm at mid-plane level, as a mesh run places them.
struct SlabWithMesh {
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> slab, mesh;
};

SlabWithMesh slabWithMesh(const CKTA_SmartPtr<CKTA_Database>& db, std::vector<XY> nodes = kNodes) {
    SlabWithMesh made;
    // The slab's outline is the strip in mm, 2000 by 1000.
    made.slab =
        SlabPlacement(db, {{0, 0}, {2000, 0}, {2000, 1000}, {0, 1000}}, 3000.0, 200.0, 2800.0);
    for (XY& p : nodes) {
        // Results use cm and the drawing mm, so each node is scaled by 10.
        p = {p.x * 10.0, p.y * 10.0};
    }
    made.mesh = AreaPlacement(db, nodes, 72, kMidPlane);
    // The import reaches the mesh through this connection; a slab without one is refused as having
    // no mesh.
    Service::SetConnection(db, made.slab, made.mesh);
    return made;
}

class ResultsImport : public ::testing::Test {
protected:
    void TearDown() override { CKTA_RuntimeSystem::RemoveAllDocuments(); }
    // Writes the text into the test's folder and returns its path for the import.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = dir.File(name);
        writeText(path, text);
        return path;
    }
    TemporaryFolder dir;
};

} // namespace

TEST_F(ResultsImport, FileToTablesToModelKeepsEveryValue) {
    const SlabResults expected = sampleResults();
    const std::string text = resultsText(expected);
    // The non-ASCII name must reach the text unchanged between its quotes.
    ASSERT_NE(text.find("'Snow \xe4 drift'\r\n"), std::string::npos);
    // Parsing alone is checked first, before any drawing is involved.
    expectSameResults(femplt::kta::ReadResultsFile(text), expected);

    // A drawing backed by a file, so row counts can be read from the file afterwards.
    femplt::ScopedDrawing drawing(dir.File("plan.ndw"));
    const auto& db = drawing.Database();
    const SlabWithMesh placed = slabWithMesh(db);
    const std::string path = Write("Level_1_Slab_A.asf", text);
    EXPECT_FALSE(Service::HasSlabResults(db, placed.slab->GetKTA_UUID()));
    // On failure the assertion shows the problem; on success LastImportProblem is empty.
    ASSERT_TRUE(Service::FemImportAsfFile(db, path, placed.slab)) << Service::LastImportProblem();
    EXPECT_EQ(Service::LastImportProblem(), "");

    ASSERT_TRUE(Service::HasSlabResults(db, placed.slab->GetKTA_UUID()));
    const auto stored = Service::GetSlabResults(db, placed.slab->GetKTA_UUID());
    ASSERT_TRUE(stored);
    // The stored set records the file it came from and both the mesh and the slab it belongs to.
    EXPECT_EQ(stored->fileName, path);
    EXPECT_EQ(stored->mesh, placed.mesh->GetKTA_UUID());
    EXPECT_EQ(stored->slab, placed.slab->GetKTA_UUID());
    expectSameResults(*stored, expected);

    // One row per element with its corners; a triangle's fourth corner is empty.
    EXPECT_EQ(countRows(dir.File("plan.ndw"), "results_corner_forces"), 6);
    // The two triangles in each of the 2 cases leave mx4 NULL: 4 rows.
    EXPECT_EQ(countRows(dir.File("plan.ndw"), "results_corner_forces WHERE mx4 IS NULL"), 4);
    // One column node, one support node and two wall nodes in the first case, plus two wall nodes
    // in the second.
    EXPECT_EQ(countRows(dir.File("plan.ndw"), "results_reaction_nodes"), 6);
}

TEST_F(ResultsImport, ResultsOfAnotherMeshAreRefusedAndTheFileStaysByteForByte) {
    const std::string plan = dir.File("plan.ndw");
    CKTA_UUID slabId;
    {
        femplt::ScopedDrawing drawing(plan);
        std::vector<XY> moved = kNodes;
        moved[4].y += 4e-4; // cm: beyond 1e-4 + 1e-6 x 200 cm
        slabId = slabWithMesh(drawing.Database(), moved).slab->GetKTA_UUID();
    }
    // Snapshot of the closed file; the refused imports below must leave it untouched.
    const std::vector<char> before = fileBytes(plan);

    // The strip without its last node and the two triangles that use it.
    SlabResults fewer = sampleResults();
    fewer.nodes.pop_back();
    fewer.elements.resize(1);
    for (auto& c : fewer.cases) {
        c.displacements.pop_back();
        c.centres.resize(1);
        c.corners.resize(1);
        // Only the support has node index 5 as its last node, so the column and the wall stay in
        // the file.
        std::erase_if(c.reactions, [](const femplt::kta::ResultReaction& r) {
            return r.nodes.back().node == 5;
        });
    }
    // The fewer file is refused for 5 nodes against 6 although node index 4 is also off in the
    // drawing, so the count is checked before positions. The moved message counts from 1, so node
    // index 4 is node 5 there, and both places are given in cm.
    struct Case {
        std::string file, problem;
    } cases[] = {
        {Write("fewer.asf", resultsText(fewer)),
         "the results belong to a mesh of 5 nodes; the drawing's mesh of slab \"Test56\" (" +
             slabId.ObjectUUID().ToString() + ") has 6"},
        {Write("moved.asf", resultsText(sampleResults())),
         "node 5 of the results lies at (100, 100) cm, that of the drawing's mesh of slab "
         "\"Test56\" (" +
             slabId.ObjectUUID().ToString() + ") at (100, 100.0004) cm"},
    };
    {
        femplt::ScopedDrawing drawing(plan);
        const auto& db = drawing.Database();
        for (const Case& c : cases) {
            CKTA_SmartPtr<CKTA_BIE_MacroPlacement> slab;
            ASSERT_TRUE(CKTA_DatabaseQuery(db).GetObjectByUUID(slabId, slab));
            EXPECT_FALSE(Service::FemImportAsfFile(db, c.file, slab));
            // The problem text is the file path, a colon and the reason.
            EXPECT_EQ(Service::LastImportProblem(), c.file + ": " + c.problem);
            EXPECT_FALSE(Service::HasSlabResults(db, slabId));
        }
    }
    // Neither refusal wrote to the file.
    EXPECT_EQ(fileBytes(plan), before);
}

TEST_F(ResultsImport, NodesWithinTheToleranceMatchAndASlabWithoutMeshIsRefused) {
    femplt::ScopedDrawing drawing;
    const auto& db = drawing.Database();
    std::vector<XY> nearly = kNodes;
    nearly[5].x -= 2.5e-4; // cm: within 1e-4 + 1e-6 x 200 cm = 3e-4
    const SlabWithMesh placed = slabWithMesh(db, nearly);
    const std::string path = Write("Slab.asf", resultsText(sampleResults()));
    EXPECT_TRUE(Service::FemImportAsfFile(db, path, placed.slab)) << Service::LastImportProblem();

    // A second slab, away from the first, never connected to a mesh.
    auto bare = SlabPlacement(db, Square(5000, 0, 1000), 3000.0, 200.0, 2800.0);
    // It is refused for having no mesh, although the file itself is good.
    EXPECT_FALSE(Service::FemImportAsfFile(db, path, bare));
    EXPECT_EQ(Service::LastImportProblem(), path + ": slab \"Test56\" (" +
                                                bare->GetKTA_UUID().ObjectUUID().ToString() +
                                                ") has no mesh");
    // Neither an explicit nor a current FEM slab.
    EXPECT_FALSE(Service::FemImportAsfFile(db, path));
    EXPECT_EQ(Service::LastImportProblem(),
              path + ": no slab of the drawing is named for the results");
    // A path that does not exist is refused with a message that names the file.
    EXPECT_FALSE(Service::FemImportAsfFile(db, dir.File("missing.asf"), placed.slab));
    EXPECT_NE(Service::LastImportProblem().find("missing.asf: the file cannot be read"),
              std::string::npos);
}

TEST_F(ResultsImport, AnImportInsideAnAbortedTransactionStillLands) {
    femplt::ScopedDrawing drawing(dir.File("plan.ndw"));
    const auto& db = drawing.Database();
    const SlabWithMesh placed = slabWithMesh(db);
    const std::string path = Write("Slab.asf", resultsText(sampleResults()));
    // The import below names no slab, so it uses the current FEM slab set here.
    Service::SetCurrentFemSlab(placed.slab->GetKTA_UUID());
    {
        CKTA_Transaction run;
        run.StartTransaction(db, 0);
        // This placement belongs to the transaction and goes with the abort.
        AreaPlacement(db, Square(0, 0, 10), 60);
        ASSERT_TRUE(Service::FemImportAsfFile(db, path)) << Service::LastImportProblem();
        EXPECT_FALSE(Service::HasSlabResults(db, placed.slab->GetKTA_UUID())); // not yet
        run.Abort();
    }
    EXPECT_EQ(
        CKTA_DatabaseQuery(db).GetAllObjects(CKTA_BIE_MacroPlacement::ExtractRuntimeClass()).size(),
        2u); // the slab and its mesh
    // The results are there after the abort, so they landed when the transaction ended rather than
    // being taken back with it.
    const auto stored = Service::GetSlabResults(db, placed.slab->GetKTA_UUID());
    ASSERT_TRUE(stored);
    expectSameResults(*stored, sampleResults());
}

TEST_F(ResultsImport, ASecondImportReplacesTheFirstAndRemoveForgetsThem) {
    const std::string plan = dir.File("plan.ndw");
    femplt::ScopedDrawing drawing(plan);
    const auto& db = drawing.Database();
    const SlabWithMesh placed = slabWithMesh(db);
    const CKTA_UUID slab = placed.slab->GetKTA_UUID();
    ASSERT_TRUE(Service::FemImportAsfFile(db, Write("first.asf", resultsText(sampleResults())),
                                          placed.slab));
    // Doubled values and only the first case, so anything left over from the first import would
    // show.
    SlabResults second = sampleResults(2.0);
    second.cases.pop_back();
    ASSERT_TRUE(
        Service::FemImportAsfFile(db, Write("second.asf", resultsText(second)), placed.slab));

    const auto stored = Service::GetSlabResults(db, slab);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->fileName, dir.File("second.asf"));
    expectSameResults(*stored, second);
    // Nothing of the first is left behind.
    EXPECT_EQ(countRows(plan, "results_sets"), 1);
    EXPECT_EQ(countRows(plan, "results_cases"), 1);
    EXPECT_EQ(countRows(plan, "results_displacements"), 6);
    EXPECT_EQ(countRows(plan, "results_reactions"), 3);

    Service::RemoveSlabResults(db, slab);
    EXPECT_FALSE(Service::HasSlabResults(db, slab));
    EXPECT_FALSE(Service::GetSlabResults(db, slab));
    // Removal empties every results table, since this was the only set.
    for (const char* table :
         {"results_sets", "results_nodes", "results_elements", "results_cases",
          "results_displacements", "results_centre_forces", "results_corner_forces",
          "results_reactions", "results_reaction_nodes"}) {
        EXPECT_EQ(countRows(plan, table), 0) << table;
    }
}

TEST_F(ResultsImport, MalformedFilesAreRefusedNamingTheLine) {
    femplt::ScopedDrawing drawing;
    const auto& db = drawing.Database();
    const SlabWithMesh placed = slabWithMesh(db);
    const std::string good = resultsText(sampleResults());
    // The first from after anchor becomes to.
    const auto replaced = [&good](const std::string& from, const std::string& to,
                                  const std::string& anchor = "") {
        // With an empty anchor, find of the empty string gives 0, so the search starts at the top;
        // an anchor moves the start to its first match.
        const std::size_t at = good.find(from, good.find(anchor));
        EXPECT_NE(at, std::string::npos) << from;
        return good.substr(0, at) + to + good.substr(at + from.size());
    };
    struct Case {
        const char* what;
        std::string text, problem;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2),
         "line 35: the line ends before the support's node count"},
        {"no END", good.substr(0, good.size() - 5), "line 63: the file ends before END"},
        {"count of another size", replaced("DISPLACEMENTS 6", "DISPLACEMENTS 5"),
         "line 17: DISPLACEMENTS 5, but the file has 6 nodes"},
        {"count not a number", replaced("ELEMENTS 3", "ELEMENTS three"),
         "line 10: \"three\" is no whole number (the count)"},
        {"node out of range", replaced("\r\n1 4 1 2 5 4\r\n", "\r\n1 4 1 2 5 7\r\n"),
         "line 11: node 7 is outside 1 to 6"},
        {"reaction node out of range", replaced("\r\n5 100 100 40.5", "\r\n0 100 100 40.5"),
         "line 34: node 0 is outside 1 to 6"},
        {"huge node count", replaced("NODES 6", "NODES 2000000000"),
         "line 3: NODES 2000000000: the rest of the file cannot hold that many lines"},
        {"huge count beyond int", replaced("NODES 6", "NODES 99999999999999999999"),
         "line 3: \"99999999999999999999\" is no whole number (the count)"},
        {"huge support", replaced("COLUMN 2 1 ", "COLUMN 2 1000000000 "),
         "line 33: a support of 1000000000 nodes in a mesh of 6"},
        {"huge load case count", replaced("LOADCASES 2", "LOADCASES 123456789"),
         "line 14: LOADCASES 123456789: the rest of the file cannot hold that many lines"},
        {"unknown support kind", replaced("SUPPORT 1", "BEAM 1"),
         "line 35: unknown support kind \"BEAM\""},
        {"name without quotes", replaced("'Dead load + fit-out'", "Dead load"),
         "line 15: the load case name must stand between single quotes"},
        {"corner count", replaced("\r\n2 3 ", "\r\n2 4 ", "CORNER_FORCES"),
         "line 30: element 2 has 3 corners"},
        {"bad number", replaced("\r\n2 100 0\r\n", "\r\n2 1OO 0\r\n"),
         "line 5: \"1OO\" is no number (x)"},
        {"not finite", replaced("\r\n2 100 0\r\n", "\r\n2 inf 0\r\n"),
         "line 5: \"inf\" is no number"},
        {"other version", replaced("SLAB_RESULTS 1", "SLAB_RESULTS 2"),
         "line 1: format version 2, this program reads version 1"},
        {"text after END", good + "NODES 1\r\n", "line 64: text after END"},
    };
    // Each case rewrites the same bad.asf before importing it.
    for (const Case& c : cases) {
        const std::string path = Write("bad.asf", c.text);
        EXPECT_FALSE(Service::FemImportAsfFile(db, path, placed.slab)) << c.what;
        EXPECT_NE(Service::LastImportProblem().find(c.problem), std::string::npos)
            << c.what << ": " << Service::LastImportProblem();
        // rfind from position 0 checks that the message starts with the path and the line prefix.
        EXPECT_EQ(Service::LastImportProblem().rfind(path + ": Results file, line ", 0), 0u)
            << c.what << ": " << Service::LastImportProblem();
    }
    // None of the malformed files left results behind.
    EXPECT_FALSE(Service::HasSlabResults(db, placed.slab->GetKTA_UUID()));
}

TEST_F(ResultsImport, ADrawingMadeBeforeTheResultsTablesGetsThemWithItsNextWrite) {
    const std::string plan = dir.File("old.ndw");
    CKTA_UUID slabId;
    {
        // The drawing is written and closed at the end of this block.
        femplt::ScopedDrawing drawing(plan);
        slabId = slabWithMesh(drawing.Database()).slab->GetKTA_UUID();
    }
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(plan.c_str(), &raw), SQLITE_OK);
        // Dropping the results tables makes the file look like one written before they existed.
        for (const char* table :
             {"results_sets", "results_nodes", "results_elements", "results_cases",
              "results_displacements", "results_centre_forces", "results_corner_forces",
              "results_reactions", "results_reaction_nodes"}) {
            ASSERT_EQ(sqlite3_exec(raw, (std::string("DROP TABLE ") + table).c_str(), nullptr,
                                   nullptr, nullptr),
                      SQLITE_OK);
        }
        sqlite3_close(raw);
    }
    // countRows gives -1 for a table that does not exist.
    ASSERT_EQ(countRows(plan, "results_sets"), -1);
    const std::vector<char> before = fileBytes(plan);
    {
        femplt::ScopedDrawing drawing(plan);
        EXPECT_FALSE(Service::HasSlabResults(drawing.Database(), slabId));
        EXPECT_FALSE(Service::GetSlabResults(drawing.Database(), slabId));
        // Reading and removing on such a drawing find nothing without creating the tables, so the
        // file stays byte for byte as before.
        Service::RemoveSlabResults(drawing.Database(), slabId);
    }
    EXPECT_EQ(fileBytes(plan), before);
    {
        femplt::ScopedDrawing drawing(plan);
        const auto& db = drawing.Database();
        CKTA_SmartPtr<CKTA_BIE_MacroPlacement> slab;
        ASSERT_TRUE(CKTA_DatabaseQuery(db).GetObjectByUUID(slabId, slab));
        {
            // A write that is taken back takes the tables back with it.
            CKTA_Transaction dropped;
            dropped.StartTransaction(db, 0);
            dropped.Abort();
        }
        // The import then creates the tables and fills them.
        ASSERT_TRUE(
            Service::FemImportAsfFile(db, Write("Slab.asf", resultsText(sampleResults())), slab))
            << Service::LastImportProblem();
        expectSameResults(*Service::GetSlabResults(db, slabId), sampleResults());
    }
    // After the close, the file holds the new table with its one set.
    EXPECT_EQ(countRows(plan, "results_sets"), 1);
}
