/*
 * Turns an object's own style and its geometry into byte buffers and back, using the framework
 * archive with a leading format number checked on decoding. transferStyle, transferPoint,
 * transferMatrix, transferPolyhedron and transferPolyline each serve both directions: they copy
 * current values into locals, pass them through Transfer, which writes or reads depending on the
 * archive, and then set them back. Counts read from a file go through checkCount before anything
 * is allocated, and decoding turns any framework exception into a damaged-drawing error. Polyhedra
 * are encoded by a separate direct writer whose byte layout must stay identical to what
 * transferPolyhedron reads.
 */
#include "platform/kta/ObjectCodec.h"

#include <bit>
#include <cstring>

#include "platform/framework/CArchive.h"
#include "platform/framework/CException.h"
#include "platform/kta/CKTA_BIE_Macro.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_BIE_MacroSlide.h"
#include "platform/kta/CKTA_BasisFilling.h"
#include "platform/kta/CKTA_BasisObjects.h"
#include "platform/kta/CKTA_BasisText.h"
#include "platform/kta/CKTA_Geometry.h"

#include <string>

namespace femplt::kta {
namespace {

// Written before every style; DecodeStyle rejects any other value, so a change to any style layout
// must come with a new number.
constexpr int kStyleFormat = 1;
constexpr int kGeometryFormat = 1;

// The second int of every geometry buffer, after the format number; DecodeGeometry dispatches on
// it, so the values must never be renumbered.
enum GeometryKind : int { Polyhedron = 1, Polyline = 2, Point2D = 3, Point3D = 4, Matrix = 5 };

[[noreturn]] void damaged(const std::string& what) {
    throw CKTA_AppException("The drawing is damaged: " + what);
}

// Throws unless count items of itemSize bytes can still come from the file, so
// that a hostile count never allocates.
void checkCount(CMemFile& file, int count, std::size_t itemSize, const char* what) {
    // Bytes still unread: total length minus the current position from a zero-offset relative
    // seek.
    const std::uint64_t left = file.GetLength() - file.Seek(0, CFile::current);
    // The product is taken in 64 bits, so a count up to INT_MAX times an 8-byte item cannot
    // overflow; for example, 10 doubles (80 bytes) with 60 bytes left throws.
    if (count < 0 || static_cast<std::uint64_t>(count) * itemSize > left) {
        damaged(std::string("impossible ") + what + " count " + std::to_string(count));
    }
}

void transferPoint(CArchive& ar, CKTA_GeoPoint3D& point) {
    // Seeding the locals from the point makes the same code write the current coordinates when
    // storing and overwrite them when loading.
    double x = point.X(), y = point.Y(), z = point.Z();
    Transfer(ar, x);
    Transfer(ar, y);
    Transfer(ar, z);
    point.Set(x, y, z);
}

void transferPoint(CArchive& ar, CKTA_GeoPoint2D& point) {
    double x = point.X(), y = point.Y();
    Transfer(ar, x);
    Transfer(ar, y);
    point.Set(x, y);
}

void transferMatrix(CArchive& ar, CKTA_GeoMatrix_4x4& matrix) {
    // Row-major, 16 doubles; the same order is used in both directions.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            double value = matrix.Get(r, c);
            Transfer(ar, value);
            matrix.Set(r, c, value);
        }
    }
}

void transferColor(CArchive& ar, CKTA_Color& color) {
    // The 32-bit ARGB value travels as a signed int, and the casts on either side make it
    // round-trip bit for bit.
    int argb = static_cast<int>(color.ToARGB());
    Transfer(ar, argb);
    color = CKTA_Color::FromARGB(static_cast<std::uint32_t>(argb));
}

// One layout per class: the fields of its own style in order.
void transferStyle(CArchive& ar, CKTA_DBObject& object) {
    // The first class that matches decides the layout; an object that matches none writes and
    // reads nothing after the format number.
    if (auto* macro = dynamic_cast<CKTA_BIE_Macro*>(&object)) {
        auto style = macro->Style();
        int type = style->Type(), subType = style->SubType();
        std::string name = style->Name();
        Transfer(ar, type);
        Transfer(ar, subType);
        Transfer(ar, name);
        // The insertion point is reached through a pointer, so it is filled in place and needs no
        // setter.
        transferPoint(ar, *style->GetInsertionPoint());
        style->SetType(type);
        style->SetSubType(subType);
        style->SetName(name);
    } else if (auto* slide = dynamic_cast<CKTA_BIE_MacroSlide*>(&object)) {
        auto style = slide->Style();
        int viewType = style->ViewType();
        Transfer(ar, viewType);
        transferPoint(ar, *style->ReferencePoint());
        style->SetViewType(viewType);
    } else if (auto* placement = dynamic_cast<CKTA_BIE_MacroPlacement*>(&object)) {
        auto style = placement->Style();
        transferMatrix(ar, *style->Matrix());
        std::string name = style->Name();
        int subType = style->SubType();
        bool useFormat = style->UseFormat();
        // The variant belongs to the placement itself rather than its style, yet it travels in the
        // style bytes.
        int variant = placement->GetIVK3Variant();
        Transfer(ar, name);
        Transfer(ar, subType);
        Transfer(ar, useFormat);
        Transfer(ar, variant);
        style->SetName(name);
        style->SetSubType(subType);
        style->SetUseFormat(useFormat);
        placement->SetIVK3Variant(variant);
    } else if (auto* group = dynamic_cast<CKTA_BasisElementGroup*>(&object)) {
        std::string name = group->Style()->Name();
        Transfer(ar, name);
        group->Style()->SetName(name);
    } else if (auto* text = dynamic_cast<CKTA_BasisText*>(&object)) {
        auto style = text->Style();
        std::string content = text->GetText();
        // All values are read out before any Transfer, and set only after all of them, so a load
        // that ends early throws before the style is half changed.
        int type = style->Type(), startPoint = style->StartPointDef();
        bool scale = style->IsScaleDependent(), block = style->IsTextBlock();
        bool transparent = style->HasTransparentBackground(), hasAngle = style->HasTextAngle();
        double angle = style->TextAngle().GetRad();
        Transfer(ar, content);
        transferPoint(ar, *text->GetInsertionPoint());
        Transfer(ar, type);
        Transfer(ar, startPoint);
        Transfer(ar, scale);
        Transfer(ar, block);
        Transfer(ar, transparent);
        Transfer(ar, hasAngle);
        Transfer(ar, angle);
        text->SetText(content);
        style->SetType(type);
        style->SetStartPointDef(startPoint);
        style->SetIsScaleDependent(scale);
        style->SetIsTextBlock(block);
        style->SetHasTransparentBackground(transparent);
        // The angle is always transferred, but on load it is applied only when the flag is set;
        // otherwise the style keeps its existing angle.
        if (hasAngle) {
            style->SetTextAngle(CKTA_GeoAngle::Rad(angle));
        }
    } else if (auto* filling = dynamic_cast<CKTA_BasisFilling*>(&object)) {
        auto style = filling->Style();
        // Both colours go through transferColor, in this order: first, then second.
        CKTA_Color first = style->FirstColor(), second = style->SecondColor();
        transferColor(ar, first);
        transferColor(ar, second);
        style->SetFirstColor(first);
        style->SetSecondColor(second);
    }
    // Polyhedra and polylines have no style of their own.
}

void transferPolyhedron(CArchive& ar, CMemFile& file, CKTA_GeoPolyhedron3D& polyhedron) {
    // Order on the wire: dimension, orientation, coordinate count and doubles, edge count and
    // index pairs, face count, then each face's size and edge indices; EncodePolyhedron writes
    // exactly this.
    int dimension = polyhedron.GetDimension(), orientation = polyhedron.GetOrientation();
    Transfer(ar, dimension);
    Transfer(ar, orientation);
    polyhedron.SetDimension(dimension);
    polyhedron.SetOrientation(orientation);

    // The coordinate vector is a reference into the polyhedron, so loading resizes and fills it in
    // place.
    std::vector<double>& points = polyhedron.Points();
    int coordinates = static_cast<int>(points.size());
    Transfer(ar, coordinates);
    // When storing, the count comes from the vector; when loading, it has just been read and is
    // checked against the remaining bytes before the vector is resized.
    if (ar.IsLoading()) {
        checkCount(file, coordinates, sizeof(double), "coordinate");
        points.assign(static_cast<std::size_t>(coordinates), 0.0);
    }
    for (double& value : points) {
        Transfer(ar, value);
    }

    // Edges and faces are copies, so they are filled locally and then handed back through the
    // setters.
    std::vector<CKTA_GeoPolyhedron3D::Edge> edges = polyhedron.GetEdges();
    int edgeCount = static_cast<int>(edges.size());
    Transfer(ar, edgeCount);
    if (ar.IsLoading()) {
        checkCount(file, edgeCount, 2 * sizeof(int), "edge");
        // Each edge costs two ints on the wire, hence 2 * sizeof(int) in the check above.
        edges.assign(static_cast<std::size_t>(edgeCount), {});
    }
    for (auto& [a, b] : edges) {
        Transfer(ar, a);
        Transfer(ar, b);
    }
    // On store this sets back the edges just read out, unchanged.
    polyhedron.SetEdges(std::move(edges));

    std::vector<CKTA_GeoPolyhedron3D::Face> faces = polyhedron.GetFaces();
    int faceCount = static_cast<int>(faces.size());
    Transfer(ar, faceCount);
    if (ar.IsLoading()) {
        checkCount(file, faceCount, sizeof(int), "face");
        faces.assign(static_cast<std::size_t>(faceCount), {});
    }
    for (auto& face : faces) {
        // Each face is checked at the minimum of one int per edge index, so a bogus size fails
        // before it allocates.
        int size = static_cast<int>(face.size());
        Transfer(ar, size);
        if (ar.IsLoading()) {
            checkCount(file, size, sizeof(int), "face edge");
            face.assign(static_cast<std::size_t>(size), 0);
        }
        for (int& edge : face) {
            Transfer(ar, edge);
        }
    }
    polyhedron.SetFaces(std::move(faces));
}

void transferPolyline(CArchive& ar, CMemFile& file, CKTA_GeoPolyline2D& polyline) {
    // A copy of the points; on load the polyline is rebuilt from it point by point below.
    std::vector<CKTA_GeoPoint2D> points = polyline.Points();
    int count = static_cast<int>(points.size());
    Transfer(ar, count);
    if (ar.IsLoading()) {
        checkCount(file, count, 2 * sizeof(double), "polyline point");
        points.assign(static_cast<std::size_t>(count), {});
    }
    for (auto& point : points) {
        transferPoint(ar, point);
    }
    // Only loading replaces the points; storing leaves the polyline as it was.
    if (ar.IsLoading()) {
        polyline.RemoveAllPoints();
        for (const auto& point : points) {
            polyline.AddPoint(point.X(), point.Y());
        }
    }
}

std::vector<std::uint8_t> bytesOf(CMemFile& file) {
    const BYTE* data = file.Data();
    // The whole used length of the memory file, from its start, is copied out.
    return std::vector<std::uint8_t>(data, data + file.GetLength());
}

template <class Work>
void decoding(const std::vector<std::uint8_t>& bytes, const char* what, Work work) {
    // The archive reads from a buffer owned here, which lives for the whole decode.
    std::vector<std::uint8_t> copy = bytes;
    CMemFile file(copy.empty() ? nullptr : copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    // Only framework exceptions are converted; an exception thrown by damaged() inside work
    // carries its own message.
    try {
        work(ar, file);
    } catch (const CException&) {
        damaged(std::string(what) + " ends early");
    }
}

} // namespace

std::vector<std::uint8_t> EncodeStyle(CKTA_DBObject& object) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    // Format number first, then the class-specific style layout.
    int format = kStyleFormat;
    ar << format;
    transferStyle(ar, object);
    ar.Flush();
    return bytesOf(file);
}

void DecodeStyle(CKTA_DBObject& object, const std::vector<std::uint8_t>& bytes) {
    // Every byte of the style is read through transferStyle with a loading archive, which
    // overwrites the object's style fields.
    decoding(bytes, "an object style", [&](CArchive& ar, CMemFile&) {
        int format = 0;
        ar >> format;
        // A buffer from another layout is refused before any field is read.
        if (format != kStyleFormat) {
            damaged("style format " + std::to_string(format));
        }
        transferStyle(ar, object);
    });
}

namespace {

// A placed mesh's body is tens of megabytes: written straight into one buffer of its exact
// size, in the archive's layout (little-endian ints and doubles, as transferPolyhedron reads).
std::vector<std::uint8_t> EncodePolyhedron(const CKTA_GeoPolyhedron3D& polyhedron) {
    // The doubles and ints are copied as raw memory, which matches the archive's little-endian
    // layout only on a little-endian host, hence the compile-time check.
    static_assert(std::endian::native == std::endian::little);
    const std::vector<double>& points = polyhedron.Points();
    const auto& edges = polyhedron.GetEdges();
    const auto& faces = polyhedron.GetFaces();
    // Seven header ints: format, kind, dimension, orientation, coordinate count, edge count and
    // face count. For example, 12 coordinates, 3 edges and one face of 3 edges give 28 + 96 + 24 +
    // 16 = 164 bytes.
    std::size_t size =
        7 * sizeof(int) + points.size() * sizeof(double) + edges.size() * 2 * sizeof(int);
    for (const auto& face : faces) {
        // Each face adds its own size int plus one int per edge index.
        size += (1 + face.size()) * sizeof(int);
    }
    std::vector<std::uint8_t> bytes(size);
    std::uint8_t* at = bytes.data();
    // Advances through the buffer sized above; the zero-count check skips memcpy for empty
    // vectors, whose data() may be null.
    auto put = [&at](const void* data, std::size_t count) {
        if (count > 0) {
            std::memcpy(at, data, count);
            at += count;
        }
    };
    // Counts are narrowed to int, the width the reader expects.
    auto putInt = [&put](std::size_t value) {
        const int narrow = static_cast<int>(value);
        put(&narrow, sizeof narrow);
    };
    // Same order as transferPolyhedron reads, including format and kind, which DecodeGeometry
    // consumes before handing over.
    putInt(kGeometryFormat);
    putInt(Polyhedron);
    putInt(static_cast<std::size_t>(polyhedron.GetDimension()));
    putInt(static_cast<std::size_t>(polyhedron.GetOrientation()));
    putInt(points.size());
    put(points.data(), points.size() * sizeof(double));
    putInt(edges.size());
    for (const auto& [a, b] : edges) {
        put(&a, sizeof a);
        put(&b, sizeof b);
    }
    putInt(faces.size());
    for (const auto& face : faces) {
        putInt(face.size());
        put(face.data(), face.size() * sizeof(int));
    }
    return bytes;
}

} // namespace

// Polyhedra skip the archive and take the direct writer; every other supported kind goes through
// the two-way transfers.
std::vector<std::uint8_t> EncodeGeometry(const CKTA_GeoObject& geometry) {
    if (const auto* polyhedron = dynamic_cast<const CKTA_GeoPolyhedron3D*>(&geometry)) {
        return EncodePolyhedron(*polyhedron);
    }
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    int format = kGeometryFormat;
    ar << format;
    // The transfers work on a copy because they are written for both directions.
    CKTA_SmartPtr<CKTA_GeoObject> copy = geometry.Clone();
    if (auto polyline = CKTA_SmartPtr<CKTA_GeoPolyline2D>::DynamicCast(copy)) {
        ar << int{Polyline};
        transferPolyline(ar, file, *polyline);
    } else if (auto point2 = CKTA_SmartPtr<CKTA_GeoPoint2D>::DynamicCast(copy)) {
        ar << int{Point2D};
        transferPoint(ar, *point2);
    } else if (auto point3 = CKTA_SmartPtr<CKTA_GeoPoint3D>::DynamicCast(copy)) {
        ar << int{Point3D};
        transferPoint(ar, *point3);
    } else if (auto matrix = CKTA_SmartPtr<CKTA_GeoMatrix_4x4>::DynamicCast(copy)) {
        ar << int{Matrix};
        transferMatrix(ar, *matrix);
    } else {
        // Format number already written is discarded along with the file, since the exception
        // leaves before the bytes are taken.
        throw CKTA_AppException(std::string("Geometry of class ") +
                                geometry.GetRuntimeClass()->m_lpszClassName + " cannot be stored");
    }
    ar.Flush();
    return bytesOf(file);
}

CKTA_SmartPtr<CKTA_GeoObject> DecodeGeometry(const std::vector<std::uint8_t>& bytes) {
    CKTA_SmartPtr<CKTA_GeoObject> result;
    decoding(bytes, "a geometry", [&](CArchive& ar, CMemFile& file) {
        // Zero values are placeholders overwritten by the reads; a buffer too short to hold them
        // ends early.
        int format = 0, kind = 0;
        ar >> format;
        if (format != kGeometryFormat) {
            damaged("geometry format " + std::to_string(format));
        }
        ar >> kind;
        // Each case builds a fresh object and fills it through the same transfer the encoder used;
        // result is set only after the whole body is read.
        switch (kind) {
        case Polyhedron: {
            auto polyhedron = CKTA_GeoPolyhedron3D::CreateObj();
            transferPolyhedron(ar, file, *polyhedron);
            result = polyhedron;
            break;
        }
        case Polyline: {
            auto polyline = CKTA_GeoPolyline2D::CreateObj();
            transferPolyline(ar, file, *polyline);
            result = polyline;
            break;
        }
        case Point2D: {
            auto point = CKTA_GeoPoint2D::CreateObj();
            transferPoint(ar, *point);
            result = point;
            break;
        }
        case Point3D: {
            auto point = CKTA_GeoPoint3D::CreateObj();
            transferPoint(ar, *point);
            result = point;
            break;
        }
        case Matrix: {
            auto matrix = CKTA_GeoMatrix_4x4::CreateObj();
            transferMatrix(ar, *matrix);
            result = matrix;
            break;
        }
        // An unknown kind is reported with its number and nothing is returned.
        default:
            damaged("geometry kind " + std::to_string(kind));
        }
    });
    return result;
}

std::optional<int> IndexedSubType(const CKTA_DBObject& object) {
    // Only placements have an indexed sub-type; every other class gives an empty value, which is
    // stored as NULL.
    if (auto* placement = dynamic_cast<const CKTA_BIE_MacroPlacement*>(&object)) {
        return placement->Style()->SubType();
    }
    return std::nullopt;
}

} // namespace femplt::kta
