#pragma once

// An angle; the text styles take their angle in this form.
class CKTA_GeoAngle {
public:
    CKTA_GeoAngle() = default;
    static CKTA_GeoAngle Rad(double radians) { return CKTA_GeoAngle(radians); }
    static CKTA_GeoAngle Deg(double degrees);
    double GetRad() const { return m_radians; }
    double GetDeg() const;
    bool operator==(const CKTA_GeoAngle&) const = default;

private:
    explicit CKTA_GeoAngle(double radians) : m_radians(radians) {}
    double m_radians = 0.0;
};
