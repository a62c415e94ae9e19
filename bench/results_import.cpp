// Results import of a mesh of 1 000 000 quads (1000 x 1000, one load case): the whole
// import (read, parse, check against the mesh, write) against the same rows inserted
// straight into SQLite with prepared statements in one transaction. Goal: the import
// at 50 % or more of the raw insert's rows per second.
#include "platform/kta/DrawingSchema.h"
#include "platform/kta/KTA.h"
#include "platform/kta/KtaTestObjects.h"
#include "platform/kta/ResultsFileReader.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

// 1000 quads per side need 1001 nodes per side, so 1 002 001 nodes.
constexpr int kSide = 1000;     // quads per side
constexpr double kPitch = 10.0; // cm

std::string freshPath(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "results_bench";
    std::filesystem::create_directories(dir);
    const auto path = dir / name;
    for (const char* tail : {"", "-wal", "-shm"}) {
        std::filesystem::remove(path.string() + tail);
    }
    return path.string();
}

// A results file as the solver writes it: nine significant digits, CR LF.
class Text {
public:
    // Int writes no separator, while Number puts a space before its value, so a row reads "id x y"
    // once a Word ends it.
    void Int(long value) { m_text += std::to_string(value); }
    void Number(double value) {
        char digits[32];
        const auto end =
            std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 9).ptr;
        m_text += ' ';
        m_text.append(digits, end);
    }
    void Word(const char* word) { m_text += word; }
    std::string& Get() { return m_text; }

private:
    std::string m_text;
};

// Deterministic values that repeat with a period of 9973 and are negative at every third index.
// For example, i = 3 gives -(0.123456789 + 3e-7) * scale = -0.123457089 * scale.
double wave(long i, double scale) {
    return scale * (0.123456789 + 1e-7 * static_cast<double>(i % 9973)) *
           ((i % 3) == 0 ? -1.0 : 1.0);
}

std::string syntheticResults() {
    const long side = kSide + 1;
    const long nodes = side * side;
    const long elements = static_cast<long>(kSide) * kSide;
    Text t;
    t.Word("SLAB_RESULTS 1\r\nTHEORY THIN\r\nNODES ");
    t.Int(nodes);
    t.Word("\r\n");
    for (long n = 0; n < nodes; ++n) {
        t.Int(n + 1);
        // Nodes are numbered from 1, row by row. Node n sits at x = (n % 1001) * 10 and y = (n /
        // 1001) * 10 cm.
        t.Number((n % side) * kPitch);
        t.Number((n / side) * kPitch);
        t.Word("\r\n");
    }
    t.Word("ELEMENTS ");
    t.Int(elements);
    t.Word("\r\n");
    for (long e = 0; e < elements; ++e) {
        // The lowest node of quad e, counting in grid row e / 1000 and column e % 1000. For
        // example, e = 1000 gives 1 * 1001 + 0 + 1 = 1002. The four corners follow around the
        // quad, and the row ends after the last one, first + side.
        const long first = (e / kSide) * side + e % kSide + 1;
        t.Int(e + 1);
        t.Word(" 4 ");
        for (long node : {first, first + 1, first + side + 1, first + side}) {
            t.Int(node);
            t.Word(node == first + side ? "\r\n" : " ");
        }
    }
    t.Word("LOADCASES 1\r\nLOADCASE 1 1 1 1.35 'Dead load'\r\nTOTALS 1234.5 1000 1234.5 0 "
           "1234.5\r\nDISPLACEMENTS ");
    t.Int(nodes);
    t.Word("\r\n");
    for (long n = 0; n < nodes; ++n) {
        t.Int(n + 1);
        t.Number(wave(n, 1.0));
        t.Number(wave(n + 1, 1e-3));
        t.Number(wave(n + 2, 1e-3));
        t.Word("\r\n");
    }
    for (const char* block : {"ELEMENT_FORCES ", "CORNER_FORCES "}) {
        // ELEMENT_FORCES rows carry 5 values and CORNER_FORCES rows carry a count of 4 and then 20
        // values. Only k = 0, 1 and 2 use scale 10, so in a corner row all values after the third
        // use 0.1.
        const int corners = block[0] == 'C' ? 4 : 1;
        t.Word(block);
        t.Int(elements);
        t.Word("\r\n");
        for (long e = 0; e < elements; ++e) {
            t.Int(e + 1);
            if (corners == 4) {
                t.Word(" 4");
            }
            for (int k = 0; k < 5 * corners; ++k) {
                t.Number(wave(e + k, k < 3 ? 10.0 : 0.1));
            }
            t.Word("\r\n");
        }
    }
    t.Word("REACTIONS 0\r\nEND_LOADCASE\r\nEND\r\n");
    return std::move(t.Get());
}

// Built once: the results file and a drawing with the slab and its mesh (mm).
struct Fixture {
    // Members are set up in declaration order, so both files are removed before the constructor
    // writes them again.
    std::string resultsPath = freshPath("slab.asf");
    std::string drawingPath = freshPath("plan.ndw");
    femplt::kta::SlabResults model;
    std::size_t bytes = 0;
    CKTA_UUID slab;

    // The text is written to disk for the import benchmark and also parsed here into model, which
    // rawInsert and Rows use. Node coordinates are multiplied by 10 from cm to mm for the drawing,
    // and the slab square is 1000 * 10 * 10 = 100000 mm across.
    Fixture() {
        const std::string text = syntheticResults();
        bytes = text.size();
        std::ofstream(resultsPath, std::ios::binary) << text;
        model = femplt::kta::ReadResultsFile(text);
        auto db = CKTA_RuntimeSystem::openDatabase(drawingPath);
        std::vector<kta_test::XY> nodes;
        nodes.reserve(model.nodes.size());
        for (const auto& node : model.nodes) {
            nodes.push_back({node.x * 10.0, node.y * 10.0});
        }
        auto slabPlacement = kta_test::SlabPlacement(
            db, kta_test::Square(0, 0, kSide * kPitch * 10.0), 3000.0, 200.0, 2800.0);
        auto mesh = kta_test::AreaPlacement(db, nodes, 72, 2900.0);
        CKTA_Service_BasisMacroPlacement::SetConnection(db, slabPlacement, mesh);
        slab = slabPlacement->GetKTA_UUID();
        // The drawing is closed so that each benchmark opens it again itself.
        CKTA_RuntimeSystem::closeDatabase(db);
    }

    // If the parser keeps one entry per row of the file above, this is 2 + 1 002 001 + 1 000 000 +
    // (1 + 1 002 001 + 1 000 000 + 1 000 000) = 5 004 005 rows.
    std::size_t Rows() const {
        std::size_t rows = 2 + model.nodes.size() + model.elements.size();
        for (const auto& c : model.cases) {
            rows += 1 + c.displacements.size() + c.centres.size() + c.corners.size();
        }
        return rows;
    }
};

// A function-local static builds the large fixture once, on first use, and shares it among the
// three benchmarks.
Fixture& fixture() {
    static Fixture made;
    return made;
}

void BM_ImportResultsFile(benchmark::State& state) {
    Fixture& f = fixture();
    auto db = CKTA_RuntimeSystem::openDatabase(f.drawingPath);
    // The slab placement is looked up once, outside the timed loop, and passed to every import.
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> slab;
    CKTA_DatabaseQuery(db).GetObjectByUUID(f.slab, slab);
    for (auto _ : state) {
        state.PauseTiming();
        // The slab's earlier results are removed with timing paused, so each timed import writes
        // into a slab that has no results.
        CKTA_Service_BasisMacroPlacement::RemoveSlabResults(db, f.slab);
        state.ResumeTiming();
        if (!CKTA_Service_BasisMacroPlacement::FemImportAsfFile(db, f.resultsPath, slab)) {
            state.SkipWithError(CKTA_Service_BasisMacroPlacement::LastImportProblem().c_str());
            break;
        }
    }
    // Counting rows as items gives rows per second, which can be compared directly with
    // BM_RawSqliteInsert.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * f.Rows()));
    state.counters["rows"] = static_cast<double>(f.Rows());
    state.counters["MB"] = static_cast<double>(f.bytes) / 1e6;
    CKTA_RuntimeSystem::closeDatabase(db);
}

void BM_ParseResultsFile(benchmark::State& state) {
    Fixture& f = fixture();
    std::ifstream file(f.resultsPath, std::ios::binary);
    // The whole file is read into memory first, so only parsing is timed.
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    for (auto _ : state) {
        benchmark::DoNotOptimize(femplt::kta::ReadResultsFile(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// SQLITE_DONE and SQLITE_ROW are successful step results. Every other code throws with the
// connection's error message.
void check(sqlite3* db, int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
}

sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    check(db, sqlite3_prepare_v2(db, sql, -1, &statement, nullptr));
    return statement;
}

// Resetting after each step lets the same prepared statement run again with the next row's
// bindings.
void step(sqlite3* db, sqlite3_stmt* statement) {
    check(db, sqlite3_step(statement));
    sqlite3_reset(statement);
}

// The same rows into the same tables of a database opened as a drawing is
// (WAL, synchronous=FULL), from the model in memory.
void rawInsert(sqlite3* db, const femplt::kta::SlabResults& model) {
    // All rows go into one transaction, so there is a single commit at the end.
    check(db, sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
    check(db, sqlite3_exec(db,
                           "INSERT INTO results_sets VALUES (1, 'slab', 'mesh', 'file', 'THIN', "
                           "0, 0, 1); INSERT INTO results_cases VALUES (1, 0, 1, 1, 1, 1.35, "
                           "'Dead load', 1, 1, 1, 0, 1)",
                           nullptr, nullptr, nullptr));
    // Nodes are keyed by their 0-based position in the model, not by their number in the file.
    sqlite3_stmt* node = prepare(db, "INSERT INTO results_nodes VALUES (1, ?1, ?2, ?3)");
    for (std::size_t n = 0; n < model.nodes.size(); ++n) {
        sqlite3_bind_int64(node, 1, static_cast<sqlite3_int64>(n));
        sqlite3_bind_double(node, 2, model.nodes[n].x);
        sqlite3_bind_double(node, 3, model.nodes[n].y);
        step(db, node);
    }
    sqlite3_stmt* element =
        prepare(db, "INSERT INTO results_elements VALUES (1, ?1, ?2, ?3, ?4, ?5, ?6)");
    for (std::size_t e = 0; e < model.elements.size(); ++e) {
        sqlite3_bind_int64(element, 1, static_cast<sqlite3_int64>(e));
        sqlite3_bind_int(element, 2, model.elements[e].count);
        for (int k = 0; k < 4; ++k) {
            sqlite3_bind_int(element, 3 + k, model.elements[e].nodes[static_cast<std::size_t>(k)]);
        }
        step(db, element);
    }
    const auto& c = model.cases[0];
    sqlite3_stmt* displacement =
        prepare(db, "INSERT INTO results_displacements VALUES (1, 0, ?1, ?2, ?3, ?4)");
    for (std::size_t n = 0; n < c.displacements.size(); ++n) {
        sqlite3_bind_int64(displacement, 1, static_cast<sqlite3_int64>(n));
        sqlite3_bind_double(displacement, 2, c.displacements[n].w);
        sqlite3_bind_double(displacement, 3, c.displacements[n].rx);
        sqlite3_bind_double(displacement, 4, c.displacements[n].ry);
        step(db, displacement);
    }
    // Binds the five force values to the five parameters starting at at. The four corners start at
    // 2, 7, 12 and 17, so the last one fills ?21.
    const auto bindForces = [](sqlite3_stmt* s, int at, const femplt::kta::ResultForces& f) {
        sqlite3_bind_double(s, at, f.mx);
        sqlite3_bind_double(s, at + 1, f.my);
        sqlite3_bind_double(s, at + 2, f.mxy);
        sqlite3_bind_double(s, at + 3, f.vx);
        sqlite3_bind_double(s, at + 4, f.vy);
    };
    sqlite3_stmt* centre =
        prepare(db, "INSERT INTO results_centre_forces VALUES (1, 0, ?1, ?2, ?3, ?4, ?5, ?6)");
    for (std::size_t e = 0; e < c.centres.size(); ++e) {
        sqlite3_bind_int64(centre, 1, static_cast<sqlite3_int64>(e));
        bindForces(centre, 2, c.centres[e]);
        step(db, centre);
    }
    sqlite3_stmt* corner = prepare(
        db, "INSERT INTO results_corner_forces VALUES (1, 0, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
            "?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21)");
    for (std::size_t e = 0; e < c.corners.size(); ++e) {
        sqlite3_bind_int64(corner, 1, static_cast<sqlite3_int64>(e));
        for (int k = 0; k < 4; ++k) {
            bindForces(corner, 2 + 5 * k, c.corners[e][static_cast<std::size_t>(k)]);
        }
        step(db, corner);
    }
    // The statements are finalized before COMMIT, once all rows have been stepped.
    for (sqlite3_stmt* s : {node, element, displacement, centre, corner}) {
        sqlite3_finalize(s);
    }
    check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
}

void BM_RawSqliteInsert(benchmark::State& state) {
    Fixture& f = fixture();
    sqlite3* db = nullptr;
    // A new file, set to WAL with synchronous=FULL and given the results schema, so the inserts
    // run under the same settings the drawing uses.
    check(db, sqlite3_open(freshPath("raw.db").c_str(), &db));
    check(db, sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr,
                           nullptr));
    check(db, sqlite3_exec(db, femplt::kta::kResultsSchema, nullptr, nullptr, nullptr));
    for (auto _ : state) {
        state.PauseTiming();
        // The tables are emptied in their own transaction with timing paused, so each timed
        // rawInsert writes the same keys into empty tables.
        check(db, sqlite3_exec(db,
                               "BEGIN; DELETE FROM results_sets; DELETE FROM results_cases; "
                               "DELETE FROM results_nodes; DELETE FROM results_elements; "
                               "DELETE FROM results_displacements; DELETE FROM "
                               "results_centre_forces; DELETE FROM results_corner_forces; COMMIT",
                               nullptr, nullptr, nullptr));
        state.ResumeTiming();
        rawInsert(db, f.model);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * f.Rows()));
    state.counters["rows"] = static_cast<double>(f.Rows());
    sqlite3_close(db);
}

} // namespace

// Two iterations each, because every iteration handles about five million rows.
BENCHMARK(BM_ParseResultsFile)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ImportResultsFile)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_RawSqliteInsert)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
