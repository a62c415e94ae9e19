#pragma once

#include <string>

// Framework exceptions are thrown by value and caught by reference.
class CException {
public:
    virtual ~CException() = default;
    // The framework's own error report: its text goes to the message box sink.
    virtual std::string GetErrorMessage() const = 0;
    void ReportError() const;
};

class CArchiveException : public CException {
public:
    enum Cause { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };
    explicit CArchiveException(Cause cause) : m_cause(cause) {}
    std::string GetErrorMessage() const override;
    Cause m_cause;
};

class CFileException : public CException {
public:
    enum Cause { none, genericException, endOfFile, diskFull };
    explicit CFileException(Cause cause) : m_cause(cause) {}
    std::string GetErrorMessage() const override;
    Cause m_cause;
};

class CMemoryException : public CException {
public:
    std::string GetErrorMessage() const override { return "Out of memory."; }
};
