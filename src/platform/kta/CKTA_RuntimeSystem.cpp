/*
 * Keeps the host's document table and a registry of open drawings as process-wide state behind
 * host(). Documents map numbers to files. openDatabase reuses a live CKTA_Database for any
 * spelling of the same file (through fileKey) and counts opens; closeDatabase drops the drawing
 * and the registry entry at the last close. The registry holds weak pointers, so it never keeps a
 * database alive by itself. GetDocumentNumber and DescriptorForFile connect the two sides: one
 * finds a document by the GUID inside its drawing, the other describes a file by the document that
 * names it.
 */
#include "platform/kta/CKTA_RuntimeSystem.h"

#include "platform/kta/Drawing.h"

#include <filesystem>
#include <map>

namespace {

// Passed through fileKey unchanged, never treated as a path, and skipped by GetDocumentNumber
// because opening it would not read any file.
constexpr const char* kInMemory = ":memory:";

// One registered document. In DescriptorForFile, freeDrawing chooses between naming by title or
// file name and using the project title plus file number.
struct Document {
    std::string fileName;
    bool freeDrawing;
    std::string title;
    int fileNumber;
};

// Process-wide state. Document numbers start at 1 and only grow, activeDocument 0 means none, and
// openDrawings is keyed by fileKey.
struct Host {
    std::map<int, Document> documents;
    // RemoveAllDocuments does not reset this, so a number is never handed out twice in one
    // process.
    int nextDocument = 1;
    int activeDocument = 0;
    // Weak, so a database whose last handle is gone no longer counts as open, even before
    // closeDatabase erases its entry.
    std::map<std::string, std::weak_ptr<CKTA_Database>> openDrawings;
};

Host& host() {
    static Host state;
    return state;
}

// One key per file, however it is spelt.
std::string fileKey(const std::string& fileName) {
    // The canonical form resolves '..' and symlinks for the part of the path that exists. For
    // example, 'dir/../a.kta' and 'a.kta', from the same working directory, give one key.
    if (fileName == kInMemory) {
        return fileName;
    }
    std::error_code error;
    std::filesystem::path path = std::filesystem::weakly_canonical(fileName, error);
    if (error) {
        // Fallback when the canonical form fails: an absolute, lexically tidied path, which does
        // not resolve symlinks.
        path = std::filesystem::absolute(fileName, error).lexically_normal();
    }
    return path.string();
}

const Document* documentFor(const std::string& fileName) {
    const std::string key = fileKey(fileName);
    // Documents are scanned in number order, so when several name the same file the
    // lowest-numbered one wins.
    for (const auto& [number, document] : host().documents) {
        if (fileKey(document.fileName) == key) {
            return &document;
        }
    }
    return nullptr;
}

const Document& documentNumbered(int number) {
    auto found = host().documents.find(number);
    if (found == host().documents.end()) {
        throw CKTA_AppException("There is no document " + std::to_string(number));
    }
    return found->second;
}

} // namespace

CKTA_SmartPtr<CKTA_Database> CKTA_RuntimeSystem::openActiveDatabase() {
    if (host().activeDocument == 0) {
        throw CKTA_AppException("There is no active document");
    }
    return openDatabase(documentNumbered(host().activeDocument).fileName);
}

CKTA_SmartPtr<CKTA_Database> CKTA_RuntimeSystem::openDatabase(const std::string& fileName) {
    if (fileName.empty()) {
        throw CKTA_AppException("Cannot open a drawing without a file name");
    }
    const std::string key = fileKey(fileName);
    auto found = host().openDrawings.find(key);
    if (found != host().openDrawings.end()) {
        // An entry whose database has expired or is no longer open is ignored here and overwritten
        // below.
        if (auto open = found->second.lock(); open && open->IsOpen()) {
            ++open->m_openCount;
            return CKTA_SmartPtr<CKTA_Database>(open);
        }
    }
    // Building the drawing may throw; the registry is only updated after both objects exist, so a
    // failed open leaves no entry.
    auto drawing = std::make_unique<femplt::kta::Drawing>(fileName);
    std::shared_ptr<CKTA_Database> database(
        new CKTA_Database(std::move(drawing), DescriptorForFile(fileName)));
    database->m_openCount = 1;
    host().openDrawings[key] = database;
    return CKTA_SmartPtr<CKTA_Database>(database);
}

void CKTA_RuntimeSystem::closeDatabase(CKTA_SmartPtr<CKTA_Database>& database) {
    if (database.IsNull()) {
        return;
    }
    // A count already at 0 is left alone. Only the close that takes it from 1 to 0 drops the
    // drawing and the registry entry.
    if (database->m_openCount > 0 && --database->m_openCount == 0) {
        database->m_drawing.reset();
        host().openDrawings.erase(fileKey(database->m_fileName));
    }
    // The caller's handle is emptied on every non-null call, even when other opens remain.
    database.Release();
}

int CKTA_RuntimeSystem::AddDocument(const std::string& fileName, bool freeDrawing,
                                    const std::string& title, int fileNumber) {
    const int number = host().nextDocument++;
    host().documents[number] = Document{fileName, freeDrawing, title, fileNumber};
    return number;
}

void CKTA_RuntimeSystem::RemoveDocument(int document) {
    host().documents.erase(document);
    if (host().activeDocument == document) {
        // Removing the active document leaves none active; removing an unknown number changes
        // nothing.
        host().activeDocument = 0;
    }
}

void CKTA_RuntimeSystem::RemoveAllDocuments() {
    host().documents.clear();
    host().activeDocument = 0;
}

// Looks the number up only so that an unknown document throws; the active number then stays as it
// was.
void CKTA_RuntimeSystem::SetActiveDocument(int document) {
    (void)documentNumbered(document);
    host().activeDocument = document;
}

int CKTA_RuntimeSystem::GetActiveDocument() {
    return host().activeDocument;
}

bool CKTA_RuntimeSystem::IsDocument(int document) {
    return host().documents.count(document) != 0;
}

bool CKTA_RuntimeSystem::IsFreeDrawingDocument(int document) {
    auto found = host().documents.find(document);
    // An unknown number is not a free drawing.
    return found != host().documents.end() && found->second.freeDrawing;
}

std::string CKTA_RuntimeSystem::GetDocumentFileName(int document) {
    auto found = host().documents.find(document);
    return found == host().documents.end() ? std::string() : found->second.fileName;
}

// Linear in the documents. Drawings already open are compared directly; others are opened and
// closed again, so each miss may cost a file open.
int CKTA_RuntimeSystem::GetDocumentNumber(const CKTA_GUID& drawing) {
    for (const auto& [number, document] : host().documents) {
        auto open = host().openDrawings.find(fileKey(document.fileName));
        if (open != host().openDrawings.end()) {
            if (auto database = open->second.lock(); database && database->IsOpen()) {
                if (database->GetDrawingUUID() == drawing) {
                    return number;
                }
                // An open drawing with another GUID settles this document; it is not reopened
                // below.
                continue;
            }
        }
        // Only a drawing that exists can be asked; opening would create one.
        std::error_code error;
        if (document.fileName == kInMemory || !std::filesystem::exists(document.fileName, error)) {
            continue;
        }
        try {
            auto database = openDatabase(document.fileName);
            const bool match = database->GetDrawingUUID() == drawing;
            closeDatabase(database);
            if (match) {
                return number;
            }
        } catch (const CKTA_AppException&) {
            // A file that is not a drawing holds no drawing.
        }
    }
    // Also 0 when no drawing could be read at all.
    return 0;
}

CKTA_SmartPtr<CKTA_DatabaseDescriptor>
CKTA_RuntimeSystem::DescriptorForFile(const std::string& fileName) {
    using Kind = CKTA_DatabaseDescriptor::Kind;
    // A file named by a document gets its descriptor from that document. A free drawing is named
    // by its title, or by its file name when the title is empty, with number 0. A project file
    // keeps its title and file number.
    if (const Document* document = documentFor(fileName)) {
        if (document->freeDrawing) {
            return CKTA_SmartPtr<CKTA_DatabaseDescriptor>::Make(
                Kind::FreeFile, document->title.empty() ? document->fileName : document->title, 0);
        }
        return CKTA_SmartPtr<CKTA_DatabaseDescriptor>::Make(Kind::File, document->title,
                                                            document->fileNumber);
    }
    if (fileName == kInMemory) {
        return {};
    }
    // Any other file is a free file, named by the path exactly as given.
    return CKTA_SmartPtr<CKTA_DatabaseDescriptor>::Make(Kind::FreeFile, fileName, 0);
}

CKTA_SmartPtr<CKTA_Database>
CKTA_DBAccessWrapper::OpenDatabase(const CKTA_DocumentWrapper& document) {
    // An unknown document number throws here, before anything is opened.
    return CKTA_RuntimeSystem::openDatabase(
        documentNumbered(document.GetDocumentNumber()).fileName);
}
