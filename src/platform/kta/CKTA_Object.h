#pragma once

#include <string>
#include <vector>

class CKTA_Object;

// Class record of the host object interface: a name for storage and the base
// for IsKindOf. Database objects also carry a factory so that the drawing can
// rebuild them from their stored class name.
struct CKTA_RuntimeClass {
    const char* m_lpszClassName;
    const CKTA_RuntimeClass* m_pBaseClass;
    CKTA_Object* (*m_pfnCreateObject)();

    bool IsDerivedFrom(const CKTA_RuntimeClass* base) const;
    CKTA_Object* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

    static const CKTA_RuntimeClass* FromName(const std::string& className);
    static const std::vector<const CKTA_RuntimeClass*>& AllClasses();
};

struct CKTA_RuntimeClassRegistration {
    explicit CKTA_RuntimeClassRegistration(const CKTA_RuntimeClass* runtimeClass);
};

// Root of every host object: run-time class information only.
class CKTA_Object {
public:
    virtual ~CKTA_Object() = default;
    virtual const CKTA_RuntimeClass* GetRuntimeClass() const;
    bool IsKindOf(const CKTA_RuntimeClass* runtimeClass) const;
    static const CKTA_RuntimeClass* ExtractRuntimeClass();

protected:
    CKTA_Object() = default;
    CKTA_Object(const CKTA_Object&) = default;
    CKTA_Object& operator=(const CKTA_Object&) = default;
};

#define KTA_DECLARE_CLASS(class_name)                                                              \
public:                                                                                            \
    static const CKTA_RuntimeClass* ExtractRuntimeClass();                                         \
    const CKTA_RuntimeClass* GetRuntimeClass() const override {                                    \
        return ExtractRuntimeClass();                                                              \
    }

// factory: a function returning CKTA_Object*, or nullptr for classes that the
// drawing never rebuilds by name.
#define KTA_IMPLEMENT_CLASS(class_name, base_class_name, factory)                                  \
    const CKTA_RuntimeClass* class_name::ExtractRuntimeClass() {                                   \
        static const CKTA_RuntimeClass record = {#class_name,                                      \
                                                 base_class_name::ExtractRuntimeClass(), factory}; \
        return &record;                                                                            \
    }                                                                                              \
    static CKTA_RuntimeClassRegistration kta_register_##class_name(                                \
        class_name::ExtractRuntimeClass());

#define KTA_IMPLEMENT_DYNCREATE(class_name, base_class_name)                                       \
    static CKTA_Object* kta_create_##class_name() {                                                \
        return new class_name;                                                                     \
    }                                                                                              \
    KTA_IMPLEMENT_CLASS(class_name, base_class_name, kta_create_##class_name)
