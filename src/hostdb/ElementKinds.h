/*
 * Gives each FEM element class, known here only by name, a compile-time ElementKind through
 * explicit specialisations of ElementKindOf. The rows are written by a local macro that is
 * undefined again after the last row. The sub-type and macro-type constants supply the numbers for
 * those rows, and kElementKind<E> is the short form that the placement and macro templates read.
 * Sub-types 56 to 71 are the input elements that the element lookup matches. The mesh and
 * constraint elements lie above that range, so the lookup never matches them.
 */
#pragma once

// How each FEM element class appears in the drawing: its macro name, macro
// type, the sub-type by which every part of the library recognises a placed
// element, and the class identifier written as attribute 1856.

class Tarsel_FemPlatte_KTA_Platte;
class Tarsel_FemPlatte_KTA_Wand;
class Tarsel_FemPlatte_KTA_Stuetze;
class Tarsel_FemPlatte_KTA_Aussparung;
class Tarsel_FemPlatte_KTA_Bruestung;
class Tarsel_FemPlatte_KTA_Dickenb;
class Tarsel_FemPlatte_KTA_Unterzug;
class Tarsel_FemPlatte_KTA_Bettungsb;
class Tarsel_FemPlatte_KTA_Bewehrung;
class Tarsel_FemPlatte_KTA_Tragrichtung;
class Tarsel_FemPlatte_KTA_PunktLast;
class Tarsel_FemPlatte_KTA_LinienLast;
class Tarsel_FemPlatte_KTA_FlachenLast;
class Tarsel_FemPlatte_KTA_TempLast;
class Tarsel_FemPlatte_KTA_Mesh;
class Tarsel_FemPlatte_KTA_ZwangsPunkt;
class Tarsel_FemPlatte_KTA_ZwangsLinie;
class Tarsel_FemPlatte_KTA_ZwangsPolygon;

namespace femplt {

namespace subtype {
// The input elements run from kSlab up to kTemperatureLoad. The lookup's range test uses these two
// as its bounds, so a new input element needs a value inside that range. It also needs a row in
// the lookup's kind table.
inline constexpr int kSlab = 56;
inline constexpr int kWall = 57;
inline constexpr int kColumn = 58;
inline constexpr int kOpening = 59;
inline constexpr int kParapet = 60;
inline constexpr int kThicknessRegion = 61;
inline constexpr int kDownstandBeam = 62;
inline constexpr int kBeddingRegion = 63;
inline constexpr int kReinforcementRegion = 64;
inline constexpr int kSpanDirectionRegion = 65;
// 66 and 67 belong to no element.
inline constexpr int kPointLoad = 68;
inline constexpr int kLineLoad = 69;
inline constexpr int kAreaLoad = 70;
inline constexpr int kTemperatureLoad = 71;
// Every sub-type from here on is above kTemperatureLoad. The all-elements lookup therefore never
// returns the mesh or the constraint elements.
inline constexpr int kMesh = 72;
inline constexpr int kConstraintPoint = 73;
// The constraint line and polygon share one sub-type; the outline's point and
// edge counts tell them apart.
inline constexpr int kConstraintLineOrPolygon = 74;
} // namespace subtype

namespace macrotype {
// The shape of an element's macro. For example, the wall and the downstand beam are line macros,
// and the slab and the regions are area macros.
inline constexpr int kPoint = 0;
inline constexpr int kLine = 1;
inline constexpr int kArea = 2;
} // namespace macrotype

// One row per element class. Because the rows are constexpr, CreateElementPlacement reads them at
// compile time to set the placement's name and sub-type, and AssembleMacro receives the whole row.
struct ElementKind {
    // Written as the placement's style name when the placement is created.
    const char* macroName;
    int macroType;
    // The value SetSubType stores on the placement. The lookup later filters placed objects on
    // this value.
    int subType;
    const char* classIdentifier; // nullptr: the constraint elements carry none
};

// ElementKindOf<Class>::value is the kind of that element class.
template <class Element> struct ElementKindOf;

// The primary ElementKindOf template is declared but never defined. A class without a row here
// makes kElementKind<Class> fail to compile, and a class given two rows is a duplicate explicit
// specialisation.
#define FEMPLT_ELEMENT_KIND(Class, name, type, sub, id)                                            \
    template <> struct ElementKindOf<Class> {                                                      \
        static constexpr ElementKind value{name, type, sub, id};                                   \
    };

// The arguments are, in order: class, macro name, macro type, sub-type, class identifier. The last
// three constraint rows pass nullptr as their identifier.
FEMPLT_ELEMENT_KIND(Tarsel_FemPlatte_KTA_Platte, "FemPlatte", macrotype::kArea, subtype::kSlab,
                    "C009AD26-2774-4e0c-A202-5F40601BDF91")
FEMPLT_ELEMENT_KIND(Tarsel_FemPlatte_KTA_Wand, "FemWand", macrotype::kLine, subtype::kWall,
                    "F9DC9825-D084-4bef-9003-FF2251329094")
FEMPLT_ELEMENT_KIND(Tarsel_FemPlatte_KTA_Stuetze, "FemStuetze", macrotype::kPoint, subtype::kColumn,
                    "6F61B37C-F738-4a34-96E6-A577DAA39B92")
FEMPLT_ELEMENT_KIND(Tarsel_FemPlatte_KTA_Aussparung, "FemAussparung", macrotype::kArea,
                    subtype::kOpening, "E723C4E3-BC5B-4ac3-BE99-39ABFCCA496C")
FEMPLT_ELEMENT_KIND(Tarsel_FemPlatte_KTA_Bruestung, "FemBruestung", macrotype::kLine,
                    subtype::kParapet, "E715497A-C8F2-44e3-9A03-D1D8F0972F85")
FEMPLT_ELEMENT_KIND(Tarsel_FemPlatte_KTA_Dickenb, "FemDickenBereich", macrotype::kArea,
                    subtype::kThicknessRegion, "09E5DB1C-165D-41f7-8785-9BE48B5C0AF3")
FEMPLT_ELEMENT_KIND(Tarsel_FemPlatte_KTA_Unterzug, "FemUnterzug", macrotype::kLine,
                    subtype::kDownstandBeam, "B512557C-ED1D-4ab9-8DED-6C363DE43939")
FEMPLT_ELEMENT_KIND(Tarsel_FemPlatte_KTA_Bettungsb, "FemBettungsBereich", macrotype::kArea,
                    subtype::kBeddingRegion, "7248A6D6-D1A6-499d-8C18-F2241003E3DA")
FEMPLT_ELEMENT_KIND(Tarsel_FemPlatte_KTA_Bewehrung, "FemBewehrung", macrotype::kArea,
                    subtype::kReinforcementRegion, "93D19DF0-1FDF-45b8-9087-F6BE63C0022A")
FEMPLT_ELEMENT_KIND(Tarsel_FemPlatte_KTA_Tragrichtung, "FemTragrichtung", macrotype::kArea,
                    subtype::kSpanDirectionRegion, "7E406EF1-A8BA-43a7-ACD4-A5B203686C0D")
FEMPLT_ELEMENT_KIND(Tarsel_FemPlatte_KTA_PunktLast, "FemPunktLast", macrotype::kPoint,
                    subtype::kPointLoad, "5467D43D-D2DE-4523-8953-B8E94FE82304")
FEMPLT_ELEMENT_KIND(Tarsel_FemPlatte_KTA_LinienLast, "FemLinienLast", macrotype::kLine,
                    subtype::kLineLoad, "A7917852-35C8-4e89-9A59-7C65B8750E26")
FEMPLT_ELEMENT_KIND(Tarsel_FemPlatte_KTA_FlachenLast, "FemFlaechenlast", macrotype::kArea,
                    subtype::kAreaLoad, "9C51260F-D1F6-4966-9A23-F604908D2D14")
FEMPLT_ELEMENT_KIND(Tarsel_FemPlatte_KTA_TempLast, "FemTempLoad", macrotype::kArea,
                    subtype::kTemperatureLoad, "3E2037B0-902A-46f5-BC98-1AF26D16EC78")
FEMPLT_ELEMENT_KIND(Tarsel_FemPlatte_KTA_Mesh, "FemNetz", macrotype::kArea, subtype::kMesh,
                    "8003701C-25FB-47f9-81CC-765128F4B541")
FEMPLT_ELEMENT_KIND(Tarsel_FemPlatte_KTA_ZwangsPunkt, "FemZwangsPunkt", macrotype::kPoint,
                    subtype::kConstraintPoint, nullptr)
FEMPLT_ELEMENT_KIND(Tarsel_FemPlatte_KTA_ZwangsLinie, "FemZwangsLinie", macrotype::kLine,
                    subtype::kConstraintLineOrPolygon, nullptr)
FEMPLT_ELEMENT_KIND(Tarsel_FemPlatte_KTA_ZwangsPolygon, "FemMeshFixPolygon", macrotype::kArea,
                    subtype::kConstraintLineOrPolygon, nullptr)

#undef FEMPLT_ELEMENT_KIND

template <class Element> inline constexpr ElementKind kElementKind = ElementKindOf<Element>::value;

} // namespace femplt
