// CreateBIEmacro, CreateBIEmacroPlacement and UpdateMacroplacement: the same
// three steps for every element class.
#include "hostdb/ElementPlacement.h"

// Gives each class the same three members, which forward *this to the femplt templates. Any
// per-class behaviour therefore comes from the templates' if constexpr branches on E.
// CreateBIEmacro passes nullptr as the previous macro, so a first export has no present macro to
// copy its style from. UpdateMacroplacement returns whatever RebuildElementPlacement returns.
#define FEMPLT_DEFINE_MACRO_MEMBERS(Class)                                                         \
    CKTA_SmartPtr<CKTA_BIE_Macro> Class::CreateBIEmacro(                                           \
        const CKTA_SmartPtr<CKTA_Database>& database,                                              \
        const CKTA_SmartPtr<CKTA_GeoPolyhedron3D>& body,                                           \
        const CKTA_SmartPtr<CKTA_GeoPoint3D>& insertionPoint) const {                              \
        return femplt::BuildElementMacro(database, *this, body, insertionPoint, nullptr);          \
    }                                                                                              \
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> Class::CreateBIEmacroPlacement(                         \
        const CKTA_SmartPtr<CKTA_Database>& database, const CKTA_SmartPtr<CKTA_BIE_Macro>& macro,  \
        const CKTA_SmartPtr<CKTA_GeoMatrix_4x4>& matrix) {                                         \
        return femplt::CreateElementPlacement(database, *this, macro, matrix);                     \
    }                                                                                              \
    int Class::UpdateMacroplacement(const CKTA_SmartPtr<CKTA_Database>& database,                  \
                                    const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {     \
        return femplt::RebuildElementPlacement(database, *this, placement);                        \
    }

// Every class listed here also needs an ElementKindOf row, because CreateElementPlacement,
// BuildElementMacro and RebuildElementPlacement all read kElementKind<E>.
FEMPLT_DEFINE_MACRO_MEMBERS(Tarsel_FemPlatte_KTA_Platte)
FEMPLT_DEFINE_MACRO_MEMBERS(Tarsel_FemPlatte_KTA_Wand)
FEMPLT_DEFINE_MACRO_MEMBERS(Tarsel_FemPlatte_KTA_Stuetze)
FEMPLT_DEFINE_MACRO_MEMBERS(Tarsel_FemPlatte_KTA_Aussparung)
FEMPLT_DEFINE_MACRO_MEMBERS(Tarsel_FemPlatte_KTA_Bruestung)
FEMPLT_DEFINE_MACRO_MEMBERS(Tarsel_FemPlatte_KTA_Dickenb)
FEMPLT_DEFINE_MACRO_MEMBERS(Tarsel_FemPlatte_KTA_Unterzug)
FEMPLT_DEFINE_MACRO_MEMBERS(Tarsel_FemPlatte_KTA_Bettungsb)
FEMPLT_DEFINE_MACRO_MEMBERS(Tarsel_FemPlatte_KTA_Bewehrung)
FEMPLT_DEFINE_MACRO_MEMBERS(Tarsel_FemPlatte_KTA_Tragrichtung)
FEMPLT_DEFINE_MACRO_MEMBERS(Tarsel_FemPlatte_KTA_PunktLast)
FEMPLT_DEFINE_MACRO_MEMBERS(Tarsel_FemPlatte_KTA_LinienLast)
FEMPLT_DEFINE_MACRO_MEMBERS(Tarsel_FemPlatte_KTA_FlachenLast)
FEMPLT_DEFINE_MACRO_MEMBERS(Tarsel_FemPlatte_KTA_TempLast)
FEMPLT_DEFINE_MACRO_MEMBERS(Tarsel_FemPlatte_KTA_ZwangsPunkt)
FEMPLT_DEFINE_MACRO_MEMBERS(Tarsel_FemPlatte_KTA_ZwangsLinie)
FEMPLT_DEFINE_MACRO_MEMBERS(Tarsel_FemPlatte_KTA_ZwangsPolygon)
