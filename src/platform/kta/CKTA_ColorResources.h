#pragma once

#include "platform/kta/CKTA_Color.h"
#include "platform/kta/CKTA_Database.h"

// The colour table of a drawing (stored with it). A new drawing gets the
// default table of 256 entries (see DefaultEntries).
class CKTA_ColorTable : public CKTA_Object {
    KTA_DECLARE_CLASS(CKTA_ColorTable)
public:
    explicit CKTA_ColorTable(CKTA_ColorEntries entries) : m_entries(std::move(entries)) {}
    const CKTA_ColorEntries& GetEntries() const { return m_entries; }

    static CKTA_ColorEntries DefaultEntries();

private:
    CKTA_ColorEntries m_entries;
};

// The resources of a document's drawing.
class CKTA_ResourceBuffer : public CKTA_Object {
    KTA_DECLARE_CLASS(CKTA_ResourceBuffer)
public:
    explicit CKTA_ResourceBuffer(CKTA_SmartPtr<CKTA_Database> database)
        : m_database(std::move(database)) {}
    const CKTA_SmartPtr<CKTA_Database>& GetDatabase() const { return m_database; }

private:
    CKTA_SmartPtr<CKTA_Database> m_database;
};

class CKTA_Service_CurrentDocument {
public:
    static CKTA_SmartPtr<CKTA_ResourceBuffer>
    GetResourceBuffer(const CKTA_SmartPtr<CKTA_Database>& database);
};

class CKTA_Service_ColorResources {
public:
    // The table as stored now (a copy).
    static CKTA_SmartPtr<CKTA_ColorTable>
    GetTable(const CKTA_SmartPtr<CKTA_ResourceBuffer>& buffer);
    // Replaces the drawing's table (a change like any other: inside a
    // transaction it is dropped by Abort). Throws CKTA_AppException for an
    // empty table.
    static void SetTable(const CKTA_SmartPtr<CKTA_Database>& database,
                         const CKTA_ColorEntries& entries);
};
