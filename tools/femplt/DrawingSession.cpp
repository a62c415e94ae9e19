#include "femplt/DrawingSession.h"

#include "femplt/CommandErrors.h"
#include "platform/kta/CKTA_Exceptions.h"
#include "platform/kta/CKTA_RuntimeSystem.h"
#include "platform/kta/Drawing.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace femplt {

namespace fs = std::filesystem;

namespace {

// SQLite keeps a drawing's recent changes beside it; a stale one would be replayed
// into whatever file takes the name next.
void RemoveJournalFiles(const std::string& file) {
    std::error_code ignored;
    fs::remove(file + "-wal", ignored);
    fs::remove(file + "-shm", ignored);
}

} // namespace

DrawingSession::DrawingSession(const std::string& file) : m_file(file) {
    std::error_code error;
    if (!fs::exists(file, error)) {
        throw CommandFailure(file + ": no such drawing (create one with: femplt init " + file +
                             ")");
    }
    if (!fs::is_regular_file(file, error)) {
        throw CommandFailure(file + ": not a drawing file");
    }
    // Every command here needs a drawing that is there: an empty file, another database or
    // anything else is refused untouched, where opening it would have made a new drawing of it.
    try {
        const kta::Drawing check(file, kta::Drawing::OpenMode::existing);
    } catch (const CKTA_AppException& e) {
        throw CommandFailure(file + ": not a drawing file (" + e.GetMessage() +
                             "); it is left as it is");
    }
    m_document = CKTA_RuntimeSystem::AddDocument(file, true, fs::path(file).filename().string());
    try {
        CKTA_RuntimeSystem::SetActiveDocument(m_document);
        m_database = CKTA_RuntimeSystem::openDatabase(file);
    } catch (const CKTA_AppException& e) {
        CKTA_RuntimeSystem::RemoveDocument(m_document);
        throw CommandFailure(file + ": " + e.GetMessage());
    }
}

DrawingSession::~DrawingSession() {
    try {
        if (m_database) {
            CKTA_RuntimeSystem::closeDatabase(m_database);
        }
    } catch (...) {
        // Closing only gives up this open; a running transaction was already ended.
    }
    CKTA_RuntimeSystem::RemoveDocument(m_document);
}

void CreateDrawing(const std::string& file, bool replace) {
    std::error_code error;
    const bool exists = fs::exists(file, error);
    if (exists && !replace) {
        throw CommandFailure(file + ": exists already (use --force to replace it)");
    }
    if (exists && !fs::is_regular_file(file, error)) {
        throw CommandFailure(file + ": exists and is not a file");
    }
    const fs::path target(file);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    if (!fs::is_directory(folder, error)) {
        throw CommandFailure(file + ": the folder " + folder.string() + " does not exist");
    }
    // SQLite keeps "-wal" and "-shm" files beside the drawing: its name needs room for them.
    constexpr std::size_t kLongestName = 255 - 4;
    if (target.filename().string().size() > kLongestName) {
        throw CommandFailure(file + ": the drawing's file name is longer than " +
                             std::to_string(kLongestName) +
                             " bytes; the database needs room beside it for its journal files");
    }
    // Named apart from the drawing, so that a long name still leaves room.
    const std::string temporary = (folder / (".femplt-new-" + std::to_string(getpid()))).string();
    RemoveJournalFiles(temporary);
    fs::remove(temporary, error);
    try {
        CKTA_SmartPtr<CKTA_Database> database = CKTA_RuntimeSystem::openDatabase(temporary);
        CKTA_RuntimeSystem::closeDatabase(database);
    } catch (const CKTA_AppException& e) {
        RemoveJournalFiles(temporary);
        fs::remove(temporary, error);
        throw CommandFailure(file + ": cannot create the drawing: " + e.GetMessage());
    }
    RemoveJournalFiles(file);
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, error);
        throw CommandFailure(file + ": cannot create the drawing: " + error.message());
    }
}

} // namespace femplt
