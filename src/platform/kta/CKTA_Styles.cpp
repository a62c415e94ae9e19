/*
 * Gives the style classes their defaults and copying, and keeps the current layer in the host's
 * settings rather than in any style. A macro placement's style takes its type from the macro it
 * points to. Colours are packed into and unpacked from 32-bit ARGB words, and the colour table
 * looks up entries only after checking the index.
 */
#include "platform/hostui/HostSettings.h"
#include "platform/kta/CKTA_BIE_Macro.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_BIE_MacroSlide.h"
#include "platform/kta/CKTA_BasisFilling.h"
#include "platform/kta/CKTA_BasisObjects.h"
#include "platform/kta/CKTA_BasisText.h"
#include "platform/kta/CKTA_Color.h"
#include "platform/kta/CKTA_CommonStyle.h"

#include <string>

KTA_IMPLEMENT_CLASS(CKTA_CommonStyle, CKTA_Object, nullptr)
KTA_IMPLEMENT_CLASS(CKTA_BIE_MacroStyle, CKTA_Object, nullptr)
KTA_IMPLEMENT_CLASS(CKTA_BIE_MacroSlideStyle, CKTA_Object, nullptr)
KTA_IMPLEMENT_CLASS(CKTA_BIE_MacroPlacementStyle, CKTA_Object, nullptr)
KTA_IMPLEMENT_CLASS(CKTA_BasisElementGroupStyle, CKTA_Object, nullptr)
KTA_IMPLEMENT_CLASS(CKTA_BasisTextStyle, CKTA_Object, nullptr)
KTA_IMPLEMENT_CLASS(CKTA_BasisGradientFillingStyle, CKTA_Object, nullptr)

void CKTA_CommonStyle::Init() {
    m_color = CKTA_Color{};
    m_layer = 0;
}

void CKTA_CommonStyle::Set(const CKTA_CommonStyle& other) {
    m_color = other.m_color;
    m_layer = other.m_layer;
}

// The current layer is one of the host's settings; it lives there.
int CKTA_DefaultCommonStyle::getCurrentLayer() {
    // No style stores the layer, so every read and write goes through the host setting.
    return femplt::CurrentLayer();
}

void CKTA_DefaultCommonStyle::setCurrentLayer(int layer) {
    femplt::SetCurrentLayer(layer);
}

int CKTA_BIE_MacroPlacementStyle::Type() const {
    // The macro is held weakly: once it is destroyed, lock() yields empty and the type reads as 0.
    auto macro = m_macro.lock();
    return macro ? macro->Style()->Type() : 0;
}

CKTA_SmartPtr<CKTA_BasisGradientFillingStyle> CKTA_BasisGradientFillingStyle::CreateObj() {
    return CKTA_SmartPtr<CKTA_BasisGradientFillingStyle>::Make();
}

std::uint32_t CKTA_Color::ToARGB() const {
    // Alpha goes in the top byte, then red, green and blue: A=0xFF, R=0x10, G=0x20, B=0x30 gives
    // 0xFF102030.
    return (std::uint32_t{Alpha} << 24) | (std::uint32_t{Red} << 16) | (std::uint32_t{Green} << 8) |
           std::uint32_t{Blue};
}

CKTA_Color CKTA_Color::FromARGB(std::uint32_t argb) {
    // The shifts mirror ToARGB: bits 16..23 fill the first constructor argument, 8..15 the second,
    // 0..7 the third and 24..31 the fourth.
    return CKTA_Color{static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                      static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)};
}

const CKTA_Color& CKTA_ColorEntries::GetAt(int index) const {
    // A negative or too-large index throws CKTA_AppException, and the message names the valid
    // range instead of reading outside m_entries.
    if (index < 0 || index >= GetSize()) {
        throw CKTA_AppException("Colour " + std::to_string(index) +
                                " is not in the colour table (entries 0.." +
                                std::to_string(GetSize() - 1) + ")");
    }
    return m_entries[static_cast<std::size_t>(index)];
}
