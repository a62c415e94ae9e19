#include "KdpltTestSupport.h"
#include "kdplt/InputReader.h"
#include "kdplt/SolverFailure.h"
#include "platform/hostui/SolverErrorTexts.h"
#include "platform/records/KdRecords.h"
#include "support/MemoryStream.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace femplt::kdplt;
using femplt::kdplt::test::FixturePath;
using femplt::kdplt::test::ReadFile;

namespace {

std::string WithoutCarriageReturns(std::string text) {
    std::erase(text, '\r');
    return text;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

const std::string kHeader = "TYPE ASCII_EXPORT_BUILDING\n"
                            "@FEM_SIZE         Max          Min\n"
                            "FEM_SIZE    40.000000     5.000000\n\n"
                            "@FEM_PROPERTY       TypeOfNet   Location    ShearDef\n"
                            "FEM_PROPERTY               1         1          1";

// One section holding one record, written by the record library's own writer.
template <class Array, class Fill> void WriteSection(FILE* file, Fill fill) {
    typename Array::RecordType record;
    fill(record);
    Array array;
    array.Add(record);
    array.Serialize(file);
}

} // namespace

TEST(InputReader, ReadsTheLShapedSlab) {
    const SolverInput input = ReadSolverInputFile(FixturePath("l_shape.asc"));
    EXPECT_DOUBLE_EQ(input.settings.maxSize, 50.0);
    EXPECT_DOUBLE_EQ(input.settings.minSize, 10.0);
    EXPECT_EQ(input.settings.typeOfNet, 0);
    EXPECT_EQ(input.settings.location, 1);
    EXPECT_FALSE(input.settings.shearDef);

    EXPECT_EQ(input.slab.points,
              (PlanePolygon{{0, 0}, {1000, 0}, {1000, 400}, {500, 400}, {500, 800}, {0, 800}}));
    ASSERT_EQ(input.openings.size(), 1u);
    EXPECT_EQ(input.openings[0].what, "opening 1");
    EXPECT_EQ(input.openings[0].points,
              (PlanePolygon{{150, 150}, {300, 150}, {300, 250}, {150, 250}}));
    EXPECT_TRUE(input.regions.empty());

    ASSERT_EQ(input.lines.size(), 3u);
    // In file order: the beam data section comes before the wall supports.
    EXPECT_EQ(input.lines[0].what, "beam 1");
    EXPECT_EQ(input.lines[0].points, (std::vector<PlanePoint>{{0, 500}, {500, 500}}));
    EXPECT_EQ(input.lines[1].what, "wall 1");
    EXPECT_EQ(input.lines[1].points, (std::vector<PlanePoint>{{700, 100}, {700, 350}}));
    EXPECT_EQ(input.lines[2].what, "constraint line 1");

    ASSERT_EQ(input.points.size(), 2u);
    EXPECT_EQ(input.points[0].what, "support 1");
    EXPECT_EQ(input.points[0].point, (PlanePoint{700, 225}));
    EXPECT_EQ(input.points[1].point, (PlanePoint{250, 600}));
}

TEST(InputReader, LineFeedsAloneReadTheSame) {
    const std::string text = ReadFile(FixturePath("l_shape.asc"));
    ASSERT_NE(text.find("\r\n"), std::string::npos);
    const SolverInput withCrLf = ReadSolverInput(text);
    const SolverInput withLf = ReadSolverInput(WithoutCarriageReturns(text));
    EXPECT_EQ(withCrLf.slab.points, withLf.slab.points);
    EXPECT_EQ(withCrLf.lines.size(), withLf.lines.size());
    EXPECT_EQ(withCrLf.points.size(), withLf.points.size());
}

// The sections of the export record library come from its own writers, so that the columns
// read here stay those it writes. Every reference gets a polyline of its own whose first
// point tells it apart.
TEST(InputReader, FindsEveryReferenceWhereTheWritersPutIt) {
    KdNodeArray nodes;
    KdPolylineArray polylines;
    auto addNode = [&](double x, double y) {
        KdNode node;
        node.X = x;
        node.Y = y;
        node.Z = 285.0;
        return nodes.Add(node) + 1;
    };
    auto addPolyline = [&](int number, bool closed) {
        const double x = 100.0 * number;
        KdPolyline polyline;
        polyline.Add(addNode(x, 0.0));
        polyline.Add(addNode(x + 10.0, 0.0));
        if (closed) {
            polyline.Add(addNode(x + 10.0, 10.0));
            polyline.Add(polyline[0]);
        }
        EXPECT_EQ(polylines.Add(polyline) + 1, number);
    };
    const std::set<int> open = {7, 8, 12, 13, 14};
    for (int number = 1; number <= 14; ++number)
        addPolyline(number, !open.contains(number));
    const int supportNode = addNode(5000.0, 1.0);
    const int loadNode = addNode(5000.0, 2.0);
    const int constraintNode = addNode(5000.0, 3.0);

    femplt::test::MemoryStream stream;
    FILE* file = stream.File();
    std::fputs(kHeader.c_str(), file);
    std::fputs("\n\n@BEAMEX   QNr   Ctr   Num      Fak BauEl PolNr\nBEAMEX      3     0     1     "
               "1.00     1    12",
               file);
    WriteSection<KdCrossZArray>(file, [](KdCrossZ& wall) {
        wall.CrossNr = 3;
        wall.ZCode = 1;
        wall.Thick = 24.0;
        wall.PolNr = 7;
        wall.BauEl = 1;
        wall.PierexNr = 2;
        wall.SupCode = 35;
    });
    WriteSection<KdSlabArray>(file, [](KdSlab& slab) {
        slab.PolNr = 1;
        slab.Thick = 20.0;
        slab.BauEl = 1;
    });
    WriteSection<KdHoleArray>(file, [](KdHole& hole) {
        hole.Slab = 1;
        hole.PolNr = 2;
    });
    WriteSection<KdThickRegionArray>(file, [](KdThickRegion& thick) {
        thick.Slab = 1;
        thick.Thick = 30.0;
        thick.PolNr = 3;
    });
    std::fputs("\n\n@BEDDINGREGION Slab   Num         Bedd PolNr  Ctrl\n"
               "BEDDINGREGION     1     1     0.000100     9     0",
               file);
    WriteSection<KdReinregionArray>(file, [](KdReinregion& rein) {
        rein.Slab = 1;
        rein.Num = 7;
        rein.ReinCode = 49;
        rein.ReinIndex = 5;
        rein.PolNr = 4;
        rein.Ctrl = 9;
    });
    std::fputs("\n\n@REINREGROTATE Slab   Num  Ctrl   Pos        Angle PolNr\n"
               "REINREGROTATE     1     1     1     1    30.000000    10",
               file);
    std::fputs(
        "\n\n@PARAPETWALL Slab   Num PolNr          Fac MatNr           D0           D1           "
        "Bu"
        "           Bo           Bm          dso          dsu    Ctrl   bSup  Name\n"
        "PARAPETWALL     1     1    13     1.000000     1    20.000000    20.000000    20.000000"
        "    20.000000     0.000000     3.000000     3.000000     0     1  'My 3 parapets'",
        file);
    polylines.Serialize(file);
    nodes.Serialize(file);
    WriteSection<KdLoadPArray>(file, [&](KdLoadP& pointLoad) {
        pointLoad.Slab = 1;
        pointLoad.LcNr = 2;
        pointLoad.NodeNr = loadNode;
    });
    WriteSection<KdLoadLArray>(file, [](KdLoadL& lineLoad) {
        lineLoad.Slab = 1;
        lineLoad.LcNr = 2;
        lineLoad.PolNr = 8;
        lineLoad.LoadKind = 3;
        lineLoad.LoadCode = 21;
    });
    WriteSection<KdLoadAArray>(file, [](KdLoadA& area) {
        area.Slab = 1;
        area.LcNr = 2;
        area.PolNr = 5;
        area.NodeNr1 = 31;
    });
    WriteSection<KdTempLArray>(file, [](KdTempL& temp) {
        temp.Slab = 1;
        temp.LcNr = 2;
        temp.PolNr = 6;
    });
    std::fprintf(file, "\n\n@ZGEO_POINT    Nr  Slab    Kn\nZGEO_POINT  %5d %5d %5d", 1, 1,
                 constraintNode);
    std::fputs("\n\n@ZGEO_LINE    Nr  Slab    PolNr\nZGEO_LINE      1     1    14", file);
    std::fputs("\n\n@ZGEO_CONT    Nr  Slab    PolNr\nZGEO_CONT      1     1    11", file);
    WriteSection<KdSuppArray>(file, [&](KdSupp& support) { support.NodeNr = supportNode; });
    std::fputs("\n\n@Anzahl   NA\nAnzahl     1", file);

    const SolverInput input = ReadSolverInput(stream.Text());
    EXPECT_DOUBLE_EQ(input.settings.maxSize, 40.0);
    EXPECT_DOUBLE_EQ(input.settings.minSize, 5.0);
    EXPECT_EQ(input.settings.typeOfNet, 1);
    EXPECT_TRUE(input.settings.shearDef);

    std::map<std::string, double> firstX;
    auto record = [&](const std::string& what, const std::vector<PlanePoint>& points,
                      std::size_t count) {
        EXPECT_EQ(points.size(), count) << what;
        firstX[what] = points.empty() ? -1.0 : points[0].x;
    };
    record(input.slab.what, input.slab.points, 3);
    for (const InputOutline& outline : input.openings)
        record(outline.what, outline.points, 3);
    for (const InputOutline& outline : input.regions)
        record(outline.what, outline.points, 3);
    for (const InputLine& line : input.lines)
        record(line.what, line.points, 2);
    const std::map<std::string, double> expected = {
        {"slab 1", 100},
        {"opening 1", 200},
        {"thickness region 1", 300},
        {"reinforcement region 1", 400},
        {"area load 1", 500},
        {"temperature load 1", 600},
        {"wall 1", 700},
        {"line load 1", 800},
        {"bedding region 1", 900},
        {"span direction region 1", 1000},
        {"constraint contour 1", 1100},
        {"beam 1", 1200},
        {"parapet 1", 1300},
        {"constraint line 1", 1400},
    };
    EXPECT_EQ(firstX, expected);

    std::map<std::string, PlanePoint> points;
    for (const InputPoint& point : input.points)
        points[point.what] = point.point;
    const std::map<std::string, PlanePoint> expectedPoints = {
        {"support 1", {5000, 1}}, {"point load 1", {5000, 2}}, {"constraint point 1", {5000, 3}}};
    EXPECT_EQ(points, expectedPoints);
}

TEST(InputReader, RejectsFilesThatDoNotFollowTheFormat) {
    const std::string good = WithoutCarriageReturns(ReadFile(FixturePath("rectangle.asc")));
    ASSERT_NO_THROW(ReadSolverInput(good));
    struct Case {
        std::string name;
        std::string text;
        int code;
        std::string message;
    };
    const Case cases[] = {
        {"not a solver input file", Replaced(good, "TYPE ASCII_EXPORT_BUILDING", "TYPE OTHER"),
         femplt::kSolverErrorInputInvalid, "line 1"},
        {"empty file", "", femplt::kSolverErrorInputInvalid, "line 1"},
        {"no size line", Replaced(good, "FEM_SIZE    50.000000", "FEM_SIZES    50.000000"),
         femplt::kSolverErrorInputInvalid, "no FEM_SIZE"},
        {"no property line", Replaced(good, "\nFEM_PROPERTY ", "\nXFEM_PROPERTY "),
         femplt::kSolverErrorInputInvalid, "no FEM_PROPERTY"},
        {"size not a number", Replaced(good, "50.000000", "5O.000000"),
         femplt::kSolverErrorInputInvalid, "line 12: \"5O.000000\" is not a number"},
        {"size not finite", Replaced(good, "50.000000", "inf"), femplt::kSolverErrorInputInvalid,
         "is not a number"},
        {"short node line", Replaced(good, "600               0             285", "600"),
         femplt::kSolverErrorInputInvalid, "too few values"},
        {"node out of sequence", Replaced(good, "NODE      2", "NODE      7"),
         femplt::kSolverErrorInputInvalid, "carries the number 7"},
        {"node far away",
         Replaced(good, "NODE      2             600", "NODE      2           6e+12"),
         femplt::kSolverErrorInputInvalid, "1000 km"},
        {"polyline count", Replaced(good, "POLYLINE      1     5", "POLYLINE      1     6"),
         femplt::kSolverErrorInputInvalid, "announces 6 nodes but lists 5"},
        {"polyline count not a number",
         Replaced(good, "POLYLINE      1     5", "POLYLINE      1    -1"),
         femplt::kSolverErrorInputInvalid, "announces -1"},
        {"missing polyline", Replaced(good, "SLAB      1     1", "SLAB      1     9"),
         femplt::kSolverErrorInputInvalid, "slab 1 refers to polyline 9"},
        {"missing node",
         Replaced(good, "POLYLINE      1     5     1     2", "POLYLINE      1     5     1    99"),
         femplt::kSolverErrorInputInvalid, "node 99 does not exist"},
        {"integer overflow", Replaced(good, "SLAB      1     1", "SLAB      1 99999999999"),
         femplt::kSolverErrorInputInvalid, "is not an integer"},
        {"no slab", Replaced(good, "\nSLAB ", "\nSLABS "), femplt::kSolverErrorOutlineInvalid,
         "no SLAB"},
        {"two slabs", Replaced(good, "\n@POLYLINE", "\nSLAB      2     1\n@POLYLINE"),
         femplt::kSolverErrorInputInvalid, "second slab"},
    };
    for (const Case& c : cases) {
        try {
            ReadSolverInput(c.text);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const SolverFailure& failure) {
            EXPECT_EQ(failure.Code(), c.code) << c.name << ": " << failure.what();
            EXPECT_NE(std::string(failure.what()).find(c.message), std::string::npos)
                << c.name << ": " << failure.what();
        }
    }
}

TEST(InputReader, AMissingFileIsUnreadable) {
    try {
        ReadSolverInputFile(FixturePath("no such file.asc"));
        ADD_FAILURE() << "accepted";
    } catch (const SolverFailure& failure) {
        EXPECT_EQ(failure.Code(), femplt::kSolverErrorInputUnreadable);
    }
}
