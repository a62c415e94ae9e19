#pragma once

#include "platform/kta/CKTA_BIE_Macro.h"
#include "platform/kta/CKTA_DBObject.h"
#include "platform/kta/CKTA_GeoMatrix_4x4.h"

#include <memory>
#include <string>

// Placement style. Type is the placed macro's Type (0 without a macro): a
// placement has no kind of its own. The matrix takes the macro's coordinates to
// the drawing's.
class CKTA_BIE_MacroPlacementStyle : public CKTA_Object {
    KTA_DECLARE_CLASS(CKTA_BIE_MacroPlacementStyle)
public:
    // The matrix itself: changing it changes the style.
    CKTA_SmartPtr<CKTA_GeoMatrix_4x4> Matrix() const { return m_matrix; }
    void SetMatrix(const CKTA_GeoMatrix_4x4& matrix) { *m_matrix = matrix; }
    const std::string& Name() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    int SubType() const { return m_subType; }
    void SetSubType(int subType) { m_subType = subType; }
    int Type() const;
    bool UseFormat() const { return m_useFormat; }
    void SetUseFormat(bool useFormat) { m_useFormat = useFormat; }

private:
    friend class CKTA_BIE_MacroPlacement;
    CKTA_SmartPtr<CKTA_GeoMatrix_4x4> m_matrix = CKTA_SmartPtr<CKTA_GeoMatrix_4x4>::Make();
    std::string m_name;
    int m_subType = 0;
    bool m_useFormat = false;
    std::weak_ptr<CKTA_BIE_Macro> m_macro;
};

// A macro placed in the drawing. The drawing indexes every stored placement by
// the plan extent of its macro's geometry under its matrix.
class CKTA_BIE_MacroPlacement : public CKTA_DBObject {
    KTA_DECLARE_CLASS(CKTA_BIE_MacroPlacement)
public:
    KTA_DECLARE_CREATE(CKTA_BIE_MacroPlacement)

    CKTA_SmartPtr<CKTA_BIE_MacroPlacementStyle> Style() const { return m_style; }
    void SetMacro(const CKTA_SmartPtr<CKTA_BIE_Macro>& macro);
    CKTA_SmartPtr<CKTA_BIE_Macro> GetMacro() const { return m_macro; }
    // The variant number last given by Set_IVK3_ToElement (0 before).
    int GetIVK3Variant() const { return m_ivk3Variant; }
    void SetIVK3Variant(int variant) { m_ivk3Variant = variant; }

private:
    CKTA_SmartPtr<CKTA_BIE_MacroPlacementStyle> m_style =
        CKTA_SmartPtr<CKTA_BIE_MacroPlacementStyle>::Make();
    CKTA_SmartPtr<CKTA_BIE_Macro> m_macro;
    int m_ivk3Variant = 0;
};
