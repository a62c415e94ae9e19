#pragma once

#include "femplt/Windows1252.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

// One settable field of an element class, by the name the class gives it. The same
// table reads a scene, lists a drawing and documents the format.
namespace femplt {

inline constexpr double kNoLimit = std::numeric_limits<double>::infinity();

template <class E> struct SceneField {
    using Member = std::variant<int E::*, double E::*, bool E::*, std::string E::*>;

    const char* name;
    Member member;
    double min = -kNoLimit; // numbers only
    double max = kNoLimit;
    bool aboveMin = false; // min itself is not allowed
};

// A field whose value may be anything of its type.
template <class E, class T> SceneField<E> AnyValue(const char* name, T E::*member) {
    return {name, member};
}
// A number that must lie in [min, max].
template <class E, class T>
SceneField<E> InRange(const char* name, T E::*member, double min, double max) {
    return {name, member, min, max, false};
}
// A number that must be greater than zero (a size).
template <class E, class T> SceneField<E> Positive(const char* name, T E::*member) {
    return {name, member, 0.0, kNoLimit, true};
}
// A number that must not be negative.
template <class E, class T> SceneField<E> NotNegative(const char* name, T E::*member) {
    return {name, member, 0.0, kNoLimit, false};
}

// The element's colour is an entry of the drawing's colour table.
inline constexpr int kColourTableSize = 256;

namespace detail {

inline std::string FormatNumber(double value) {
    nlohmann::json number = value;
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        number = static_cast<long long>(value);
    }
    return number.dump();
}

// Empty when the value fits the limits, else the reason.
template <class E> std::string CheckLimits(const SceneField<E>& field, double value) {
    const bool belowMin = field.aboveMin ? value <= field.min : value < field.min;
    if (!belowMin && value <= field.max) {
        return {};
    }
    if (field.max == kNoLimit) {
        return std::string("must be ") + (field.aboveMin ? "greater than " : "at least ") +
               FormatNumber(field.min) + ", got " + FormatNumber(value);
    }
    return "must be from " + FormatNumber(field.min) + " to " + FormatNumber(field.max) + ", got " +
           FormatNumber(value);
}

} // namespace detail

// Sets the field from a scene value. Empty on success, else the reason (the caller
// names the element and the field).
template <class E>
std::string ReadSceneField(const SceneField<E>& field, const nlohmann::json& value, E& element) {
    return std::visit(
        [&](auto member) -> std::string {
            using T = std::remove_cvref_t<decltype(element.*member)>;
            if constexpr (std::is_same_v<T, bool>) {
                if (!value.is_boolean()) {
                    return "must be true or false, got " + value.dump();
                }
                element.*member = value.get<bool>();
            } else if constexpr (std::is_same_v<T, int>) {
                if (!value.is_number_integer()) {
                    return "must be a whole number, got " + value.dump();
                }
                const auto number = value.get<long long>();
                if (number < std::numeric_limits<int>::min() ||
                    number > std::numeric_limits<int>::max()) {
                    return "is out of the range of a whole number, got " + value.dump();
                }
                if (std::string reason = detail::CheckLimits(field, static_cast<double>(number));
                    !reason.empty()) {
                    return reason;
                }
                element.*member = static_cast<int>(number);
            } else if constexpr (std::is_same_v<T, double>) {
                if (!value.is_number()) {
                    return "must be a number, got " + value.dump();
                }
                const double number = value.get<double>();
                if (!std::isfinite(number)) {
                    return "must be a finite number";
                }
                if (std::string reason = detail::CheckLimits(field, number); !reason.empty()) {
                    return reason;
                }
                element.*member = number;
            } else {
                if (!value.is_string()) {
                    return "must be a text, got " + value.dump();
                }
                Windows1252Conversion converted = Utf8ToWindows1252(value.get<std::string>());
                if (!converted.ok) {
                    return converted.problem;
                }
                element.*member = std::move(converted.bytes);
            }
            return {};
        },
        field.member);
}

// The field's value as a scene would give it (texts back in UTF-8).
template <class E>
nlohmann::ordered_json SceneFieldValue(const SceneField<E>& field, const E& element) {
    return std::visit(
        [&](auto member) -> nlohmann::ordered_json {
            using T = std::remove_cvref_t<decltype(element.*member)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return Windows1252ToUtf8(element.*member);
            } else {
                return element.*member;
            }
        },
        field.member);
}

// "number", "whole number", "true/false" or "text", for help and documentation.
template <class E> const char* SceneFieldTypeName(const SceneField<E>& field) {
    return std::visit(
        [](auto member) -> const char* {
            using T = std::remove_cvref_t<decltype(std::declval<E&>().*member)>;
            if constexpr (std::is_same_v<T, bool>) {
                return "true/false";
            } else if constexpr (std::is_same_v<T, int>) {
                return "whole number";
            } else if constexpr (std::is_same_v<T, double>) {
                return "number";
            } else {
                return "text";
            }
        },
        field.member);
}

} // namespace femplt
