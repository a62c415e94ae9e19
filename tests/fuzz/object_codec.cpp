// The drawing's byte forms of geometry and of each object class's own style: the first
// byte chooses what the rest is decoded as. Bytes that do not fit throw CKTA_AppException.
#include "FuzzTarget.h"

#include "platform/kta/CKTA_BIE_Macro.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_BIE_MacroSlide.h"
#include "platform/kta/CKTA_BasisFilling.h"
#include "platform/kta/CKTA_BasisObjects.h"
#include "platform/kta/CKTA_BasisText.h"
#include "platform/kta/CKTA_Exceptions.h"
#include "platform/kta/ObjectCodec.h"

#include <vector>

namespace {

CKTA_SmartPtr<CKTA_DBObject> ObjectOfKind(std::uint8_t kind) {
    switch (kind % 6) {
    case 0:
        return CKTA_SmartPtr<CKTA_BIE_Macro>::Make();
    case 1:
        return CKTA_SmartPtr<CKTA_BIE_MacroSlide>::Make();
    case 2:
        return CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::Make();
    case 3:
        return CKTA_SmartPtr<CKTA_BasisElementGroup>::Make();
    case 4:
        return CKTA_SmartPtr<CKTA_BasisText>::Make();
    default:
        return CKTA_SmartPtr<CKTA_BasisFilling>::Make();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::vector<std::uint8_t> bytes(data + 1, data + size);
    try {
        if (data[0] < 128) {
            femplt::kta::DecodeGeometry(bytes);
        } else {
            auto object = ObjectOfKind(data[0]);
            femplt::kta::DecodeStyle(*object, bytes);
        }
    } catch (const CKTA_AppException&) {
    }
    return 0;
}
