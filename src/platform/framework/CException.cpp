/*
 * Supplies the text shown for each framework exception cause, and shows it through AfxMessageBox
 * when ReportError is called.
 */
#include "platform/framework/CException.h"

#include "platform/framework/MessageBox.h"

void CException::ReportError() const { AfxMessageBox(GetErrorMessage()); }

std::string CArchiveException::GetErrorMessage() const {
    switch (m_cause) {
    case endOfFile:
        return "An attempt was made to read past the end of the archive.";
    case readOnly:
        return "An attempt was made to write to an archive opened for loading.";
    case writeOnly:
        return "An attempt was made to read from an archive opened for storing.";
    case badIndex:
        return "Invalid file format.";
    case badClass:
        return "An attempt was made to read an object of the wrong type.";
    case badSchema:
        return "An attempt was made to read an object with a different version of the class.";
    // Causes without their own text, such as none and genericException, get this general message.
    default:
        return "An unexpected archive error occurred.";
    }
}

std::string CFileException::GetErrorMessage() const {
    switch (m_cause) {
    case endOfFile:
        return "An attempt was made to access past the end of the file.";
    case diskFull:
        return "The disk is full.";
    // genericException, which CMemFile::Seek throws for a negative target, lands here.
    default:
        return "An unexpected file error occurred.";
    }
}
