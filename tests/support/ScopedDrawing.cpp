/*
 * Makes the named drawing the host's only and active document and holds its database open. The
 * destructor closes it and resets the host's documents, the drawing records and the current slab.
 */
#include "support/ScopedDrawing.h"

#include "platform/kta/CKTA_RuntimeSystem.h"
#include "platform/kta/CKTA_Service_BasisMacroPlacement.h"
#include "platform/kta/CKTA_Service_Drawing.h"

namespace femplt {

ScopedDrawing::ScopedDrawing(const std::string& fileName) {
    // Removing earlier documents first keeps the new one the only document.
    CKTA_RuntimeSystem::RemoveAllDocuments();
    m_document = CKTA_RuntimeSystem::AddDocument(fileName);
    CKTA_RuntimeSystem::SetActiveDocument(m_document);
    m_database = CKTA_RuntimeSystem::openDatabase(fileName);
    CKTA_Service_Drawing::ClearRecords();
}

ScopedDrawing::~ScopedDrawing() {
    CKTA_RuntimeSystem::closeDatabase(m_database);
    CKTA_RuntimeSystem::RemoveAllDocuments();
    CKTA_Service_Drawing::ClearRecords();
    CKTA_Service_BasisMacroPlacement::SetCurrentFemSlab({});
}

} // namespace femplt
