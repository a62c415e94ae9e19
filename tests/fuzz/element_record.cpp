// Element records from bytes: the first byte chooses one of the element classes, the rest
// is loaded as its record. A record that does not fit throws the archive's exception.
#include "FuzzTarget.h"

#include "elements/ElementClasses.h"
#include "platform/framework/CArchive.h"
#include "platform/framework/CException.h"
#include "platform/framework/CMemFile.h"

#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto& classes = femplt::ElementClasses();
    const std::unique_ptr<CObject> element(classes[data[0] % classes.size()]->CreateObject());
    std::vector<BYTE> record(data + 1, data + size);
    CMemFile file(record.empty() ? nullptr : record.data(), static_cast<UINT>(record.size()));
    CArchive ar(&file, CArchive::load);
    try {
        element->Serialize(ar);
        ar.Close();
    } catch (const CException&) {
    }
    return 0;
}
