/*
 * Records, per slab, a digest of the model that its mesh and its results were made from, and
 * compares that digest with a fresh one to mark them out of date. ModelFingerprint hashes the
 * slab, the elements it collects and all registrations. StoreRunSources writes one attribute set
 * per slab into the run-sources element group, and ReadRunSources finds that set again by the slab
 * text in attribute 1. StalenessOf and StalenessNotes read the stored digests and compare them
 * with the current fingerprint.
 */
#include "femplt/RunSources.h"

#include "femplt/ElementGroups.h"
#include "femplt/Registrations.h"
#include "platform/kta/CKTA_BasisObjects.h"
#include "platform/kta/CKTA_Service_BasisMacroPlacement.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace femplt {

namespace {

// Attribute numbers within a slab's set; the readers and StoreRunSources must agree on them.
constexpr int kSlabAttribute = 1;
constexpr int kMeshAttribute = 2;
constexpr int kResultsAttribute = 3;
constexpr int kMaxSizeAttribute = 4;
constexpr int kMinSizeAttribute = 5;
constexpr int kShapeAttribute = 6;

// FNV-1a: the digest only has to change when the model does, it guards nothing.
class Digest {
public:
    void Add(std::string_view text) {
        for (const char c : text) {
            m_hash = (m_hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
        }
        // A 0xff byte follows each text and separates the fields, so adding "ab" then "c" gives a
        // different digest than adding "a" then "bc".
        m_hash = (m_hash ^ 0xffU) * 0x100000001b3ULL;
    }
    void Add(double value) {
        char text[32];
        // Nine significant digits: values that print alike at this precision give the same digest,
        // for example 1.0 and 1.0000000001 both print as "1".
        std::snprintf(text, sizeof text, "%.9g", value);
        Add(std::string_view(text));
    }
    std::string Hex() const {
        char text[17];
        // Sixteen zero-padded hex digits plus the terminator fill the 17-byte buffer exactly.
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(m_hash));
        return text;
    }

private:
    std::uint64_t m_hash = 0xcbf29ce484222325ULL;
};

std::string TextAttribute(const CKTA_FreeAttributeSet& set, int number) {
    // A missing text attribute reads as the empty string.
    return TextAttributeOf(set, number).value_or(std::string());
}

std::optional<MeshSettings> SettingsOf(const CKTA_FreeAttributeSet& set) {
    const auto maxSize = NumberAttributeOf(set, kMaxSizeAttribute);
    const auto minSize = NumberAttributeOf(set, kMinSizeAttribute);
    const auto shape = NumberAttributeOf(set, kShapeAttribute);
    // All three numbers or none: a set that lacks any of them yields no settings, rather than
    // settings that are only partly filled.
    if (!maxSize || !minSize || !shape) {
        return std::nullopt;
    }
    MeshSettings settings;
    settings.maxSize = *maxSize;
    settings.minSize = *minSize;
    // The shape is stored as a double attribute and is cast back to the integer shape code.
    settings.typeOfNet = static_cast<int>(*shape);
    return settings;
}

} // namespace

std::string ModelFingerprint(const DrawingContents& contents, const PlacedElement& slab) {
    Digest digest;
    for (const PlacedElement& element : contents.elements) {
        // Mesh elements stay out of the digest, so writing the mesh into the drawing does not by
        // itself make that mesh look out of date.
        if (element.IsMesh()) {
            continue;
        }
        // Only the slab itself and the elements it collects count, so elements that belong to
        // other slabs leave this digest unchanged.
        if (&element != &slab && !IsCollectedBy(contents, element, slab)) {
            continue;
        }
        digest.Add(element.kindName);
        digest.Add(element.reading.fields.dump());
        // The edge count goes in before the points, so outlines of different lengths cannot run
        // together into the same sequence.
        digest.Add(static_cast<double>(element.EdgeCount()));
        for (const CStdPoint3D& point : element.Outline()) {
            digest.Add(point.x);
            digest.Add(point.y);
            digest.Add(point.z);
        }
    }
    // Every registration is hashed, not only those the slab uses, so any change of a load case or
    // a material makes the digests of every slab stale.
    for (const Registration& registration : contents.settings.registrations) {
        digest.Add(RegistrationToJson(registration).dump());
    }
    return digest.Hex();
}

std::optional<RunSources> ReadRunSources(const CKTA_SmartPtr<CKTA_Database>& database,
                                         const std::string& slab) {
    const auto group = FindElementGroup(database, kRunSourcesGroupName);
    if (group) {
        for (const auto& set : group->GetFreeAttributesStyle()->GetAttributeSets()) {
            // The first set whose attribute 1 equals the slab wins; an absent mesh or results
            // attribute comes back as empty text.
            if (TextAttribute(*set, kSlabAttribute) == slab) {
                return RunSources{TextAttribute(*set, kMeshAttribute),
                                  TextAttribute(*set, kResultsAttribute), SettingsOf(*set)};
            }
        }
    }
    return std::nullopt;
}

void StoreRunSources(const CKTA_SmartPtr<CKTA_Database>& database, const std::string& slab,
                     const RunSources& sources) {
    CKTA_SmartPtr<CKTA_FreeAttributeSet> set;
    // When both digests are empty, `set` stays null, and the null pointer is what
    // RewriteElementGroup receives.
    if (!sources.mesh.empty() || !sources.results.empty()) {
        set = CKTA_FreeAttributeSet::CreateObj();
        set->AddAttribute(CKTA_FreeStringAttribute::CreateObj(kSlabAttribute, slab));
        // The mesh digest is written even when it is empty, provided results are given, so any
        // stored set has attribute 2.
        set->AddAttribute(CKTA_FreeStringAttribute::CreateObj(kMeshAttribute, sources.mesh));
        // With no results digest, the attribute is left out, and a later read returns empty text,
        // which means no results.
        if (!sources.results.empty()) {
            set->AddAttribute(
                CKTA_FreeStringAttribute::CreateObj(kResultsAttribute, sources.results));
        }
        if (sources.settings) {
            set->AddAttribute(
                CKTA_FreeDoubleAttribute::CreateObj(kMaxSizeAttribute, sources.settings->maxSize));
            set->AddAttribute(
                CKTA_FreeDoubleAttribute::CreateObj(kMinSizeAttribute, sources.settings->minSize));
            set->AddAttribute(
                CKTA_FreeDoubleAttribute::CreateObj(kShapeAttribute, sources.settings->typeOfNet));
        }
    }
    RewriteElementGroup(
        database, kRunSourcesGroupName,
        [&slab](const CKTA_FreeAttributeSet& existing) {
            return TextAttribute(existing, kSlabAttribute) == slab;
        },
        set);
}

Staleness StalenessOf(const CKTA_SmartPtr<CKTA_Database>& database, const DrawingContents& contents,
                      const PlacedElement& slab) {
    Staleness staleness;
    const auto sources = ReadRunSources(database, slab.Identifier());
    // With no stored set, both flags stay false.
    if (!sources) {
        return staleness;
    }
    const std::string now = ModelFingerprint(contents, slab);
    // An empty digest never counts as stale. For example, a stored mesh "a1…" against now "b2…"
    // gives mesh = true, while empty results give results = false.
    staleness.mesh = !sources->mesh.empty() && sources->mesh != now;
    staleness.results = !sources->results.empty() && sources->results != now;
    return staleness;
}

std::vector<std::string> StalenessNotes(const CKTA_SmartPtr<CKTA_Database>& database,
                                        const DrawingContents& contents) {
    std::vector<std::string> notes;
    for (const PlacedElement* slab : contents.Slabs()) {
        const Staleness staleness = StalenessOf(database, contents, *slab);
        // One note per stale item, so a slab can yield zero, one or two lines.
        const std::string name = "slab \"" + slab->slab->name + "\"";
        if (staleness.mesh) {
            notes.push_back("the mesh of " + name +
                            " is out of date: the slab's elements, load cases or materials "
                            "changed since it was made (run femplt mesh again)");
        }
        if (staleness.results) {
            notes.push_back("the results of " + name +
                            " are out of date: the slab's elements, load cases or materials "
                            "changed since they were computed (run femplt results again)");
        }
    }
    return notes;
}

} // namespace femplt
