/*
 * Writes a file so that it is either complete or absent: the text goes to a hidden temporary in
 * the target's folder, and a rename then puts it in place. Write must come before Commit. The
 * destructor removes the temporary, so an uncommitted write leaves nothing behind.
 */
#include "femplt/ReplacingFile.h"

#include "femplt/CommandErrors.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace femplt {

namespace fs = std::filesystem;

ReplacingFile::ReplacingFile(const std::string& target) : m_target(target) {
    const fs::path place(target);
    // A bare file name has an empty parent path, so "." keeps the temporary in the working folder,
    // beside the target, where the rename can reach it.
    const fs::path folder = place.parent_path().empty() ? fs::path(".") : place.parent_path();
    // For example, "out/plan.pdf" written by process 4242 goes first to "out/.plan.pdf.new-4242".
    m_temporary =
        (folder / ("." + place.filename().string() + ".new-" + std::to_string(getpid()))).string();
}

ReplacingFile::~ReplacingFile() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when the temporary is already
    // renamed away or was never written.
    fs::remove(m_temporary, ignored);
}

void ReplacingFile::Write(const std::string& text) const {
    std::ofstream out(m_temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    // Testing after close also catches failures of the final flush.
    if (!out) {
        throw CommandFailure(m_target + ": cannot be written");
    }
}

void ReplacingFile::Commit() const {
    std::error_code error;
    fs::rename(m_temporary, m_target, error);
    if (error) {
        throw CommandFailure(m_target + ": cannot be written: " + error.message());
    }
}

void WriteReplacing(const std::string& target, const std::string& text) {
    const ReplacingFile file(target);
    file.Write(text);
    file.Commit();
}

} // namespace femplt
