/*
 * Turns one material into solver records: a common KdMat and KdMatEx pair, plus a record for its
 * kind that refers back to the pair by 1-based number. The concrete class and second code are
 * recoded per norm, and the timber class is offset under norm 1. Kinds other than concrete, steel,
 * timber and masonry register no records at all.
 */
#include "analysis/Mesh.h"

namespace {

enum MaterialKind { concrete = 1, steel = 2, timber = 3, masonry = 6 };

// Norm 30 names concrete classes by other codes; every other norm stores
// classes above 100 with a 100 offset.
int ConcreteClass(int norm, int concreteClass) {
    // Under norm 30 only the listed codes change, for example 125 becomes 130; other codes pass
    // unchanged, even above 100. Under other norms 125 becomes 25, and 100 stays 100.
    if (norm == 30) {
        switch (concreteClass) {
        case 116:
            return 120;
        case 120:
            return 125;
        case 125:
            return 130;
        case 130:
            return 137;
        case 135:
            return 145;
        case 140:
            return 150;
        case 145:
            return 155;
        case 150:
            return 160;
        default:
            return concreteClass;
        }
    }
    return concreteClass > 100 ? concreteClass - 100 : concreteClass;
}

// For example, code 35 under norm 30 gives 15.
int ConcreteSecondCode(int norm, int code) {
    switch (norm) {
    case 3:
        return code - 10;
    case 30:
        return code - 20;
    case 40:
        return code - 30;
    default:
        return code;
    }
}

} // namespace

void Tarsel_FemPlatte_KTA_Mesh::AddMaterial(
    int /*unused1*/, int norm, const char* name, int kind, int concreteClass, int concreteCode,
    bool /*unused7*/, bool /*unused8*/, int steelGrade, int timberNorm, int timberClass,
    int masonry12, int /*unused13*/, int masonry14, int masonry15, int masonry16, int masonry17,
    int masonry18, double /*unused19*/, double /*unused20*/, double eModul, double eModul2,
    double gModul, double gModul2, double nue1, double nue2, double unitWeight, double alphaT,
    double alfa2, double angle, double gam) {
    KdMat material;
    material.Type = kind;
    // Both moduli and their second values are divided by 10 and the unit weight by 1000000; alpha,
    // the Poisson values, the angle and gam pass as given.
    material.EModul = eModul / 10.0;
    material.GModul = gModul / 10.0;
    material.Gamma = unitWeight / 1000000.0;
    material.AlphaT = alphaT;
    material.MatVal = 0.0;
    if (name != nullptr) {
        material.Name = name;
    }
    KdMatEx extra;
    extra.EModul2 = eModul2 / 10.0;
    extra.GModul2 = gModul2 / 10.0;
    extra.Alfa2 = alfa2;
    extra.Nue1 = nue1;
    extra.Nue2 = nue2;
    extra.Angle = angle;
    extra.Gam = gam;

    // Every registered material has its KdMat and KdMatEx at the same position.
    auto addMaterial = [&]() {
        const int number = KdMatArray.Add(material) + 1;
        KdMatExArray.Add(extra);
        return number;
    };

    switch (kind) {
    case concrete: {
        material.Class = ConcreteClass(norm, concreteClass);
        material.SubClass = ConcreteSecondCode(norm, concreteCode);
        material.ClassValue = material.Class;
        KdMatBn data;
        data.MatNr = addMaterial();
        data.Norm = norm;
        data.Density = 2200.0;
        KdMatBnArray.Add(data);
        break;
    }
    case steel: {
        material.Class = steelGrade;
        KdMatSt data;
        data.MNr = addMaterial();
        data.Norm = 0;
        KdMatStArray.Add(data);
        break;
    }
    case timber: {
        // Under norm 1, classes below 100 gain 109, so 15 becomes 124; all others pass unchanged.
        material.Class = timberNorm == 1 && timberClass < 100 ? timberClass + 109 : timberClass;
        KdMatHo data;
        data.MNr = addMaterial();
        data.Norm = timberNorm;
        KdMatHoArray.Add(data);
        break;
    }
    case masonry: {
        KdMatMw data;
        data.MatNr = addMaterial();
        // Param4 takes masonry18, and Param5 and Param6 take masonry16 and masonry17, so the order
        // differs from the argument order.
        data.Param1 = masonry12;
        data.Param2 = masonry14;
        data.Param3 = masonry15;
        data.Param4 = masonry18;
        data.Param5 = masonry16;
        data.Param6 = masonry17;
        KdMatMwArray.Add(data);
        break;
    }
    default:
        break; // kinds 4, 5 and unknown kinds are not passed to the solver
    }
}
