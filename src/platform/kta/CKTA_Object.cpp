/*
 * Keeps a list of class records filled during static initialization and answers class questions
 * from it: IsDerivedFrom walks the base chain, FromName searches the list by name.
 */
#include "platform/kta/CKTA_Object.h"

#include <cstring>

namespace {
// A function-local static is built on its first call, so registration objects in other files can
// add to it whatever order the static initializers run in.
std::vector<const CKTA_RuntimeClass*>& registry() {
    static std::vector<const CKTA_RuntimeClass*> classes;
    return classes;
}
} // namespace

bool CKTA_RuntimeClass::IsDerivedFrom(const CKTA_RuntimeClass* base) const {
    // The class itself is checked first, so every class counts as derived from itself; the null
    // base of CKTA_Object ends the walk.
    for (const CKTA_RuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass) {
        if (c == base) {
            return true;
        }
    }
    return false;
}

const CKTA_RuntimeClass* CKTA_RuntimeClass::FromName(const std::string& className) {
    // With a repeated name, the first registered record is returned.
    for (const CKTA_RuntimeClass* c : registry()) {
        if (className == c->m_lpszClassName) {
            return c;
        }
    }
    return nullptr;
}

const std::vector<const CKTA_RuntimeClass*>& CKTA_RuntimeClass::AllClasses() {
    return registry();
}

CKTA_RuntimeClassRegistration::CKTA_RuntimeClassRegistration(
    const CKTA_RuntimeClass* runtimeClass) {
    registry().push_back(runtimeClass);
}

const CKTA_RuntimeClass* CKTA_Object::ExtractRuntimeClass() {
    // Written out by hand because CKTA_Object has no base class to give KTA_IMPLEMENT_CLASS.
    static const CKTA_RuntimeClass record = {"CKTA_Object", nullptr, nullptr};
    return &record;
}

const CKTA_RuntimeClass* CKTA_Object::GetRuntimeClass() const {
    return ExtractRuntimeClass();
}

bool CKTA_Object::IsKindOf(const CKTA_RuntimeClass* runtimeClass) const {
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

static CKTA_RuntimeClassRegistration kta_register_CKTA_Object(CKTA_Object::ExtractRuntimeClass());
