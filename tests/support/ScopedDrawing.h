#pragma once

#include "platform/kta/CKTA_Database.h"

#include <string>

namespace femplt {

// A drawing registered as the host's only document, a free drawing and the
// active one, and held open for the lifetime of this object, so that library
// code that opens the active database gets this drawing. ":memory:" by
// default. Afterwards the drawing is closed, the host knows no documents and
// the drawing service's record is cleared.
class ScopedDrawing {
public:
    explicit ScopedDrawing(const std::string& fileName = ":memory:");
    ~ScopedDrawing();
    ScopedDrawing(const ScopedDrawing&) = delete;
    ScopedDrawing& operator=(const ScopedDrawing&) = delete;

    const CKTA_SmartPtr<CKTA_Database>& Database() const { return m_database; }
    int Document() const { return m_document; }

private:
    int m_document;
    CKTA_SmartPtr<CKTA_Database> m_database;
};

} // namespace femplt
