#pragma once

#include <string>

// A file that is either complete or not there at all: written beside its place under a
// temporary name, then renamed into it. The temporary goes with the object.
namespace femplt {

class ReplacingFile {
public:
    explicit ReplacingFile(const std::string& target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Both throw CommandFailure naming the target.
    void Write(const std::string& text) const;
    void Commit() const;
    // Where the text lies until Commit: a reader may take it from there.
    const std::string& Temporary() const { return m_temporary; }

private:
    std::string m_target;
    std::string m_temporary;
};

void WriteReplacing(const std::string& target, const std::string& text);

} // namespace femplt
