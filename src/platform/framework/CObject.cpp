/*
 * Implements run-time class records: a process-wide list of registered classes for lookup by name,
 * creation through each class's factory pointer, and kind tests that walk the base-class chain.
 */
#include "platform/framework/CObject.h"

#include <cstring>

namespace {
// The function-local static is built on first use, so registrations from other translation units'
// static initialisers never run before the list exists.
std::vector<CRuntimeClass*>& registry() {
    static std::vector<CRuntimeClass*> classes;
    return classes;
}
} // namespace

CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr};

CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass) {
        if (c == base) {
            return true;
        }
    }
    return false;
}

CRuntimeClass* CRuntimeClass::FromName(const std::string& className) {
    for (CRuntimeClass* c : registry()) {
        if (className == c->m_lpszClassName) {
            return c;
        }
    }
    return nullptr;
}

const std::vector<CRuntimeClass*>& CRuntimeClass::AllClasses() { return registry(); }

CRuntimeClassRegistration::CRuntimeClassRegistration(CRuntimeClass* runtimeClass) {
    registry().push_back(runtimeClass);
}

CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

void CObject::Serialize(CArchive& ar) { (void)ar; }

bool CObject::IsKindOf(const CRuntimeClass* runtimeClass) const {
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

// Schema 0xFFFF, as given to CObject itself, marks a class as not serializable.
bool CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }
