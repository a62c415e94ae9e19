#pragma once

#include "platform/kta/CKTA_Exceptions.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

// Reference-counted handle to a host object; the object goes when the last
// handle goes. An empty handle is legal to hold, copy and test; dereferencing
// it throws CKTA_NullReferenceException.
template <class T> class CKTA_SmartPtr {
public:
    CKTA_SmartPtr() = default;
    CKTA_SmartPtr(std::nullptr_t) {}
    explicit CKTA_SmartPtr(std::shared_ptr<T> object) : m_object(std::move(object)) {}

    // A handle to a derived class converts to one of its base.
    template <class U>
    requires std::is_convertible_v<U*, T*> CKTA_SmartPtr(const CKTA_SmartPtr<U>& other)
        : m_object(other.Shared()) {}

    template <class... Args> static CKTA_SmartPtr Make(Args&&... args) {
        return CKTA_SmartPtr(std::make_shared<T>(std::forward<Args>(args)...));
    }

    // Down or across the class tree: empty when the object is not a T.
    template <class U> static CKTA_SmartPtr DynamicCast(const CKTA_SmartPtr<U>& other) {
        return CKTA_SmartPtr(std::dynamic_pointer_cast<T>(other.Shared()));
    }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    T* Get() const noexcept { return m_object.get(); }
    bool IsNull() const noexcept { return m_object == nullptr; }
    bool IsValid() const noexcept { return m_object != nullptr; }
    explicit operator bool() const noexcept { return m_object != nullptr; }
    // Empties this handle; the object lives on while other handles hold it.
    void Release() noexcept { m_object.reset(); }

    const std::shared_ptr<T>& Shared() const noexcept { return m_object; }

    template <class U> bool operator==(const CKTA_SmartPtr<U>& other) const noexcept {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const noexcept { return IsNull(); }

private:
    T& Checked() const {
        if (!m_object) {
            throw CKTA_NullReferenceException();
        }
        return *m_object;
    }

    std::shared_ptr<T> m_object;
};
