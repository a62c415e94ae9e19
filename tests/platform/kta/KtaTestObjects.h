/*
 * Builders for kta tests. `AreaPlacement` creates a macro with a body slide and a plan slide for
 * an outline and stores both the macro and a placement of it. `SlabPlacement` adds the slab's free
 * attributes and places its body at mid-thickness, below the top level. `fileBytes` and
 * `countRows` inspect files directly. `RunInChild` runs work in a forked process.
 */
#pragma once

// Builders for kta tests: placements shaped like the library's element
// placements, slab records, temporary folders and child processes.
#include "platform/framework/CArchive.h"
#include "platform/kta/KTA.h"
#include "support/TemporaryFolder.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace kta_test {

using femplt::test::TemporaryFolder;

struct XY {
    double x, y;
};

// A slab element record: header, Name, SlabCode, SecondLevel, TopLevel,
// Thickness, then the rest of the slab's fields with default values.
inline std::vector<BYTE> SlabRecord(const std::string& name, int code, double secondLevel,
                                    double topLevel, double thickness) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    // The slab header is 0 then 1, followed by the name and the code. The order must match the
    // reader of the record, because the archive stores the values one after another with no field
    // names.
    ar << 0 << 1 << name << code << secondLevel << topLevel << thickness;
    for (int i = 0; i < 6; ++i) {
        ar << 0.0;
    }
    ar << 0 << false << 0.0 << 0.0 << false << std::string() << std::string() << false;
    // `Flush` moves the buffered values into `file` before `Data()` is read.
    ar.Flush();
    return std::vector<BYTE>(file.Data(), file.Data() + file.GetLength());
}

inline CKTA_SmartPtr<CKTA_GeoPolyhedron3D> ClosedOutlineBody(const std::vector<XY>& outline,
                                                             double z) {
    auto body = CKTA_GeoPolyhedron3D::CreateObj();
    body->SetDimension(1);
    body->SetOrientation(1);
    std::vector<CKTA_GeoPolyhedron3D::Edge> edges;
    const int n = static_cast<int>(outline.size());
    for (int i = 0; i < n; ++i) {
        body->Points().insert(body->Points().end(), {outline[i].x, outline[i].y, z});
        // Edge indices are 1-based, and the last edge returns to point 1. A square gives the edges
        // (1,2), (2,3), (3,4) and (4,1).
        edges.emplace_back(i + 1, i + 1 < n ? i + 2 : 1);
    }
    body->SetEdges(edges);
    return body;
}

// A placement with a body slide (view 7) holding the outline at z and a plan
// slide (view 1) holding the outline closed; stored with its macro.
inline CKTA_SmartPtr<CKTA_BIE_MacroPlacement>
AreaPlacement(const CKTA_SmartPtr<CKTA_Database>& database, const std::vector<XY>& outline,
              int subType, double z = 0.0, const CKTA_FreeAttributeSetList& sets = {}) {
    CKTA_SmartPtr<CKTA_BIE_Macro> macro;
    CKTA_BIE_Macro::createObject(database, macro);
    CKTA_SmartPtr<CKTA_BIE_MacroSlide> body, plan;
    CKTA_BIE_MacroSlide::createObject(database, body);
    CKTA_BIE_MacroSlide::createObject(database, plan);
    CKTA_SmartPtr<CKTA_BasisPolyhedron3D> solid;
    CKTA_BasisPolyhedron3D::createObject(database, solid);
    solid->SetGeometry(ClosedOutlineBody(outline, z));
    solid->GetCommonStyle()->Init();
    body->SetObjects({solid});
    body->Style()->SetViewType(7);
    CKTA_SmartPtr<CKTA_BasisPolyline2D> line;
    CKTA_BasisPolyline2D::createObject(database, line);
    auto geometry = CKTA_GeoPolyline2D::CreateObj();
    for (const auto& p : outline) {
        geometry->AddPoint(p.x, p.y);
    }
    // The first point is repeated, so the plan polyline is closed. A square becomes five points.
    geometry->AddPoint(outline[0].x, outline[0].y);
    line->SetGeometry(geometry);
    plan->SetObjects({line});
    plan->Style()->SetViewType(1);
    macro->SetMacroSlides({body, plan});
    macro->Style()->SetType(2);
    macro->Style()->SetSubType(subType);
    macro->Style()->SetName("Test" + std::to_string(subType));
    macro->Style()->SetInsertionPoint(CKTA_GeoPoint3D(outline[0].x, outline[0].y, z));
    // The macro is stored before the placement that refers to it.
    database->StoreObject(macro);

    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> placement;
    CKTA_BIE_MacroPlacement::createObject(database, placement);
    placement->SetMacro(macro);
    // The placement takes its macro's name, `"Test"` followed by the sub type, for example
    // `"Test56"`.
    placement->Style()->SetName(macro->Style()->Name());
    placement->Style()->SetSubType(subType);
    placement->GetFreeAttributesStyle()->SetAttributeSets(sets);
    database->StoreObject(placement);
    return placement;
}

inline CKTA_FreeAttributeSetList SlabAttributes(double topLevel, double thickness,
                                                double secondLevel) {
    auto set = CKTA_FreeAttributeSet::CreateObj();
    const std::vector<BYTE> record = SlabRecord("Slab", 0, secondLevel, topLevel, thickness);
    set->AddAttribute(
        CKTA_FreeByteVecAttribute::CreateObj(610, record.data(), static_cast<UINT>(record.size())));
    // The thickness is given in thousandths here: 250 becomes 0.25.
    set->AddAttribute(CKTA_FreeDoubleAttribute::CreateObj(221, thickness / 1000.0));
    return {set};
}

inline CKTA_SmartPtr<CKTA_BIE_MacroPlacement>
SlabPlacement(const CKTA_SmartPtr<CKTA_Database>& database, const std::vector<XY>& outline,
              double topLevel, double thickness, double secondLevel) {
    // The body lies at mid-thickness: a top level of 3000 and a thickness of 250 give z = 2875.
    return AreaPlacement(database, outline, 56, topLevel - thickness / 2.0,
                         SlabAttributes(topLevel, thickness, secondLevel));
}

inline std::vector<XY> Square(double x0, double y0, double size) {
    // The corners run counter-clockwise from (x0, y0).
    return {{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}};
}

// A file's bytes, to show that something left it as it was.
inline std::vector<char> fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file), {});
}

// Rows of a table read straight from the file, past the host interface.
inline int countRows(const std::string& path, const std::string& table) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, ("SELECT count(*) FROM " + table).c_str(), -1, &statement, nullptr);
    int count = -1;
    // If the table cannot be queried, `statement` stays null or the step fails, and the result is
    // -1.
    if (statement && sqlite3_step(statement) == SQLITE_ROW) {
        count = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
}

// Runs work in a child process and returns its exit status (work's result; 99
// when it threw; 128 + signal when killed).
inline int RunInChild(const std::function<int()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        int status = 99;
        try {
            status = work();
        } catch (...) {
        }
        // `_exit` ends the child without running the parent's exit handlers or static destructors,
        // which the fork copied. Only the low 8 bits of the status reach the parent.
        _exit(status);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by signal 9 is reported as 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace kta_test
