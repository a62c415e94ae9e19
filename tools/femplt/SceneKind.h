#pragma once

#include "femplt/SceneGeometry.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_Database.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CKTA_FemSlabs;

namespace femplt {

// How the analysis decides that a placed element belongs to the slab it runs on.
enum class SlabTie {
    IsSlab,   // the slab itself
    ByValues, // the three slab values the element carries match the slab's within 0.1
    ByLevel,  // the constraint elements: their level is the slab's mid-plane within 0.1
};

// The slab values an element carries (mm), as the analysis compares them.
struct CarriedSlabValues {
    double thickness = 0.0;
    double topLevel = 0.0;
    double supportHeight = 0.0;
};

// A placed element read back through its ReadAttributes.
struct ElementReading {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    std::optional<CarriedSlabValues> slabValues;
    std::optional<int> loadCase;
};

// One element of a scene, checked and ready to go into the drawing.
class PendingElement {
public:
    virtual ~PendingElement() = default;
    // Exports into the active drawing `database`, inside the caller's transaction; `slabs`
    // are that drawing's, read once for the whole scene. Host and framework failures pass
    // to the caller.
    virtual void Export(const CKTA_SmartPtr<CKTA_Database>& database, CKTA_FemSlabs& slabs) = 0;
};

struct SceneFieldDescription {
    std::string name;
    std::string type;   // "number", "whole number", "true/false", "text"
    std::string limits; // "", "> 0", ">= 0", "0 .. 3"
};

// An element kind as a scene names it ("column") with everything femplt does with it.
class SceneKind {
public:
    virtual ~SceneKind() = default;
    virtual const char* Name() const = 0;
    virtual const char* ClassName() const = 0;
    virtual const char* Description() const = 0;
    virtual int SubType() const = 0;
    virtual GeometryForm Form() const = 0;
    virtual SlabTie Tie() const = 0;
    virtual bool IsLoad() const = 0;
    // Builds the element from its scene entry (every key but "kind"). Throws
    // FieldError naming the field and the reason.
    virtual std::unique_ptr<PendingElement> Read(const nlohmann::json& entry) const = 0;
    // The element behind a placement (nothing for the constraint kinds, which keep
    // no record). A damaged record throws what ReadAttributes throws.
    virtual ElementReading
    ReadPlaced(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) const = 0;
    virtual std::vector<SceneFieldDescription> Fields() const = 0;
    // Gives the placement's record the changed fields (scene values that Read has
    // accepted), with the springs recomputed as the export computes them; the caller
    // rebuilds the element and stores the placement. The record is taken as stored,
    // not as ReadAttributes moves it, so that the rebuild's own read finds it as the
    // export left it. False for the kinds that keep no record.
    virtual bool WriteChangedRecord(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement,
                                    const nlohmann::json& changes) const = 0;
};

// Every kind, in the order of their sub-types.
const std::vector<const SceneKind*>& AllSceneKinds();
const SceneKind* FindSceneKind(std::string_view name);
// The kind of a placed element by its sub-type. The constraint line and polygon share
// 74: as the analysis does, fewer than 3 points or one edge fewer than points make a
// line, as many edges as points a polygon. nullptr: the mesh, or a 74 that fits neither.
const SceneKind* KindOfPlacement(int subType, int pointCount, int edgeCount);

} // namespace femplt
