#pragma once

#include <exception>
#include <string>

// Failures of the host object interface. They are thrown BY VALUE and caught by
// reference (catch (const CKTA_AppException& e)); nothing is ever thrown as a
// pointer, so no handler has to delete an exception object.
class CKTA_AppException : public std::exception {
public:
    explicit CKTA_AppException(std::string message) : m_message(std::move(message)) {}
    const std::string& GetMessage() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

// Dereferencing an empty CKTA_SmartPtr. A CKTA_AppException, so the library's
// "KTA-exception: %s" handlers report it like any other host failure.
class CKTA_NullReferenceException : public CKTA_AppException {
public:
    CKTA_NullReferenceException() : CKTA_AppException("Null reference: the handle is empty") {}
};
