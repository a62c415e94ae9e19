#pragma once

#include <string>
#include <vector>

class CArchive;
class CObject;

// Run-time class record: enough to create an object by its class name and to
// test an object's class, which is all the host asks of it.
struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    unsigned int m_wSchema;
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;

    CObject* CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* base) const;

    // Classes register themselves when their translation unit is linked in.
    static CRuntimeClass* FromName(const std::string& className);
    static const std::vector<CRuntimeClass*>& AllClasses();
};

// Diagnostic context; dumps go nowhere here.
class CDumpContext {};

class CObject {
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const {}
    virtual void Dump(CDumpContext& dc) const { (void)dc; }

    bool IsKindOf(const CRuntimeClass* runtimeClass) const;
    bool IsSerializable() const;

    static CRuntimeClass classCObject;
    static CRuntimeClass* GetThisClass() { return &classCObject; }

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// Adds a class to the name lookup at static initialisation.
struct CRuntimeClassRegistration {
    explicit CRuntimeClassRegistration(CRuntimeClass* runtimeClass);
};

// The versionable flag with schema number 0.
constexpr unsigned int VERSIONABLE_SCHEMA = 0x80000000u;

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_SERIAL(class_name)                                                                 \
public:                                                                                            \
    static CRuntimeClass class##class_name;                                                        \
    static CRuntimeClass* GetThisClass() { return &class##class_name; }                            \
    CRuntimeClass* GetRuntimeClass() const override { return &class##class_name; }                 \
    static CObject* CreateObject();

#define IMPLEMENT_SERIAL(class_name, base_class_name, schema)                                      \
    CObject* class_name::CreateObject() { return new class_name; }                                 \
    CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class_name), schema,        \
                                                   class_name::CreateObject,                       \
                                                   RUNTIME_CLASS(base_class_name)};                \
    static CRuntimeClassRegistration _init_##class_name(&class_name::class##class_name);
