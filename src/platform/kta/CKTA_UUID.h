#pragma once

#include <array>
#include <cstdint>
#include <string>

// 128-bit identifier, written as "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx".
class CKTA_GUID {
public:
    CKTA_GUID() = default;
    static CKTA_GUID Generate();
    // Throws CKTA_AppException when text is not a GUID in the form above
    // (braces around it are accepted).
    static CKTA_GUID FromString(const std::string& text);

    std::string ToString() const;
    bool IsNull() const;
    const std::array<std::uint8_t, 16>& Bytes() const { return m_bytes; }

    auto operator<=>(const CKTA_GUID&) const = default;

private:
    std::array<std::uint8_t, 16> m_bytes{};
};

// Identifier of a database object: the object's own GUID and the GUID of the
// drawing that holds it, so that an identifier alone leads to its drawing.
class CKTA_UUID {
public:
    CKTA_UUID() = default;
    CKTA_UUID(const CKTA_GUID& object, const CKTA_GUID& drawing)
        : m_object(object), m_drawing(drawing) {}

    const CKTA_GUID& ObjectUUID() const { return m_object; }
    const CKTA_GUID& DrawingUUID() const { return m_drawing; }
    bool IsNull() const { return m_object.IsNull(); }

    // "<object guid>@<drawing guid>"; FromString accepts exactly that form.
    std::string ToString() const;
    static CKTA_UUID FromString(const std::string& text);

    auto operator<=>(const CKTA_UUID&) const = default;

private:
    CKTA_GUID m_object;
    CKTA_GUID m_drawing;
};
