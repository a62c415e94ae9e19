/*
 * Implements the handle for one open drawing. The constructor copies the drawing's file name and
 * GUID so they stay readable after the drawing is released. Every operation on content goes
 * through GetDrawing, which throws once the drawing is gone. BindNewObject fills in a new object's
 * drawing part of its GUID.
 */
#include "platform/kta/CKTA_Database.h"

#include "platform/kta/Drawing.h"
#include "platform/kta/ObjectCodec.h"

KTA_IMPLEMENT_CLASS(CKTA_DatabaseDescriptor, CKTA_Object, nullptr)
KTA_IMPLEMENT_CLASS(CKTA_Database, CKTA_Object, nullptr)

CKTA_Database::CKTA_Database(std::unique_ptr<femplt::kta::Drawing> drawing,
                             CKTA_SmartPtr<CKTA_DatabaseDescriptor> descriptor)
    : m_drawing(std::move(drawing)), m_descriptor(std::move(descriptor)),
      m_fileName(m_drawing->FileName()), m_drawingUUID(m_drawing->Uuid()) {}

CKTA_Database::~CKTA_Database() = default;

femplt::kta::Drawing& CKTA_Database::GetDrawing() const {
    if (!m_drawing) {
        throw CKTA_AppException("The drawing \"" + m_fileName + "\" is closed");
    }
    return *m_drawing;
}

void CKTA_Database::StoreObject(const CKTA_SmartPtr<CKTA_DBObject>& object) {
    (void)*object;
    // Store receives the shared pointer itself, so the stored object is the caller's object.
    GetDrawing().Store(object.Shared());
}

void CKTA_Database::DeleteObject(const CKTA_SmartPtr<CKTA_DBObject>& object) {
    GetDrawing().Remove(*object);
}

CKTA_SmartPtr<CKTA_DatabaseDescriptor> CKTA_Database::GetDescriptor() const {
    return m_descriptor;
}

const CKTA_GUID& CKTA_Database::GetDrawingUUID() const {
    return m_drawingUUID;
}

const std::string& CKTA_Database::GetFileName() const {
    return m_fileName;
}

bool CKTA_Database::IsOpen() const {
    return m_drawing != nullptr;
}

bool CKTA_Database::InTransaction() const {
    // Depth counts open transactions; a closed drawing reports no transaction instead of throwing.
    return m_drawing && m_drawing->Depth() > 0;
}

void femplt::kta::BindNewObject(const CKTA_SmartPtr<CKTA_Database>& database,
                                CKTA_DBObject& object) {
    const CKTA_GUID& drawing = database->GetDrawing().Uuid();
    CKTA_UUID& uuid = ObjectAccess::Uuid(object);
    // The object GUID made at construction is kept and only the drawing part is replaced, so
    // binding to another drawing changes just that part.
    uuid = CKTA_UUID(uuid.ObjectUUID(), drawing);
}
