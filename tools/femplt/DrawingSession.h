#pragma once

#include "platform/kta/CKTA_Database.h"

#include <string>

namespace femplt {

// A drawing file opened the way the host has it open while a command runs: registered
// as the active free-drawing document (titled by its file name, so that result file
// names read "<drawing>_<slab>") and held open until the session ends.
class DrawingSession {
public:
    // Throws CommandFailure when the file does not exist or is not a drawing.
    explicit DrawingSession(const std::string& file);
    ~DrawingSession();
    DrawingSession(const DrawingSession&) = delete;
    DrawingSession& operator=(const DrawingSession&) = delete;

    const CKTA_SmartPtr<CKTA_Database>& Database() const { return m_database; }
    const std::string& File() const { return m_file; }

private:
    std::string m_file;
    int m_document = 0;
    CKTA_SmartPtr<CKTA_Database> m_database;
};

// Creates an empty drawing. An existing file is refused unless `replace`; then the new
// drawing takes its place in one rename, so the old one is never half overwritten.
void CreateDrawing(const std::string& file, bool replace);

} // namespace femplt
