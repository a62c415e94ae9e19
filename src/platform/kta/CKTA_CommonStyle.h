#pragma once

#include "platform/kta/CKTA_Color.h"
#include "platform/kta/CKTA_Object.h"
#include "platform/kta/CKTA_SmartPtr.h"

// Colour and layer of a database object. Init gives the host defaults: opaque
// black on layer 0.
class CKTA_CommonStyle : public CKTA_Object {
    KTA_DECLARE_CLASS(CKTA_CommonStyle)
public:
    void Init();
    // Copies every property of other.
    void Set(const CKTA_CommonStyle& other);
    void Set(const CKTA_SmartPtr<CKTA_CommonStyle>& other) { Set(*other); }

    const CKTA_Color& Color() const { return m_color; }
    void SetColor(const CKTA_Color& color) { m_color = color; }
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

private:
    CKTA_Color m_color;
    int m_layer = 0;
};

// The host's current layer: the layer that new objects are meant to go to.
// A process-wide host setting; 0 until set.
class CKTA_DefaultCommonStyle {
public:
    static int getCurrentLayer();
    static void setCurrentLayer(int layer);
};
