#pragma once

#include "platform/kta/CKTA_DBObject.h"
#include "platform/kta/CKTA_Object.h"
#include "platform/kta/CKTA_SmartPtr.h"
#include "platform/kta/CKTA_UUID.h"

#include <memory>
#include <string>

// How the host knows a drawing: a free file (Name is its file name) or a file
// of a project (Name is its title, FileNumber its number in the project).
class CKTA_DatabaseDescriptor : public CKTA_Object {
    KTA_DECLARE_CLASS(CKTA_DatabaseDescriptor)
public:
    enum class Kind { FreeFile, File };
    CKTA_DatabaseDescriptor(Kind kind, std::string name, int fileNumber)
        : m_kind(kind), m_name(std::move(name)), m_fileNumber(fileNumber) {}

    const std::string& GetName() const { return m_name; }
    bool IsFreeFileDescriptor() const { return m_kind == Kind::FreeFile; }
    bool IsFileDescriptor() const { return m_kind == Kind::File; }
    // 0 for a free file.
    int GetFileNumber() const { return m_fileNumber; }

private:
    Kind m_kind;
    std::string m_name;
    int m_fileNumber;
};

namespace femplt::kta {
class Drawing;
}

// One open drawing (one SQLite file, or ":memory:"). Opened and closed through
// CKTA_RuntimeSystem; every handle to the same drawing in a process is this one
// object, so callers inside one command see each other's uncommitted changes.
class CKTA_Database : public CKTA_Object {
    KTA_DECLARE_CLASS(CKTA_Database)
public:
    ~CKTA_Database() override;

    // Writes a new or changed object into the drawing, together with every
    // object it refers to (a macro's slides and their objects, a placement's
    // macro, owned objects) and its attributes; a placement's plan extent is
    // indexed anew. All or nothing: a failure throws CKTA_AppException and
    // leaves the drawing as it was. Outside a transaction the store commits at
    // once.
    void StoreObject(const CKTA_SmartPtr<CKTA_DBObject>& object);
    // Removes a stored object (not the objects it refers to) and every link to
    // it. An object that is not in the drawing is left alone.
    void DeleteObject(const CKTA_SmartPtr<CKTA_DBObject>& object);

    // Empty for an in-memory drawing that no document names.
    CKTA_SmartPtr<CKTA_DatabaseDescriptor> GetDescriptor() const;
    const CKTA_GUID& GetDrawingUUID() const;
    const std::string& GetFileName() const;
    bool IsOpen() const;
    bool InTransaction() const;

    // Internal: the storage behind this handle (throws when closed).
    femplt::kta::Drawing& GetDrawing() const;

private:
    friend class CKTA_RuntimeSystem;
    CKTA_Database(std::unique_ptr<femplt::kta::Drawing> drawing,
                  CKTA_SmartPtr<CKTA_DatabaseDescriptor> descriptor);

    std::unique_ptr<femplt::kta::Drawing> m_drawing;
    CKTA_SmartPtr<CKTA_DatabaseDescriptor> m_descriptor;
    std::string m_fileName;
    CKTA_GUID m_drawingUUID;
    int m_openCount = 0;
};
