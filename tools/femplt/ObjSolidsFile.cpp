/*
 * Writes solids as a Wavefront OBJ file together with its MTL material file. WriteObjSolids first
 * builds the OBJ text, which names the material file by its file name alone. It then writes the
 * MTL and the OBJ, each through WriteReplacing. Materials are keyed by colour, so solids of the
 * same colour share one material. The OBJ's usemtl lines and the MTL's newmtl lines both come from
 * MaterialName, which keeps them matching.
 */
#include "femplt/ObjSolidsFile.h"

#include "femplt/ReplacingFile.h"

#include "femplt/CommandErrors.h"
#include "interactive/SolidFaces.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

namespace femplt {

namespace fs = std::filesystem;

namespace {

std::string MaterialName(const CKTA_Color& colour) {
    // RGBA as eight hex digits: red 255, green 128, blue 0, alpha 255 give "colour_FF8000FF", 15
    // characters plus the terminator.
    char name[32];
    std::snprintf(name, sizeof name, "colour_%02X%02X%02X%02X", colour.Red, colour.Green,
                  colour.Blue, colour.Alpha);
    return name;
}

std::string MaterialText(const std::vector<NamedSolid>& solids) {
    // The map keeps the first solid of each colour and sorts by name, so each colour is listed
    // once and always in the same order.
    std::map<std::string, CKTA_Color> materials;
    for (const NamedSolid& solid : solids) {
        materials.emplace(MaterialName(solid.colour), solid.colour);
    }
    std::ostringstream mtl;
    mtl << "# colours of the FEM element solids\n";
    for (const auto& [name, colour] : materials) {
        // Kd is the diffuse colour in 0..1 and d the opacity: alpha 255 gives d 1, alpha 0 gives
        // 0.
        mtl << "newmtl " << name << "\n"
            << "Kd " << colour.Red / 255.0 << " " << colour.Green / 255.0 << " "
            << colour.Blue / 255.0 << "\n"
            << "d " << colour.Alpha / 255.0 << "\n";
    }
    return mtl.str();
}

std::string ObjText(const std::vector<NamedSolid>& solids, const std::string& materialFile) {
    std::ostringstream obj;
    obj.precision(15);
    obj << "# FEM element solids, lengths in m\n"
        << "mtllib " << materialFile << "\n";
    // OBJ vertex indices are 1-based and count across the whole file, so each solid's face corners
    // are shifted by the vertices written before it.
    int firstVertex = 1;
    for (const NamedSolid& solid : solids) {
        const CKTA_GeoPolyhedron3D& body = *solid.body;
        obj << "o " << solid.name << "\n"
            << "usemtl " << MaterialName(solid.colour) << "\n";
        const std::vector<double>& xyz = body.Points();
        // Points are packed as x, y, z, and a trailing incomplete triple is skipped. Each value
        // goes from mm to m: 2500 becomes 2.5.
        for (std::size_t i = 0; i + 2 < xyz.size(); i += 3) {
            obj << "v " << xyz[i] * kObjUnitsPerMillimetre << " "
                << xyz[i + 1] * kObjUnitsPerMillimetre << " " << xyz[i + 2] * kObjUnitsPerMillimetre
                << "\n";
        }
        for (const std::vector<int>& loop : FaceCornerLoops(body)) {
            obj << "f";
            for (const int corner : loop) {
                obj << " " << firstVertex + corner;
            }
            obj << "\n";
        }
        // The next solid's first index follows this body's points.
        firstVertex += body.GetCountOfPoints();
    }
    return obj.str();
}

} // namespace

std::string MaterialFileFor(const std::string& objPath) {
    return fs::path(objPath).replace_extension(".mtl").string();
}

void WriteObjSolids(const std::vector<NamedSolid>& solids, const std::string& objPath) {
    const fs::path obj(objPath);
    const fs::path mtl(MaterialFileFor(objPath));
    // A ".mtl" name would make MaterialFileFor return the same path for both files, so the OBJ
    // would overwrite its own materials.
    if (obj.extension() == ".mtl") {
        throw CommandFailure(objPath + ": the solids need a name that does not end in .mtl");
    }
    // Only the file name goes into mtllib, which readers look up beside the OBJ file.
    const std::string objText = ObjText(solids, mtl.filename().string());
    // The material file is written before the OBJ file that refers to it.
    WriteReplacing(mtl.string(), MaterialText(solids));
    WriteReplacing(obj.string(), objText);
}

} // namespace femplt
