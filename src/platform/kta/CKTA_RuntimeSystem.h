#pragma once

#include "platform/kta/CKTA_Database.h"
#include "platform/kta/CKTA_SmartPtr.h"
#include "platform/kta/CKTA_UUID.h"

#include <string>

// The host's open documents and its database access. A document has a number
// (from 1), a drawing file, and is either a free drawing or a file of a
// project (with a title and a file number). One document is the active one.
// The process that plays the host (a tool, a test) registers the documents.
class CKTA_RuntimeSystem {
public:
    // Opens the active document's drawing. Throws CKTA_AppException when there
    // is no active document.
    static CKTA_SmartPtr<CKTA_Database> openActiveDatabase();
    // Opens the drawing in that file, creating an empty drawing when the file
    // does not exist; ":memory:" is a drawing in memory. A drawing that is open
    // already comes back as the same object (one more open to close). Throws
    // CKTA_AppException when the file is not a drawing or cannot be opened.
    static CKTA_SmartPtr<CKTA_Database> openDatabase(const std::string& fileName);
    // Closes one open of the drawing and empties the handle; the file is
    // closed with the last open (a running transaction is then aborted).
    static void closeDatabase(CKTA_SmartPtr<CKTA_Database>& database);

    // Documents. AddDocument returns the new document's number.
    static int AddDocument(const std::string& fileName, bool freeDrawing = true,
                           const std::string& title = {}, int fileNumber = 0);
    static void RemoveDocument(int document);
    // Forgets every document and the active one (tests start from here).
    static void RemoveAllDocuments();
    // Throws CKTA_AppException for a number that is not a document.
    static void SetActiveDocument(int document);
    // 0 when there is none.
    static int GetActiveDocument();
    static bool IsDocument(int document);
    // The free-drawing test: true for a document that is a free drawing.
    static bool IsFreeDrawingDocument(int document);
    // Empty for a number that is not a document.
    static std::string GetDocumentFileName(int document);
    // The document whose drawing has that GUID, or 0. Opens drawings that are
    // not open to read their GUID.
    static int GetDocumentNumber(const CKTA_GUID& drawing);
    // The descriptor that the database of that file gets (empty when no
    // document names it and it is ":memory:").
    static CKTA_SmartPtr<CKTA_DatabaseDescriptor> DescriptorForFile(const std::string& fileName);
};

// A host document by number.
class CKTA_DocumentWrapper {
public:
    explicit CKTA_DocumentWrapper(int document) : m_document(document) {}
    int GetDocumentNumber() const { return m_document; }

private:
    int m_document;
};

class CKTA_DBAccessWrapper {
public:
    // Opens the document's drawing; throws CKTA_AppException for a number that
    // is not a document.
    static CKTA_SmartPtr<CKTA_Database> OpenDatabase(const CKTA_DocumentWrapper& document);
};
