/*
 * Shows the mesh in the drawing and stores its settings with the placement. CreatePolyhedron
 * checks the mesh arrays and builds a wire body from the nodes and closed element outlines.
 * CreateBIEmacro wraps such a body in a stored macro with one slide, and the placement is made
 * like any element's. WriteAttributes serialises the object into a padded byte record plus a class
 * identifier, and ReadAttributes reads that record back, putting the mesh settings back if reading
 * fails.
 */
#include "analysis/Mesh.h"
#include "hostdb/AttributeNumbers.h"
#include "hostdb/ElementAttributes.h"
#include "hostdb/ElementKinds.h"
#include "hostdb/ElementLookup.h"
#include "hostdb/ElementPlacement.h"
#include "platform/framework/CArchive.h"
#include "platform/kta/CKTA_BIE_Macro.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_BIE_MacroSlide.h"
#include "platform/kta/CKTA_BasisObjects.h"
#include "platform/kta/CKTA_Database.h"
#include "platform/kta/CKTA_Exceptions.h"
#include "platform/kta/CKTA_GeoPolyhedron3D.h"

#include <string>
#include <vector>

namespace {

constexpr femplt::ElementKind kMeshKind = femplt::kElementKind<Tarsel_FemPlatte_KTA_Mesh>;
// Values of the host's enumerations for a wire body, passed as they are.
constexpr int kWireDimension = 1;
constexpr int kWireOrientation = 1;
// Mesh file coordinates are cm, the drawing's mm.
constexpr double kDrawingUnitsPerMeshUnit = 10.0;

// The mesh arrays are public and may be filled by hand: a body whose edges
// name missing points would only fail later, when the drawing stores it.
void RequireConsistentMesh(const Tarsel_FemPlatte_KTA_Mesh& mesh) {
    // Negative counts, or a positive count with a null array, are rejected before any element is
    // read.
    if (mesh.NodeCount < 0 || mesh.ElementCount < 0 || (mesh.NodeCount > 0 && !mesh.MeshNodes) ||
        (mesh.ElementCount > 0 && !mesh.MeshElements)) {
        throw CKTA_AppException("The mesh counts do not match the mesh arrays");
    }
    for (int i = 0; i < mesh.ElementCount; ++i) {
        const MeshElement& element = mesh.MeshElements[static_cast<std::size_t>(i)];
        // These are the same limits the file reader checks, so CreatePolyhedron can index Nodes
        // and the points without further checks.
        if (element.Count < 0 || element.Count > MeshElement::kMaxNodes) {
            throw CKTA_AppException("Mesh element " + std::to_string(i + 1) + " has " +
                                    std::to_string(element.Count) + " nodes (at most 5)");
        }
        for (int j = 0; j < element.Count; ++j) {
            if (element.Nodes[j] < 1 || element.Nodes[j] > mesh.NodeCount) {
                throw CKTA_AppException("Mesh element " + std::to_string(i + 1) +
                                        " refers to node " + std::to_string(element.Nodes[j]) +
                                        ", outside 1 to " + std::to_string(mesh.NodeCount));
            }
        }
    }
}

} // namespace

CKTA_SmartPtr<CKTA_GeoPolyhedron3D> Tarsel_FemPlatte_KTA_Mesh::CreatePolyhedron() const {
    // The check throws before any object is created.
    RequireConsistentMesh(*this);
    CKTA_SmartPtr<CKTA_GeoPolyhedron3D> body = CKTA_GeoPolyhedron3D::CreateObj();
    body->SetDimension(kWireDimension);
    body->SetOrientation(kWireOrientation);

    std::vector<double>& points = body->Points();
    // Points form a flat list of x, y, z triples; plan coordinates are scaled to drawing units,
    // and every point lies at MidPlaneLevel.
    points.reserve(static_cast<std::size_t>(NodeCount) * 3);
    for (int i = 0; i < NodeCount; ++i) {
        const MeshNode& node = MeshNodes[static_cast<std::size_t>(i)];
        points.insert(points.end(), {node.X * kDrawingUnitsPerMeshUnit,
                                     node.Y * kDrawingUnitsPerMeshUnit, MidPlaneLevel});
    }
    // Each element is closed on its own, so a shared side appears once per element.
    std::size_t edgeCount = 0;
    for (int i = 0; i < ElementCount; ++i) {
        edgeCount += static_cast<std::size_t>(MeshElements[static_cast<std::size_t>(i)].Count);
    }
    std::vector<CKTA_GeoPolyhedron3D::Edge> edges;
    edges.reserve(edgeCount);
    for (int i = 0; i < ElementCount; ++i) {
        const MeshElement& element = MeshElements[static_cast<std::size_t>(i)];
        for (int j = 0; j < element.Count; ++j) {
            // The last corner links back to the first: nodes 4, 5, 6 give edges 4-5, 5-6 and 6-4,
            // and a one-node element gives an edge from that node to itself.
            const int next = j + 1 < element.Count ? j + 1 : 0;
            edges.emplace_back(element.Nodes[j], element.Nodes[next]);
        }
    }
    body->SetEdges(std::move(edges));
    return body;
}

CKTA_SmartPtr<CKTA_BIE_Macro>
Tarsel_FemPlatte_KTA_Mesh::CreateBIEmacro(const CKTA_SmartPtr<CKTA_Database>& database,
                                          const CKTA_SmartPtr<CKTA_GeoPolyhedron3D>& body,
                                          const CKTA_SmartPtr<CKTA_GeoPoint3D>& point) const {
    // The macro, slide and body object are created in the database and linked body into slide,
    // slide into macro; only the macro is stored explicitly. The point serves as both the slide's
    // reference point and the macro's insertion point.
    CKTA_SmartPtr<CKTA_BIE_Macro> macro;
    CKTA_SmartPtr<CKTA_BIE_MacroSlide> slide;
    CKTA_SmartPtr<CKTA_BasisPolyhedron3D> bodyObject;
    CKTA_BIE_Macro::createObject(database, macro);
    CKTA_BIE_MacroSlide::createObject(database, slide);
    CKTA_BasisPolyhedron3D::createObject(database, bodyObject);

    bodyObject->SetGeometry(body);
    slide->SetObjects({bodyObject});
    slide->Style()->SetViewType(femplt::kBodySlideViewType);
    slide->Style()->SetReferencePoint(point);
    macro->SetMacroSlides({slide});
    macro->Style()->SetType(kMeshKind.macroType);
    macro->Style()->SetName(kMeshKind.macroName);
    macro->Style()->SetSubType(kMeshKind.subType);
    macro->Style()->SetInsertionPoint(point);
    database->StoreObject(macro);
    return macro;
}

// Placed like an element: the model's attributes, its colour, the current layer.
CKTA_SmartPtr<CKTA_BIE_MacroPlacement> Tarsel_FemPlatte_KTA_Mesh::CreateBIEmacroPlacement(
    const CKTA_SmartPtr<CKTA_Database>& database, const CKTA_SmartPtr<CKTA_BIE_Macro>& macro,
    const CKTA_SmartPtr<CKTA_GeoMatrix_4x4>& matrix) {
    return femplt::CreateElementPlacement(database, *this, macro, matrix);
}

CKTA_FreeAttributeSetList Tarsel_FemPlatte_KTA_Mesh::WriteAttributes() {
    constexpr UINT kGrowBytes = 1024;
    CMemFile file(kGrowBytes);
    CArchive ar(&file, CArchive::store);
    Serialize(ar);
    // Flush moves the archive's buffered bytes into the file, so GetLength counts everything
    // serialised so far.
    ar.Flush();
    constexpr unsigned kAlignment = femplt::attribute::kRecordAlignment;
    const BYTE zero = 0;
    // The loop counts its own padding bytes instead of rereading the file length, since they may
    // still sit in the archive's buffer. It rounds up to the next multiple of kRecordAlignment and
    // writes nothing when the length is already aligned.
    for (std::uint64_t length = file.GetLength(); length % kAlignment != 0; ++length) {
        ar.Write(&zero, 1);
    }
    // Close flushes the padding, so the blob taken below holds the whole record.
    ar.Close();

    CKTA_SmartPtr<CKTA_FreeAttributeSet> set = CKTA_FreeAttributeSet::CreateObj();
    set->AddAttribute(CKTA_FreeByteVecAttribute::CreateObj(
        femplt::attribute::kElementRecord, file.Data(), static_cast<UINT>(file.GetLength())));
    set->AddAttribute(CKTA_FreeStringAttribute::CreateObj(femplt::attribute::kClassIdentifier,
                                                          kMeshKind.classIdentifier));
    return {set};
}

int Tarsel_FemPlatte_KTA_Mesh::ReadAttributes(
    const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    const CKTA_SmartPtr<CKTA_FreeByteVecAttribute> record =
        femplt::FindElementRecordAttribute(*placement);
    // A placement without the record is rejected before any setting changes.
    if (record.IsNull()) {
        throw CKTA_AppException("The mesh placement carries no settings (attribute 610)");
    }
    // A record that breaks off must not leave half of the settings replaced.
    const double sizeMax = FemSizeMax;
    const double sizeMin = FemSizeMin;
    const int typeOfNet = TypeOfNet;
    const int location = Location;
    const bool shearDef = ShearDef;
    CMemFile file(record->Blob(), record->GetSizeOfBlob());
    CArchive ar(&file, CArchive::load);
    try {
        Serialize(ar);
    } catch (...) {
        FemSizeMax = sizeMax;
        FemSizeMin = sizeMin;
        TypeOfNet = typeOfNet;
        Location = location;
        ShearDef = shearDef;
        throw;
    }
    ar.Close();
    // Always 0; failures are reported by exceptions.
    return 0;
}
